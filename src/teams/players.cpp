/*
 * Keeps the players read from team files in a compact store, one table for batters and one for
 * pitchers, and turns each row back into the text and numbers the players list shows, sorts and
 * exports. A team is read as beginTeam, then readTotals with the store as its sink (reaching
 * batterLine or pitcherLine), then endTeam, which keeps or rolls back everything added since
 * beginTeam. Each row packs its count fields as 10-bit codes in a 128-bit word, with values that
 * do not fit kept in side lists ordered by row. Names are interned once in a NameArena, and team
 * texts share one string. Derived figures (averages, ratios, ERA) are worked out from the decoded
 * fields on each request, never stored.
 */
#include "teams/players.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "common/blanks.h"
#include "teams/figures.h"
#include "teams/teamfile.h"

namespace runqlx {

namespace {

// The number of an empty cell: sortedByNumber moves NaN rows after all the others.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Wide enough for each heading and the sort's arrow beside it.
constexpr PlayerColumn kBatterColumns[] = {
    {"File", 110, false}, {"Team", 110, false}, {"Lg", 36, false}, {"Div", 38, false}, {"Year", 46, false},
    {"Line", 46, true},   {"Name", 130, false}, {"AB", 44, true},  {"H", 44, true},    {"2B", 42, true},
    {"3B", 42, true},     {"HR", 42, true},     {"BB", 42, true},  {"SO", 44, true},   {"RBI", 46, true},
    {"SB", 42, true},     {"CS", 42, true},     {"BA", 48, true},  {"HRP", 50, true},  {"TB", 44, true},
    {"SLG", 50, true},    {"ISO", 48, true},    {"SBP", 50, true},
};
// Through Name the same as the batters' columns. A figure's index is its column minus the first
// figure column, so the figure columns line up with the order of the values in pitcherFields.
constexpr PlayerColumn kPitcherColumns[] = {
    {"File", 110, false}, {"Team", 110, false}, {"Lg", 36, false}, {"Div", 38, false}, {"Year", 46, false},
    {"Line", 46, true},   {"Name", 130, false}, {"IP", 44, true},  {"H", 44, true},    {"2B", 42, true},
    {"3B", 42, true},     {"HR", 42, true},     {"BB", 42, true},  {"SO", 44, true},   {"W", 40, true},
    {"L", 40, true},      {"S", 40, true},      {"GS", 42, true},  {"ERA", 50, true},  {"BA", 48, true},
    {"WHIP", 56, true},
};

// The figures after the number fields, by their place among the figure columns.
enum BatterFigure { kBa = 10, kHrp, kTb, kSlg, kIso, kSbp };
// Figure 10 (GS) is the eleventh stored value. kEra has no stored value and is read from the four
// ERA characters instead.
enum PitcherFigure { kGs = 10, kEra, kPitchingBa, kWhip };

// numerator / denominator in average or ratio form; empty when the
// denominator is zero or less or the figure is out of range.
std::string quotientText(double numerator, double denominator, bool ratio)
{
    // Written as a negation so that a NaN denominator also gives an empty cell.
    if (!(denominator > 0))
        return {};
    const Thousandths t = thousandths(numerator, denominator);
    if (!t.inRange)
        return {};
    // Ratio form is used for SLG, ISO and WHIP; the others use average form.
    return ratio ? formatRatio(t.whole, t.value) : formatAverage(t.whole);
}

// The same figure as the list's sort reads its text: the common figures
// (zero to one) at once, the rest through their text.
double quotientNumber(double numerator, double denominator, bool ratio)
{
    // Uses the same empty-denominator rule as quotientText, so a cell is empty in text exactly
    // when it is NaN here.
    if (!(denominator > 0))
        return kNone;
    // Whole numbers of a few digits, as nearly every line holds: their
    // thousandths are exact in whole-number arithmetic, and the same as the
    // figure's text shows (a quotient of such numbers lies no nearer to a
    // whole thousandth than 1 / denominator, far beyond any rounding).
    constexpr double kSmall = 1 << 30;
    // Below 2^30, numerator * 1000 stays far inside a 64-bit integer, so the product cannot
    // overflow.
    if (numerator >= 0 && numerator < kSmall && denominator < kSmall && numerator == std::floor(numerator) &&
        denominator == std::floor(denominator)) {
        // Truncating division. For example, 3 hits in 8 at bats gives 3000 / 8 = 375, which is
        // 0.375.
        const auto whole = static_cast<std::int64_t>(numerator) * 1000 / static_cast<std::int64_t>(denominator);
        // The ratio form's digits are those of the whole thousandths (2.010,
        // 12.345); the average form writes one above a thousand as "." and
        // its digits (.1250).
        if (whole <= 1000 || ratio)
            return static_cast<double>(whole) / 1000.0;
        // Above a thousand in average form, the digits are moved behind the point. For example, 5
        // in 4 gives whole 1250; scale grows to 10000, which gives 0.125, the digits of ".1250".
        double scale = 1;
        while (scale <= static_cast<double>(whole))
            scale *= 10;
        return static_cast<double>(whole) / scale;
    }
    // Any other input goes through thousandths, as the text does. Outside zero to one, the text is
    // parsed so the sort reads exactly what the cell shows.
    const Thousandths t = thousandths(numerator, denominator);
    if (!t.inRange)
        return kNone;
    if (t.whole >= 0 && t.whole <= 1000)
        return static_cast<double>(t.whole) / 1000.0;
    const auto v = parseDecimal(ratio ? formatRatio(t.whole, t.value) : formatAverage(t.whole));
    return v ? *v : kNone;
}

// A derived figure before division: ratio selects ratio form over average form.
struct Quotient {
    double numerator, denominator;
    bool ratio;
};

// The quotient of a derived figure, or nothing for a count.
bool figureQuotient(PlayerKind kind, const PlayerFields& f, int figure, Quotient& q)
{
    // Batter values are AB, H, 2B, 3B, HR, BB, SO, RBI, SB, CS. Pitcher values are IP, H, 2B, 3B,
    // HR, BB, SO, W, L, S, GS, in the order batterFields and pitcherFields set.
    const auto& v = f.values;
    if (kind == PlayerKind::Batters) {
        // Worked out for every batter figure, although only SLG and ISO use it.
        const double tb = totalBases(v[1], v[2], v[3], v[4]);
        switch (figure) {
        case kBa:
            q = {v[1], v[0], false};
            return true;
        case kHrp:
            q = {v[4], v[0], false};
            return true;
        case kSlg:
            q = {tb, v[0], true};
            return true;
        case kIso:
            // ISO is total bases beyond singles-worth: for example, 1 double and 1 single in 4 at
            // bats gives (3 - 2) / 4.
            q = {tb - v[1], v[0], true};
            return true;
        case kSbp:
            // SB / (SB + CS); empty when neither was tried.
            q = {v[8], v[8] + v[9], false};
            return true;
        default:
            return false;
        }
    }
    switch (figure) {
    case kPitchingBa:
        // Hits over 3 * IP + H, so IP counts as three outs per inning.
        q = {v[1], 3 * v[0] + v[1], false};
        return true;
    case kWhip:
        // (H + BB) / IP in ratio form.
        q = {v[1] + v[5], v[0], true};
        return true;
    default:
        return false;
    }
}

// The count a figure column shows (a field, or total bases); NaN for none.
double figureCount(PlayerKind kind, const PlayerFields& f, int figure)
{
    // f.values holds eleven slots, so a figure above 10 that is not a quotient must never reach
    // here; kTb is the only batter figure past the fields that is a count.
    const auto& v = f.values;
    if (kind == PlayerKind::Batters)
        return figure == kTb ? totalBases(v[1], v[2], v[3], v[4]) : v[static_cast<std::size_t>(figure)];
    return v[static_cast<std::size_t>(figure)];
}

}  // namespace

// Views of the static tables, which stay valid for the whole run.
std::span<const PlayerColumn> playerColumns(PlayerKind kind)
{
    if (kind == PlayerKind::Batters)
        return kBatterColumns;
    return kPitcherColumns;
}

int playerColumnCount(PlayerKind kind)
{
    return static_cast<int>(playerColumns(kind).size());
}

// Each index must be a column of the kind. Only the File column is marked as a path; every other
// column, numbers included, is plain text.
std::vector<TableColumn> playerTableColumns(PlayerKind kind, const std::vector<int>& columns)
{
    std::vector<TableColumn> out;
    out.reserve(columns.size());
    for (const int c : columns)
        out.push_back({playerColumns(kind)[static_cast<std::size_t>(c)].caption,
                       c == kPlayerFileColumn ? CellKind::Path : CellKind::Text});
    return out;
}

// Lists the indexes 0 to count - 1 and reuses the overload above.
std::vector<TableColumn> playerTableColumns(PlayerKind kind)
{
    std::vector<int> columns(static_cast<std::size_t>(playerColumnCount(kind)));
    for (std::size_t c = 0; c < columns.size(); ++c)
        columns[c] = static_cast<int>(c);
    return playerTableColumns(kind, columns);
}

const char* playerKindName(PlayerKind kind)
{
    return kind == PlayerKind::Batters ? "batters" : "pitchers";
}

// The last slot is zero because batters have no games started; addRow stores only the batter field
// count.
PlayerFields batterFields(const BatterLine& b)
{
    PlayerFields f;
    f.values = {b.ab, b.h, b.doubles, b.triples, b.hr, b.bb, b.so, b.rbi, b.sb, b.cs, 0};
    return f;
}

// GS comes from the raw line, not from the parsed fields.
PlayerFields pitcherFields(std::string_view line, const PitcherLine& p)
{
    PlayerFields f;
    f.values = {p.ip, p.h, p.doubles, p.triples, p.hr, p.bb, p.so, p.w, p.l, p.s, gamesStarted(line)};
    // Copies at most four characters. Any ERA slots beyond p.era's size keep PlayerFields'
    // defaults.
    for (std::size_t i = 0; i < 4 && i < p.era.size(); ++i)
        f.era[i] = p.era[i];
    return f;
}

// Cut from a fixed place of the totals line. A missing or unreadable value becomes NaN, which
// makes the GS cell empty.
double gamesStarted(std::string_view line)
{
    const auto v = cutTotalsField(line, 77, 2);
    return v ? *v : kNone;
}

// Each half is stripped of blanks and padded back to two characters before being joined with a
// point.
std::string eraText(const std::array<char, 4>& era)
{
    auto part = [&era](std::size_t from) {
        std::string s;
        for (std::size_t i = from; i < from + 2; ++i)
            if (era[i] != ' ')
                s += era[i];
        return padLeft(s, 2);
    };
    return part(0) + "." + part(2);
}

// For example, " 345" gives whole 3, part 45 and scale 100, which is 3.45. All blanks give NaN.
double eraNumber(const std::array<char, 4>& era)
{
    // The text's digits read as a number: whole part, point, the digits after it.
    double whole = 0, part = 0, scale = 1;
    bool digits = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = era[i];
        if (c == ' ')
            continue;
        digits = true;
        if (c < '0' || c > '9')
            return kNone;  // not a number: as its text would not read as one
        if (i < 2) {
            whole = whole * 10 + (c - '0');
        } else {
            part = part * 10 + (c - '0');
            scale *= 10;
        }
    }
    return digits ? whole + part / scale : kNone;
}

