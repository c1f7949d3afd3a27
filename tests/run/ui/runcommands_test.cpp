// The run commands through FakePlatform: which command runs, in which folder,
// from which option set, and what reaches dizaze.ini afterwards.
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/fakeplatform.h"
#include "run/commandfile.h"
#include "run/formeditor.h"
#include "run/optionseditor.h"
#include "run/ui/runcommands.h"
#include "settings/appstate.h"
#include "settings/optionreset.h"
#include "settings/settingsfile.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// One main window's worth of state around a RunCommands.
struct Bench {
    TempDir home;
    std::string dat;
    AppState state;
    FakePlatform platform;
    QWidget window;
    std::unique_ptr<FormEditor> editor;  // the options dialog without its window
    std::unique_ptr<RunCommands> run;

    Bench()
    {
        dat = home.makeDir("league");
        for (const char* team : {"HARBORS.dat", "MINERS.dat"})
            std::filesystem::copy_file(std::string(RUNQLX_TEST_DATA) + "/run/league/" + team, joinPath(dat, team));
        state.options.Location.HomeDirectory = home.path();
        state.options.Location.DATDirectory = dat;
        state.editorMode = EditorMode::Old;
        editor = std::make_unique<FormEditor>(state.options, platform);
        run = std::make_unique<RunCommands>(state, platform, &window);
        run->setOptionsEditor(editor.get());
        // The commands must set the working folder back to the home themselves.
        setCurrentDirectory(dat);
    }
    ~Bench() { setCurrentDirectory("/"); }

    std::string iniPath() const { return joinPath(home.path(), "dizaze.ini"); }
    void ini(const std::string& rest)
    {
        writeFileBytes(iniPath(),
                       "[Location]\r\nHome Directory=" + home.path() + "\r\nDAT Directory=" + dat + "\r\n" + rest);
    }
    std::string iniValue(const std::string& section, const std::string& key) const
    {
        return SettingsFile(iniPath()).readString(section, key, "<absent>");
    }
    std::vector<FakePlatform::Call> runs() const { return platform.callsOf("runEngine"); }
    // The options dialog's option set.
    const RunOptions& dialog() { return editor->options(); }
};

const char* const kTeamRun = "[Options]\r\nOption Type=Sch\r\nClear All After Run=1\r\n"
                             "[Team Options]\r\nUse Visiting Team=1\r\nVisiting Team=harbors\r\nUse Games=1\r\n"
                             "Number Of Games=1\r\nUse Home Team=1\r\nHome Team=MINERS\r\nUse DH=1\r\n"
                             "Visiting Pitcher=1\r\nHome Pitcher=0\r\n"
                             "[Misc Options]\r\nUse Sound Effects=1\r\nUse Delay Factor=1\r\nDelay Factor=3\r\n";

// An editor standing in for the options dialog, recording what was asked of
// it; "showing" it chooses the visiting team and its first starter, as a user would.
class RecordingEditor : public OptionsEditor {
public:
    explicit RecordingEditor(const RunOptions& main) { form_.follow(FormSource{main, main.Options.QLXVersion}); }
    OptionForm& form() override { return form_; }
    void reset() override
    {
        log.push_back("reset");
        form_.reset();
    }
    void edit(std::int32_t version) override
    {
        log.push_back("show " + form_.values().Options.OptionType + " " + std::to_string(version));
        form_.chooseTeam(Side::Visiting, "HARBORS");
        form_.choosePitcher(Side::Visiting, 0);
    }
    std::vector<std::string> log;

private:
    OptionForm form_;
};

}  // namespace

class RunCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void commandsNeedingTheOptionsEditorWaitForIt();
    void runRightAfterStartRunsTheBareEngineInTheHome();
    void teamOptionsBuildsFromTheSavedOptionsAndRunClearsAfterwards();
    void runWithoutClearLeavesTheSettingsAlone();
    void engineThatCannotStartIsReportedAndNothingIsCleared();
    void scheduleOptionsTicksItsEntryAndAsksForTheBlankFreeStatsFolder();
    void commandFileFailureStopsTheBuildWithTheSystemsMessage();
    void optionsEditorIsResetShownAndBuiltFrom();
    void runAfterTheWizardBuildsFromItsOptionsAndClearsThem();
    void continueRunsTheSeasonAndRestoresTheDatFolder();
    void continueLoadsTheSeasonFileChosenWhereItLies();
    void continueCancelledOrWithoutStatsNameShowsNoRecap();
    void continueRestoresTheDatFolderWhenTheBuildFails();
    void loadQlxbCopiesTheFileAndRunsItByName();
    void loadQlxbCancelledOrUnreadableRunsNothing();
    void continueWithASeasonThatCannotBeReadRunsNothingAndSaysWhy();
    void continueNeverSendsAnEmptySchedule();
    void loadQlxbRefusesAFileWithoutNameOrWithAFolderOutOfReach();
    void runRefusesAStatisticFolderTheEngineWouldNotGet();
    void aCommandFileNamingARemovedStatisticFolderIsRefused();
    void theWizardIsMadeOnlyWhenItIsOpened();
    void runRefusesALineThatNamesAFileThatIsNotThere();
    void runKeepsTheStarterByNameOrSaysHeIsGone();
    void aNameWithABlankFromAFileIsRefusedNamingItsField();
    void runRefusesAStatisticFolderLongerThanTheEngineTakes();
};

