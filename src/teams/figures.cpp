#include "teams/figures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace runqlx {

Thousandths thousandths(double numerator, double denominator)
{
    // Worked in extended precision, then rounded to a double: the digits of
    // the figures depend on this order (2/3 gives 666, 201/100 gives 2010).
    const long double scaled = static_cast<long double>(numerator) / static_cast<long double>(denominator) * 1000.0L;
    Thousandths t;
    t.value = static_cast<double>(scaled);
    // A value beyond the 64-bit range cannot be truncated to a whole number.
    if (!std::isfinite(t.value) || std::fabs(t.value) >= 9.2233720368547758e18) {
        t.inRange = false;
        return t;
    }
    t.whole = static_cast<std::int64_t>(t.value);
    return t;
}

std::string formatAverage(std::int64_t n)
{
    if (n == 1000)
        return "1.000";
    // "." and n, with zeros in front of n for 0-99 (a negative n keeps its
    // sign after the zeros, as the rule reads).
    char buf[32];
    char* p = buf;
    *p++ = '.';
    if (n <= 99)
        *p++ = '0';
    if (n <= 9)
        *p++ = '0';
    p = std::to_chars(p, buf + sizeof buf, n).ptr;
    return std::string(buf, p);
}

std::string formatCount(double x)
{
    if (x == 0)
        return "0";  // also for -0
    char buf[64];
    // Whole numbers below 10^15 have at most 15 digits: written as integers.
    if (std::fabs(x) < 1e15 && x == std::trunc(x)) {
        const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(x));
        return std::string(buf, res.ptr);
    }
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    // Exponents are written "E" with the sign only when negative and without
    // leading zeros (1E20, 1E-5).
    const size_t e = s.find('e');
    if (e != std::string::npos) {
        std::string mantissa = s.substr(0, e);
        std::string exponent = s.substr(e + 1);
        bool negative = false;
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
            negative = exponent[0] == '-';
            exponent.erase(0, 1);
        }
        while (exponent.size() > 1 && exponent[0] == '0')
            exponent.erase(0, 1);
        s = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    return s;
}

namespace {
// The first `whole` characters of `text`, a point, then the next three.
std::string pointAfter(const std::string& text, size_t whole)
{
    std::string out;
    out.reserve(whole + 4);
    out.append(text, 0, whole);
    out.push_back('.');
    out.append(text, std::min(whole, text.size()), 3);
    return out;
}
}  // namespace

std::string formatRatio(std::int64_t n, double value)
{
    if (n >= 1001 && n <= 9999)
        return pointAfter(formatCount(value), 1);
    if (n >= 10000 && n <= 99999)
        return pointAfter(formatCount(value), 2);
    if (n >= 100000) {
        // Figures of 100 or more keep all their whole digits.
        const std::string digits = std::to_string(n);
        return pointAfter(digits, digits.size() - 3);
    }
    return formatAverage(n);
}

std::string formatRosterAverage(double hits, double atBats)
{
    if (atBats == 0)
        return ".000";
    const long double ratio = static_cast<long double>(hits) / static_cast<long double>(atBats);
    if (ratio == 0)
        return ".000";
    if (ratio == 1)
        return "1.000";
    const double scaled = std::ceil(static_cast<double>(ratio * 1000.0L));
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        return ".000";
    std::string digits = std::to_string(static_cast<std::int64_t>(scaled));
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return "." + digits;
}

std::string ratioOrZero(double numerator, double denominator)
{
    if (!(denominator > 0))
        return ".000";
    const Thousandths t = thousandths(numerator, denominator);
    return t.inRange ? formatRatio(t.whole, t.value) : ".000";
}

double totalBases(double h, double doubles, double triples, double hr)
{
    return h + doubles + 2 * triples + 3 * hr;
}

namespace {

enum class Mark { None, Iso, Whip };

}  // namespace

TeamFigures teamFigures(const TeamSums& s)
{
    TeamFigures out;
    const double tb = totalBases(s.h, s.doubles, s.triples, s.hr);
    // In the order they are formed; the ISO and WHIP steps mark themselves
    // so that a failure can name them. Total bases is a count.
    enum class Form { Average, Ratio, Count };
    struct Step {
        double numerator, denominator;
        const char* whenNotPositive;
        Form form;
        Mark mark;
    };
    const Step steps[kTeamFigureCount] = {
        {s.h, s.ab, "1.000", Form::Average, Mark::None},             // batting BA
        {s.hr, s.ab, ".000", Form::Average, Mark::None},             // HRP
        {tb, 1, "", Form::Count, Mark::None},                        // TB
        {tb, s.ab, ".000", Form::Ratio, Mark::None},                 // SLG
        {tb - s.h, s.ab, ".000", Form::Ratio, Mark::Iso},            // ISO
        {s.sb, s.sb + s.cs, ".000", Form::Average, Mark::None},      // SBP
        {s.ph, 3 * s.ip + s.ph, ".000", Form::Average, Mark::None},  // pitching BA
        {s.ph + s.pbb, s.ip, ".000", Form::Ratio, Mark::Whip},       // WHIP
    };
    Mark mark = Mark::None;
    for (size_t i = 0; i < kTeamFigureCount; ++i) {
        const Step& st = steps[i];
        if (out.failed) {
            out.texts[i] = std::string(1, '0');  // not formed after a failure
            continue;
        }
        if (st.form == Form::Count) {
            out.texts[i] = formatCount(st.numerator);
            continue;
        }
        if (st.mark != Mark::None && st.denominator > 0)
            mark = st.mark;
        if (!(st.denominator > 0)) {
            out.texts[i] = st.whenNotPositive;
            continue;
        }
        const Thousandths t = thousandths(st.numerator, st.denominator);
        if (!t.inRange) {
            out.failed = true;
            out.texts[i] = std::string(1, '0');
            if (mark == Mark::Iso)
                out.mathError = kIsoMathError;
            else if (mark == Mark::Whip)
                out.mathError = kWhipMathError;
            continue;
        }
        out.texts[i] = st.form == Form::Average ? formatAverage(t.whole) : formatRatio(t.whole, t.value);
    }
    return out;
}

StatisticsCells statisticsCells(const TeamSums& s)
{
    StatisticsCells out;
    auto& c = out.cells;
    // The sums, in count form.
    c[0] = formatCount(s.ab);
    c[1] = formatCount(s.h);
    c[3] = formatCount(s.doubles);
    c[4] = formatCount(s.triples);
    c[5] = formatCount(s.hr);
    c[10] = formatCount(s.bb);
    c[11] = formatCount(s.so);
    c[12] = formatCount(s.rbi);
    c[13] = formatCount(s.sb);
    c[14] = formatCount(s.cs);
    c[16] = formatCount(s.ip);
    c[17] = formatCount(s.ph);
    c[18] = formatCount(s.pDoubles);
    c[19] = formatCount(s.pTriples);
    c[20] = formatCount(s.phr);
    c[21] = formatCount(s.pbb);
    c[22] = formatCount(s.pso);
    c[25] = formatCount(s.w);
    c[26] = formatCount(s.l);
    c[27] = formatCount(s.s);
    // The derived figures in their columns: BA, HRP, TB, SLG, ISO, SBP, BA, WHIP.
    TeamFigures f = teamFigures(s);
    constexpr size_t kFigureCells[kTeamFigureCount] = {2, 6, 7, 8, 9, 15, 23, 24};
    for (size_t i = 0; i < kTeamFigureCount; ++i)
        c[kFigureCells[i]] = std::move(f.texts[i]);
    out.failed = f.failed;
    out.mathError = std::move(f.mathError);
    return out;
}

}  // namespace runqlx
