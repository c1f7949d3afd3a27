/*
 * The chart's geometry and colours, worked out from plain numbers without a window. planScatter
 * and planBars take values already read for the plotted teams, in LeagueTeams order, and pair them
 * with padded axis ranges and per-league averages keyed by LeagueTeams' league numbers. The order,
 * group and hit-test results are indexes into those same vectors, so they stay valid only with the
 * LeagueTeams they were made from. Colours, marker shapes and file-format checks are separate
 * helpers with no shared state.
 */
#include "charts/chartplan.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>

#include "common/asciicase.h"

namespace runqlx {

namespace {

// 1, 2, 2.5 or 5 times a power of ten, the smallest of them not below `raw`.
double niceStep(double raw)
{
    // base is the power of ten at or below raw: for raw 0.37, log10 gives -0.43, its floor -1, so
    // base is 0.1; 0.37 exceeds 0.25, so the step is 0.5.
    const double base = std::pow(10.0, std::floor(std::log10(raw)));
    // The 1e-9 tolerance keeps a raw value just above a step through rounding, such as
    // 0.2000000001, from jumping to the next step.
    for (const double m : {1.0, 2.0, 2.5, 5.0})
        if (raw <= m * base * (1 + 1e-9))
            return m * base;
    // A raw value between 5 and 10 times base rounds up to the next power of ten.
    return 10 * base;
}

// The places that write `step` in full (0.25 -> 2, 5 -> 0).
int placesOf(double step)
{
    // 0.25 scaled by 100 is 25, a whole number, so it needs two places; the relative tolerance
    // absorbs the error in steps such as 0.1 that doubles cannot hold exactly.
    for (int places = 0; places < 12; ++places) {
        const double scaled = step * std::pow(10.0, places);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * scaled)
            return places;
    }
    return 12;
}

std::vector<LeagueMean> leagueMeans(const LeagueTeams& teams, const std::vector<double>& x,
                                    const std::vector<double>* y)
{
    // Each team's league number picks its bucket; a league with no plotted team keeps averages of
    // 0, and with no y given every y stays 0.
    std::vector<LeagueMean> sums(teams.leagues.size());
    std::vector<std::size_t> counts(teams.leagues.size());
    for (std::size_t i = 0; i < teams.size(); ++i) {
        LeagueMean& m = sums[teams.league[i]];
        m.x += x[i];
        if (y)
            m.y += (*y)[i];
        ++counts[teams.league[i]];
    }
    for (std::size_t l = 0; l < sums.size(); ++l) {
        if (counts[l] == 0)
            continue;
        sums[l].x /= static_cast<double>(counts[l]);
        sums[l].y /= static_cast<double>(counts[l]);
    }
    return sums;
}

AxisRange rangeOf(const std::vector<double>& values, bool derived, bool fromZero)
{
    // No values gives the same default range that axisRange falls back to for non-finite bounds.
    if (values.empty())
        return axisRange(0, derived ? 1 : 10, derived, fromZero);
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    return axisRange(*lo, *hi, derived, fromZero);
}

}  // namespace

AxisRange axisRange(double low, double high, bool derived, bool fromZero)
{
    if (!std::isfinite(low) || !std::isfinite(high)) {
        low = 0;
        high = derived ? 1 : 10;
    }
    if (low > high)
        std::swap(low, high);
    if (fromZero) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    const double span = high - low;
    // Example: values from 10 to 30 have a span of 20 and a pad of 1, giving 9 to 31; 22 / 5 is
    // 4.4, so the tick is 5 with no decimals. A lone derived 0.25 gets a pad of 0.025, a tick of
    // 0.01 and three decimals.
    const double pad = span > 0 ? span / 20 : low != 0 ? std::fabs(low) / 10 : derived ? 0.01 : 1;
    AxisRange r;
    // With fromZero, a bound at zero stays exactly at zero without a margin.
    r.min = fromZero && low == 0 ? 0 : low - pad;
    // The top is pinned at zero only when every value is at or below zero and some lie below it;
    // if all are zero, the top still gets the pad.
    r.max = fromZero && high == 0 && low != 0 ? 0 : high + pad;
    r.tick = niceStep((r.max - r.min) / 5);
    r.decimals = std::max(placesOf(r.tick), derived ? kDerivedDecimals : 0);
    return r;
}

