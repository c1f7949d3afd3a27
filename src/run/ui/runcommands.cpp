/*
 * RunCommands turns the main window's menu commands into calls of the run flow. Each command first
 * gets the options editor, made by its maker on first use, and does nothing while there is none.
 * It then builds a RunContext from the application state, the editors, the last built line and the
 * scanned folder, and runs the flow inside runGuarded, so a thrown error is shown instead of
 * leaving the slot. Signals then tell the main window which menu entry to tick, when the version
 * menu is to follow, and which recap to show.
 */
#include "run/ui/runcommands.h"

#include "common/scopeexit.h"
#include "platform/guard.h"
#include "run/runflow.h"
#include "run/wizardflow.h"
#include "settings/runoptions.h"

namespace runqlx {

RunCommands::RunCommands(AppState& state, Platform& platform, QObject* parent)
    : QObject(parent), state_(state), platform_(platform)
{
}

RunCommands::~RunCommands() = default;

// Once the maker has given a non-null editor, it is kept and the maker is not called again; while
// the maker gives nullptr, every call asks it anew.
OptionsEditor* RunCommands::editor()
{
    if (!editor_ && makeEditor_)
        editor_ = makeEditor_();
    return editor_;
}

OptionsEditor* RunCommands::wizard()
{
    if (!wizard_ && makeWizard_)
        wizard_ = makeWizard_();
    return wizard_;
}

// Dereferences editor(), so every caller checks editor() first.
RunContext RunCommands::context()
{
    // The wizard as it is: it can be the editor of a run only once it was
    // opened, which made it.
    return RunContext{platform_,
                      state_.options,
                      *editor(),
                      wizard_,
                      state_.engineBaseName,
                      state_.editorMode,
                      state_.engineCommandLine,
                      builtLine_,
                      scanned_ ? scanned_() : nullptr};
}

void RunCommands::openOptions(const std::string& optionType)
{
    if (!editor())
        return;
    // Ticks the requested type at once; the guard below ticks what the dialog actually closed
    // with.
    emit optionTypeChosen(optionType == kOptionTypeTeam);
    // The menu ticks the run the dialog closed with ("Clear" or a season may
    // have changed it), also when building its command line fails.
    const ScopeExit tick([this] {
        // An option type naming neither run leaves the menu ticks as they are.
        const std::string& type = editor_->options().Options.OptionType;
        if (type == kOptionTypeTeam || type == kOptionTypeSchedule)
            emit optionTypeChosen(type == kOptionTypeTeam);
    });
    RunContext c = context();
    runqlx::openOptions(c, optionType);
}

void RunCommands::teamOptionsCommand()
{
    runGuarded(platform_, [this] { openOptions(kOptionTypeTeam); });
}

void RunCommands::scheduleOptionsCommand()
{
    runGuarded(platform_, [this] { openOptions(kOptionTypeSchedule); });
}

void RunCommands::runCommand()
{
    if (!editor())
        return;
    runGuarded(platform_, [this] {
        RunContext c = context();
        runQlx(c);
    });
}

void RunCommands::continueCommand()
{
    if (!editor())
        return;
    // Filled only when continueSeason returns; if it throws, recap stays empty and no recap is
    // asked for.
    std::optional<std::string> recap;
    // The version is taken before the run, so a season that changed it still raises the signal
    // even when the run failed afterwards.
    const std::int32_t version = state_.options.Options.QLXVersion;
    runGuarded(platform_, [&] {
        RunContext c = context();
        recap = continueSeason(c);
    });
    if (state_.options.Options.QLXVersion != version)
        emit engineVersionChanged();
    if (recap)
        emit recapRequested(*recap);
}

void RunCommands::loadQlxbCommand()
{
    if (!editor())
        return;
    runGuarded(platform_, [this] {
        RunContext c = context();
        loadAndRunCommandFile(c);
    });
}

void RunCommands::optionsWizardCommand()
{
    // This is where the wizard is first made; before that, context() hands the run a null wizard.
    if (!editor() || !wizard())
        return;
    runGuarded(platform_, [this] {
        wizard_->reset();
        wizard_->markInUse();
        wizard_->edit(state_.options.Options.QLXVersion);
    });
}

// Not guarded: a refused write propagates to the caller, but the version signal still fires on the
// way out. Notices are shown only after a successful finish.
void RunCommands::finishWizard(std::optional<std::int32_t> chosenVersion)
{
    if (!editor() || !wizard())
        return;
    RunContext c = context();
    const ScopeExit ticks([this] { emit engineVersionChanged(); });
    runqlx::finishWizard(c, chosenVersion);
    for (const std::string& notice : wizard_->form().takeNotices())
        platform_.showMessage(notice, MessageIcon::Warning);
}

void RunCommands::resetOptionsCommand(bool save)
{
    if (!editor())
        return;
    runGuarded(platform_, [this, save] {
        RunContext c = context();
        resetOptionSet(c, save);
    });
}

}  // namespace runqlx
