#include "run/runflow.h"

#include "common/dirlist.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "run/commandfile.h"
#include "run/enginecommandline.h"
#include "run/optionlists.h"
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

void build(RunContext& c, OptionsEditor& editor)
{
    buildEngineCommandLine(editor.options(), c.main.Options.QLXVersion, editor.selectedPitchers(),
                           engineFolderThrough(c), c.engineCommandLine, engineFileTextThrough(c));
}

// Runs the editor's command; clears and saves its options afterwards when asked.
bool runAndClear(RunContext& c, OptionsEditor& editor, OptionsVariant variant)
{
    const std::string home = c.main.Location.HomeDirectory;
    setCurrentDirectory(home);
    if (variant == OptionsVariant::Wizard)
        build(c, editor);
    // The engine would write its statistics elsewhere than the recap is
    // looked for: nothing runs, and the user is told what to change.
    if (const std::string problem = engineFolderProblem(c.platform, {c.engineCommandLine}, home, &editor.options());
        !problem.empty()) {
        c.platform.showMessage(problem, MessageIcon::Error);
        return false;
    }
    const bool started = startEngine(c.platform, home, engineCommand(c, c.engineCommandLine));
    // Nothing ran when the engine could not be started, so the options the
    // user set up are kept for the next try. A set the user never loaded
    // or edited in this session is not theirs to clear: the saved options stay.
    if (started && editor.options().Options.ClearAllAfterRun && editor.inUse()) {
        editor.reset();
        saveOptions(editor.options(), variant);
    }
    return started;
}

// Puts the DAT directory and the working directory back however the continue ends.
class ContinueRestore {
public:
    ContinueRestore(RunOptions& options, std::string home)
        : options_(options), dat_(options.Location.DATDirectory), home_(std::move(home))
    {
    }
    ~ContinueRestore()
    {
        options_.Location.DATDirectory = dat_;
        setCurrentDirectory(home_);
    }
    ContinueRestore(const ContinueRestore&) = delete;
    ContinueRestore& operator=(const ContinueRestore&) = delete;

private:
    RunOptions& options_;
    std::string dat_;
    std::string home_;
};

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

}  // namespace

std::string engineFolderProblem(Platform& platform, const std::vector<std::string>& commandLines,
                                const std::string& homeFolder, const RunOptions* options)
{
    for (const std::string& word : engineWords(commandLines, homeFolder)) {
        const bool stats = word.rfind("/pw:", 0) == 0;
        if (!stats && word.rfind("/p:", 0) != 0)
            continue;
        std::string folder = word.substr(stats ? 4 : 3);
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
            folder.pop_back();
        const char* kind = stats ? "statistic file folder" : "team file folder";
        if (folder.empty() || !platform.engineFolderReachable(folder)) {
            // Named as the user chose it where that is known, else as the engine would get it.
            const std::string named = stats && options && !options->StatFileOptions.StatsFilePath.empty()
                                          ? options->StatFileOptions.StatsFilePath
                                          : folder;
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

bool startEngine(Platform& platform, const std::string& homeFolder, const std::string& command)
{
    setCurrentDirectory(homeFolder);
    const EngineRunResult r = platform.runEngine(command, homeFolder);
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
    dialog.options().Options.OptionType = optionType;
    writeSetting(dialog.options(), OptionId::OptionType);
    dialog.markInUse();
    dialog.edit(c.main.Options.QLXVersion);
    build(c, dialog);
}

bool runQlx(RunContext& c)
{
    if (c.editorMode == EditorMode::Old)
        return runAndClear(c, c.dialog, OptionsVariant::Dialog);
    if (c.editorMode == EditorMode::New && c.wizard != nullptr)
        return runAndClear(c, *c.wizard, OptionsVariant::Wizard);
    return false;
}

std::optional<std::string> continueSeason(RunContext& c)
{
    RunOptions& o = c.dialog.options();
    const std::string home = c.main.Location.HomeDirectory;
    ContinueRestore restore(o, home);
    const OptionsLists lists = gatherOptionsLists(o.Location.DATDirectory);
    std::string seasonPath;
    if (!loadSeasonCommand(c.platform, o, lists, &c.engineBaseName, kContinueSeasonTitle, &seasonPath))
        return std::nullopt;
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
    if (&o != &c.main && engineVersionForCode(o.Options.QLXVersion))
        c.main.Options.QLXVersion = o.Options.QLXVersion;
    setCurrentDirectory(home);
    build(c, c.dialog);
    if (const std::string problem = engineFolderProblem(c.platform, {c.engineCommandLine}, home, &o);
        !problem.empty()) {
        c.platform.showMessage(problem, MessageIcon::Error);
        return std::nullopt;
    }
    startEngine(c.platform, home, engineCommand(c, c.engineCommandLine));
    computeStatisticFile(o);
    if (&o != &c.main)
        c.main.Location.StatisticFile = o.Location.StatisticFile;
    if (fileNamePart(o.Location.StatisticFile).empty())
        return std::nullopt;
    return o.Location.StatisticFile;
}

void resetOptionSet(RunContext& c, bool save)
{
    const bool wizard = c.editorMode == EditorMode::New && c.wizard != nullptr;
    OptionsEditor& editor = wizard ? *c.wizard : c.dialog;
    editor.reset();
    if (save)
        saveOptions(editor.options(), wizard ? OptionsVariant::Wizard : OptionsVariant::Dialog);
}

bool loadAndRunCommandFile(RunContext& c)
{
    const std::string home = c.main.Location.HomeDirectory;
    const auto chosen = c.platform.openFileName(FileDialogRequest{kCommandFileTitle, kCommandFileFilter, "", home, ""});
    setCurrentDirectory(home);
    if (!chosen)
        return false;
    // A folder the file names that the engine cannot reach is told before
    // anything is copied or run.
    const std::vector<std::string> lines = readCommandFile(*chosen);
    if (const std::string problem = engineFolderProblem(c.platform, lines, home); !problem.empty()) {
        c.platform.showMessage("The command file " + *chosen + " cannot be run.\n" + problem, MessageIcon::Error);
        return false;
    }
    const std::string name = copyCommandLinesToHome(home, *chosen, lines);
    setCurrentDirectory(home);
    return startEngine(c.platform, home, engineCommand(c, " /cmd:" + name));
}

}  // namespace runqlx
