// An editor of one run option set (the options dialog, the wizard, or a form
// without a window): the run commands reset it, show it and build the engine
// command line from its option form.
#pragma once
#include <cstdint>

#include "run/optionform.h"
#include "settings/runoptions.h"

namespace runqlx {

class OptionsEditor {
public:
    virtual ~OptionsEditor() = default;

    // The option form this editor shows; a run from it is built from it.
    virtual OptionForm& form() = 0;
    const RunOptions& options() { return form().values(); }
    // Sets the reset values and empties the pitcher and roster lists (and
    // shows them, when the editor has a window).
    virtual void reset() = 0;
    // Opens the editor modally for the run kind in options().Options.OptionType,
    // with the controls of the engine version; returns when it has closed, by
    // whatever means. On opening, the editor's form opens on dizaze.ini.
    virtual void edit(std::int32_t engineVersionCode) = 0;
    // The form as it now stands is shown again (after a change made without
    // the window: a reset, "Restore Dizaze.ini").
    virtual void showForm() {}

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