void RunCommandsTest::commandsNeedingTheOptionsEditorWaitForIt()
{
    Bench b;
    b.ini(kTeamRun);
    b.run->setOptionsEditor(nullptr);
    QSignalSpy ticks(b.run.get(), &RunCommands::optionTypeChosen);
    b.run->teamOptionsCommand();
    b.run->runCommand();
    b.run->resetOptionsCommand(true);
    QVERIFY(b.runs().empty());
    QCOMPARE(ticks.count(), 0);
    QCOMPARE(b.iniValue("Options", "Option Type"), std::string("Sch"));
}

void RunCommandsTest::runRightAfterStartRunsTheBareEngineInTheHome()
{
    Bench b;
    b.ini(kTeamRun);
    b.run->runCommand();
    auto runs = b.runs();
    QCOMPARE(runs.size(), size_t(1));
    QCOMPARE(runs[0].args[0], std::string("diamond"));
    QCOMPARE(runs[0].args[1], b.home.path());
    QCOMPARE(runs[0].args[2], b.home.path());  // the working folder when the engine started
    QCOMPARE(currentDirectory(), b.home.path());
    // The engine's window says why the engine gets no switch, and how to set up a run.
    QCOMPARE(runs[0].args[3], std::string(kNothingSetUpNote));
    b.run->teamOptionsCommand();
    b.run->runCommand();
    runs = b.runs();
    QCOMPARE(runs.size(), size_t(2));
    QCOMPARE(runs[1].args[3], std::string());
}

void RunCommandsTest::teamOptionsBuildsFromTheSavedOptionsAndRunClearsAfterwards()
{
    Bench b;
    b.ini(kTeamRun);
    b.state.options.Options.QLXVersion = 3;
    b.state.editorMode = EditorMode::New;
    QSignalSpy ticks(b.run.get(), &RunCommands::optionTypeChosen);

    b.run->teamOptionsCommand();
    QVERIFY(b.platform.messages().empty());
    QCOMPARE(b.iniValue("Options", "Option Type"), std::string("Team"));
    // Ticked as the dialog opens, and again for the run it closed with.
    QCOMPARE(ticks.count(), 2);
    QCOMPARE(ticks.at(0).at(0).toBool(), true);
    QCOMPARE(ticks.at(1).at(0).toBool(), true);
    QCOMPARE(b.state.editorMode, EditorMode::Old);
    QCOMPARE(b.state.engineBaseName, std::string("diamv46"));
    const std::string line = " /p:" + b.dat + "/ /v:HARBORS /h:MINERS /n:1 /dh:y /vp:2 /hp:1 /s:y /del:3";
    QCOMPARE(b.state.engineCommandLine, line);
    QVERIFY(b.runs().empty());

    b.run->runCommand();
    QCOMPARE(b.runs().size(), size_t(1));
    QCOMPARE(b.runs()[0].args[0], "diamv46" + line);
    QCOMPARE(b.runs()[0].args[2], b.home.path());
    // Cleared and saved: the options are the reset values, in memory and in the file.
    QCOMPARE(b.dialog().TeamOptions.VisitingTeam, std::string());
    QCOMPARE(b.iniValue("Team Options", "Visiting Team"), std::string());
    QCOMPARE(b.iniValue("Team Options", "Use Visiting Team"), std::string("1"));
    QCOMPARE(b.iniValue("Team Options", "Visiting Pitcher"), std::string("-1"));
    QCOMPARE(b.iniValue("Team Options", "Use DH"), std::string("0"));
    QCOMPARE(b.iniValue("Misc Options", "Delay Factor"), std::string("3"));
    QCOMPARE(b.iniValue("Options", "Option Type"), std::string("Team"));

    // "Run QLX" again repeats the command line as last built.
    b.run->runCommand();
    QCOMPARE(b.runs().size(), size_t(2));
    QCOMPARE(b.runs()[1].args[0], "diamv46" + line);
}

void RunCommandsTest::runWithoutClearLeavesTheSettingsAlone()
{
    Bench b;
    // The two program options exclude each other as the dialog loads them:
    // "Save Options For Continuous Use" is the one set.
    std::string saved = kTeamRun;
    saved.replace(saved.find("Clear All After Run=1"), 21, "Clear All After Run=0\r\nSave All Options=1");
    b.ini(saved);
    b.run->teamOptionsCommand();
    const std::string before = readFileBytes(b.iniPath()).value_or("");
    b.run->runCommand();
    QCOMPARE(b.runs().size(), size_t(1));
    QCOMPARE(readFileBytes(b.iniPath()).value_or(""), before);
    QCOMPARE(b.dialog().TeamOptions.VisitingTeam, std::string("HARBORS"));
}