MarkerShape divisionShape(std::size_t division)
{
    // Division numbers wrap: division 7 gets Square, the same as division 1.
    return static_cast<MarkerShape>(division % kMarkerShapeCount);
}

Rgb paletteColour(std::size_t slot)
{
    // A code's first choice is the slot of the sum of its bytes: "A" is
    // blue, "N" orange, no league dark grey.
    static const Rgb colours[kLeagueColourCount] = {
        {40, 40, 40},     // dark grey
        {0, 114, 178},    // blue
        {240, 228, 66},   // yellow
        {0, 158, 115},    // bluish green
        {204, 121, 167},  // reddish purple
        {86, 180, 233},   // sky blue
        {230, 159, 0},    // orange
        {213, 94, 0},     // vermilion
    };
    return colours[slot % kLeagueColourCount];
}

double greyDistance(Rgb a, Rgb b)
{
    const struct {
        double r, g, b;
    } weights[] = {{0.299, 0.587, 0.114}, {0.2126, 0.7152, 0.0722}, {11.0 / 32, 16.0 / 32, 5.0 / 32}};
    // Taking the least difference over three weightings means two colours count as apart only when
    // every weighting keeps them apart.
    double least = 255;
    for (const auto& w : weights)
        least = std::min(least, std::fabs(w.r * (a.r - b.r) + w.g * (a.g - b.g) + w.b * (a.b - b.b)));
    return least;
}

std::vector<Rgb> leagueColours(const std::vector<std::string>& codes)
{
    std::vector<std::size_t> taken;
    // A slot is rejected if an earlier league of this chart already holds it, or if its colour
    // sits within kLeaguesApartInGrey of any colour already held.
    auto standsApart = [&taken](std::size_t slot) {
        for (const std::size_t t : taken)
            if (t == slot || greyDistance(paletteColour(t), paletteColour(slot)) < kLeaguesApartInGrey)
                return false;
        return true;
    };
    std::vector<Rgb> colours;
    for (const std::string& code : codes) {
        std::size_t first = 0;
        for (const unsigned char c : code)
            first += c;
        // The starting slot is the byte sum modulo 8, so "A" (65) starts at slot 1.
        first %= kLeagueColourCount;
        std::optional<std::size_t> slot;
        for (std::size_t step = 0; step < kLeagueColourCount && !slot; ++step)
            if (standsApart((first + step) % kLeagueColourCount))
                slot = (first + step) % kLeagueColourCount;
        // None stands apart: a free colour, or the code's own once all are taken.
        for (std::size_t step = 0; step < kLeagueColourCount && !slot; ++step)
            if (std::find(taken.begin(), taken.end(), (first + step) % kLeagueColourCount) == taken.end())
                slot = (first + step) % kLeagueColourCount;
        // Once all eight slots are taken, the code falls back to its own starting slot, so leagues
        // beyond the eighth repeat colours.
        taken.push_back(slot.value_or(first));
        colours.push_back(paletteColour(taken.back()));
    }
    return colours;
}

std::vector<TeamGroup> teamGroups(const LeagueTeams& teams)
{
    // With no divisions at all, this still gives each league one bucket.
    const std::size_t divisions = std::max<std::size_t>(teams.divisions.size(), 1);
    // Buckets are keyed league * divisions + division, so groups come out by league, then
    // division, each keeping its teams in list order.
    std::vector<TeamGroup> byKey(teams.leagues.size() * divisions);
    for (std::size_t i = 0; i < teams.size(); ++i) {
        TeamGroup& g = byKey[teams.league[i] * divisions + teams.division[i]];
        g.league = teams.league[i];
        g.division = teams.division[i];
        g.teams.push_back(i);
    }
    std::vector<TeamGroup> groups;
    for (TeamGroup& g : byKey)
        if (!g.teams.empty())
            groups.push_back(std::move(g));
    return groups;
}

ScatterPlan planScatter(const LeagueTeams& teams, std::vector<double> x, std::vector<double> y, bool xDerived,
                        bool yDerived)
{
    ScatterPlan p;
    // The means are taken before x and y are moved into the plan.
    p.means = leagueMeans(teams, x, &y);
    p.xAxis = rangeOf(x, xDerived, false);
    p.yAxis = rangeOf(y, yDerived, false);
    p.x = std::move(x);
    p.y = std::move(y);
    return p;
}

