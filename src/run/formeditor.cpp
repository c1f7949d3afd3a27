#include "run/formeditor.h"

#include "run/optionlists.h"

namespace runqlx {

FormEditor::FormEditor(const RunOptions& main, Platform& platform) : main_(main), platform_(platform)
{
    form_.values().Location = main.Location;
}

void FormEditor::edit(std::int32_t engineVersionCode)
{
    form_.takeOver(main_);
    // The version first, so that the load keeps the letters that engine takes.
    form_.setEngineVersion(engineVersionCode);
    form_.fillLists();
    form_.load(OptionsVariant::Dialog);
    for (const auto& message : form_.takeRosterMessages())
        platform_.showMessage(message, MessageIcon::Error);
}

SideRosters loadSavedOptions(RunOptions& options, const SettingsReader& ini)
{
    SideRosters rosters;
    OptionsLists lists = gatherOptionsLists(options.Location.DATDirectory);
    readRostersOnLoad(lists, options.Location.DATDirectory, rosters);
    readOptions(OptionRead::DialogLoad, ini, options, lists);
    return rosters;
}

}  // namespace runqlx