void RunCommandsTest::engineThatCannotStartIsReportedAndNothingIsCleared()
{
    Bench b;
    b.ini(kTeamRun);
    b.run->teamOptionsCommand();
    b.platform.engineResult = EngineRunResult{false, 0, "diamond", {}};
    const std::string before = readFileBytes(b.iniPath()).value_or("");
    b.run->runCommand();
    auto messages = b.platform.messages();
    QCOMPARE(messages.size(), size_t(1));
    QVERIFY(messages[0].rfind("Could not find ", 0) == 0);
    QVERIFY(messages[0].find("\"diamond\"") != std::string::npos);
    QVERIFY(messages[0].find(b.home.path()) != std::string::npos);
    QCOMPARE(readFileBytes(b.iniPath()).value_or(""), before);
    QCOMPARE(b.dialog().TeamOptions.VisitingTeam, std::string("HARBORS"));

    // When the platform knows why, the user is told that instead.
    b.platform.engineResult.problem = "diamond.exe is a Windows program; install wine to run it.";
    b.run->runCommand();
    messages = b.platform.messages();
    QCOMPARE(messages.size(), size_t(2));
    QCOMPARE(messages[1], b.platform.engineResult.problem);
    QCOMPARE(readFileBytes(b.iniPath()).value_or(""), before);
}

void RunCommandsTest::scheduleOptionsTicksItsEntryAndAsksForTheBlankFreeStatsFolder()
{
    Bench b;
    const std::string stats = b.home.makeDir("my stats");
    writeFileBytes(joinPath(b.dat, "League.sch"), "");
    b.ini("[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=LEAGUE.SCH\r\nDH Away=1\r\n"
          "[Stat File Options]\r\nUse Stats File Path=1\r\nStats File Path=" +
          stats + "\r\nUse Stats File=1\r\nStats File=SEASON\r\n");
    b.platform.engineFolderForm = [stats](const std::string& f) {
        return EngineFolder{f == stats ? std::string("/short/my_stats") : f, '/'};
    };
    QSignalSpy ticks(b.run.get(), &RunCommands::optionTypeChosen);
    b.run->scheduleOptionsCommand();
    QCOMPARE(ticks.count(), 2);
    QCOMPARE(ticks.at(0).at(0).toBool(), false);
    QCOMPARE(ticks.at(1).at(0).toBool(), false);
    QCOMPARE(b.iniValue("Options", "Option Type"), std::string("Sch"));
    QCOMPARE(b.state.engineCommandLine, " /p:" + b.dat + "/ /sch:League.sch /dh:a /s:n /pw:/short/my_stats /st:SEASON");
    // Both folders are asked for in the form of the engine the run will start.
    const auto asked = b.platform.callsOf("engineFolder");
    QCOMPARE(asked.size(), size_t(2));
    QCOMPARE(asked[0].args, (std::vector<std::string>{b.dat, b.state.engineBaseName, b.home.path()}));
    QCOMPARE(asked[1].args[0], stats);
}

void RunCommandsTest::commandFileFailureStopsTheBuildWithTheSystemsMessage()
{
    Bench b;
    b.ini(std::string(kTeamRun) + "[Stat File Options]\r\nUse Command File=1\r\nCommand File Name=\r\n");
    b.run->teamOptionsCommand();
    const auto messages = b.platform.messages();
    QCOMPARE(messages.size(), size_t(1));
    QCOMPARE(messages[0], std::string(kNamelessCommandFile));
    // The switches built before the command-file step stay; nothing ran.
    QCOMPARE(b.state.engineCommandLine, " /p:" + b.dat + "/ /v:HARBORS /h:MINERS /n:1 /dh:y /vp:2 /hp:1 /s:y /del:3");
    QVERIFY(b.runs().empty());

    // With a name the command file is written and the run hands over its name.
    Bench c;
    c.ini(std::string(kTeamRun) + "[Stat File Options]\r\nUse Command File=1\r\nCommand File Name=RUN1\r\n");
    c.run->teamOptionsCommand();
    QCOMPARE(c.state.engineCommandLine, std::string(" /cmd:RUN1"));
    QVERIFY(fileExists(joinPath(c.home.path(), "RUN1.qlxb")));
    c.run->runCommand();
    QCOMPARE(c.runs()[0].args[0], std::string("diamond /cmd:RUN1"));
}

void RunCommandsTest::optionsEditorIsResetShownAndBuiltFrom()
{
    Bench b;
    RecordingEditor editor(b.state.options);
    b.run->setOptionsEditor(&editor);
    b.state.options.Options.QLXVersion = 0;
    b.run->teamOptionsCommand();
    QCOMPARE(editor.log, (std::vector<std::string>{"reset", "show Team 0"}));
    QCOMPARE(b.state.engineCommandLine, " /p:" + b.dat + "/ /v:HARBORS /h: /n:1 /dh:n /vp:1 /s:y /del:3");
}

