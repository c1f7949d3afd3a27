// The commands that lead to an engine run: "Team Options", "Schedule Options",
// "Run QLX", "Continue" and "Load QLXB".
#pragma once
#include <QObject>
#include <QWidget>
#include <memory>
#include <string>

#include "settings/appstate.h"
#include "app/mainmenu.h"
#include "platform/platform.h"
#include "run/optionseditor.h"
#include "run/runflow.h"

namespace runqlx {

class RunCommands : public QObject {
    Q_OBJECT
public:
    RunCommands(AppState& state, Platform& platform, QWidget* window);
    ~RunCommands() override;

    // Connects and enables the entries this object serves. "Team Options",
    // "Schedule Options" and "Options Wizard" stay disabled until their
    // windows exist.
    void attachMenu(MainMenu& menu);

    // The editor whose option set the dialog's runs use. Until the options
    // dialog exists a stand-in edits AppState::options: showing it loads the
    // saved options and closes at once. Not owned; nullptr restores the stand-in.
    void setOptionsEditor(OptionsEditor* editor);
    OptionsEditor& optionsEditor() { return *editor_; }
    // The wizard's editor (nullptr while there is none).
    void setWizardEditor(OptionsEditor* editor) { wizard_ = editor; }

    // The commands, each guarded (exceptions are shown, never thrown).
    void teamOptionsCommand();
    void scheduleOptionsCommand();
    void runCommand();
    void continueCommand();
    void loadQlxbCommand();

signals:
    // After "Continue": the recap of that run's statistic file is to be shown.
    void recapRequested(const std::string& statisticFile);

private:
    RunContext context();
    void openOptions(const std::string& optionType);
    void tickVersion();

    AppState& state_;
    Platform& platform_;
    QWidget* window_;
    MainMenu* menu_ = nullptr;
    std::unique_ptr<OptionsEditor> standIn_;
    OptionsEditor* editor_ = nullptr;
    OptionsEditor* wizard_ = nullptr;
};

}  // namespace runqlx