std::string playerFigureText(PlayerKind kind, const PlayerFields& f, int column)
{
    const int figure = column - kFirstPlayerFigureColumn;
    if (kind == PlayerKind::Pitchers && figure == kEra)
        return eraText(f.era);
    Quotient q{};
    if (figureQuotient(kind, f, figure, q))
        return quotientText(q.numerator, q.denominator, q.ratio);
    const double count = figureCount(kind, f, figure);
    return std::isnan(count) ? std::string() : formatCount(count);
}

double playerFigureNumber(PlayerKind kind, const PlayerFields& f, int column)
{
    const int figure = column - kFirstPlayerFigureColumn;
    if (kind == PlayerKind::Pitchers && figure == kEra)
        return eraNumber(f.era);
    Quotient q{};
    if (figureQuotient(kind, f, figure, q))
        return quotientNumber(q.numerator, q.denominator, q.ratio);
    // A count shows in count form, which reads back as the number itself.
    return figureCount(kind, f, figure);
}

// A line shorter than 30 characters gives an empty title, with an empty league, which beginTeam
// treats as untitled. Otherwise the title is four fixed slices of the line, and the code is
// stripped of blanks.
PlayerTeamTitle playerTeamTitle(std::string_view title)
{
    if (title.size() < 30)
        return {};
    return {withoutBlanks(title.substr(15, 12)), title.substr(1, 1), title.substr(9, 1), title.substr(10, 4)};
}