void RunCommandsTest::runAfterTheWizardBuildsFromItsOptionsAndClearsThem()
{
    Bench b;
    b.ini(kTeamRun);
    RecordingEditor wizard(b.state.options);
    OptionForm& form = wizard.form();
    const RunOptions& wizardOptions = form.values();
    form.chooseTeam(Side::Visiting, "MINERS");
    form.chooseTeam(Side::Home, "HARBORS");
    form.choosePitcher(Side::Home, 1);
    wizard.markInUse();  // the wizard was opened: "Done" made it the editor of the next run
    b.run->setWizardEditor(&wizard);
    b.state.editorMode = EditorMode::New;
    b.state.engineCommandLine = " /stale";
    const std::string line = " /p:" + b.dat + "/ /v:MINERS /h:HARBORS /n:1 /dh:n /hp:2 /s:y /del:3";

    b.run->runCommand();
    QVERIFY(b.platform.messages().empty());
    QCOMPARE(b.runs().size(), size_t(1));
    QCOMPARE(b.runs()[0].args[0], "diamond" + line);  // rebuilt, not the line as last built
    QCOMPARE(b.runs()[0].args[2], b.home.path());
    QCOMPARE(b.state.engineCommandLine, line);
    // The wizard's options are cleared and saved in the wizard's form; the dialog's stay.
    QCOMPARE(wizard.log, std::vector<std::string>{"reset"});
    QCOMPARE(wizardOptions.TeamOptions.VisitingTeam, std::string());
    QCOMPARE(b.iniValue("Options", "Screen Area"), std::string());
    QCOMPARE(b.iniValue("Team Options", "Visiting Team"), std::string());
    QCOMPARE(b.iniValue("Team Options", "Use DH"), std::string("0"));

    // A wizard build that cannot write its command file starts no engine and clears nothing.
    form.chooseTeam(Side::Visiting, "MINERS");
    form.setFlag(OptionId::UseCommandFile, true);
    b.run->runCommand();
    QCOMPARE(b.platform.messages().size(), size_t(1));
    QCOMPARE(b.runs().size(), size_t(1));
    QCOMPARE(wizardOptions.TeamOptions.VisitingTeam, std::string("MINERS"));

    // Without a wizard, or before any mode is set, "Run QLX" does nothing.
    for (EditorMode mode : {EditorMode::New, EditorMode::Unset}) {
        b.state.editorMode = mode;
        b.run->setWizardEditor(mode == EditorMode::New ? nullptr : &wizard);
        b.run->runCommand();
        QCOMPARE(b.runs().size(), size_t(1));
    }

    // Opening the options dialog again makes its option set the one that runs.
    b.run->setWizardEditor(&wizard);
    b.ini(kTeamRun);
    b.run->teamOptionsCommand();
    QCOMPARE(b.state.editorMode, EditorMode::Old);
    b.run->runCommand();
    QCOMPARE(b.runs().size(), size_t(2));
    QCOMPARE(b.runs()[1].args[0], "diamond /p:" + b.dat + "/ /v:HARBORS /h:MINERS /n:1 /dh:y /vp:2 /hp:1 /s:y /del:3");
}

void RunCommandsTest::continueRunsTheSeasonAndRestoresTheDatFolder()
{
    Bench b;
    // The season's teams and schedule live in another folder.
    const std::string other = b.home.makeDir("league 2001");
    writeFileBytes(joinPath(other, "Season01.SCH"), "");
    writeFileBytes(joinPath(b.dat, "S2001.ssn"),
                   "[Options]\r\nDAT Directory=" + other +
                       "\r\nSeason Code=S2001.ssn\r\nOption Type=Sch\r\nQLX Version=2\r\n"
                       "[Misc Options]\r\nUse Delay Factor=1\r\nDelay Factor=0\r\n"
                       "[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=season01.sch\r\nDH Home=1\r\n"
                       "Pause After Each Game=1\r\n"
                       "[Stat File Options]\r\nUse Stats File=1\r\nStats File=SEASON\r\n");
    b.platform.openAnswers.push_back(joinPath(b.dat, "S2001.ssn"));
    QSignalSpy recap(b.run.get(), &RunCommands::recapRequested);
    QSignalSpy versionTicks(b.run.get(), &RunCommands::engineVersionChanged);

    b.run->continueCommand();
    QVERIFY(b.platform.messages().empty());
    const auto dialogs = b.platform.callsOf("openFileName");
    QCOMPARE(dialogs.size(), size_t(1));
    QCOMPARE(dialogs[0].args,
             (std::vector<std::string>{"Load a season", "QLX Season Files|*.ssn", "ssn", b.dat, "Untitled"}));
    QCOMPARE(b.runs().size(), size_t(1));
    QCOMPARE(b.runs()[0].args[0], "diamv45 /p:" + other + "/ /sch:Season01.SCH /dh:h /pg /s:n /del:0 /st:SEASON");
    QCOMPARE(b.runs()[0].args[2], b.home.path());
    QCOMPARE(b.state.options.Location.DATDirectory, b.dat);
    QCOMPARE(b.state.options.Location.StatisticFile, other + "/SEASON");
    QCOMPARE(recap.count(), 1);
    QCOMPARE(recap.at(0).at(0).value<std::string>(), other + "/SEASON");
    QCOMPARE(b.state.engineBaseName, std::string("diamv45"));
    QCOMPARE(versionTicks.count(), 1);
    QCOMPARE(b.state.options.Options.QLXVersion, 2);
    QCOMPARE(currentDirectory(), b.home.path());

    // "Run QLX" afterwards repeats the season's command line.
    b.run->runCommand();
    QCOMPARE(b.runs().size(), size_t(2));
    QCOMPARE(b.runs()[1].args[0], b.runs()[0].args[0]);
}

