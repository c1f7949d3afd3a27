// An options editor without a window: an option form that "opening" loads
// from dizaze.ini with the dialog's rules, as the options dialog does, and
// that closes at once, unchanged. It gives what "Run QLX" would start after
// the dialog was opened and closed with "OK" (the run steps' tests;
// runqlx-cli cmdline takes the same steps through loadSavedForm).
#pragma once
#include "platform/platform.h"
#include "run/optionform.h"
#include "run/optionrosters.h"
#include "run/optionseditor.h"

namespace runqlx {

class FormEditor : public OptionsEditor {
public:
    // The folders are taken from `main` each time it opens; roster messages
    // go to `platform` (when "Show Detailed Error Messages" is set).
    FormEditor(const RunOptions& main, Platform& platform);

    RunOptions& options() override { return form_.values(); }
    void reset() override { form_.reset(); }
    void edit(std::int32_t engineVersionCode) override;
    PitcherRows selectedPitchers() const override { return form_.selectedPitchers(); }
    OptionForm& form() { return form_; }

private:
    const RunOptions& main_;
    Platform& platform_;
    OptionForm form_;
};

// The options load from `ini` (dizaze.ini as read) with the teams' rosters,
// without the dialog's rules: lists from the DAT directory in use, then the
// load (dialog variant), the rosters read as the load selects the teams.
// Returns the rosters read.
SideRosters loadSavedOptions(RunOptions& options, const SettingsReader& ini);

}  // namespace runqlx