// With no lines, the title is empty. endTeam receives readTotals' result, so a failed read leaves
// no rows behind.
TotalsRead readTeamPlayers(std::string_view fileName, const std::vector<std::string_view>& lines, PlayerSink& sink,
                           LineProgress* progress)
{
    sink.beginTeam(fileName, lines.empty() ? std::string_view() : lines[0]);
    TotalsRead read = readTotals(lines, progress, &sink);
    sink.endTeam(read.ok);
    return read;
}

// ---- NameArena ------------------------------------------------------------

namespace {
// Each byte is mixed in by XOR and then a multiply, so that nearby names spread across the slots.
std::uint32_t hashText(std::string_view s)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s)
        h = (h ^ c) * 16777619u;
    return h;
}
}  // namespace

// Each start holds the chunk in its high bits and the byte offset in its low 16 bits. The entry is
// one length byte followed by the name's bytes.
std::string_view NameArena::at(std::uint32_t id) const
{
    const std::uint32_t start = starts_[id];
    const char* p = chunks_[start >> 16].get() + (start & 0xFFFF);
    return std::string_view(p + 1, static_cast<unsigned char>(*p));
}

// The size doubles from 1024, so it stays a power of two and the mask works. Every stored id is
// re-placed by linear probing.
void NameArena::grow()
{
    std::vector<std::uint32_t> slots(slots_.empty() ? 1024 : slots_.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t id = 0; id < starts_.size(); ++id) {
        std::size_t i = hashText(at(static_cast<std::uint32_t>(id))) & mask;
        while (slots[i] != 0)
            i = (i + 1) & mask;
        slots[i] = static_cast<std::uint32_t>(id + 1);
    }
    slots_ = std::move(slots);
}