void RunCommandsTest::continueLoadsTheSeasonFileChosenWhereItLies()
{
    Bench b;
    // Two seasons of the same name: one kept outside the DAT folder (and
    // naming another league's folder), one in the DAT folder.
    const std::string kept = b.home.makeDir("kept seasons");
    const std::string other = b.home.makeDir("league2002");
    writeFileBytes(joinPath(other, "Playoff.ser"), "");
    writeFileBytes(joinPath(kept, "S2001.ssn"),
                   "[Options]\r\nDAT Directory=" + other +
                       "\r\nOption Type=Sch\r\nQLX Version=3\r\n"
                       "[Schedule Options]\r\nUse Series File=1\r\nSeries File=PLAYOFF.SER\r\n"
                       "[Stat File Options]\r\nUse Stats File=1\r\nStats File=KEPT\r\n");
    writeFileBytes(joinPath(b.dat, "S2001.ssn"), "[Options]\r\nDAT Directory=" + b.dat +
                                                     "\r\nOption Type=Sch\r\nQLX Version=1\r\n"
                                                     "[Stat File Options]\r\nUse Stats File=1\r\nStats File=WRONG\r\n");
    b.platform.openAnswers.push_back(joinPath(kept, "S2001.ssn"));
    QSignalSpy recap(b.run.get(), &RunCommands::recapRequested);
    b.run->continueCommand();
    QVERIFY(b.platform.messages().empty());
    QCOMPARE(b.runs().size(), size_t(1));
    // The series name is looked up among the files of the season's own folder.
    QCOMPARE(b.runs()[0].args[0], "diamv46 /p:" + other + "/ /ser:Playoff.ser /s:n /st:KEPT");
    QCOMPARE(recap.count(), 1);
    QCOMPARE(recap.at(0).at(0).value<std::string>(), other + "/KEPT");
    QCOMPARE(b.state.options.Location.DATDirectory, b.dat);
}

void RunCommandsTest::continueCancelledOrWithoutStatsNameShowsNoRecap()
{
    Bench b;
    QSignalSpy recap(b.run.get(), &RunCommands::recapRequested);
    b.run->continueCommand();  // cancelled
    QVERIFY(b.runs().empty());
    QCOMPARE(currentDirectory(), b.home.path());
    QCOMPARE(b.state.options.Location.DATDirectory, b.dat);

    writeFileBytes(joinPath(b.dat, "NOSTATS.ssn"), "[Options]\r\nDAT Directory=" + b.dat + "\r\n");
    b.platform.openAnswers.push_back(joinPath(b.dat, "NOSTATS.ssn"));
    b.run->continueCommand();
    QCOMPARE(b.runs().size(), size_t(1));
    QCOMPARE(b.runs()[0].args[0], "diamond /p:" + b.dat + "/ /s:n");
    QCOMPARE(recap.count(), 0);

    // A name that names no season file loads and runs nothing.
    b.platform.openAnswers.push_back(joinPath(b.dat, "MISSING.ssn"));
    b.run->continueCommand();
    QCOMPARE(b.runs().size(), size_t(1));
    QCOMPARE(b.platform.messages().size(), size_t(1));
}

void RunCommandsTest::continueRestoresTheDatFolderWhenTheBuildFails()
{
    Bench b;
    const std::string other = b.home.makeDir("other");
    writeFileBytes(joinPath(b.dat, "BAD.ssn"),
                   "[Options]\r\nDAT Directory=" + other +
                       "\r\n[Stat File Options]\r\nUse Command File=1\r\nCommand File Name=\r\n");
    b.platform.openAnswers.push_back(joinPath(b.dat, "BAD.ssn"));
    b.run->continueCommand();
    QCOMPARE(b.platform.messages().size(), size_t(1));
    QVERIFY(b.runs().empty());
    QCOMPARE(b.state.options.Location.DATDirectory, b.dat);
    QCOMPARE(currentDirectory(), b.home.path());
}

void RunCommandsTest::loadQlxbCopiesTheFileAndRunsItByName()
{
    Bench b;
    TempDir elsewhere;
    const std::string chosen = joinPath(elsewhere.path(), "LONGSEASON.qlxb");
    writeFileBytes(chosen, " /sch:LEAGUE.sch /s:y\r\n");
    b.state.options.Options.QLXVersion = 0;
    b.platform.openAnswers.push_back(chosen);
    b.run->loadQlxbCommand();
    const auto dialogs = b.platform.callsOf("openFileName");
    QCOMPARE(dialogs.size(), size_t(1));
    QCOMPARE(dialogs[0].args[0], std::string("Load a command line file"));
    QCOMPARE(dialogs[0].args[1], std::string("QLX command line file|*.qlxb"));
    QCOMPARE(dialogs[0].args[3], b.home.path());
    QCOMPARE(b.runs().size(), size_t(1));
    QCOMPARE(b.runs()[0].args[0], std::string("diamv40 /cmd:LONGSEAS"));
    QCOMPARE(b.runs()[0].args[2], b.home.path());
    QCOMPARE(readFileBytes(joinPath(b.home.path(), "LONGSEAS.qlxb")).value_or(""),
             std::string(" /sch:LEAGUE.sch /s:y\r\n"));
    QVERIFY(fileExists(joinPath(b.home.path(), "LONGSEAS.bak")));
    QCOMPARE(b.state.engineCommandLine, std::string());  // loading leaves the built line alone
}

