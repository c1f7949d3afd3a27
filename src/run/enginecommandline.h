// The engine's argument string (EngineCommandLine) built from one option set:
// every switch begins with one blank, values are inserted as they stand.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/platform.h"
#include "settings/runoptions.h"

namespace runqlx {

// A value that the engine's command line cannot carry as one word (a name
// with a blank): the line is not built. what() names the field and the value.
class EngineLineRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of the row selected in each pitcher box, "" when none is selected.
struct PitcherRows {
    std::string visiting;
    std::string home;
};

// A folder as the engine will open it (its path "" when the folder does not exist).
using EngineFolderFn = std::function<EngineFolder(const std::string& folder)>;

// The number a pitcher row begins with: the second character alone when the
// first is a blank (" 7 ..." -> "7"), otherwise the first two ("12 ..." -> "12").
std::string pitcherNumber(const std::string& row);

// The switches of the team-file folder, the team or schedule block and the
// common block, in that order. `engineVersionCode` is QLXVersion of the main
// record: the engine version table says whether that engine takes the
// batting-order and conceal switches. `engineFolder` is asked for the stats
// folder when "Use Stats File Path" is set, and for the DAT directory when it
// differs from the home folder. Every value goes in as one word: a value that
// would make two (a name with a blank) throws EngineLineRefused, naming it.
std::string buildEngineSwitches(const RunOptions& options, std::int32_t engineVersionCode, const PitcherRows& pitchers,
                                const EngineFolderFn& engineFolder);

// The command line as the engine reads it from its command file (in its own
// code page); none keeps it as it is.
using EngineFileTextFn = std::function<std::string(const std::string& text)>;

// The whole build: `commandLine` receives the switches; with "Use Command File"
// set the command file is then written (three copies in the home folder,
// the line through `fileText`) and `commandLine` becomes " /cmd:" + its name.
// A failed write throws CommandFileError and leaves `commandLine` holding the
// switches; a refused value (or command file name) throws EngineLineRefused
// before anything is written, leaving `commandLine` as it was.
void buildEngineCommandLine(const RunOptions& options, std::int32_t engineVersionCode, const PitcherRows& pitchers,
                            const EngineFolderFn& engineFolder, std::string& commandLine,
                            const EngineFileTextFn& fileText = {});

}  // namespace runqlx
