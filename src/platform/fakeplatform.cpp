/*
 * Implements the test Platform: each override first appends a Call naming itself with its texts to
 * `calls`, then answers from a queue, a flag or a hook the test has set. Tests read the record
 * back through callsOf and messages. Dialog answers come front first, and an empty queue gives
 * nothing, which callers take as a cancel.
 */
#include "platform/fakeplatform.h"

#include "common/codepage.h"
#include "common/paths.h"

namespace runqlx {

namespace {
// Removes and returns the front answer, or nothing when the queue is empty; a queued nullopt reads
// as a cancel just the same.
template <typename T> std::optional<std::string> takeFront(std::deque<T>& queue)
{
    if (queue.empty())
        return std::nullopt;
    auto v = queue.front();
    queue.pop_front();
    return v;
}
}  // namespace

std::vector<FakePlatform::Call> FakePlatform::callsOf(const std::string& what) const
{
    std::vector<Call> out;
    for (const auto& c : calls)
        if (c.what == what)
            out.push_back(c);
    return out;
}

std::vector<std::string> FakePlatform::messages() const
{
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.what == "showMessage")
            out.push_back(c.args.at(0));
    return out;
}

std::optional<std::string> FakePlatform::chooseFolder(const std::string& title, const std::string& startFolder)
{
    calls.push_back({"chooseFolder", {title, startFolder}});
    return takeFront(folderAnswers);
}

std::optional<std::string> FakePlatform::openFileName(const FileDialogRequest& r)
{
    calls.push_back({"openFileName", {r.title, r.filter, r.defaultSuffix, r.startFolder, r.initialName}});
    return takeFront(openAnswers);
}

std::optional<std::string> FakePlatform::saveFileName(const FileDialogRequest& r)
{
    calls.push_back({"saveFileName", {r.title, r.filter, r.defaultSuffix, r.startFolder, r.initialName}});
    return takeFront(saveAnswers);
}

void FakePlatform::showMessage(const std::string& text, MessageIcon icon, const std::string& caption)
{
    // The icon is stored as its enum number, so MessageIcon::Error is recorded as "3".
    calls.push_back({"showMessage", {text, caption, std::to_string(static_cast<int>(icon))}});
    if (onShowMessage)
        onShowMessage(text);
}

bool FakePlatform::askOkCancel(const std::string& text, const std::string& caption, MessageIcon icon)
{
    calls.push_back({"askOkCancel", {text, caption, std::to_string(static_cast<int>(icon))}});
    // Unlike the dialog queues, an empty question queue answers OK.
    if (questionAnswers.empty())
        return true;
    const bool answer = questionAnswers.front();
    questionAnswers.pop_front();
    return answer;
}

StartResult FakePlatform::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::string& workingFolder)
{
    // The args hold the program, then the working folder, then the arguments from index 2 on.
    Call c{"startProgram", {program, workingFolder}};
    c.args.insert(c.args.end(), arguments.begin(), arguments.end());
    calls.push_back(c);
    StartResult r;
    r.started = startSucceeds;
    // needsWine is reported only for a refused start, so startNeedsWine has no effect while
    // startSucceeds is true.
    r.needsWine = !startSucceeds && startNeedsWine;
    return r;
}

StartResult FakePlatform::openInTextEditor(const std::string& path)
{
    calls.push_back({"openInTextEditor", {path}});
    StartResult r;
    r.started = editorSucceeds;
    // editorProblem is reported only on failure, while editorNote is passed on either way.
    r.problem = editorSucceeds ? std::string() : editorProblem;
    r.note = editorNote;
    return r;
}

StartResult FakePlatform::openWithAssociatedProgram(const std::string& path)
{
    calls.push_back({"openWithAssociatedProgram", {path}});
    StartResult r;
    r.started = editorSucceeds;
    r.problem = editorSucceeds ? std::string() : editorProblem;
    return r;
}

EngineRunResult FakePlatform::runEngine(const std::string& commandText, const std::string& homeFolder,
                                        const std::string& note)
{
    // The current directory at call time is recorded so a test can check where the engine would
    // have run; the hook runs after recording and before engineResult is returned.
    calls.push_back({"runEngine", {commandText, homeFolder, currentDirectory(), note}});
    if (onRunEngine)
        onRunEngine(commandText, homeFolder);
    return engineResult;
}

EngineFolder FakePlatform::engineFolder(const std::string& folder, const std::string& engineName,
                                        const std::string& homeFolder)
{
    calls.push_back({"engineFolder", {folder, engineName, homeFolder}});
    if (engineFolderForm)
        return engineFolderForm(folder);
    // By default an existing folder maps to itself with '/', and a missing one to an empty path.
    return {directoryExists(folder) ? folder : std::string(), '/'};
}

bool FakePlatform::engineFolderReachable(const std::string& folder)
{
    calls.push_back({"engineFolderReachable", {folder}});
    if (reachable)
        return reachable(folder);
    // A drive-letter form such as "C:" followed by a path counts as reachable without any check.
    if (folder.size() >= 2 && folder[1] == ':')
        return true;
    return directoryExists(folder);
}

bool FakePlatform::engineIsWindowsProgram(const std::string& engineName, const std::string& homeFolder)
{
    calls.push_back({"engineIsWindowsProgram", {engineName, homeFolder}});
    return windowsEngine;
}

void FakePlatform::processEvents()
{
    if (onProcessEvents)
        onProcessEvents();
}

}  // namespace runqlx

namespace runqlx {

std::string FakePlatform::engineFileText(const std::string& text, const std::string&, const std::string&)
{
    // For a Windows engine the UTF-8 text is converted to code page 1252; the engine name and home
    // folder are ignored.
    return windowsEngine ? fromUtf8(text, CodePage::Cp1252) : text;
}

}  // namespace runqlx