void RunCommandsTest::loadQlxbCancelledOrUnreadableRunsNothing()
{
    Bench b;
    b.run->loadQlxbCommand();
    QVERIFY(b.runs().empty());
    QCOMPARE(currentDirectory(), b.home.path());

    const std::string missing = joinPath(b.dat, "GONE.qlxb");
    b.platform.openAnswers.push_back(missing);
    b.run->loadQlxbCommand();
    QVERIFY(b.runs().empty());
    QCOMPARE(b.platform.messages().size(), size_t(1));
    QVERIFY(b.platform.messages()[0].rfind(missing + ": ", 0) == 0);
    QVERIFY(!fileExists(joinPath(b.home.path(), "GONE.bak")));
}

void RunCommandsTest::continueWithASeasonThatCannotBeReadRunsNothingAndSaysWhy()
{
    Bench b;
    b.home.makeDir("league/FOLDER.ssn");
    ::symlink("LOOP.ssn", joinPath(b.dat, "LOOP.ssn").c_str());
    writeFileBytes(joinPath(b.dat, "NOTES.ssn"), "teams to watch: GULLS, MINERS\n");
    const std::pair<const char*, const char*> cases[] = {
        {"FOLDER.ssn", "Is a directory"},
        {"LOOP.ssn", "Too many levels of symbolic links"},
        {"NOTES.ssn", "It holds none of the sections"},
    };
    for (const auto& [name, cause] : cases) {
        b.platform.calls.clear();
        b.platform.openAnswers.push_back(joinPath(b.dat, name));
        b.run->continueCommand();
        QVERIFY2(b.runs().empty(), name);
        const auto messages = b.platform.messages();
        QCOMPARE(messages.size(), size_t(1));
        QVERIFY2(messages[0].find(joinPath(b.dat, name)) != std::string::npos, messages[0].c_str());
        QVERIFY2(messages[0].find(std::string("\n") + cause) != std::string::npos, messages[0].c_str());
        QCOMPARE(b.state.options.Location.DATDirectory, b.dat);
        QCOMPARE(b.dialog().Location.DATDirectory, b.dat);
    }
}

void RunCommandsTest::continueNeverSendsAnEmptySchedule()
{
    Bench b;
    writeFileBytes(
        joinPath(b.dat, "S2001.ssn"),
        "[Options]\r\nDAT Directory=" + b.dat +
            "\r\nOption Type=Sch\r\n[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=GONE.sch\r\n");
    b.platform.openAnswers.push_back(joinPath(b.dat, "S2001.ssn"));
    b.run->continueCommand();
    QVERIFY(b.runs().empty());
    const auto messages = b.platform.messages();
    QCOMPARE(messages.size(), size_t(1));
    QVERIFY2(messages[0].rfind("The season's schedule file GONE.sch cannot be found in " + b.dat + ".\n", 0) == 0,
             messages[0].c_str());
}

void RunCommandsTest::loadQlxbRefusesAFileWithoutNameOrWithAFolderOutOfReach()
{
    Bench b;
    TempDir elsewhere;
    // Named without its extension: the engine would get " /cmd:" alone. A
    // file of another kind would be cut to a name of its own ("PLAI") and
    // written over that name's files; one whose name has a blank would give
    // the engine two words.
    const std::string bare = joinPath(elsewhere.path(), "RUN1");
    writeFileBytes(bare, " /v:HARBORS /h:MINERS\r\n");
    const std::string plain = joinPath(elsewhere.path(), "PLAIN.txt");
    writeFileBytes(plain, " /v:HARBORS /h:MINERS\r\n");
    writeFileBytes(joinPath(b.home.path(), "PLAI.qlxb"), "kept");
    const std::string blank = joinPath(elsewhere.path(), "MY RUN.qlxb");
    writeFileBytes(blank, " /v:HARBORS /h:MINERS\r\n");
    // Naming a link to a folder with a blank that has since been cleaned away.
    const std::string gone = joinPath(elsewhere.path(), "GONE.qlxb");
    writeFileBytes(gone, " /p:" + b.dat + "/ /v:HARBORS /h:MINERS /s:y /pw:" + elsewhere.path() +
                             "/links/my_stats-0123456789abcdef\r\n");
    for (const std::string& chosen : {bare, plain, blank, gone}) {
        b.platform.calls.clear();
        b.platform.openAnswers.push_back(chosen);
        b.run->loadQlxbCommand();
        QVERIFY(b.runs().empty());
        const auto messages = b.platform.messages();
        QCOMPARE(messages.size(), size_t(1));
        QVERIFY2(messages[0].rfind("The command file " + chosen, 0) == 0, messages[0].c_str());
    }
    QVERIFY2(b.platform.messages()[0].find("statistic file folder " + elsewhere.path() + "/links/my_stats-") !=
                 std::string::npos,
             b.platform.messages()[0].c_str());
    // Nothing was copied into the home folder.
    for (const char* name : {".bak", ".qlxb", "GONE.bak", "GONE.qlxb", "PLAI.bak", "MY RUN.qlxb"})
        QVERIFY2(!fileExists(joinPath(b.home.path(), name)), name);
    QCOMPARE(readFileBytes(joinPath(b.home.path(), "PLAI.qlxb")).value_or(""), std::string("kept"));
}