// Returns the same id for equal text, so rows share one copy of each name.
std::uint32_t NameArena::intern(std::string_view text)
{
    // A name is a few columns of a line; anything longer is kept to its first 255 bytes.
    text = text.substr(0, 255);
    // Grows before the table would become more than half full, so probing always reaches an empty
    // slot.
    if (2 * (starts_.size() + 1) > slots_.size())
        grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hashText(text) & mask;
    // A slot holds id + 1, so zero marks an empty slot.
    for (; slots_[i] != 0; i = (i + 1) & mask)
        if (at(slots_[i] - 1) == text)
            return slots_[i] - 1;
    // An entry never crosses chunks. A new chunk starts when this one lacks the room for the
    // length byte and the text.
    if (used_ + 1 + text.size() > kChunkBytes) {
        chunks_.push_back(std::make_unique<char[]>(kChunkBytes));
        used_ = 0;
    }
    char* p = chunks_.back().get() + used_;
    p[0] = static_cast<char>(static_cast<unsigned char>(text.size()));
    std::memcpy(p + 1, text.data(), text.size());
    const auto id = static_cast<std::uint32_t>(starts_.size());
    // The offset must fit in 16 bits for at() to read it back.
    starts_.push_back(static_cast<std::uint32_t>(((chunks_.size() - 1) << 16) | used_));
    used_ += 1 + text.size();
    slots_[i] = id + 1;
    return id;
}

// Setting used_ to a full chunk makes the next intern open a fresh chunk, since none remain.
void NameArena::clear()
{
    chunks_.clear();
    chunks_.shrink_to_fit();
    used_ = kChunkBytes;
    starts_.clear();
    slots_ = {};
}

// Counts whole chunks and reserved capacity, not the bytes actually used.
std::size_t NameArena::bytes() const
{
    return chunks_.size() * kChunkBytes + starts_.bytes() + slots_.capacity() * sizeof(std::uint32_t);
}

// ---- PlayerStore ----------------------------------------------------------

