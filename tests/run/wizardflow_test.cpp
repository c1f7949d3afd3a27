// The options wizard's page flow: "Next >>" and "<< Back" from every page for
// both run kinds and none, the buttons of each page, the version chooser and
// what "Done" does.
#include <gtest/gtest.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "run/formeditor.h"
#include "run/wizardflow.h"
#include "settings/settingsfile.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

using T = WizardType;

// One expected row of the flow table: for a run kind and a page, the page "Next >>" leads to, the
// page "<< Back" leads to, and which of the four buttons are enabled.
struct FlowRow {
    T type;
    int page;
    int next;
    int back;
    WizardButtons buttons;  // back, next, done, clear
};

// Team goes forward 2 to 4 and so skips page 3, while Schedule goes 1 to 3 and back from 3 to 1,
// so it skips page 2. Next on page 6 and Back on page 1 stay where they are. With no run kind the
// page numbers still move, but only Back is enabled, and not on page 1.
const FlowRow kFlow[] = {
    {T::Team, 1, 2, 1, {false, true, true, true}},     {T::Team, 2, 4, 1, {true, true, true, true}},
    {T::Team, 3, 4, 2, {true, true, true, true}},      {T::Team, 4, 5, 2, {true, true, true, true}},
    {T::Team, 5, 6, 4, {true, true, true, true}},      {T::Team, 6, 6, 5, {true, false, true, true}},
    {T::Schedule, 1, 3, 1, {false, true, true, true}}, {T::Schedule, 2, 3, 1, {true, true, true, true}},
    {T::Schedule, 3, 4, 1, {true, true, true, true}},  {T::Schedule, 4, 5, 3, {true, true, true, true}},
    {T::Schedule, 5, 6, 4, {true, true, true, true}},  {T::Schedule, 6, 6, 5, {true, false, true, true}},
    {T::None, 1, 2, 1, {false, false, false, false}},  {T::None, 2, 3, 1, {true, false, false, false}},
    {T::None, 3, 4, 2, {true, false, false, false}},   {T::None, 6, 6, 5, {true, false, false, false}},
};

TEST(WizardFlow, NextBackAndButtonsOfEveryPage)
{
    for (const FlowRow& r : kFlow) {
        // The trace names the kind by its integer value and the page, so a failing check points at
        // its table row.
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(r.type)) + " page " + std::to_string(r.page));
        EXPECT_EQ(nextWizardPage(r.page, r.type), r.next);
        EXPECT_EQ(previousWizardPage(r.page, r.type), r.back);
        const WizardButtons b = wizardButtons(r.page, r.type);
        EXPECT_EQ(b.back, r.buttons.back);
        EXPECT_EQ(b.next, r.buttons.next);
        EXPECT_EQ(b.done, r.buttons.done);
        EXPECT_EQ(b.clear, r.buttons.clear);
    }
}

// Walking Next from page 1 and Back from the last page must give the same page list. That makes
// the two functions exact inverses along each kind's path.
TEST(WizardFlow, TheSequencesOfBothKinds)
{
    for (auto [type, expected] : {std::pair{T::Team, std::vector<int>{1, 2, 4, 5, 6}},
                                  std::pair{T::Schedule, std::vector<int>{1, 3, 4, 5, 6}}}) {
        std::vector<int> forward{1};
        while (forward.back() != kWizardLastPage)
            forward.push_back(nextWizardPage(forward.back(), type));
        EXPECT_EQ(forward, expected);
        std::vector<int> backward{kWizardLastPage};
        while (backward.back() != kWizardFirstPage)
            backward.push_back(previousWizardPage(backward.back(), type));
        // The backward walk is reversed before the comparison, so it reads in forward order.
        EXPECT_EQ(std::vector<int>(backward.rbegin(), backward.rend()), expected);
    }
}

// wizardTypeFor matches the option type text exactly: "team" in lower case and the empty text both
// give None.
TEST(WizardFlow, OptionTypesAndVersions)
{
    EXPECT_EQ(wizardTypeFor("Team"), T::Team);
    EXPECT_EQ(wizardTypeFor("Sch"), T::Schedule);
    EXPECT_EQ(wizardTypeFor("team"), T::None);
    EXPECT_EQ(wizardTypeFor(""), T::None);
    EXPECT_EQ(optionTypeFor(T::Schedule), "Sch");
    // Codes and chooser entries are the same for 2 and 3, but codes 0 and 1 swap places: code 1 is
    // entry 0 and code 0 is entry 1.
    const std::pair<std::int32_t, int> map[] = {{1, 0}, {0, 1}, {2, 2}, {3, 3}};
    for (auto [code, entry] : map) {
        EXPECT_EQ(versionEntryForCode(code), entry);
        EXPECT_EQ(codeForVersionEntry(entry), code);
    }
    // Out-of-range codes and entries give an empty optional rather than a clamped value.
    EXPECT_FALSE(versionEntryForCode(7));
    EXPECT_FALSE(codeForVersionEntry(-1));
    EXPECT_FALSE(codeForVersionEntry(4));
    // "Option Type:" entries both ways.
    for (T t : {T::None, T::Team, T::Schedule})
        EXPECT_EQ(typeForEntry(typeEntryFor(t)), t);
    EXPECT_EQ(typeEntryFor(T::Schedule), 1);
}