void RunCommandsTest::runRefusesAStatisticFolderTheEngineWouldNotGet()
{
    Bench b;
    const std::string gone = joinPath(b.home.path(), "stats 2001");
    b.ini(std::string(kTeamRun) + "[Stat File Options]\r\nUse Stats File Path=1\r\nStats File Path=" + gone +
          "\r\nUse Stats File=1\r\nStats File=SEASON\r\n");
    b.run->teamOptionsCommand();
    // The dialog's folder does not exist: the line holds " /pw:" with nothing after it.
    QVERIFY2(b.state.engineCommandLine.find(" /pw: ") != std::string::npos, b.state.engineCommandLine.c_str());
    b.platform.calls.clear();
    b.run->runCommand();
    QVERIFY(b.runs().empty());
    const auto messages = b.platform.messages();
    QCOMPARE(messages.size(), size_t(1));
    QVERIFY2(messages[0].rfind("The statistic file folder " + gone + " cannot be reached by the engine", 0) == 0,
             messages[0].c_str());
    // Nothing ran, so nothing was cleared.
    QCOMPARE(b.iniValue("Stat File Options", "Stats File"), std::string("SEASON"));
}

// With "Use Command File" the engine gets " /cmd:NAME" and reads its switches
// from the command file: a statistic file folder removed since the file was
// written is told before the engine starts, for "Run QLX" and "Continue".
void RunCommandsTest::aCommandFileNamingARemovedStatisticFolderIsRefused()
{
    Bench b;
    const std::string stats = b.home.makeDir("stats2001");
    const std::string statFiles = "[Stat File Options]\r\nUse Stats File Path=1\r\nStats File Path=" + stats +
                                  "\r\nUse Stats File=1\r\nStats File=SEASON\r\nUse Command File=1\r\n";
    b.ini(std::string(kTeamRun) + statFiles + "Command File Name=RUN1\r\n");
    writeFileBytes(joinPath(b.dat, "S2001.ssn"), "[Options]\r\nDAT Directory=" + b.dat + "\r\nOption Type=Team\r\n" +
                                                     statFiles + "Command File Name=RUN2\r\n");
    b.run->teamOptionsCommand();
    QCOMPARE(b.state.engineCommandLine, std::string(" /cmd:RUN1"));
    std::filesystem::remove(stats);
    b.platform.openAnswers.push_back(joinPath(b.dat, "S2001.ssn"));
    for (const auto& command : {&RunCommands::runCommand, &RunCommands::continueCommand}) {
        b.platform.calls.clear();
        (b.run.get()->*command)();
        QVERIFY(b.runs().empty());
        const auto messages = b.platform.messages();
        QCOMPARE(messages.size(), size_t(1));
        QVERIFY2(messages[0].rfind("The statistic file folder " + stats + " cannot be reached by the engine", 0) == 0,
                 messages[0].c_str());
    }
    QCOMPARE(b.state.engineCommandLine, std::string(" /cmd:RUN2"));
}

// The wizard is built on its first opening, not by the other commands: until
// then it cannot be the editor of a run.
void RunCommandsTest::theWizardIsMadeOnlyWhenItIsOpened()
{
    Bench b;
    b.ini(kTeamRun);
    int made = 0;
    FormEditor wizard(b.state.options, b.platform);
    b.run->setEditorMakers({}, [&]() -> OptionsEditor* {
        ++made;
        return &wizard;
    });
    b.run->teamOptionsCommand();
    b.run->runCommand();
    b.run->continueCommand();  // cancelled
    b.run->loadQlxbCommand();  // cancelled
    b.run->resetOptionsCommand(false);
    QCOMPARE(made, 0);
    QCOMPARE(b.run->wizardEditor(), nullptr);
    QCOMPARE(b.runs().size(), size_t(1));
    b.run->optionsWizardCommand();
    QCOMPARE(made, 1);
    QCOMPARE(b.run->wizardEditor(), &wizard);
}

