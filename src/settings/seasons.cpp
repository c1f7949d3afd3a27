/*
 * Saves and loads season files through the settings file classes. Saving recomputes StatisticFile
 * and then writes the options as a season save. Loading reads the file once and refuses a missing,
 * unreadable or non-season file with a two-line message. Only then does it hand the reader to
 * readOptions, so a refused load changes no option.
 */
#include "settings/seasons.h"

#include <cerrno>
#include <optional>

#include "common/paths.h"
#include "common/textfile.h"
#include "settings/settingsfile.h"

namespace runqlx {

namespace {

bool isSeasonFile(const SettingsReader& file)
{
    for (const char* section : {"Options", "Misc Options", "Schedule Options", "Stat File Options"})
        if (file.hasSection(section))
            return true;
    return false;
}
}  // namespace

void saveSeason(RunOptions& o, const std::string& folder, const std::string& name)
{
    computeStatisticFile(o);
    writeOptions(OptionWrite::SeasonSave, SettingsFile(joinPath(folder, name)), o);
}

bool loadSeason(RunOptions& o, const std::string& folder, const std::string& name, const OptionsLists& lists,
                std::string* engineBaseName, std::string* problem)
{
    const std::string path = joinPath(folder, name);
    // Stores the message only when the caller asked for one and always returns false, so each
    // refusal is a single return.
    auto refuse = [problem](std::string why) {
        if (problem)
            *problem = std::move(why);
        return false;
    };
    int error = 0;
    const std::optional<SettingsReader> read = SettingsReader::tryRead(path, &error);
    // A missing file is told apart from other failures by its error code, before the result itself
    // is looked at.
    if (error == ENOENT)
        return refuse("The season file " + path + " does not exist.\nNo season was loaded.");
    // A failed read that left no error code is reported as EIO.
    if (!read)
        return refuse("The season file " + path + " cannot be read.\n" + systemErrorText(error ? error : EIO));
    const SettingsReader& file = *read;
    // A season file holds at least one of its sections; anything else is
    // some other file, whose every key would load as missing.
    if (!isSeasonFile(file))
        return refuse("The file " + path + " is not a season file.\nIt holds none of the sections [Options], " +
                      "[Misc Options], [Schedule Options] and [Stat File Options]; no season was loaded.");
    // Reached only when at least one season section is present.
    readOptions(OptionRead::SeasonLoad, file, o, lists, engineBaseName);
    return true;
}

}  // namespace runqlx
