// A scripted Platform for tests: answers dialogs from queues and records every call.
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace runqlx {

class FakePlatform : public Platform {
public:
    struct Call {
        std::string what;               // "chooseFolder", "openFileName", "showMessage", ...
        std::vector<std::string> args;  // the call's texts in order
    };

    // Scripted answers, taken front first; an empty queue answers "cancel".
    std::deque<std::optional<std::string>> folderAnswers;
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::deque<bool> questionAnswers;  // empty: OK
    bool startSucceeds = true;
    bool startNeedsWine = false;  // a refused start names wine as the reason
    bool editorSucceeds = true;
    std::string editorProblem;  // why the editor did not start (when it does not)
    std::string editorNote;     // told although it started
    // What runEngine returns; a hook may look at the call (or change files) first.
    EngineRunResult engineResult{true, 0, {}, {}};
    std::function<void(const std::string& command, const std::string& folder)> onRunEngine;
    std::function<void()> onProcessEvents;
    // Runs as a message box would open (to see what the windows are doing then).
    std::function<void(const std::string& text)> onShowMessage;
    // Maps a folder to the engine's form; by default the folder itself when it exists.
    std::function<EngineFolder(const std::string&)> engineFolderForm;
    // What engineIsWindowsProgram answers.
    bool windowsEngine = false;
    // Whether a folder of the engine's arguments is there; by default a
    // folder of this system that exists (a Windows form counts as there).
    std::function<bool(const std::string&)> reachable;

    std::vector<Call> calls;

    // Calls of one kind, in order.
    std::vector<Call> callsOf(const std::string& what) const;
    // Texts shown by showMessage, in order.
    std::vector<std::string> messages() const;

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
    // For a Windows engine (windowsEngine), the text in code page 1252.
    std::string engineFileText(const std::string& text, const std::string& engineName,
                               const std::string& homeFolder) override;
    bool engineFolderReachable(const std::string& folder) override;
    void processEvents() override;
};

}  // namespace runqlx