// "Run QLX" checks what Continue checks before the engine starts: each team,
// schedule and series file the line names is in the DAT folder. A missing
// one (or a switch naming none) is told with its name and folder, and the
// engine is not started.
void RunCommandsTest::runRefusesALineThatNamesAFileThatIsNotThere()
{
    Bench b;
    b.ini(kTeamRun);
    b.run->teamOptionsCommand();
    std::filesystem::remove(joinPath(b.dat, "MINERS.dat"));
    b.run->runCommand();
    QVERIFY(b.runs().empty());
    QCOMPARE(b.platform.messages().size(), size_t(1));
    QCOMPARE(b.platform.messages()[0], "The home team's file MINERS.dat is not in the DAT folder " + b.dat +
                                           ".\nNo file of that name is there; the engine was not started.");

    // A saved schedule that the folder does not hold is dropped by the load:
    // the line would name no schedule.
    Bench c;
    c.ini("[Schedule Options]\r\nUse Schedule File=1\r\nSchedule File=MISSING.SCH\r\n");
    c.run->scheduleOptionsCommand();
    QCOMPARE(c.state.engineCommandLine, " /p:" + c.dat + "/ /sch: /s:n");
    c.run->runCommand();
    QVERIFY(c.runs().empty());
    QVERIFY2(
        c.platform.messages().back().rfind("No schedule file is chosen (\" /sch:\" with nothing after it).\n", 0) == 0,
        c.platform.messages().back().c_str());
}

// The starter the dialog showed is the one who runs: his team file is read
// again and he is found by his name (the line follows his new number), or
// the user is told he left it and no starter is sent for that side.
void RunCommandsTest::runKeepsTheStarterByNameOrSaysHeIsGone()
{
    Bench b;
    b.ini(kTeamRun);  // visiting HARBORS with its second starter, home MINERS with its first
    b.run->teamOptionsCommand();
    const std::string harbors = joinPath(b.dat, "HARBORS.dat");
    std::string text = readFileBytes(harbors).value();
    // Lou Eckert (number 2) and Mac Orr (number 1) change places.
    const size_t first = text.find("         Mac Orr");
    const size_t second = text.find("         Lou Eckert");
    const size_t firstEnd = text.find('\n', first) + 1, secondEnd = text.find('\n', second) + 1;
    const std::string a = text.substr(first, firstEnd - first), c2 = text.substr(second, secondEnd - second);
    text.replace(second, c2.size(), a);
    text.replace(first, a.size(), c2);
    writeFileBytes(harbors, text);
    b.run->runCommand();
    QCOMPARE(b.runs().size(), size_t(1));
    QCOMPARE(b.runs()[0].args[0], "diamond /p:" + b.dat + "/ /v:HARBORS /h:MINERS /n:1 /dh:y /vp:1 /hp:1 /s:y /del:3");
    QVERIFY(b.platform.messages().empty());

    Bench g;
    g.ini(kTeamRun);
    g.run->teamOptionsCommand();
    text = readFileBytes(joinPath(g.dat, "HARBORS.dat")).value();
    text.replace(text.find("Lou Eckert"), 10, "Ray Eckert");
    writeFileBytes(joinPath(g.dat, "HARBORS.dat"), text);
    g.run->runCommand();
    QCOMPARE(g.runs().size(), size_t(1));
    QCOMPARE(g.runs()[0].args[0], "diamond /p:" + g.dat + "/ /v:HARBORS /h:MINERS /n:1 /dh:y /hp:1 /s:y /del:3");
    QCOMPARE(g.platform.messages().size(), size_t(1));
    QVERIFY2(g.platform.messages()[0].find("Lou Eckert is no longer among the starters of HARBORS") !=
                 std::string::npos,
             g.platform.messages()[0].c_str());
}

// A name with a blank from dizaze.ini: the line is not built (the user is
// told, naming the field, as the dialog closes) and "Run QLX" refuses it.
void RunCommandsTest::aNameWithABlankFromAFileIsRefusedNamingItsField()
{
    Bench b;
    b.ini(std::string(kTeamRun) + "[Stat File Options]\r\nUse Stats File=1\r\nStats File=MY STAT\r\n");
    b.run->teamOptionsCommand();
    QCOMPARE(b.platform.messages().size(), size_t(1));
    QVERIFY2(b.platform.messages()[0].find("\"Statistics File\"") != std::string::npos,
             b.platform.messages()[0].c_str());
    b.run->runCommand();
    QVERIFY(b.runs().empty());
    QCOMPARE(b.platform.messages().size(), size_t(2));
    QCOMPARE(b.platform.messages()[1], b.platform.messages()[0]);
}

// A statistic folder longer than the engines take is refused before the
// engine starts, for an engine of this system too (its path as it is).
void RunCommandsTest::runRefusesAStatisticFolderLongerThanTheEngineTakes()
{
    Bench b;
    std::string stats = b.home.path();
    while (stats.size() <= kLongestEngineFolder)
        stats = joinPath(stats, std::string(40, 's'));
    std::filesystem::create_directories(stats);
    b.ini(std::string(kTeamRun) + "[Stat File Options]\r\nUse Stats File Path=1\r\nStats File Path=" + stats +
          "\r\nUse Stats File=1\r\nStats File=SEASON\r\n");
    b.run->teamOptionsCommand();
    QVERIFY(b.platform.messages().empty());
    b.run->runCommand();
    QVERIFY(b.runs().empty());
    QCOMPARE(b.platform.messages().size(), size_t(1));
    QVERIFY2(b.platform.messages()[0].rfind("The statistic file folder " + stats + " is longer than the engine takes",
                                            0) == 0,
             b.platform.messages()[0].c_str());
}

QTEST_MAIN(RunCommandsTest)
#include "runcommands_test.moc"