namespace {
constexpr unsigned kFieldBits = 10;
// Code 1023 marks a field whose value sits in the exceptions list instead.
constexpr unsigned kFieldEscape = (1u << kFieldBits) - 1;
constexpr unsigned kEraFirstBit = kFieldBits * kPitcherFieldCount;
// 11^4 = 14641 codes fit in 14 bits below the escape 16383.
constexpr unsigned kEraBits = 14;
constexpr unsigned kEraEscape = (1u << kEraBits) - 1;
constexpr std::uint8_t kLineEscape = 255;

// The four ERA characters as a number in base 11 (a blank is 10), or the escape.
unsigned packEra(const std::array<char, 4>& era)
{
    // For example, " 345" gives ((10 * 11 + 3) * 11 + 4) * 11 + 5 = 13722.
    unsigned v = 0;
    for (char c : era) {
        unsigned d = 0;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (c == ' ')
            d = 10;
        else
            return kEraEscape;
        v = v * 11 + d;
    }
    return v;
}

// Reads the base-11 digits back from last to first. Callers check for the escape first, since it
// has no characters.
std::array<char, 4> unpackEra(unsigned v)
{
    std::array<char, 4> era{};
    for (int i = 3; i >= 0; --i) {
        const unsigned d = v % 11;
        era[static_cast<std::size_t>(i)] = d == 10 ? ' ' : static_cast<char>('0' + d);
        v /= 11;
    }
    return era;
}
}  // namespace

// Reads width bits starting at bit first of the 128 bits, low word first.
unsigned PlayerStore::bits(const Packed& p, unsigned first, unsigned width)
{
    const std::uint64_t mask = (std::uint64_t(1) << width) - 1;
    if (first >= 64)
        return static_cast<unsigned>((p.high >> (first - 64)) & mask);
    std::uint64_t v = p.low >> first;
    // A field that straddles the two words takes its upper bits from high.
    if (first + width > 64)
        v |= p.high << (64 - first);
    return static_cast<unsigned>(v & mask);
}

// Only ORs bits in, so the bits it writes must still be clear.
void PlayerStore::setBits(Packed& p, unsigned first, unsigned width, unsigned value)
{
    const std::uint64_t v = value;
    if (first >= 64) {
        p.high |= v << (first - 64);
        return;
    }
    p.low |= v << first;
    if (first + width > 64)
        p.high |= v >> (64 - first);
}

// Cuts every list back to its first rows rows. Side lists and team ranges are ordered by row, so
// popping from the end is enough.
void PlayerStore::Table::truncate(std::size_t rows)
{
    packed.truncate(rows);
    lines.truncate(rows);
    names.truncate(rows);
    auto cut = [rows](auto& v) {
        while (!v.empty() && v.back().first >= rows)
            v.pop_back();
    };
    while (!exceptions.empty() && exceptions.back().row >= rows)
        exceptions.pop_back();
    cut(eras);
    cut(longLines);
    while (!teams.empty() && teams.back().first >= rows)
        teams.pop_back();
}

std::size_t PlayerStore::Table::bytes() const
{
    return packed.bytes() + lines.bytes() + names.bytes() + exceptions.capacity() * sizeof(Exception) +
           eras.capacity() * sizeof(eras[0]) + longLines.capacity() * sizeof(longLines[0]) +
           teams.capacity() * sizeof(TeamRows);
}

// The new generation is above both old ones, so anything remembering either store's generation
// sees a change.
void PlayerStore::replaceWith(PlayerStore&& read)
{
    const std::uint64_t next = std::max(generation_, read.generation_) + 1;
    *this = std::move(read);
    generation_ = next;
}

// Bumping the generation marks that everything shown before is out of date.
void PlayerStore::clear()
{
    batters_ = {};
    pitchers_ = {};
    teams_ = {};
    teamTexts_ = {};
    names_.clear();
    refused_ = {};
    open_ = false;
    filled_ = false;
    ++generation_;
}

// The sizes before the team are remembered so that a failed endTeam can roll everything back.
void PlayerStore::beginTeam(std::string_view fileName, std::string_view titleLine)
{
    open_ = true;
    batterStart_ = batters_.size();
    pitcherStart_ = pitchers_.size();
    textsStart_ = teamTexts_.size();
    pending_ = Team{};
    pending_.fileAt = static_cast<std::uint32_t>(teamTexts_.size());
    // A file name is at most 255 bytes on the systems this runs on.
    fileName = fileName.substr(0, 65535);
    pending_.fileLength = static_cast<std::uint16_t>(fileName.size());
    teamTexts_.append(fileName);
    const PlayerTeamTitle title = playerTeamTitle(titleLine);
    // Only a titled team stores a code, league, division and year; the readers return empty text
    // for the others.
    if (!title.league.empty()) {
        pending_.titled = true;
        pending_.codeLength = static_cast<std::uint8_t>(title.code.size());
        teamTexts_.append(title.code);
        pending_.league = title.league[0];
        pending_.division = title.division[0];
        std::copy(title.year.begin(), title.year.end(), pending_.year.begin());
    }
}

