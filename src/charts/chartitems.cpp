/*
 * Builds the league chart's items for its three subjects: teams from a statistics table, and
 * batters or pitchers from a player store. Two hidden ChartItems classes answer the chart's
 * questions. TeamItems passes each question to free functions over its own rows. PlayerItems keeps
 * a reference to the store and the store's generation at the time it was built; each of its
 * answers checks that generation and gives empty text or zeros once the store has been refilled.
 * The free functions map a subject to its key, caption, figure table, default figures and setting
 * names, and make either kind of item.
 */
#include "charts/chartitems.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "charts/chartplan.h"
#include "common/blanks.h"

namespace runqlx {

namespace {

// Figure columns are counted from the players list's first figure column, so kFirst + 10 is the
// eleventh of them.
constexpr int kFirst = kFirstPlayerFigureColumn;

// The players list's figure columns, by their captions (the average against
// named as such on an axis).
constexpr ChartFigure kBatterFigures[] = {
    {"AB", "AB", kFirst + 0, false},   {"H", "H", kFirst + 1, false},     {"2B", "2B", kFirst + 2, false},
    {"3B", "3B", kFirst + 3, false},   {"HR", "HR", kFirst + 4, false},   {"BB", "BB", kFirst + 5, false},
    {"SO", "SO", kFirst + 6, false},   {"RBI", "RBI", kFirst + 7, false}, {"SB", "SB", kFirst + 8, false},
    {"CS", "CS", kFirst + 9, false},   {"BA", "BA", kFirst + 10, true},   {"HRP", "HRP", kFirst + 11, true},
    {"TB", "TB", kFirst + 12, false},  {"SLG", "SLG", kFirst + 13, true}, {"ISO", "ISO", kFirst + 14, true},
    {"SBP", "SBP", kFirst + 15, true},
};
// The "BA" entry keeps the key "BA" for lookups by key, but its label, "BA against", is what an
// axis or caption shows.
constexpr ChartFigure kPitcherFigures[] = {
    {"IP", "IP", kFirst + 0, false},         {"H", "H", kFirst + 1, false},       {"2B", "2B", kFirst + 2, false},
    {"3B", "3B", kFirst + 3, false},         {"HR", "HR", kFirst + 4, false},     {"BB", "BB", kFirst + 5, false},
    {"SO", "SO", kFirst + 6, false},         {"W", "W", kFirst + 7, false},       {"L", "L", kFirst + 8, false},
    {"S", "S", kFirst + 9, false},           {"GS", "GS", kFirst + 10, false},    {"ERA", "ERA", kFirst + 11, true},
    {"BA", "BA against", kFirst + 12, true}, {"WHIP", "WHIP", kFirst + 13, true},
};

// The keys of the figures first chosen for the across axis, the up axis and the bars, looked up by
// key in defaultSubjectFigures.
struct Defaults {
    const char* across;
    const char* up;
    const char* bars;
};
// Indexed by ChartSubject's value, in the same order as the keys in chartSubjectKey: teams,
// batters, pitchers.
constexpr Defaults kDefaults[kChartSubjectCount] = {
    {"SLG", "pBA", "HR"},
    {"BA", "HR", "HR"},
    {"WHIP", "ERA", "SO"},
};

// Teams don't depend on the chosen figures, so plotted ignores them and hands every row to
// leagueTeams.
class TeamItems : public ChartItems {
public:
    explicit TeamItems(StatsTable rows) : rows_(std::move(rows)) {}
    ChartSubject subject() const override { return ChartSubject::Teams; }
    bool figuresChooseItems() const override { return false; }
    LeagueTeams plotted(const std::vector<std::size_t>&) const override { return leagueTeams(rows_); }
    std::vector<double> values(const LeagueTeams& items, std::size_t figure) const override
    {
        return figureValues(rows_, items, figure);
    }
    std::string shortName(std::size_t item) const override { return teamShortName(rows_, item); }
    std::vector<std::string> barLabels(const LeagueTeams& items, const std::vector<std::size_t>& order) const override
    {
        return runqlx::barLabels(rows_, items, order);
    }
    std::string caption(std::size_t item, const std::vector<std::size_t>& figures) const override
    {
        return teamCaption(rows_, item, figures);
    }
    // A team figure's index points into chartFigures(), not into a player table.
    std::string figureText(std::size_t item, std::size_t figure) const override
    {
        return std::string(rows_.cell(item, static_cast<std::size_t>(chartFigures()[figure].column)));
    }
    // Column 0 of a team row holds its team file.
    std::string teamFile(std::size_t item) const override { return std::string(rows_.cell(item, 0)); }
    std::string notShown(std::size_t left) const override { return notShownText(left); }

private:
    StatsTable rows_;
};

// rows_ holds store row indices of the one kind; each answer first checks current().
class PlayerItems : public ChartItems {
public:
    PlayerItems(const PlayerStore& store, PlayerKind kind, std::vector<std::uint32_t> rows)
        : store_(store), generation_(store.generation()), kind_(kind), rows_(std::move(rows))
    {
    }
    ChartSubject subject() const override
    {
        return kind_ == PlayerKind::Batters ? ChartSubject::Batters : ChartSubject::Pitchers;
    }
    bool figuresChooseItems() const override { return true; }

