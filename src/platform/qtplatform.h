// The real Platform: Qt dialogs and message boxes, started programs, the
// desktop's editor and associations, and the engine run with its console.
#pragma once
#include <QPointer>
#include <QWidget>

#include "platform/platform.h"

namespace runqlx {

class QtPlatform : public Platform {
public:
    // Dialogs are centred on `window` (may be set later).
    explicit QtPlatform(QWidget* window = nullptr) : window_(window) {}
    void setWindow(QWidget* window) { window_ = window; }

    std::optional<std::string> chooseFolder(const std::string& title, const std::string& startFolder) override;
    std::optional<std::string> openFileName(const FileDialogRequest& request) override;
    std::optional<std::string> saveFileName(const FileDialogRequest& request) override;
    void showMessage(const std::string& text, MessageIcon icon, const std::string& caption) override;
    bool askOkCancel(const std::string& text, const std::string& caption, MessageIcon icon) override;
    StartResult startProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingFolder) override;
    StartResult openInTextEditor(const std::string& path) override;
    StartResult openWithAssociatedProgram(const std::string& path) override;
    EngineRunResult runEngine(const std::string& commandText, const std::string& homeFolder,
                              const std::string& note = {}) override;
    EngineFolder engineFolder(const std::string& folder, const std::string& engineName,
                              const std::string& homeFolder) override;
    bool engineIsWindowsProgram(const std::string& engineName, const std::string& homeFolder) override;
    std::string engineFileText(const std::string& text, const std::string& engineName,
                               const std::string& homeFolder) override;
    bool engineFolderReachable(const std::string& folder) override;
    void processEvents() override;

private:
    // A console program in the user's terminal or a console window of ours;
    // `wine`: it runs through wine, `wineRuntime`: with wine's C runtime.
    StartResult startInConsole(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& workingFolder,
                               const std::vector<std::pair<std::string, std::string>>& environment, bool wine,
                               bool wineRuntime);

    QPointer<QWidget> window_;
    bool engineRunning_ = false;  // a run's window is open (the platform runs one engine at a time)
};

}  // namespace runqlx