// Ignored outside beginTeam and endTeam. The row's team is the index the team will take in teams_
// when endTeam keeps it.
void PlayerStore::addRow(PlayerKind kind, int lineIndex, std::string_view name, const PlayerFields& f)
{
    if (!open_)
        return;
    Table& t = table(kind);
    const auto row = static_cast<std::uint32_t>(t.size());
    const auto team = static_cast<std::uint32_t>(teams_.size());
    // A new range opens at the team's first row of this kind; later rows only move its end.
    if (t.teams.empty() || t.teams.back().team != team)
        t.teams.push_back({team, row, row});
    ++t.teams.back().end;
    Packed p;
    const int count = kind == PlayerKind::Batters ? kBatterFieldCount : kPitcherFieldCount;
    for (int i = 0; i < count; ++i) {
        const double v = f.values[static_cast<std::size_t>(i)];
        unsigned code = kFieldEscape;
        // A whole value from 0 to 1022 is stored inline. Negative, fractional, NaN or larger
        // values keep their exact value in exceptions, which stay in row then field order.
        if (v >= 0 && v < kFieldEscape && v == std::floor(v))
            code = static_cast<unsigned>(v);
        else
            t.exceptions.push_back({row, static_cast<std::uint32_t>(i), v});
        setBits(p, kFieldBits * static_cast<unsigned>(i), kFieldBits, code);
    }
    if (kind == PlayerKind::Pitchers) {
        const unsigned era = packEra(f.era);
        if (era == kEraEscape)
            t.eras.emplace_back(row, f.era);
        setBits(p, kEraFirstBit, kEraBits, era);
    }
    t.packed.push_back(p);
    // Line indexes from 0 to 254 take one byte; anything else is kept in longLines.
    if (lineIndex >= 0 && lineIndex < kLineEscape) {
        t.lines.push_back(static_cast<std::uint8_t>(lineIndex));
    } else {
        t.lines.push_back(kLineEscape);
        t.longLines.emplace_back(row, static_cast<std::uint32_t>(lineIndex));
    }
    // Blanks are removed before interning, so spacing differences share one name.
    t.names.push_back(names_.intern(withoutBlanks(name)));
}

void PlayerStore::batterLine(int lineIndex, std::string_view, const BatterLine& fields)
{
    addRow(PlayerKind::Batters, lineIndex, fields.name, batterFields(fields));
}

void PlayerStore::pitcherLine(int lineIndex, std::string_view line, const PitcherLine& fields)
{
    addRow(PlayerKind::Pitchers, lineIndex, fields.name, pitcherFields(line, fields));
}

// A call without an open team does nothing, so a second endTeam is harmless.
void PlayerStore::endTeam(bool ok)
{
    if (!open_)
        return;
    open_ = false;
    if (!ok) {
        // Its totals could not be read: none of its lines is a player.
        batters_.truncate(batterStart_);
        pitchers_.truncate(pitcherStart_);
        // The refused file name is copied out before the texts it lives in are cut back.
        refused_.emplace_back(std::string_view(teamTexts_).substr(pending_.fileAt, pending_.fileLength));
        teamTexts_.resize(textsStart_);
        return;
    }
    teams_.push_back(pending_);
}

