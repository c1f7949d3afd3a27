// Moving RunOptions to and from dizaze.ini: the start-up read, the options
// load and save (dialog and wizard variants), single preference writes, and
// the statistic-file base that every save recomputes.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "settings/runoptions.h"
#include "settings/settingsfile.h"

namespace runqlx {

enum class OptionsVariant { Dialog, Wizard };

inline constexpr const char* kSettingsFileName = "dizaze.ini";

// HomeDirectory + separator + "dizaze.ini".
std::string settingsPath(const RunOptions& options);

// What the editing window offers: the values that loaded names are looked up
// in, and the roster read that fills the pitcher lists before the pitcher
// positions are applied.
struct OptionsLists {
    std::vector<std::string> teams;
    std::vector<std::string> scheduleFiles;
    std::vector<std::string> seriesFiles;
    // Called with the selected visiting and home team ("" for none), visiting
    // first; returns the number of entries in each side's pitcher list.
    std::function<std::pair<int, int>(const std::string& visiting, const std::string& home)> readRosters;
};

// The entry of `list` equal to `text` without regard to case, or "".
std::string lookupEntry(const std::vector<std::string>& list, const std::string& text);

struct StartupSettings {
    bool showDetailedErrorMessages = true;  // the value the catalogue scan uses
    std::string engineBaseName = kDefaultEngine;
};

// The start-up read; HomeDirectory must hold the working directory. Rewrites
// "Home Directory" when it is empty or differs. May throw SettingsWriteError.
StartupSettings readStartupSettings(RunOptions& options);

// The options load. For the wizard variant `engineBaseName` (when given)
// follows a stored version code in 0..3.
void loadOptions(RunOptions& options, OptionsVariant variant, const OptionsLists& lists,
                 std::string* engineBaseName = nullptr);

// The options save; recomputes StatisticFile first. May throw SettingsWriteError,
// leaving the keys written before the refused one in the file.
void saveOptions(RunOptions& options, OptionsVariant variant);

// StatisticFile from the stat-file options.
void computeStatisticFile(RunOptions& options);
std::string statisticFileBase(const RunOptions& options);

// One preference write to dizaze.ini.
void writeSetting(const RunOptions& options, const std::string& section, const std::string& key,
                  const std::string& value);
void writeSetting(const RunOptions& options, const std::string& section, const std::string& key, std::int32_t value);
// "Sort By" and "Sort Order" together, in that order.
void writeSortSetting(const RunOptions& options, std::int32_t sortBy, std::int32_t sortOrder);

// The groups shared by the options load/save and the season files, in key order.
void readMiscOptions(const SettingsReader& file, RunOptions& options);
void readScheduleOptions(const SettingsReader& file, RunOptions& options, const OptionsLists& lists);
void readStatFileOptions(const SettingsReader& file, RunOptions& options);
void writeMiscOptions(const SettingsFile& file, const RunOptions& options);
void writeScheduleOptions(const SettingsFile& file, const RunOptions& options);
void writeStatFileOptions(const SettingsFile& file, const RunOptions& options);

// Every field of RunOptions as "Group.Field=value" lines, in table order.
std::vector<std::pair<std::string, std::string>> describeOptions(const RunOptions& options);

}  // namespace runqlx
