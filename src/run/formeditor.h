// An options editor without a window: an option form that "opening" opens on
// dizaze.ini as the options dialog does, and that closes at once, unchanged.
// It gives what "Run QLX" would start after the dialog was opened and closed
// with "OK" (the run steps' tests).
#pragma once
#include "platform/platform.h"
#include "run/optionform.h"
#include "run/optionseditor.h"

namespace runqlx {

class FormEditor : public OptionsEditor {
public:
    // The folders are taken from `main` each time it opens; roster messages
    // and the form's notices go to `platform`.
    FormEditor(const RunOptions& main, Platform& platform);

    OptionForm& form() override { return form_; }
    void reset() override { form_.reset(); }
    void edit(std::int32_t engineVersionCode) override;

private:
    const RunOptions& main_;
    Platform& platform_;
    OptionForm form_;
};

}  // namespace runqlx