// Re-adds the team's rows through addRow, so codes, exceptions and names are rebuilt in this
// store; open_ is set just for the copy.
void PlayerStore::copyTeam(const PlayerStore& from, std::uint32_t team)
{
    const Team& t = from.teams_[team];
    Team copy = t;
    copy.fileAt = static_cast<std::uint32_t>(teamTexts_.size());
    teamTexts_.append(from.fileName(team));
    teamTexts_.append(from.teamCode(team));
    open_ = true;
    for (PlayerKind kind : {PlayerKind::Batters, PlayerKind::Pitchers}) {
        const auto& ranges = from.teamRows(kind);
        // Team ranges are ordered by team, so a binary search finds the team's rows. A team with
        // no rows of a kind is skipped.
        const auto range = std::lower_bound(ranges.begin(), ranges.end(), team,
                                            [](const TeamRows& r, std::uint32_t t) { return r.team < t; });
        if (range == ranges.end() || range->team != team)
            continue;
        for (std::uint32_t r = range->first; r < range->end; ++r)
            addRow(kind, from.lineIndex(kind, r), from.name(kind, r), from.fields(kind, r));
    }
    open_ = false;
    teams_.push_back(copy);
}

// Builds the store anew in folder order. Each file is taken from fresh if it was read again and
// from this store otherwise; a file found in neither stays listed as refused only if the chosen
// store refused it. Files missing from the folder are dropped.
void PlayerStore::update(const PlayerStore& fresh, const std::vector<std::string>& reread,
                         const std::vector<std::string>& folder)
{
    auto teamsByFile = [](const PlayerStore& s) {
        std::unordered_map<std::string_view, std::uint32_t> teams;
        for (std::uint32_t t = 0; t < s.teamCount(); ++t)
            teams.emplace(s.fileName(t), t);
        return teams;
    };
    // The maps hold views into both stores' texts, which stay valid until the final move.
    const auto kept = teamsByFile(*this), read = teamsByFile(fresh);
    const std::unordered_set<std::string_view> again(reread.begin(), reread.end());
    const std::unordered_set<std::string_view> keptRefused(refused_.begin(), refused_.end());
    const std::unordered_set<std::string_view> readRefused(fresh.refused_.begin(), fresh.refused_.end());
    PlayerStore next;
    for (const std::string& name : folder) {
        const bool readAgain = again.count(name) > 0;
        const auto& teams = readAgain ? read : kept;
        if (const auto it = teams.find(name); it != teams.end())
            next.copyTeam(readAgain ? fresh : *this, it->second);
        else if ((readAgain ? readRefused : keptRefused).count(name))
            next.refused_.push_back(name);
    }
    // Keeps the filled state and moves past this store's generation.
    next.filled_ = filled_;
    next.generation_ = generation_ + 1;
    *this = std::move(next);
}

// Finds the last range whose first row is at or before row. The row must exist, and every stored
// row lies in a range.
std::uint32_t PlayerStore::teamOf(PlayerKind kind, std::size_t row) const
{
    const auto& teams = table(kind).teams;
    const auto it =
        std::upper_bound(teams.begin(), teams.end(), row, [](std::size_t r, const TeamRows& t) { return r < t.first; });
    return std::prev(it)->team;
}

std::string_view PlayerStore::fileName(std::uint32_t team) const
{
    const Team& t = teams_[team];
    return std::string_view(teamTexts_).substr(t.fileAt, t.fileLength);
}

std::string_view PlayerStore::teamCode(std::uint32_t team) const
{
    const Team& t = teams_[team];
    return std::string_view(teamTexts_).substr(t.fileAt + t.fileLength, t.codeLength);
}

std::string_view PlayerStore::league(std::uint32_t team) const
{
    const Team& t = teams_[team];
    return t.titled ? std::string_view(&t.league, 1) : std::string_view();
}

std::string_view PlayerStore::division(std::uint32_t team) const
{
    const Team& t = teams_[team];
    return t.titled ? std::string_view(&t.division, 1) : std::string_view();
}

std::string_view PlayerStore::year(std::uint32_t team) const
{
    const Team& t = teams_[team];
    return t.titled ? std::string_view(t.year.data(), t.year.size()) : std::string_view();
}

// An escaped index is found by binary search in longLines, which is ordered by row.
int PlayerStore::lineIndex(PlayerKind kind, std::size_t row) const
{
    const Table& t = table(kind);
    const std::uint8_t line = t.lines[row];
    if (line != kLineEscape)
        return line;
    const auto it = std::lower_bound(t.longLines.begin(), t.longLines.end(), row,
                                     [](const auto& e, std::size_t r) { return e.first < r; });
    return static_cast<int>(it->second);
}

