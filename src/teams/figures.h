// Batting and pitching figures: the team sums, the derived figures of the
// statistics list and of the roster lists, and their text forms (count,
// average, ratio, roster average).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace runqlx {

// A team's sums of its batter and pitcher fields.
struct TeamSums {
    // batting
    double ab = 0, h = 0, doubles = 0, triples = 0, hr = 0, bb = 0, so = 0, rbi = 0, sb = 0, cs = 0;
    // pitching
    double ip = 0, ph = 0, pDoubles = 0, pTriples = 0, phr = 0, pbb = 0, pso = 0, w = 0, l = 0, s = 0;

    bool operator==(const TeamSums&) const = default;
};

// numerator / denominator * 1000 worked in extended precision and rounded to
// a double (value), and that value truncated toward zero (whole). `inRange`
// is false when the value is not finite or its whole part does not fit 64 bits.
struct Thousandths {
    double value = 0;
    std::int64_t whole = 0;
    bool inRange = true;
};
Thousandths thousandths(double numerator, double denominator);

// Average form: "1.000" for 1000, otherwise "." and the digits of n with
// zeros in front up to three digits (.045, .007, .300, .1250).
std::string formatAverage(std::int64_t n);

// Ratio form: from 1001 on the digits of the scaled value with a point three
// places from the end of its whole part (2.010, 12.345); below that the average form.
std::string formatRatio(std::int64_t n, double value);

// A batter's average in the roster lists: ratio rounded up in the third place;
// ".000" for no hits or no at bats, "1.000" for one hit per at bat.
std::string formatRosterAverage(double hits, double atBats);

// General decimal form: 15 significant digits, no trailing zeros, no point for
// a whole number (523, 1.5).
std::string formatCount(double x);

// The ratio form of numerator/denominator, or ".000" when the denominator is
// not greater than zero. Used for the roster lists' ISO and WHIP; a value out
// of range also gives ".000" there.
std::string ratioOrZero(double numerator, double denominator);

inline constexpr int kStatisticsCellCount = 28;
inline constexpr const char* kIsoMathError = "Math Error!\n\nOut of range in the ISO function.";
inline constexpr const char* kWhipMathError = "Math Error!\n\nOut of range in the WHIP function.";

// Total bases: H + 2B + 2 x 3B + 3 x HR.
double totalBases(double h, double doubles, double triples, double hr);

// The derived figures of the statistics list, in its column order: batting
// BA, HRP, TB, SLG, ISO, SBP, pitching BA, WHIP. A figure whose scaled value
// is out of range stops the forming: it and the figures after it show "0",
// and `mathError` receives the message of the step marked last (ISO or WHIP),
// empty when neither was marked.
inline constexpr size_t kTeamFigureCount = 8;
struct TeamFigures {
    std::array<std::string, kTeamFigureCount> texts;
    bool failed = false;
    std::string mathError;
};
TeamFigures teamFigures(const TeamSums& sums);

// The 28 statistics cells of a team, in list order: AB, H, BA, 2B, 3B, HR,
// HRP, TB, SLG, ISO, BB, SO, RBI, SB, CS, SBP, INN, H, 2B, 3B, HR, BB, SO, BA,
// WHIP, W, L, S: the sums in count form and the figures of teamFigures.
struct StatisticsCells {
    std::array<std::string, kStatisticsCellCount> cells;
    bool failed = false;
    std::string mathError;
};
StatisticsCells statisticsCells(const TeamSums& sums);

}  // namespace runqlx
