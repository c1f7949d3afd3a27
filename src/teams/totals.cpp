#include "teams/totals.h"

namespace runqlx {

namespace {

// One number field: its 1-based first column (three columns wide) and the member of the line
// struct it fills, so one loop serves both kinds of line.
template <typename Line> struct Field {
    int first;
    double Line::*value;
};

// The three-column fields in reading order; the field code is first x 100 + first + 2.
constexpr Field<BatterLine> kBatterFields[] = {
    {28, &BatterLine::ab}, {32, &BatterLine::h},  {36, &BatterLine::doubles}, {40, &BatterLine::triples},
    {44, &BatterLine::hr}, {48, &BatterLine::bb}, {52, &BatterLine::so},      {56, &BatterLine::rbi},
    {65, &BatterLine::sb}, {68, &BatterLine::cs},
};
// Up to the strikeouts at 52 the pitcher fields sit where the batter fields do; columns 55-58 hold
// the earned run average as text, so wins start at 62.
constexpr Field<PitcherLine> kPitcherFields[] = {
    {28, &PitcherLine::ip}, {32, &PitcherLine::h},  {36, &PitcherLine::doubles}, {40, &PitcherLine::triples},
    {44, &PitcherLine::hr}, {48, &PitcherLine::bb}, {52, &PitcherLine::so},      {62, &PitcherLine::w},
    {65, &PitcherLine::l},  {68, &PitcherLine::s},
};

// The usual field, three columns of digits and blanks (blanks read as zeros),
// worked out in place; anything else goes the general way.
inline bool plainField(std::string_view line, int first, int& value)
{
    // Column `first` is 1-based; with fewer than three bytes left from it, the fast path gives up
    // and the general reader decides.
    const size_t start = static_cast<size_t>(first - 1);
    if (start + 3 > line.size())
        return false;
    const char* p = line.data() + start;
    // Without branches on the characters: blanks and digits come in no
    // order a processor could predict.
    int v = 0;
    bool ok = true;
    for (int k = 0; k < 3; ++k) {
        const char c = p[k];
        // The unsigned subtraction wraps any byte below '0' to a large number, so one comparison
        // with 10 accepts only digits: " 12" gives 12, "1 2" gives 102, three blanks give 0.
        const unsigned digit = static_cast<unsigned>(c - '0');
        const bool blank = c == ' ';
        ok &= blank | (digit < 10u);
        v = v * 10 + (blank ? 0 : static_cast<int>(digit));
    }
    value = v;
    return ok;
}

template <typename Line, size_t N>
bool cutFields(std::string_view line, const Field<Line> (&fields)[N], Line& out, int& fieldCode)
{
    // Fields are read in table order, so the code reported is that of the first failing field; the
    // fields before it are already stored in out.
    for (const Field<Line>& f : fields) {
        int plain = 0;
        if (plainField(line, f.first, plain)) {
            out.*(f.value) = plain;
            continue;
        }
        const auto v = cutTotalsField(line, f.first, 3);
        if (!v) {
            // First column 28 gives 28 x 100 + 30 = 2830, the field's first and last columns side
            // by side.
            fieldCode = f.first * 100 + f.first + 2;
            return false;
        }
        out.*(f.value) = *v;
    }
    return true;
}

// 1-based columns cut short at the line's end, and empty when the line ends before `first`.
std::string_view columns(std::string_view line, size_t first, size_t width)
{
    return first - 1 < line.size() ? line.substr(first - 1, width) : std::string_view();
}

enum class Section { None, Pitchers, Batters };

bool addBatter(std::string_view line, int index, TeamSums& s, int& fieldCode, PlayerLines* players)
{
    BatterLine b;
    if (!readBatterLine(line, b, fieldCode))
        return false;
    // Players hear of a line only once all its fields have converted, and before the sums grow.
    if (players)
        players->batterLine(index, line, b);
    s.ab += b.ab, s.h += b.h, s.doubles += b.doubles, s.triples += b.triples, s.hr += b.hr;
    s.bb += b.bb, s.so += b.so, s.rbi += b.rbi, s.sb += b.sb, s.cs += b.cs;
    return true;
}

bool addPitcher(std::string_view line, int index, TeamSums& s, int& fieldCode, PlayerLines* players)
{
    PitcherLine p;
    if (!readPitcherLine(line, p, fieldCode))
        return false;
    if (players)
        players->pitcherLine(index, line, p);
    s.ip += p.ip, s.ph += p.h, s.pDoubles += p.doubles, s.pTriples += p.triples, s.phr += p.hr;
    s.pbb += p.bb, s.pso += p.so, s.w += p.w, s.l += p.l, s.s += p.s;
    return true;
}

bool addInSection(std::string_view line, int index, Section section, TeamSums& sums, int& fieldCode,
                  PlayerLines* players)
{
    if (section == Section::Pitchers)
        return addPitcher(line, index, sums, fieldCode, players);
    if (section == Section::Batters)
        return addBatter(line, index, sums, fieldCode, players);
    return true;
}

}  // namespace

bool readBatterLine(std::string_view line, BatterLine& out, int& fieldCode)
{
    out.name = columns(line, 10, 18);
    return cutFields(line, kBatterFields, out, fieldCode);
}

bool readPitcherLine(std::string_view line, PitcherLine& out, int& fieldCode)
{
    out.name = columns(line, 10, 18);
    out.era = columns(line, 55, 4);
    return cutFields(line, kPitcherFields, out, fieldCode);
}

std::string_view firstLine(std::string_view text)
{
    // A plain look at each character: the first line is short, and a search
    // for either of two characters would look each one up in the pair.
    size_t end = 0;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
        ++end;
    return text.substr(0, end);
}

TotalsRead readTotals(const std::vector<std::string_view>& lines, LineProgress* progress, PlayerLines* players)
{
    TotalsRead r;
    // A missing or one-character first line counts as no data, which the error message treats
    // apart from a failing field.
    if (lines.empty() || lines[0].size() < 2) {
        r.ok = false;
        r.noData = true;
        return r;
    }
    const std::string_view title = lines[0];
    r.starTitle = title[0] == '*';
    // 1-based title columns: league at 2, division at 10, year at 11-14, team label at 15-27; a
    // shorter title leaves the label empty, so an error text then shows an empty label.
    if (title.size() >= 30) {
        r.titleFilled = true;
        r.title.league = std::string(title.substr(1, 1));
        r.title.division = std::string(title.substr(9, 1));
        r.title.year = std::string(title.substr(10, 4));
        r.title.teamLabel = std::string(title.substr(14, 13));
    }

    const int count = static_cast<int>(lines.size());
    Section section = Section::None;
    // The returned copy keeps the sums of the lines before the failing one; ok false marks them as
    // partial.
    auto fail = [&](int index, int code) {
        r.ok = false;
        r.lineIndex = index;
        r.fieldCode = code;
        return r;
    };
    for (int i = 1; i < count; ++i) {
        if (progress)
            progress->beforeLine(i, count);
        std::string_view line = lines[static_cast<size_t>(i)];
        if (lineKind(line) == LineKind::DataEnd)
            break;
        // Short lines are skipped before any marker test, so only a marker line longer than 70
        // characters changes the section.
        if (line.size() <= 70)
            continue;
        int code = 0;
        if (i <= 9) {
            // The line is longer than 70 bytes here, so index 7 (column 8) exists.
            if (line[7] == '1')
                continue;  // the pitcher's slot in the lineup
            if (!addBatter(line, i, r.sums, code, players))
                return fail(i, code);
            continue;
        }
        const LineKind kind = lineKind(line);
        if (kind == LineKind::PitcherMarker || kind == LineKind::BatterMarker) {
            section = kind == LineKind::PitcherMarker ? Section::Pitchers : Section::Batters;
            // The line after a marker is read at once in the new section,
            // without looking for a marker in it.
            if (++i >= count)
                break;
            if (progress)
                progress->beforeLine(i, count);
            line = lines[static_cast<size_t>(i)];
            if (lineKind(line) == LineKind::DataEnd)
                break;
            if (line.size() <= 70)
                continue;
        }
        if (!addInSection(line, i, section, r.sums, code, players))
            return fail(i, code);
    }
    return r;
}

TotalsRead readTotals(const std::vector<std::string>& lines, LineProgress* progress, PlayerLines* players)
{
    // Views into the caller's strings, which outlive the call; the title fields in the result are
    // copied into strings.
    std::vector<std::string_view> views(lines.begin(), lines.end());
    return readTotals(views, progress, players);
}

std::string totalsErrorMessage(const std::string& fileName, const TotalsRead& read)
{
    if (read.noData)
        return teamErrorMessage(fileName, kNoDataDetail, kRenameHint);
    const std::string detail = "in line " + std::to_string(read.lineIndex) + ", error code " +
                               std::to_string(read.fieldCode) + " --" + read.title.teamLabel + "--";
    return teamErrorMessage(fileName, detail, read.starTitle ? kImproperTitleHint : kRenameHint);
}

}  // namespace runqlx
