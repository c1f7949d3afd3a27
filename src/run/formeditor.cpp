/*
 * Keeps its own OptionForm, which takes main's folders and display settings when built. Each edit
 * reopens the form from the settings file with the given engine version, then shows the listing
 * problem, roster messages and notices through the platform.
 */
#include "run/formeditor.h"

namespace runqlx {

FormEditor::FormEditor(const RunOptions& main, Platform& platform) : main_(main), platform_(platform)
{
    form_.takeOver(main);
}

void FormEditor::edit(std::int32_t engineVersionCode)
{
    form_.open(FormSource{main_, engineVersionCode}, OptionsVariant::Dialog);
    if (!form_.listingProblem().empty())
        platform_.showMessage(datFolderNotListedMessage(form_), MessageIcon::Warning);
    for (const auto& message : form_.takeRosterMessages())
        platform_.showMessage(message, MessageIcon::Error);
    for (const auto& notice : form_.takeNotices())
        platform_.showMessage(notice, MessageIcon::Warning);
}

}  // namespace runqlx
