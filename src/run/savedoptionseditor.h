// The options editor that stands in until the options dialog exists: showing
// it loads the saved options from dizaze.ini, with the team, schedule and
// series lists of the DAT directory and the teams' rosters, and it closes at once.
#pragma once
#include "platform/platform.h"
#include "run/optionrosters.h"
#include "run/optionseditor.h"

namespace runqlx {

class SavedOptionsEditor : public OptionsEditor {
public:
    // Edits `options` in place; roster messages are shown through `platform`
    // when "Show Detailed Error Messages" is set.
    SavedOptionsEditor(RunOptions& options, Platform& platform) : options_(options), platform_(platform) {}

    RunOptions& options() override { return options_; }
    void reset() override;
    void show(std::int32_t engineVersionCode) override;
    PitcherRows selectedPitchers() const override;

private:
    RunOptions& options_;
    Platform& platform_;
    SideRosters rosters_;
};

// The load the stand-in performs, without showing anything: lists from the
// DAT directory in use, then the options load (dialog variant) with both
// rosters. Returns the rosters read.
SideRosters loadSavedOptions(RunOptions& options);

}  // namespace runqlx