BarPlan planBars(const LeagueTeams& teams, std::vector<double> values, bool derived)
{
    BarPlan p;
    p.order.resize(values.size());
    std::iota(p.order.begin(), p.order.end(), std::size_t{0});
    // The stable sort keeps equal values in list order: values {3, 5, 3} give the order {1, 0, 2}.
    std::stable_sort(p.order.begin(), p.order.end(),
                     [&values](std::size_t a, std::size_t b) { return values[a] > values[b]; });
    p.means = leagueMeans(teams, values, nullptr);
    p.valueAxis = rangeOf(values, derived, true);
    p.values = std::move(values);
    return p;
}

std::vector<std::string> barLabels(const StatsTable& rows, const LeagueTeams& teams,
                                   const std::vector<std::size_t>& order)
{
    std::vector<std::string> labels;
    labels.reserve(order.size());
    std::set<std::string> used;
    for (const std::size_t team : order) {
        const std::size_t row = teams.rows[team];
        std::string label = teamShortName(rows, row);
        // A repeated short name falls back to the full file name, so "A.dat" followed by "A.DAT"
        // label as "A" and "A.DAT".
        if (used.count(label))
            label = std::string(rows.cell(row, 0));
        used.insert(label);
        labels.push_back(std::move(label));
    }
    return labels;
}

std::optional<std::size_t> nearestPoint(const std::vector<double>& x, const std::vector<double>& y, double atX,
                                        double atY, double xScale, double yScale, double radius)
{
    std::optional<std::size_t> best;
    // Distances are compared squared, in pixels. A point exactly at the radius still counts, and
    // because of <=, the later of two equally near teams wins.
    double bestDistance = radius * radius;
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        const double dx = (x[i] - atX) * xScale;
        const double dy = (y[i] - atY) * yScale;
        const double d = dx * dx + dy * dy;
        if (d <= bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

std::optional<std::size_t> barAt(double atX, std::size_t bars)
{
    // The negated test also rejects NaN; truncation puts x = 2.7 in bar 2.
    if (!(atX >= 0) || atX >= static_cast<double>(bars))
        return std::nullopt;
    return static_cast<std::size_t>(atX);
}

std::vector<std::size_t> scatterStepOrder(const ScatterPlan& plan)
{
    // Steps cover only as many teams as the shorter of x and y holds.
    std::vector<std::size_t> order(std::min(plan.x.size(), plan.y.size()));
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&plan](std::size_t a, std::size_t b) {
        if (plan.x[a] != plan.x[b])
            return plan.x[a] < plan.x[b];
        return plan.y[a] < plan.y[b];
    });
    return order;
}

std::optional<ImageFormat> imageFormatFor(const std::string& path)
{
    if (path.size() < 4)
        return std::nullopt;
    // Only the last four characters are compared, ignoring ASCII case, so "chart.PNG" is a PNG.
    const std::string ext = toLowerAscii(path.substr(path.size() - 4));
    if (ext == ".png")
        return ImageFormat::Png;
    if (ext == ".svg")
        return ImageFormat::Svg;
    return std::nullopt;
}

std::string svgSizedInPixels(std::string svg, int width, int height)
{
    const std::size_t open = svg.find("<svg");
    // The outer element runs from the first "<svg" up to, but not including, the next '>'; without
    // both, the text is returned unchanged.
    const std::size_t close = open == std::string::npos ? open : svg.find('>', open);
    if (close == std::string::npos)
        return svg;
    std::string element = svg.substr(open, close - open);
    // An existing attribute is rewritten through its closing quote, or to the element's end if
    // that quote is missing. A missing attribute is appended just before the '>': <svg
    // width="10mm"> with 800 by 600 becomes <svg width="800" height="600">.
    for (const auto& [name, value] : {std::pair<std::string, int>{" width=\"", width}, {" height=\"", height}}) {
        const std::string text = name + std::to_string(value) + "\"";
        const std::size_t at = element.find(name);
        if (at == std::string::npos) {
            element += text;
            continue;
        }
        const std::size_t end = element.find('"', at + name.size());
        element.replace(at, end == std::string::npos ? std::string::npos : end + 1 - at, text);
    }
    return svg.replace(open, close - open, element);
}

}  // namespace runqlx