// f must be below the kind's field count; its code is read from the packed bits.
double PlayerStore::field(PlayerKind kind, std::size_t row, int f) const
{
    const Table& t = table(kind);
    const unsigned code = bits(t.packed[row], kFieldBits * static_cast<unsigned>(f), kFieldBits);
    return code != kFieldEscape ? code : exception(t, row, f);
}

void PlayerStore::decode(PlayerKind kind, std::size_t row, double* out) const
{
    const Table& t = table(kind);
    const Packed p = t.packed[row];
    const int count = kind == PlayerKind::Batters ? kBatterFieldCount : kPitcherFieldCount;
    for (int i = 0; i < count; ++i) {
        const unsigned code = bits(p, kFieldBits * static_cast<unsigned>(i), kFieldBits);
        out[i] = code != kFieldEscape ? code : exception(t, row, i);
    }
}

// Binary search by row and then field. It is only reached for an escaped code, whose entry addRow
// always pushed.
double PlayerStore::exception(const Table& t, std::size_t row, int f)
{
    const auto it =
        std::lower_bound(t.exceptions.begin(), t.exceptions.end(), std::make_pair(row, f),
                         [](const Exception& e, const std::pair<std::size_t, int>& at) {
                             return e.row != at.first ? e.row < at.first : static_cast<int>(e.field) < at.second;
                         });
    return it->value;
}

PlayerFields PlayerStore::fields(PlayerKind kind, std::size_t row) const
{
    PlayerFields f;
    decode(kind, row, f.values.data());
    if (kind == PlayerKind::Pitchers)
        f.era = eraOf(row);
    return f;
}

// Only pitchers have ERA bits. An escaped ERA is found by binary search in eras.
std::array<char, 4> PlayerStore::eraOf(std::size_t row) const
{
    const Table& t = pitchers_;
    const unsigned era = bits(t.packed[row], kEraFirstBit, kEraBits);
    if (era != kEraEscape)
        return unpackEra(era);
    const auto it =
        std::lower_bound(t.eras.begin(), t.eras.end(), row, [](const auto& e, std::size_t r) { return e.first < r; });
    return it->second;
}

// Figure columns go through the figure helpers; Line and Name come from the row; the other columns
// come from the row's team, with any column not matched reading as the year.
std::string PlayerStore::cellText(PlayerKind kind, std::size_t row, int column) const
{
    if (column >= kFirstPlayerFigureColumn)
        return playerFigureText(kind, fields(kind, row), column);
    switch (column) {
    case kPlayerLineColumn:
        return std::to_string(lineIndex(kind, row));
    case kPlayerNameColumn:
        return std::string(name(kind, row));
    default:
        break;
    }
    const std::uint32_t team = teamOf(kind, row);
    switch (column) {
    case kPlayerFileColumn:
        return std::string(fileName(team));
    case kPlayerTeamColumn:
        return std::string(teamCode(team));
    case kPlayerLeagueColumn:
        return std::string(league(team));
    case kPlayerDivisionColumn:
        return std::string(division(team));
    default:
        return std::string(year(team));
    }
}

// Text columns other than Line give NaN and are sorted as text by the list. Figures up to the
// field count are the stored values.
double PlayerStore::cellNumber(PlayerKind kind, std::size_t row, int column) const
{
    if (column == kPlayerLineColumn)
        return lineIndex(kind, row);
    if (column < kFirstPlayerFigureColumn)
        return kNone;
    const int figure = column - kFirstPlayerFigureColumn;
    const int count = kind == PlayerKind::Batters ? kBatterFieldCount : kPitcherFieldCount;
    if (figure < count)
        return field(kind, row, figure);
    if (kind == PlayerKind::Pitchers && figure == kEra)
        return eraNumber(eraOf(row));
    // A figure formed from the fields: every field, without the ERA's characters.
    PlayerFields f;
    // ERA's characters are skipped, since ERA was handled above and no other figure reads them.
    decode(kind, row, f.values.data());
    return playerFigureNumber(kind, f, column);
}

// An estimate from capacities, covering both tables, team records, team texts and names.
std::size_t PlayerStore::bytes() const
{
    return batters_.bytes() + pitchers_.bytes() + teams_.capacity() * sizeof(Team) + teamTexts_.capacity() +
           names_.bytes();
}

}  // namespace runqlx