    // A row missing any chosen figure (its cell reads as NaN) is counted in withoutFigures and
    // left out. For example, with ERA and WHIP chosen, a pitcher with an empty ERA is counted and
    // skipped. The kept rows' league and division names, in row order, go to indexCodes, which
    // fills t.leagues and t.divisions.
    LeagueTeams plotted(const std::vector<std::size_t>& figures) const override
    {
        LeagueTeams t;
        if (!current())
            return t;
        const auto all = subjectFigures(subject());
        std::vector<std::string_view> leagues, divisions;
        for (const std::uint32_t row : rows_) {
            const bool has = std::all_of(figures.begin(), figures.end(), [&](std::size_t f) {
                return !std::isnan(store_.cellNumber(kind_, row, all[f].column));
            });
            if (!has) {
                ++t.withoutFigures;
                continue;
            }
            const std::uint32_t team = store_.teamOf(kind_, row);
            t.rows.push_back(row);
            leagues.push_back(store_.league(team));
            divisions.push_back(store_.division(team));
        }
        t.league = indexCodes(leagues, t.leagues);
        t.division = indexCodes(divisions, t.divisions);
        return t;
    }

    // When the store is stale the result still has one entry per item, each of them zero.
    std::vector<double> values(const LeagueTeams& items, std::size_t figure) const override
    {
        std::vector<double> v(items.size(), 0);
        if (!current())
            return v;
        const int column = subjectFigures(subject())[figure].column;
        for (std::size_t i = 0; i < items.size(); ++i)
            v[i] = store_.cellNumber(kind_, items.rows[i], column);
        return v;
    }

    std::string shortName(std::size_t item) const override
    {
        return current() ? std::string(store_.name(kind_, item)) : std::string();
    }

    std::vector<std::string> barLabels(const LeagueTeams& items, const std::vector<std::size_t>& order) const override
    {
        // Every bar's label is its own: a name met before gets its team's file, then its line.
        std::vector<std::string> labels;
        std::set<std::string> used;
        for (const std::size_t i : order) {
            const std::size_t row = items.rows[i];
            std::string label = shortName(row);
            // For example, a second "Smith" becomes "Smith (file)". A third Smith from that same
            // file, still clashing, also gets " line n" from the store.
            if (used.count(label))
                label += " (" + teamFile(row) + ")";
            // The line index comes from the store, so it is added only while the rows are current.
            if (used.count(label) && current())
                label += " line " + std::to_string(store_.lineIndex(kind_, row));
            used.insert(label);
            labels.push_back(std::move(label));
        }
        return labels;
    }

    std::string caption(std::size_t item, const std::vector<std::size_t>& figures) const override
    {
        if (!current())
            return {};
        const std::uint32_t team = store_.teamOf(kind_, item);
        const std::string_view code = store_.teamCode(team), file = store_.fileName(team);
        std::string text(store_.name(kind_, item));
        text += "\n";
        text += code.empty() ? std::string(file) : std::string(code) + " (" + std::string(file) + ")";
        const std::string_view year = withoutBlanks(store_.year(team));
        if (!year.empty())
            text += ", " + std::string(year);
        const auto all = subjectFigures(subject());
        for (const std::size_t f : figures) {
            text += '\n';
            text += all[f].label;
            text += ": ";
            text += store_.cellText(kind_, item, all[f].column);
        }
        return text;
    }

    std::string figureText(std::size_t item, std::size_t figure) const override
    {
        return current() ? store_.cellText(kind_, item, subjectFigures(subject())[figure].column) : std::string();
    }