TEST(WizardFlow, PageHeaders)
{
    const std::pair<int, std::string> headers[] = {
        {1, "Option Types"}, {2, "Team Options"},           {3, "Schedule Options and Calendar View"},
        {4, "Misc Options"}, {5, "Statistic File Options"}, {6, "Program Options"},
    };
    for (const auto& [page, header] : headers)
        EXPECT_EQ(wizardPageHeader(page), header) << "page " << page;
}

// The fixture puts a temporary directory as both home and DAT directory. It builds the main dialog
// and the wizard as two FormEditors on the same options, and it holds the engine name and editor
// mode that finishing the wizard may change.
struct Home {
    TempDir dir;
    RunOptions main;
    FakePlatform platform;
    std::string engine = "diamond";
    EditorMode mode = EditorMode::Old;
    std::string line;
    BuiltLine built;
    std::unique_ptr<FormEditor> dialog, wizard;
    Home()
    {
        main.Location.HomeDirectory = dir.path();
        main.Location.DATDirectory = dir.path();
        main.Options.ListViewStyle = 0;
        dialog = std::make_unique<FormEditor>(main, platform);
        wizard = std::make_unique<FormEditor>(main, platform);
    }
    // The later checks on engine, mode and main.Options rely on the context reaching these
    // members, not copies of them.
    RunContext context() { return RunContext{platform, main, *dialog, wizard.get(), engine, mode, line, built}; }
    // The settings file is read from the home directory; a file that does not exist reads as empty
    // text.
    std::string ini() const { return readFileBytes(joinPath(dir.path(), "dizaze.ini")).value_or(""); }
};

// Version 2 is chosen without SaveAllOptions. The settings file then holds only the version key,
// the engine becomes "diamv45", the mode becomes New, and the stats file is emptied because both
// UseStatsFile and ClearStatsFile are set.
TEST(WizardFlow, DoneWritesTheVersionAlwaysAndTheOptionsWhenAsked)
{
    Home h;
    // The stats file must exist with content, so that clearing it shows as an empty file.
    writeFileBytes(joinPath(h.dir.path(), "SEASON.sts"), "stats");
    OptionForm& w = h.wizard->form();
    w.setFlag(OptionId::UseStatsFile, true);
    w.setText(OptionId::StatsFile, "SEASON");
    w.setFlag(OptionId::ClearStatsFile, true);
    RunContext c = h.context();
    finishWizard(c, 2);
    EXPECT_EQ(h.ini(), "[Options]\nQLX Version=2\n") << "the version is written even without a save";
    EXPECT_EQ(h.main.Options.QLXVersion, 2);
    EXPECT_EQ(h.engine, "diamv45");
    EXPECT_EQ(h.mode, EditorMode::New);
    EXPECT_EQ(readFileBytes(joinPath(h.dir.path(), "SEASON.sts")).value(), "");

    // No version chosen: the one in use is written again; with the save the
    // wizard's keys (and the main window's list style) reach the file.
    w.setFlag(OptionId::SaveAllOptions, true);
    // The mode is reset to Old so that the second call's switch to New can be seen.
    h.mode = EditorMode::Old;
    finishWizard(c, std::nullopt);
    const SettingsFile ini(joinPath(h.dir.path(), "dizaze.ini"));
    EXPECT_EQ(ini.readString("Options", "QLX Version", ""), "2");
    // Screen Area is written as an empty value: the "absent" default would be returned only if the
    // key were missing.
    EXPECT_EQ(ini.readString("Options", "Screen Area", "absent"), "");
    // The list style comes from the main window's options, set to 0 in the fixture, not from the
    // wizard's form.
    EXPECT_EQ(ini.readString("Options", "List View Style", ""), "0");
    EXPECT_EQ(ini.readString("Location", "Home Directory", ""), h.dir.path());
    EXPECT_EQ(h.mode, EditorMode::New);
}

}  // namespace
