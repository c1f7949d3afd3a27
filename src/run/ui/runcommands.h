// The commands that lead to an engine run: "Team Options", "Schedule Options",
// "Run QLX", "Continue" and "Load QLXB", and the option resets of the
// Options menu. The main window connects its menu to them and follows their
// signals with its ticks.
#pragma once
#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "run/optionseditor.h"
#include "run/runflow.h"
#include "settings/appstate.h"

namespace runqlx {

class RunCommands : public QObject {
    Q_OBJECT
public:
    RunCommands(AppState& state, Platform& platform, QObject* parent = nullptr);
    ~RunCommands() override;

    // The options dialog's editor (not owned); the commands that need it do
    // nothing while there is none.
    void setOptionsEditor(OptionsEditor* editor) { editor_ = editor; }
    OptionsEditor* optionsEditor() const { return editor_; }
    // The wizard's editor (nullptr while there is none).
    void setWizardEditor(OptionsEditor* editor) { wizard_ = editor; }
    OptionsEditor* wizardEditor() const { return wizard_; }
    // Editors made when a command first needs them (the options windows are
    // built on first use); each maker gives its editor, or nullptr.
    void setEditorMakers(std::function<OptionsEditor*()> dialog, std::function<OptionsEditor*()> wizard)
    {
        makeEditor_ = std::move(dialog);
        makeWizard_ = std::move(wizard);
    }

    // What the main window's last scan saw of its DAT folder, which the
    // options windows' lists are taken from (nullptr for nothing).
    void setScannedFolder(std::function<const ScannedFolder*()> scanned) { scanned_ = std::move(scanned); }
    // What the engine command line as last built was built from.
    const BuiltLine& builtLine() const { return builtLine_; }

    // The commands, each guarded (exceptions are shown, never thrown).
    void teamOptionsCommand();
    void scheduleOptionsCommand();
    void runCommand();
    void continueCommand();
    void loadQlxbCommand();
    // "Reset Options" and "Reset && Save Options": the option set of the
    // current options-editor mode.
    void resetOptionsCommand(bool save);
    // "Options Wizard": the wizard reset and shown on its first page.
    void optionsWizardCommand();
    // The wizard's "Done" (see finishWizard); throws when a write is refused.
    void finishWizard(std::optional<std::int32_t> chosenVersion);

signals:
    // "Team Options" (true) or "Schedule Options" (false) was chosen: its menu entry is ticked.
    void optionTypeChosen(bool team);
    // A loaded season chose an engine version: the version menu follows.
    void engineVersionChanged();
    // After "Continue": the recap of that run's statistic file is to be shown.
    void recapRequested(const std::string& statisticFile);

private:
    RunContext context();
    void openOptions(const std::string& optionType);
    // The editors, made now when they are made on first use.
    OptionsEditor* editor();
    OptionsEditor* wizard();

    AppState& state_;
    Platform& platform_;
    OptionsEditor* editor_ = nullptr;
    OptionsEditor* wizard_ = nullptr;
    std::function<OptionsEditor*()> makeEditor_;
    std::function<OptionsEditor*()> makeWizard_;
    std::function<const ScannedFolder*()> scanned_;
    BuiltLine builtLine_;
};

}  // namespace runqlx
