#include "run/savedoptionseditor.h"

#include "run/optionlists.h"
#include "settings/optionreset.h"

namespace runqlx {

SideRosters loadSavedOptions(RunOptions& options)
{
    SideRosters rosters;
    OptionsLists lists = gatherOptionsLists(options.Location.DATDirectory);
    readRostersOnLoad(lists, options.Location.DATDirectory, rosters);
    loadOptions(options, OptionsVariant::Dialog, lists);
    return rosters;
}

void SavedOptionsEditor::reset()
{
    resetOptions(options_);
    rosters_ = SideRosters{};
}

void SavedOptionsEditor::show(std::int32_t /*engineVersionCode*/)
{
    // Cleared before the load, so a load that throws leaves no rosters from an earlier show
    // behind.
    rosters_ = SideRosters{};
    rosters_ = loadSavedOptions(options_);
    if (!options_.Options.ShowDetailedErrorMessages)
        return;
    for (const Roster* r : {&rosters_.visiting, &rosters_.home})
        for (const auto& message : r->messages)
            platform_.showMessage(message, MessageIcon::Error);
}

PitcherRows SavedOptionsEditor::selectedPitchers() const
{
    return {pitcherRowAt(rosters_.visiting, options_.TeamOptions.VisitingPitcher),
            pitcherRowAt(rosters_.home, options_.TeamOptions.HomePitcher)};
}

}  // namespace runqlx