    std::string teamFile(std::size_t item) const override
    {
        return current() ? std::string(store_.fileName(store_.teamOf(kind_, item))) : std::string();
    }

    // For example, left 1 with pitchers gives "1 pitcher not shown: a figure is empty", and left 3
    // with batters gives "3 batters …". Zero gives empty text.
    std::string notShown(std::size_t left) const override
    {
        if (left == 0)
            return {};
        const std::string kind = kind_ == PlayerKind::Batters ? "batter" : "pitcher";
        return std::to_string(left) + " " + kind + (left == 1 ? "" : "s") + " not shown: a figure is empty";
    }

private:
    // The rows are the store's as it was filled when they were given.
    bool current() const { return store_.generation() == generation_; }

    // A reference, so the store must outlive these items; generation_ is what current() compares
    // against.
    const PlayerStore& store_;
    std::uint64_t generation_;
    PlayerKind kind_;
    std::vector<std::uint32_t> rows_;
};

}  // namespace

// The array order must match ChartSubject's values; the index is not checked against
// kChartSubjectCount.
const char* chartSubjectKey(ChartSubject subject)
{
    static const char* const keys[kChartSubjectCount] = {"teams", "batters", "pitchers"};
    return keys[static_cast<std::size_t>(subject)];
}

// A linear search over the same keys; an unknown key gives nullopt.
std::optional<ChartSubject> chartSubjectByKey(std::string_view key)
{
    for (std::size_t i = 0; i < kChartSubjectCount; ++i)
        if (key == chartSubjectKey(static_cast<ChartSubject>(i)))
            return static_cast<ChartSubject>(i);
    return std::nullopt;
}

const char* chartSubjectCaption(ChartSubject subject)
{
    static const char* const captions[kChartSubjectCount] = {"Teams", "Batters", "Pitchers"};
    return captions[static_cast<std::size_t>(subject)];
}

// Only the two player subjects have a player kind; Teams gives nullopt.
std::optional<PlayerKind> subjectPlayers(ChartSubject subject)
{
    if (subject == ChartSubject::Batters)
        return PlayerKind::Batters;
    if (subject == ChartSubject::Pitchers)
        return PlayerKind::Pitchers;
    return std::nullopt;
}

// Teams, and any other value, fall to the team figures of chartFigures().
std::span<const ChartFigure> subjectFigures(ChartSubject subject)
{
    switch (subject) {
    case ChartSubject::Batters:
        return kBatterFigures;
    case ChartSubject::Pitchers:
        return kPitcherFigures;
    default:
        return chartFigures();
    }
}

std::optional<std::size_t> subjectFigureByKey(ChartSubject subject, std::string_view key)
{
    const auto figures = subjectFigures(subject);
    for (std::size_t i = 0; i < figures.size(); ++i)
        if (key == figures[i].key)
            return i;
    return std::nullopt;
}

// A default key that subjectFigureByKey does not find falls back to figure 0.
SubjectFigures defaultSubjectFigures(ChartSubject subject)
{
    const Defaults& d = kDefaults[static_cast<std::size_t>(subject)];
    return {subjectFigureByKey(subject, d.across).value_or(0), subjectFigureByKey(subject, d.up).value_or(0),
            subjectFigureByKey(subject, d.bars).value_or(0)};
}

// Teams' setting names are "LeagueChart/" plus `which` unchanged. Player subjects add their key
// and raise `which`'s first letter when it is an ASCII lowercase letter. For example, Batters with
// "across" gives "LeagueChart/battersAcross", and an empty `which` gives "LeagueChart/batters".
std::string subjectFigureSetting(ChartSubject subject, std::string_view which)
{
    std::string key = "LeagueChart/";
    if (subject == ChartSubject::Teams)
        return key + std::string(which);
    key += chartSubjectKey(subject);
    if (!which.empty()) {
        key += static_cast<char>(which[0] >= 'a' && which[0] <= 'z' ? which[0] - 'a' + 'A' : which[0]);
        key += which.substr(1);
    }
    return key;
}

std::unique_ptr<ChartItems> teamItems(StatsTable rows)
{
    return std::make_unique<TeamItems>(std::move(rows));
}

// The items hold `store` by reference and capture its current generation, so rows given here go
// stale at the store's next refill.
std::unique_ptr<ChartItems> playerItems(const PlayerStore& store, PlayerKind kind, std::vector<std::uint32_t> rows)
{
    return std::make_unique<PlayerItems>(store, kind, std::move(rows));
}

}  // namespace runqlx
