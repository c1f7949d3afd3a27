#include "run/runflow.h"

#include "common/asciicase.h"
#include "common/dirlist.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "run/commandfile.h"
#include "run/enginecommandline.h"
#include "run/optionlists.h"
#include "run/optionrosters.h"
#include "run/seasoncommands.h"
#include "settings/optionsstore.h"
#include "settings/settingsfile.h"

namespace runqlx {

namespace {

// Folders in the form of the engine of the ticked version, which the run
// will start (a version changed in the menu before "Run QLX" is still
// served: the launch converts what the other engine's form left).
EngineFolderFn engineFolderThrough(RunContext& c)
{
    const std::string engine = engineForVersion(c.main.Options.QLXVersion, c.engineBaseName);
    const std::string home = c.main.Location.HomeDirectory;
    return [&platform = c.platform, engine, home](const std::string& folder) {
        return platform.engineFolder(folder, engine, home);
    };
}

// The command for the ticked version; the base name follows it.
std::string engineCommand(RunContext& c, const std::string& commandLine)
{
    c.engineBaseName = engineForVersion(c.main.Options.QLXVersion, c.engineBaseName);
    return c.engineBaseName + commandLine;
}

// A command file's line in the code page of the engine of the ticked version.
EngineFileTextFn engineFileTextThrough(RunContext& c)
{
    const std::string engine = engineForVersion(c.main.Options.QLXVersion, c.engineBaseName);
    const std::string home = c.main.Location.HomeDirectory;
    return [&platform = c.platform, engine, home](const std::string& text) {
        return platform.engineFileText(text, engine, home);
    };
}

// The line from what `c.builtLine` holds. A refusal is kept with it (a run
// refuses that line) and thrown on.
void buildRecorded(RunContext& c)
{
    BuiltLine& b = c.builtLine;
    b.refusal.clear();
    try {
        buildEngineCommandLine(b.options, b.engineVersion, b.starters, engineFolderThrough(c), c.engineCommandLine,
                               engineFileTextThrough(c));
    } catch (const EngineLineRefused& e) {
        b.refusal = e.what();
        throw;
    } catch (const CommandFileError& e) {
        b.refusal = std::string(e.what()) + "\nThe command file could not be written; the engine was not started.";
        throw;
    }
}

// The line built from what the editor's form now holds, which is recorded with it.
void build(RunContext& c, OptionsEditor& editor)
{
    BuiltLine& b = c.builtLine;
    b.built = true;
    b.options = editor.options();
    b.engineVersion = c.main.Options.QLXVersion;
    b.starters = editor.form().selectedPitchers();
    buildRecorded(c);
}

void showNotices(Platform& platform, OptionForm& form)
{
    for (const std::string& notice : form.takeNotices())
        platform.showMessage(notice, MessageIcon::Warning);
}

// The starters of the line as last built, found again by name in their team
// files as they are now; true when one moved or left (the line must follow).
bool followBuiltStarters(RunContext& c)
{
    BuiltLine& b = c.builtLine;
    const auto& t = b.options.TeamOptions;
    if (b.options.Options.OptionType != kOptionTypeTeam)
        return false;
    bool changed = false;
    for (const bool visiting : {true, false}) {
        std::string& row = visiting ? b.starters.visiting : b.starters.home;
        const std::string& team = visiting ? t.VisitingTeam : t.HomeTeam;
        const std::string& dat = b.options.Location.DATDirectory;
        const std::string file = team.empty() ? std::string() : findFileIgnoringCase(dat, team + ".dat");
        // A team file that is not there is refused by the run itself.
        if (row.empty() || file.empty())
            continue;
        const Roster now = readRosterFile(joinPath(dat, file));
        const std::int32_t at = findStarter(now, row, -1);
        const std::string found = at < 0 ? std::string() : now.pitchers[static_cast<size_t>(at)];
        if (at < 0)
            c.platform.showMessage(starterGoneNotice(visiting, team, row), MessageIcon::Warning);
        if (pitcherNumber(found) != pitcherNumber(row))
            changed = true;
        row = found;
    }
    return changed;
}

// Runs the line as last built when nothing keeps it from running as the
// window showed it; clears and saves the editor's options afterwards when asked.
bool runBuilt(RunContext& c, OptionsEditor& editor, OptionsVariant variant)
{
    const std::string home = c.main.Location.HomeDirectory;
    setCurrentDirectory(home);
    BuiltLine& b = c.builtLine;
    std::string note;
    if (!b.built) {
        // Nothing set up yet: the engine runs without switches, and its
        // window says how to set up a run.
        note = kNothingSetUpNote;
    } else {
        if (!b.refusal.empty()) {
            c.platform.showMessage(b.refusal, MessageIcon::Error);
            return false;
        }
        if (followBuiltStarters(c))
            buildRecorded(c);
        if (const std::string problem = namedFileProblem(b.options); !problem.empty()) {
            c.platform.showMessage(problem, MessageIcon::Error);
            return false;
        }
    }
    // The engine would write its statistics elsewhere than the recap is
    // looked for: nothing runs, and the user is told what to change.
    if (const std::string problem = engineFolderProblem(c.platform, {c.engineCommandLine}, home, &b.options);
        !problem.empty()) {
        c.platform.showMessage(problem, MessageIcon::Error);
        return false;
    }
    const bool started = startEngine(c.platform, home, engineCommand(c, c.engineCommandLine), note);
    // Nothing ran when the engine could not be started, so the options the
    // user set up are kept for the next try. A set the user never loaded
    // or edited in this session is not theirs to clear: the saved options stay.
    if (started && editor.options().Options.ClearAllAfterRun && editor.inUse()) {
        editor.reset();
        editor.form().save(variant);
    }
    return started;
}

void appendWords(std::vector<std::string>& words, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        for (std::string& word : splitAtBlanks(line))
            words.push_back(std::move(word));
}

// The words the engine acts on: those of `lines`, where a "/cmd:NAME" word
// brings the words of the command file it names. A command file that cannot
// be read brings none; the engine tells of it itself.
std::vector<std::string> engineWords(const std::vector<std::string>& lines, const std::string& homeFolder)
{
    std::vector<std::string> given, words;
    appendWords(given, lines);
    for (std::string& word : given) {
        if (word.rfind("/cmd:", 0) != 0) {
            words.push_back(std::move(word));
            continue;
        }
        try {
            appendWords(words, readCommandFile(joinPath(homeFolder, word.substr(5) + kCommandFileExtension)));
        } catch (const CommandFileError&) {
            // Nothing to check here: the engine tells of its missing command file.
        }
    }
    return words;
}

// A switch that names a file of the DAT folder: what it names, its caption
// in the options and where that is.
struct NamedFile {
    const char* what;  // "visiting team"
    const char* file;  // "visiting team's file"
    const char* sw;    // " /v:"
    const char* caption;
    const char* where;
};

// Why the file a switch names cannot be opened by the engine ("" when it can).
std::string namedFileMissing(const std::string& dat, const std::string& name, const char* extension, const NamedFile& n)
{
    if (name.empty())
        return std::string("No ") + n.what + " is chosen (\"" + n.sw + "\" with nothing after it).\nChoose one in " +
               n.where + ", or clear \"" + n.caption + "\"; the engine was not started.";
    if (!findFileIgnoringCase(dat, name + extension).empty())
        return {};
    const std::string listing = listingProblem(dat);
    return std::string("The ") + n.file + " " + name + extension + " is not in the DAT folder " + dat + ".\n" +
           (listing.empty() ? std::string("No file of that name is there")
                            : "The folder cannot be listed (" + listing + ")") +
           "; the engine was not started.";
}

}  // namespace

std::string namedFileProblem(const RunOptions& o)
{
    const std::string& dat = o.Location.DATDirectory;
    std::string problem;
    if (o.Options.OptionType == kOptionTypeTeam) {
        const auto& t = o.TeamOptions;
        if (t.UseVisitingTeam)
            problem = namedFileMissing(dat, t.VisitingTeam, ".dat",
                                       {"visiting team", "visiting team's file", " /v:", "Visitor", "Team Options"});
        if (problem.empty() && t.UseHomeTeam)
            problem = namedFileMissing(dat, t.HomeTeam, ".dat",
                                       {"home team", "home team's file", " /h:", "Home", "Team Options"});
    } else if (o.Options.OptionType == kOptionTypeSchedule) {
        const auto& s = o.ScheduleOptions;
        if (s.UseScheduleFile)
            problem =
                namedFileMissing(dat, s.ScheduleFile, "",
                                 {"schedule file", "schedule file", " /sch:", "Schedule File", "Schedule Options"});
        if (problem.empty() && s.UseSeriesFile)
            problem = namedFileMissing(dat, s.SeriesFile, "",
                                       {"series file", "series file", " /ser:", "Series File", "Schedule Options"});
    }
    return problem;
}

std::string engineFolderProblem(Platform& platform, const std::vector<std::string>& commandLines,
                                const std::string& homeFolder, const RunOptions* options)
{
    return engineFolderProblem(
        [&platform](const std::string& folder) { return platform.engineFolderReachable(folder); }, commandLines,
        homeFolder, options);
}

std::string engineFolderProblem(const std::function<bool(const std::string&)>& reachable,
                                const std::vector<std::string>& commandLines, const std::string& homeFolder,
                                const RunOptions* options)
{
    for (const std::string& word : engineWords(commandLines, homeFolder)) {
        const bool stats = word.rfind("/pw:", 0) == 0;
        if (!stats && word.rfind("/p:", 0) != 0)
            continue;
        std::string folder = word.substr(stats ? 4 : 3);
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        const char* kind = stats ? "statistic file folder" : "team file folder";
        // Named as the user chose it where that is known, else as the engine would get it.
        const std::string named = stats && options && !options->StatFileOptions.StatsFilePath.empty()
                                      ? options->StatFileOptions.StatsFilePath
                                      : folder;
        if (folder.size() > kLongestEngineFolder)
            return std::string("The ") + kind + " " + named +
                   " is longer than the engine takes: " + std::to_string(folder.size()) +
                   " characters as the engine would get it, at most " + std::to_string(kLongestEngineFolder) +
                   ".\nChoose a folder with a shorter path; the engine was "
                   "not started.";
        if (folder.empty() || (reachable && !reachable(folder))) {
            if (named.empty())
                return std::string("The engine would be given no ") + kind + " (\"" + word +
                       "\" with nothing after it).\nChoose the folder in the options; the engine was not started.";
            return std::string("The ") + kind + " " + named +
                   " cannot be reached by the engine: it does not exist, or cannot be named for it.\n" +
                   (stats ? "Make it with \"Create New Directory\" in the options, or choose another folder; "
                          : "Choose the folder again; ") +
                   "the engine was not started.";
        }
    }
    return {};
}

std::string engineForVersion(std::int32_t code, const std::string& current)
{
    const EngineVersion* v = engineVersionForCode(code);
    return v ? std::string(v->executable) : current;
}

bool startEngine(Platform& platform, const std::string& homeFolder, const std::string& command, const std::string& note)
{
    setCurrentDirectory(homeFolder);
    const EngineRunResult r = platform.runEngine(command, homeFolder, note);
    setCurrentDirectory(homeFolder);
    if (!r.started) {
        if (!r.problem.empty()) {
            platform.showMessage(r.problem, MessageIcon::Error);
        } else {
            const std::string program = r.program.empty() ? command : r.program;
            platform.showMessage("Could not find or start the QLX engine \"" + program +
                                     "\".\n\nIt was looked for in the home directory " + homeFolder +
                                     " and on the PATH.",
                                 MessageIcon::Error);
        }
    }
    return r.started;
}

void openOptions(RunContext& c, const std::string& optionType)
{
    OptionsEditor& dialog = c.dialog;
    dialog.reset();
    c.editorMode = EditorMode::Old;
    c.engineBaseName = engineForVersion(c.main.Options.QLXVersion, c.engineBaseName);
    dialog.form().setOptionType(optionType);
    const OptionRow& type = optionRow(OptionId::OptionType);
    writeSetting(c.main, type.section(), type.key, optionType);
    dialog.markInUse();
    dialog.edit(c.main.Options.QLXVersion);
    build(c, dialog);
}

bool runQlx(RunContext& c)
{
    if (c.editorMode == EditorMode::Old)
        return runBuilt(c, c.dialog, OptionsVariant::Dialog);
    if (c.editorMode == EditorMode::New && c.wizard != nullptr) {
        // The wizard's line is built now, from its starters as their team files now give them.
        OptionsEditor& wizard = *c.wizard;
        wizard.form().recheckStarters();
        showNotices(c.platform, wizard.form());
        setCurrentDirectory(c.main.Location.HomeDirectory);
        build(c, wizard);
        return runBuilt(c, wizard, OptionsVariant::Wizard);
    }
    return false;
}

namespace {

// "Continue" once the dialog's form follows the main window: the season
// chosen, loaded, built and run.
std::optional<std::string> continueFollowed(RunContext& c, OptionForm& form, const std::string& home)
{
    std::string seasonPath;
    bool loaded = false;
    const std::optional<std::int32_t> version =
        form.loadChosenSeason(c.platform, kContinueSeasonTitle, &seasonPath, &loaded);
    if (!loaded)
        return std::nullopt;
    const RunOptions& o = form.values();
    // A schedule the season names that is not found would reach the engine
    // as " /sch:" with nothing after it, which plays nothing: nothing runs,
    // and the user is told why.
    if (o.Options.OptionType == kOptionTypeSchedule && o.ScheduleOptions.UseScheduleFile &&
        o.ScheduleOptions.ScheduleFile.empty()) {
        const std::string named = SettingsReader(seasonPath).readString("Schedule Options", "Schedule File", "");
        const std::string listing = listingProblem(o.Location.DATDirectory);
        c.platform.showMessage("The season's schedule file " + named + " cannot be found in " +
                                   o.Location.DATDirectory + ".\n" +
                                   (listing.empty() ? std::string("No file of that name is there")
                                                    : "The folder cannot be listed (" + listing + ")") +
                                   "; the engine was not started.",
                               MessageIcon::Error);
        return std::nullopt;
    }
    if (version)
        c.main.Options.QLXVersion = *version;
    setCurrentDirectory(home);
    build(c, c.dialog);
    std::string problem = namedFileProblem(o);
    if (problem.empty())
        problem = engineFolderProblem(c.platform, {c.engineCommandLine}, home, &o);
    if (!problem.empty()) {
        c.platform.showMessage(problem, MessageIcon::Error);
        return std::nullopt;
    }
    startEngine(c.platform, home, engineCommand(c, c.engineCommandLine));
    RunOptions recap = o;
    computeStatisticFile(recap);
    c.main.Location.StatisticFile = recap.Location.StatisticFile;
    if (fileNamePart(recap.Location.StatisticFile).empty())
        return std::nullopt;
    return recap.Location.StatisticFile;
}

}  // namespace

std::optional<std::string> continueSeason(RunContext& c)
{
    OptionForm& form = c.dialog.form();
    const std::string home = c.main.Location.HomeDirectory;
    // The dialog's options as the main window now has its folders and
    // engine; its DAT folder and the working folder are put back however
    // the continue ends.
    form.follow(FormSource{c.main, c.main.Options.QLXVersion, c.scanned});
    const std::string dat = form.values().Location.DATDirectory;
    auto restore = [&] {
        if (form.values().Location.DATDirectory != dat)
            form.changeDatDirectory(dat, c.scanned);
        setCurrentDirectory(home);
    };
    std::optional<std::string> recap;
    try {
        recap = continueFollowed(c, form, home);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return recap;
}

void resetOptionSet(RunContext& c, bool save)
{
    const bool wizard = c.editorMode == EditorMode::New && c.wizard != nullptr;
    OptionsEditor& editor = wizard ? *c.wizard : c.dialog;
    editor.reset();
    if (save)
        editor.form().save(wizard ? OptionsVariant::Wizard : OptionsVariant::Dialog);
}

bool loadAndRunCommandFile(RunContext& c)
{
    const std::string home = c.main.Location.HomeDirectory;
    const auto chosen = c.platform.openFileName(FileDialogRequest{kCommandFileTitle, kCommandFileFilter, "", home, ""});
    setCurrentDirectory(home);
    if (!chosen)
        return false;
    // Only a command file is copied over the home folder's command files: a
    // file of another kind would be cut to a name of its own and written over
    // whatever files of that name are there.
    const std::string file = fileNamePart(*chosen);
    const std::string extension = kCommandFileExtension;
    if (file.size() < extension.size() || !equalsIgnoringCase(file.substr(file.size() - extension.size()), extension)) {
        c.platform.showMessage("The command file " + *chosen + " cannot be loaded: its name does not end in \"" +
                                   extension + "\".\nOnly a command file is copied to the home folder and run; " +
                                   "nothing was copied or run.",
                               MessageIcon::Error);
        return false;
    }
    const std::string name = commandNameForLoad(*chosen);
    if (!engineTextAcceptable(EngineText::FileName, name)) {
        c.platform.showMessage("The command file " + *chosen + " cannot be run by its name \"" + name + "\".\n" +
                                   engineTextRule(EngineText::FileName) + " Nothing was copied or run.",
                               MessageIcon::Error);
        return false;
    }
    // A folder the file names that the engine cannot reach is told before
    // anything is copied or run.
    const std::vector<std::string> lines = readCommandFile(*chosen);
    if (const std::string problem = engineFolderProblem(c.platform, lines, home); !problem.empty()) {
        c.platform.showMessage("The command file " + *chosen + " cannot be run.\n" + problem, MessageIcon::Error);
        return false;
    }
    const std::string copied = copyCommandLinesToHome(home, *chosen, lines);
    setCurrentDirectory(home);
    return startEngine(c.platform, home, engineCommand(c, " /cmd:" + copied));
}

}  // namespace runqlx
