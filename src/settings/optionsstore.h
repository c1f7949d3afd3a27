// Moving RunOptions to and from dizaze.ini: the start-up read, the options
// load and save (dialog and wizard variants), single preference writes, and
// the statistic-file base that every save recomputes.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/optiontable.h"
#include "settings/runoptions.h"
#include "settings/settingsfile.h"

namespace runqlx {

enum class OptionsVariant { Dialog, Wizard };

inline constexpr const char* kSettingsFileName = "dizaze.ini";

// HomeDirectory + separator + "dizaze.ini".
std::string settingsPath(const RunOptions& options);

struct StartupSettings {
    bool showDetailedErrorMessages = true;  // the value the catalogue scan uses
    std::string engineBaseName = kDefaultEngine;
};

// The start-up read; HomeDirectory must hold the working directory. Rewrites
// "Home Directory" when it is empty or differs. May throw SettingsWriteError,
// and SettingsReadError (before anything is read or written) for a file that
// exists but cannot be read.
StartupSettings readStartupSettings(RunOptions& options);

// The options load. For the wizard variant `engineBaseName` (when given)
// follows a stored version code in 0..3.
void loadOptions(RunOptions& options, OptionsVariant variant, const OptionsLists& lists,
                 std::string* engineBaseName = nullptr);

// The options save; recomputes StatisticFile first. All keys are stored in one
// replacement of the file or none is. May throw SettingsWriteError.
void saveOptions(RunOptions& options, OptionsVariant variant);

// StatisticFile from the stat-file options.
void computeStatisticFile(RunOptions& options);
std::string statisticFileBase(const RunOptions& options);
// The folder of the statistic files: "Statistic File Path" when one is
// given, otherwise the DAT directory.
const std::string& statisticFileFolder(const RunOptions& options);

// One preference write to dizaze.ini: the option's key and its current value.
void writeSetting(const RunOptions& options, OptionId id);
// One key written to dizaze.ini before the value reaches `options` (a chosen
// folder is stored first, so that a refused write leaves memory as it was).
void writeSetting(const RunOptions& options, const std::string& section, const std::string& key,
                  const std::string& value);
// The folder dizaze.ini holds under a "Location" key, where the folder
// chooser for that key opens.
std::string storedLocation(const RunOptions& options, const std::string& key);
// The folder chooser's answer for a "Location" key: a chosen folder is
// written first (a refused write leaves `field` alone), then kept in `field`;
// a cancel (no answer) puts `stored` back into `field`. True when a folder
// was chosen.
bool keepLocationChoice(const RunOptions& options, const std::string& key, const std::string& stored,
                        const std::optional<std::string>& chosen, std::string& field);
// "Sort By" and "Sort Order" together, in that order, in one write.
void writeSortSetting(const RunOptions& options, std::int32_t sortBy, std::int32_t sortOrder);

// Every option of RunOptions that dizaze.ini holds, as ("Group.Field", value)
// pairs in field order; values as the file holds them.
std::vector<std::pair<std::string, std::string>> describeOptions(const RunOptions& options);

}  // namespace runqlx
