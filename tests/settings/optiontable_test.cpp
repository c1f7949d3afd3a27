// The option table: every option reached by its id, named after its key, and
// the key order of every read and write.
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/paths.h"
#include "common/textfile.h"
#include "settings/distinctoptions.h"
#include "settings/optionsstore.h"
#include "settings/optiontable.h"
#include "settings/seasons.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Removes spaces, so that section "Team Options" and key "Number Of Games" compare equal to the
// row name "TeamOptions.NumberOfGames".
std::string withoutBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

using Keys = std::vector<std::pair<std::string, std::string>>;

// Builds (section, key) pairs in the given order, so that expected key lists can be written
// section by section.
Keys sectionKeys(const std::string& section, std::initializer_list<const char*> keys)
{
    Keys out;
    for (const char* key : keys)
        out.emplace_back(section, key);
    return out;
}

// Joins two key lists end to end, keeping their order.
Keys operator+(Keys a, const Keys& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The table has kOptionCount rows. Each row's name is its section and key, with spaces removed,
// joined by a dot. optionRow(id) returns that same row.
TEST(OptionTable, EveryFieldIsNamedAfterItsSectionAndKey)
{
    ASSERT_EQ(optionTable().size(), kOptionCount);
    for (const OptionRow& row : optionTable()) {
        EXPECT_EQ(std::string(row.name), withoutBlanks(row.section()) + "." + withoutBlanks(row.key));
        // Comparing addresses shows that the lookup by id returns the table's own row, not a copy.
        EXPECT_EQ(&optionRow(row.id), &row);
    }
}

// For each option, the value is changed according to its kind through the id accessors. The test
// then checks that only that option's described field changed.
TEST(OptionTable, EachIdReadsAndWritesItsOwnField)
{
    const RunOptions before = distinctOptions("/home/qlx");
    for (const OptionRow& row : optionTable()) {
        RunOptions o = before;
        OptionValue changed = optionValue(o, row.id);
        // The variant's alternative index equals the row's kind, so the OptionKind values follow
        // the order bool, int32, string that the branches below rely on.
        ASSERT_EQ(changed.index(), static_cast<std::size_t>(row.kind)) << row.name;
        if (auto* b = std::get_if<bool>(&changed))
            *b = !*b;
        else if (auto* n = std::get_if<std::int32_t>(&changed))
            *n += 100;
        else
            std::get<std::string>(changed) += "-changed";
        setOptionValue(o, row.id, changed);
        EXPECT_EQ(optionValue(o, row.id), changed) << row.name;

        // Exactly one field changed: the one describeOptions names after the option.
        const auto was = describeOptions(before);
        const auto now = describeOptions(o);
        ASSERT_EQ(was.size(), now.size());
        std::vector<std::string> differing;
        for (size_t i = 0; i < was.size(); ++i)
            if (was[i] != now[i])
                differing.push_back(now[i].first + "=" + now[i].second);
        // Rows marked seasonFileOnly, such as the season code, show in no description. The changed
        // field is checked directly instead.
        if (row.seasonFileOnly) {
            EXPECT_TRUE(differing.empty()) << row.name;
            EXPECT_EQ(o.Options.SeasonCode, "AL2001.ssn-changed");
        } else {
            // The one differing entry is named after the row and holds optionText of the new
            // value.
            EXPECT_EQ(differing, std::vector<std::string>{row.name + ("=" + optionText(o, row.id))});
        }
    }
}

// Setting a value of the wrong kind, or taking a typed field reference of the wrong kind, throws
// invalid_argument and leaves the field as it was.
TEST(OptionTable, AValueOfAnotherKindIsRefused)
{
    RunOptions o;
    EXPECT_THROW(setOptionValue(o, OptionId::UseDH, std::int32_t{1}), std::invalid_argument);
    EXPECT_THROW(setOptionValue(o, OptionId::NumberOfGames, std::string("5")), std::invalid_argument);
    EXPECT_THROW(textField(o, OptionId::UseDH), std::invalid_argument);
    EXPECT_THROW(flagField(std::as_const(o), OptionId::HomeTeam), std::invalid_argument);
    EXPECT_EQ(o.TeamOptions.NumberOfGames, 1);

    // The typed references write straight into the record's fields.
    integerField(o, OptionId::NumberOfGames) = 7;
    flagField(o, OptionId::UseDH) = true;
    textField(o, OptionId::HomeTeam) = "MINERS";
    EXPECT_EQ(o.TeamOptions.NumberOfGames, 7);
    EXPECT_TRUE(o.TeamOptions.UseDH);
    EXPECT_EQ(std::get<std::string>(optionValue(o, OptionId::HomeTeam)), "MINERS");
}

TEST(OptionTable, RowsGiveSectionKindRangeAndResetValue)
{
    const OptionRow& games = optionRow(OptionId::NumberOfGames);
    EXPECT_STREQ(games.section(), "Team Options");
    EXPECT_STREQ(games.key, "Number Of Games");
    EXPECT_EQ(games.kind, OptionKind::Integer);
    EXPECT_TRUE(games.clamped);
    EXPECT_EQ(games.minimum, 1);
    EXPECT_EQ(games.maximum, 999);
    EXPECT_EQ(games.resetTo(), OptionValue(std::int32_t{1}));
    // A missing reset value means a reset leaves the version alone.
    EXPECT_EQ(optionRow(OptionId::QLXVersion).resetTo(), std::nullopt) << "a reset leaves the version alone";
    EXPECT_EQ(optionRow(OptionId::OptionType).missingValue(OptionRead::DialogLoad), OptionValue(std::string("Team")));
    EXPECT_EQ(optionRow(OptionId::OptionType).missingValue(OptionRead::SeasonLoad), OptionValue(std::string("Sch")));
    // DAT Directory is in Location in dizaze.ini, but in a season file it sits under Options.
    EXPECT_STREQ(optionRow(OptionId::DATDirectory).seasonSection(), "Options");
}

// A season with no QLX Version key loads as version 1 with the engine name "diamond".
TEST(OptionTable, ASeasonWithoutAVersionSelectsVersion36)
{
    TempDir dat;
    writeFileBytes(joinPath(dat.path(), "OLD.ssn"), "[Options]\nOption Type=Team\n");
    RunOptions o;
    o.Options.QLXVersion = 0;
    std::string engine = "diamv40";
    ASSERT_TRUE(loadSeason(o, dat.path(), "OLD.ssn", {}, &engine));
    EXPECT_EQ(o.Options.QLXVersion, 1);
    EXPECT_EQ(engine, "diamond");
    EXPECT_EQ(o.Options.OptionType, "Team");
}

// A write by id uses the row's section and key. QLX Version is written here even though the saves
// leave it out.
TEST(OptionTable, PreferenceWriteByIdWritesTheOptionsKeyAlone)
{
    TempDir home;
    RunOptions o = distinctOptions(home.path());
    writeSetting(o, OptionId::ListViewGrid);
    writeSetting(o, OptionId::QLXVersion);
    writeSetting(o, OptionId::TeamEditor2);
    EXPECT_EQ(readFileBytes(settingsPath(o)).value_or(""),
              "[Options]\nList View Grid=1\nQLX Version=2\n[Location]\nTeam Editor 2=/tools/davo2\n");
}

// The order of the reads cannot be seen in a file, so it is pinned here.
TEST(OptionTable, KeyOrderOfEachRead)
{
    // Start-up reads switch back and forth between Options and Location keys, and Loading Screen
    // is read last.
    EXPECT_EQ(
        optionKeys(OptionRead::Startup),
        sectionKeys("Options", {"Auto Load Schedule", "Show Detailed Error Messages"}) +
            sectionKeys("Location", {"DAT Directory", "Statistic File"}) +
            sectionKeys("Options", {"List View Style", "List View Grid", "Sort By", "Sort Order", "QLX Version"}) +
            sectionKeys("Location", {"Stat File Viewer", "Schedule Editor", "Team Editor", "Team Editor 2",
                                     "Auto Schedule", "QLX Playoffs"}) +
            sectionKeys("Options", {"Loading Screen"}));

    // The run-option sections are read in the order the save writes them.
    const Keys saved = optionKeys(OptionWrite::DialogSave);
    // The first seven saved keys come before the run-option sections, which begin with Use
    // Visiting Team.
    const Keys runOptions(saved.begin() + 7, saved.end());
    ASSERT_EQ(runOptions.front(), Keys::value_type("Team Options", "Use Visiting Team"));
    const Keys options = sectionKeys(
        "Options", {"Clear All After Run", "Save All Options", "Show Detailed Error Messages", "Option Type"});
    EXPECT_EQ(optionKeys(OptionRead::DialogLoad),
              sectionKeys("Location", {"DAT Directory", "Statistic File"}) + options + runOptions);
    // The wizard load reads QLX Version between the location keys and the shared Options keys.
    EXPECT_EQ(optionKeys(OptionRead::WizardLoad), sectionKeys("Location", {"DAT Directory", "Statistic File"}) +
                                                      sectionKeys("Options", {"QLX Version"}) + options + runOptions);

    const Keys seasonSaved = optionKeys(OptionWrite::SeasonSave);
    // A season load first reads five Options keys, starting with the version, then every key that
    // a season save writes after its own first five.
    EXPECT_EQ(optionKeys(OptionRead::SeasonLoad),
              sectionKeys("Options", {"QLX Version", "DAT Directory", "Season Code", "Option Type", "Statistic File"}) +
                  Keys(seasonSaved.begin() + 5, seasonSaved.end()));
    EXPECT_EQ(seasonSaved.at(5), Keys::value_type("Misc Options", "Use Sound Effects"));
}

}  // namespace
