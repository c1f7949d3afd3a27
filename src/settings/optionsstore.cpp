/*
 * Moves RunOptions to and from dizaze.ini, whose path comes from Location.HomeDirectory at the
 * moment of each call, so every read and write follows that field. Reads open a SettingsReader and
 * hand it to the table-driven readOptions. Saves first recompute the statistic-file base and then
 * write all keys through writeOptions. Single preference writes and the sort pair go straight to a
 * SettingsFile.
 */
#include "settings/optionsstore.h"

#include "common/paths.h"

namespace runqlx {

std::string settingsPath(const RunOptions& options)
{
    return joinPath(options.Location.HomeDirectory, kSettingsFileName);
}

StartupSettings readStartupSettings(RunOptions& o)
{
    // One read of the file serves the whole start-up read: the home folder
    // write below changes no key that is read after it.
    // A file that cannot be read is refused with the reason (the reader
    // throws): it is neither taken as empty settings nor written over.
    const SettingsReader f(settingsPath(o));
    const OptionRow& home = optionRow(OptionId::HomeDirectory);
    const std::string storedHome = f.readString(home.section(), home.key, "");
    // An absent key reads as empty and so also leads to the write; the value written is the
    // in-memory HomeDirectory, which the caller must already have set to the working folder.
    if (storedHome.empty() || storedHome != o.Location.HomeDirectory)
        writeSetting(o, OptionId::HomeDirectory);
    // Reads through f, which was opened before the write above; that is enough because no key read
    // here is the one just written.
    readOptions(OptionRead::Startup, f, o);
    StartupSettings s;
    s.showDetailedErrorMessages = o.Options.ShowDetailedErrorMessages;
    // A version code that names no engine keeps the default engine name that StartupSettings
    // starts with.
    if (const EngineVersion* v = engineVersionForCode(o.Options.QLXVersion))
        s.engineBaseName = v->executable;
    return s;
}

void loadOptions(RunOptions& o, OptionsVariant variant, const OptionsLists& lists, std::string* engineBaseName)
{
    const SettingsReader f(settingsPath(o));
    readOptions(variant == OptionsVariant::Wizard ? OptionRead::WizardLoad : OptionRead::DialogLoad, f, o, lists,
                engineBaseName);
}

const std::string& statisticFileFolder(const RunOptions& o)
{
    const auto& path = o.StatFileOptions.StatsFilePath;
    // Returns a reference into o, so it stays valid only as long as o does and its two fields are
    // not replaced.
    return path.empty() ? o.Location.DATDirectory : path;
}

std::string statisticFileBase(const RunOptions& o)
{
    const auto& s = o.StatFileOptions;
    if (s.StatsFilePath.empty())
        return joinPath(o.Location.DATDirectory, s.StatsFile);
    // A trailing separator is not doubled: "/data/" with "season" gives "/data/season" directly,
    // while "/data" goes through joinPath.
    return endsWithSeparator(s.StatsFilePath) ? s.StatsFilePath + s.StatsFile : joinPath(s.StatsFilePath, s.StatsFile);
}

void computeStatisticFile(RunOptions& o)
{
    o.Location.StatisticFile = statisticFileBase(o);
}

void saveOptions(RunOptions& o, OptionsVariant variant)
{
    // Done before the writes, so the saved "Statistic File" key matches the stat-file options
    // being saved.
    computeStatisticFile(o);
    writeOptions(variant == OptionsVariant::Wizard ? OptionWrite::WizardSave : OptionWrite::DialogSave,
                 SettingsFile(settingsPath(o)), o);
}

void writeSetting(const RunOptions& o, OptionId id)
{
    writeOption(SettingsFile(settingsPath(o)), o, id);
}

void writeSetting(const RunOptions& o, const std::string& section, const std::string& key, const std::string& value)
{
    SettingsFile(settingsPath(o)).writeString(section, key, value);
}

std::string storedLocation(const RunOptions& o, const std::string& key)
{
    return SettingsReader(settingsPath(o)).readString("Location", key, "");
}

bool keepLocationChoice(const RunOptions& o, const std::string& key, const std::string& stored,
                        const std::optional<std::string>& chosen, std::string& field)
{
    // A cancel puts the stored folder back into the field and writes nothing.
    if (!chosen) {
        field = stored;
        return false;
    }
    // The write comes before the assignment, so if it throws, field keeps the value it had.
    writeSetting(o, "Location", key, *chosen);
    field = *chosen;
    return true;
}

void writeSortSetting(const RunOptions& o, std::int32_t sortBy, std::int32_t sortOrder)
{
    const OptionRow& by = optionRow(OptionId::SortBy);
    const OptionRow& order = optionRow(OptionId::SortOrder);
    // Both keys go into one batch and one writeMany call, "Sort By" first.
    SettingsBatch batch;
    batch.writeInteger(by.section(), by.key, sortBy);
    batch.writeInteger(order.section(), order.key, sortOrder);
    SettingsFile(settingsPath(o)).writeMany(batch);
}

std::vector<std::pair<std::string, std::string>> describeOptions(const RunOptions& o)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const OptionRow& row : optionTable())
        if (!row.seasonFileOnly)
            out.emplace_back(row.name, optionText(o, row.id));
    return out;
}

}  // namespace runqlx
