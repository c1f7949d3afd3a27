// The seam to the desktop and the operating system: every dialog, message box,
// started program and editor goes through this interface. QtPlatform does it
// for real; FakePlatform answers from a script and records every call (tests).
// Texts are bytes, as everywhere in the logic: paths keep the file system's
// bytes, file contents are single-byte text.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace runqlx {

enum class MessageIcon { None, Information, Warning, Error };

struct FileDialogRequest {
    std::string title;
    std::string filter;         // "Description|*.ext"
    std::string defaultSuffix;  // without dot, "" for none
    std::string startFolder;
    std::string initialName;  // "" for none
};

// Outcome of running the engine and waiting for it.
struct EngineRunResult {
    bool started = false;  // false: the program could not be started at all
    int exitCode = 0;      // the program's exit status when started
    std::string program;   // the program that was (or would have been) started
    std::string problem;   // when not started: what the user is to be told
};

// A folder as the engine opens it (see Platform::engineFolder).
struct EngineFolder {
    std::string path;      // the folder in the engine's form; "" when it has none (a missing folder)
    char separator = '/';  // what the engine puts between a folder and a name ("\\" for a Windows engine)
};

// Outcome of starting a program without waiting for it.
struct StartResult {
    bool started = false;
    bool needsWine = false;  // not started only because a Windows program needs wine
    std::string problem;     // the system's reason when not started ("" when unknown)
    std::string note;        // what the user is to be told although it started ("" for nothing)
};

class Platform {
public:
    virtual ~Platform() = default;

    // Folder chooser: nothing on cancel; "" when the choice has no file-system path.
    virtual std::optional<std::string> chooseFolder(const std::string& title, const std::string& startFolder) = 0;
    // Open and save dialogs: the chosen path, nothing on cancel.
    virtual std::optional<std::string> openFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFileName(const FileDialogRequest& request) = 0;

    // A modal message box with an OK button; caption "Run QLX" unless given.
    virtual void showMessage(const std::string& text, MessageIcon icon = MessageIcon::None,
                             const std::string& caption = "Run QLX") = 0;
    // A modal OK/Cancel question; true for OK.
    virtual bool askOkCancel(const std::string& text, const std::string& caption, MessageIcon icon) = 0;

    // Starts a program without waiting and without a shell (companion tools);
    // a Windows program (".exe") is started through wine when wine is
    // installed. `workingFolder` "" keeps the current one.
    virtual StartResult startProgram(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& workingFolder) = 0;
    // Opens a file in the user's text editor; an empty path opens the editor
    // alone. When no editor can be found the problem says how to name one.
    virtual StartResult openInTextEditor(const std::string& path) = 0;
    // Opens a file with the program the desktop associates with it; when that
    // cannot be done, the problem says why (the file is missing, no program
    // could be started).
    virtual StartResult openWithAssociatedProgram(const std::string& path) = 0;

    // Runs the engine command text in `homeFolder` and waits for it to end,
    // showing its console; the rest of the program waits but repaints. The
    // console's heading adds `note` (when given) below the command.
    virtual EngineRunResult runEngine(const std::string& commandText, const std::string& homeFolder,
                                      const std::string& note = {}) = 0;

    // The folder named the way the engine `engineName` (looked up as a run
    // looks it up, in `homeFolder` first) will open it: a blank-free path for
    // an engine of this system, the Windows form in plain ASCII for a Windows
    // engine under wine. Makes the links this needs.
    virtual EngineFolder engineFolder(const std::string& folder, const std::string& engineName,
                                      const std::string& homeFolder) = 0;
    // True when a folder as the engine's arguments name it (a path of this
    // system, or a Windows form through wine's drives) is there.
    virtual bool engineFolderReachable(const std::string& folder) = 0;
    // True when the engine `engineName` is a Windows program (run through wine).
    virtual bool engineIsWindowsProgram(const std::string& engineName, const std::string& homeFolder) = 0;
    // Text (UTF-8) as the engine `engineName` reads it from a file it is
    // given (a command file): in its own code page. By default unchanged.
    virtual std::string engineFileText(const std::string& text, const std::string& engineName,
                                       const std::string& homeFolder)
    {
        (void)engineName;
        (void)homeFolder;
        return text;
    }

    // Lets the window system handle pending events (long work on the window thread).
    virtual void processEvents() = 0;
};

}  // namespace runqlx
