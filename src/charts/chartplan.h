// What the league chart draws, worked out without a window: the axes' ranges
// and grid, the points of a scatter grouped by league and division, the bars
// of one figure in order, the league averages, the marker shape of each
// division and colour of each league, which team lies under the pointer,
// the order the keyboard steps through the teams in, and what "Save Image…"
// writes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charts/leaguefigures.h"

namespace runqlx {

// An axis from `min` to `max` with grid lines every `tick` (at whole
// multiples of it) and labels with `decimals` places.
struct AxisRange {
    double min = 0;
    double max = 1;
    double tick = 0.2;
    int decimals = 1;
    bool operator==(const AxisRange&) const = default;
};

// The range that holds every value from `low` to `high` with a margin of a
// twentieth of their span on each side; a single value (a league of one
// team, all teams alike) is given a margin of a tenth of its size (or 1, or
// .01 for a derived figure, when it is zero). `fromZero` (bars) starts the
// range at zero, without a margin, unless a value lies below it.
AxisRange axisRange(double low, double high, bool derived, bool fromZero = false);

// A derived figure shows at least three places (.250, as the list writes it).
inline constexpr int kDerivedDecimals = 3;

// Marker shapes, one a division; more divisions than shapes repeat them.
enum class MarkerShape { Circle, Square, Diamond, Triangle, Star, Pentagon };
inline constexpr std::size_t kMarkerShapeCount = 6;
MarkerShape divisionShape(std::size_t division);

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
// The leagues' colours: hues that colour-blind eyes tell apart, of several
// lightnesses, so that most pairs stay apart in grey too.
inline constexpr std::size_t kLeagueColourCount = 8;
Rgb paletteColour(std::size_t slot);
// How far apart two colours look in grey (0 to 255): the least difference of
// their lightness as the usual conversions to grey weigh red, green and blue
// (the television standards' and Qt's).
double greyDistance(Rgb a, Rgb b);
// Two leagues of one chart whose colours are at least this far apart in grey.
inline constexpr double kLeaguesApartInGrey = 30;
// The colours of a chart's leagues (their codes in text order, as
// LeagueTeams has them). A league's colour comes from its code, so the same
// code has the same colour in every folder; only where a code's colour is
// taken by an earlier code of the chart, or would look like one of theirs in
// grey, does it take the next colour that stands apart (while there is one).
std::vector<Rgb> leagueColours(const std::vector<std::string>& codes);

struct LeagueMean {
    double x = 0;
    double y = 0;  // the scatter's second figure; 0 for bars
    bool operator==(const LeagueMean&) const = default;
};

// The teams of each league and division: one drawing a group. Fixed for a
// list of teams, whatever figures are plotted.
struct TeamGroup {
    std::uint32_t league = 0;
    std::uint32_t division = 0;
    std::vector<std::size_t> teams;  // indexes into LeagueTeams, in list order
};
std::vector<TeamGroup> teamGroups(const LeagueTeams& teams);

// Up to this many teams, each point is named beside it (and each bar under it).
inline constexpr std::size_t kMostNamedTeams = 40;
inline bool namesDrawn(std::size_t teams)
{
    return teams > 0 && teams <= kMostNamedTeams;
}

// A scatter of two figures: one point a team, the league averages as lines.
struct ScatterPlan {
    std::vector<double> x, y;       // each team's values
    std::vector<LeagueMean> means;  // each league's average of its teams' values
    AxisRange xAxis, yAxis;
};
ScatterPlan planScatter(const LeagueTeams& teams, std::vector<double> x, std::vector<double> y, bool xDerived,
                        bool yDerived);

// A bar chart of one figure: the teams sorted, largest first (teams of equal
// value in list order); bar i stands over [i + gap, i + 1 - gap].
struct BarPlan {
    std::vector<std::size_t> order;  // teams, largest first
    std::vector<double> values;      // each team's value (in LeagueTeams order)
    std::vector<LeagueMean> means;   // each league's average (x)
    AxisRange valueAxis;
};
inline constexpr double kBarGap = 0.12;
BarPlan planBars(const LeagueTeams& teams, std::vector<double> values, bool derived);
// The names under the bars, in `order`: each team's short name, or its whole
// file name where an earlier bar already has that label (A.dat and A.DAT),
// so that every bar's label is its own.
std::vector<std::string> barLabels(const StatsTable& rows, const LeagueTeams& teams,
                                   const std::vector<std::size_t>& order);

// The team whose point lies nearest to (atX, atY), within `radius` pixels,
// with `xScale` and `yScale` pixels per unit on each axis; nothing when none
// is that close.
std::optional<std::size_t> nearestPoint(const std::vector<double>& x, const std::vector<double>& y, double atX,
                                        double atY, double xScale, double yScale, double radius);
// The place in the bar order of the bar at `atX`; nothing between bars and
// outside them.
std::optional<std::size_t> barAt(double atX, std::size_t bars);

// The order the arrow keys step through a scatter's teams in: from left to
// right, and upwards where two stand one above the other.
std::vector<std::size_t> scatterStepOrder(const ScatterPlan& plan);

// "Save Image…" writes the format that the file name's extension names.
enum class ImageFormat { Png, Svg };
std::optional<ImageFormat> imageFormatFor(const std::string& path);
inline constexpr const char* kImageNameProblem = "Name the image file .png or .svg.";
// An SVG picture whose outer element gives its size as `width` and `height`
// pixels, which every viewer reads alike (a size in millimetres is turned
// into pixels at whatever resolution the viewer assumes).
std::string svgSizedInPixels(std::string svg, int width, int height);

}  // namespace runqlx
