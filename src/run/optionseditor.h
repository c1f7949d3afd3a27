// An editor of one run option set (the options dialog, later the wizard): the
// run commands reset it, show it and build the engine command line from it.
#pragma once
#include <cstdint>

#include "run/enginecommandline.h"
#include "settings/runoptions.h"

namespace runqlx {

class OptionsEditor {
public:
    virtual ~OptionsEditor() = default;

    // The option set this editor shows and a run from it uses.
    virtual RunOptions& options() = 0;
    // Sets the reset values and empties the pitcher and roster lists.
    virtual void reset() = 0;
    // Shows the editor modally for the run kind in options().Options.OptionType,
    // with the controls of the engine version; returns when it has closed, by
    // whatever means. On showing, the editor loads its options from dizaze.ini.
    virtual void edit(std::int32_t engineVersionCode) = 0;
    // The texts of the rows selected in the two pitcher boxes ("" for none).
    virtual PitcherRows selectedPitchers() const = 0;

    // True once the editor's set holds what the user loaded or edited in
    // this session (it was opened, or dizaze.ini was restored into it);
    // until then it holds values the user never saw, which a run's clearing
    // must not write over the saved ones.
    bool inUse() const { return inUse_; }
    void markInUse() { inUse_ = true; }

private:
    bool inUse_ = false;
};

}  // namespace runqlx
