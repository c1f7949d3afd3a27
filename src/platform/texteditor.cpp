/*
 * Chooses a text editor command. It tries RUNQLX_EDITOR, then VISUAL unless that names a terminal
 * editor, then the desktop's default text/plain application, then a fixed list of graphical
 * editors, taking the first whose program is found. The default application is looked up through
 * mimeapps.list and defaults.list files in XDG config and data folders. The matching .desktop file
 * is read, and its Exec line is unescaped, split with shell-style quoting and has its field codes
 * replaced by the file path. DesktopEnvironment carries every variable used, so all lookups after
 * desktopEnvironmentFromProcess read only that struct and the files.
 */
#include "platform/texteditor.h"

#include <cstdlib>

#include "common/asciicase.h"
#include "common/paths.h"
#include "common/textfile.h"
#include "platform/enginelaunch.h"

namespace runqlx {

namespace {

std::string envOr(const char* name, const std::string& fallback)
{
    const char* v = std::getenv(name);
    // An unset variable and an empty one both give the fallback.
    return (v && *v) ? std::string(v) : fallback;
}

// A program name found on PATH (or a path that is executable).
bool programExists(const std::string& program, const std::string& pathList)
{
    // A word with a slash is checked as the path itself; only bare names go through the PATH
    // search.
    if (program.find('/') != std::string::npos)
        return isExecutableFile(program);
    return !findExecutableOnPath(program, pathList).empty();
}

// The entries of one group of a desktop-style file: key=value lines after
// "[group]" up to the next group.
std::vector<std::pair<std::string, std::string>> groupEntries(const std::string& path, const std::string& group)
{
    std::vector<std::pair<std::string, std::string>> out;
    const auto bytes = readFileBytes(path);
    if (!bytes)
        return out;
    bool inGroup = false;
    for (const std::string& line : splitLines(*bytes)) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            // A header switches the state for every line that follows. A second "[group]" header
            // resumes collecting, and entries of both parts are kept.
            inGroup = line == "[" + group + "]";
            continue;
        }
        if (!inGroup)
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq);
        // Spaces around '=' are trimmed. "Exec = gedit %U" yields ("Exec", "gedit %U"). A
        // localized key such as "Name[de]" stays a distinct key.
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        size_t v = eq + 1;
        while (v < line.size() && line[v] == ' ')
            ++v;
        out.emplace_back(key, line.substr(v));
    }
    return out;
}

std::string entryValue(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& key)
{
    for (const auto& [k, v] : entries)
        if (k == key)
            return v;
    return {};
}

// The general escapes of a desktop entry value: \s \n \t \r \\.
std::string unescapeValue(const std::string& value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash as the last character is kept as it stands.
        if (value[i] != '\\' || i + 1 >= value.size()) {
            out += value[i];
            continue;
        }
        const char c = value[++i];
        switch (c) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            out += '\\';  // kept for the Exec quoting rules below
            out += c;
        }
    }
    return out;
}

// The desktop entry of an ID: "org.gnome.gedit.desktop" in the applications
// folder of each data folder, a "vendor-name.desktop" ID also as "vendor/name.desktop".
std::string findDesktopEntry(const std::string& id, const DesktopEnvironment& env)
{
    std::vector<std::string> folders;
    if (!env.dataHome.empty())
        folders.push_back(env.dataHome);
    for (const auto& d : splitNonEmpty(env.dataDirs, ':'))
        folders.push_back(d);
    for (const auto& folder : folders) {
        const std::string apps = joinPath(folder, "applications");
        if (fileExists(joinPath(apps, id)))
            return joinPath(apps, id);
        std::string nested = id;
        // Each candidate turns one dash into a slash. "a-b-c.desktop" tries "a/b-c.desktop", then
        // "a-b/c.desktop", but not both at once.
        for (size_t dash = nested.find('-'); dash != std::string::npos; dash = nested.find('-', dash + 1)) {
            std::string candidate = nested;
            candidate[dash] = '/';
            if (fileExists(joinPath(apps, candidate)))
                return joinPath(apps, candidate);
        }
    }
    return {};
}

// The mimeapps.list files in their order of precedence.
std::vector<std::string> mimeappsFiles(const DesktopEnvironment& env)
{
    std::vector<std::string> desktops;
    for (const auto& d : splitNonEmpty(env.currentDesktop, ':'))
        desktops.push_back(toLowerAscii(d));
    std::vector<std::string> files;
    // Within each folder the desktop-specific lists come before the general one. With
    // XDG_CURRENT_DESKTOP "KDE", "kde-mimeapps.list" is read before "mimeapps.list".
    auto addFolder = [&](const std::string& folder) {
        for (const auto& d : desktops)
            files.push_back(joinPath(folder, d + "-mimeapps.list"));
        files.push_back(joinPath(folder, "mimeapps.list"));
    };
    if (!env.configHome.empty())
        addFolder(env.configHome);
    for (const auto& d : splitNonEmpty(env.configDirs, ':'))
        addFolder(d);
    if (!env.dataHome.empty())
        addFolder(joinPath(env.dataHome, "applications"));
    for (const auto& d : splitNonEmpty(env.dataDirs, ':'))
        addFolder(joinPath(d, "applications"));
    return files;
}

}  // namespace

DesktopEnvironment desktopEnvironmentFromProcess()
{
    DesktopEnvironment env;
    const std::string home = envOr("HOME", "");
    env.editor = envOr("RUNQLX_EDITOR", "");
    env.visual = envOr("VISUAL", "");
    // Without HOME and without the XDG variable, the field stays empty, and the lookups skip it.
    env.configHome = envOr("XDG_CONFIG_HOME", home.empty() ? std::string() : joinPath(home, ".config"));
    env.configDirs = envOr("XDG_CONFIG_DIRS", "/etc/xdg");
    env.dataHome = envOr("XDG_DATA_HOME", home.empty() ? std::string() : joinPath(home, ".local/share"));
    env.dataDirs = envOr("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    env.currentDesktop = envOr("XDG_CURRENT_DESKTOP", "");
    env.path = envOr("PATH", "/usr/local/bin:/usr/bin:/bin");
    return env;
}

std::vector<std::string> splitCommandWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Inside single quotes every character is literal up to the next single quote.
        if (quote == '\'') {
            if (c == '\'')
                quote = 0;
            else
                word += c;
        } else if (quote == '"') {
            if (c == '"')
                quote = 0;
            else if (c == '\\' && i + 1 < text.size() && std::string("\"\\$`").find(text[i + 1]) != std::string::npos)
                word += text[++i];
            else
                word += c;
        } else if (c == '\'' || c == '"') {
            // An opening quote starts a word even if nothing follows, so '' yields one empty word.
            // A word left in an unclosed quote is still returned.
            quote = c;
            inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else if (c == '\\' && i + 1 < text.size()) {
            word += text[++i];
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

std::string defaultApplicationEntry(const std::string& mimeType, const DesktopEnvironment& env)
{
    std::vector<std::string> lists = mimeappsFiles(env);
    // The old name of the same list, read last.
    if (!env.dataHome.empty())
        lists.push_back(joinPath(joinPath(env.dataHome, "applications"), "defaults.list"));
    for (const auto& d : splitNonEmpty(env.dataDirs, ':'))
        lists.push_back(joinPath(joinPath(d, "applications"), "defaults.list"));
    for (const auto& list : lists) {
        const std::string ids = entryValue(groupEntries(list, "Default Applications"), mimeType);
        // IDs are tried in their listed order, and an ID whose desktop file is not found is passed
        // over. The first list with a resolvable ID decides.
        for (const auto& id : splitNonEmpty(ids, ';')) {
            const std::string entry = findDesktopEntry(id, env);
            if (!entry.empty())
                return entry;
        }
    }
    return {};
}

std::vector<std::string> desktopEntryCommand(const std::string& entryPath, const std::string& file)
{
    const auto entries = groupEntries(entryPath, "Desktop Entry");
    const std::string exec = entryValue(entries, "Exec");
    // The Terminal and Hidden values are compared case-insensitively, so "True" also rejects the
    // entry.
    if (exec.empty() || toLowerAscii(entryValue(entries, "Terminal")) == "true" ||
        toLowerAscii(entryValue(entries, "Hidden")) == "true")
        return {};
    std::vector<std::string> out;
    bool fileGiven = false;
    // The Exec line's quoting (double quotes group; inside them a backslash
    // escapes " ` $ and itself; other reserved characters may only stand
    // quoted) is the shell's, so the shell-style split reads it the same.
    for (const std::string& word : splitCommandWords(unescapeValue(exec))) {
        // A word that is only a file code becomes the path, or nothing.
        if (word == "%f" || word == "%F" || word == "%u" || word == "%U") {
            fileGiven = true;
            // With no file given, a standalone file code is dropped instead of leaving an empty
            // argument.
            if (!file.empty())
                out.push_back(file);
            continue;
        }
        if (word == "%i") {
            // %i becomes two words, "--icon" and the Icon value, or nothing when the entry has no
            // Icon.
            if (const std::string icon = entryValue(entries, "Icon"); !icon.empty()) {
                out.push_back("--icon");
                out.push_back(icon);
            }
            continue;
        }
        std::string expanded;
        for (size_t i = 0; i < word.size(); ++i) {
            if (word[i] != '%' || i + 1 >= word.size()) {
                expanded += word[i];
                continue;
            }
            // "--file=%f" with file "/tmp/a.txt" becomes "--file=/tmp/a.txt". A '%' as the last
            // character is copied as it is.
            const char code = word[++i];
            if (code == '%') {
                expanded += '%';
            } else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
                fileGiven = true;
                expanded += file;
            }
            // Every other field code (%i %c %k and the deprecated ones) is dropped.
        }
        // A word made only of dropped codes, such as "%c", leaves nothing and adds no argument.
        if (!expanded.empty())
            out.push_back(expanded);
    }
    if (out.empty())
        return {};
    // An Exec line without a file code still gets the file, as the last argument.
    if (!fileGiven && !file.empty())
        out.push_back(file);
    return out;
}

bool isTerminalEditor(const std::string& program)
{
    static const std::vector<std::string> terminal = {"vi", "vim",   "nvim",        "view", "nano",   "pico",  "ed",
                                                      "ex", "joe",   "jed",         "ne",   "mcedit", "micro", "kak",
                                                      "hx", "helix", "emacsclient", "mg",   "zile"};
    // Only the file name counts, so "/usr/bin/vim" matches "vim".
    const std::string name = fileNamePart(program);
    for (const auto& t : terminal)
        if (name == t)
            return true;
    return false;
}

const std::vector<std::string>& fallbackTextEditors()
{
    static const std::vector<std::string> editors = {
        "gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma", "featherpad", "leafpad", "geany"};
    return editors;
}

std::vector<std::string> textEditorCommand(const std::string& file, const DesktopEnvironment& env,
                                           std::string* passedOver)
{
    // The user's own choice comes first: this program's own variable, then
    // the usual one when it names a graphical editor. One that is not
    // installed is passed over (and named), and the next is tried.
    for (const std::string* choice : {&env.editor, &env.visual}) {
        std::vector<std::string> words = splitCommandWords(*choice);
        // VISUAL is skipped silently when it names a terminal editor; RUNQLX_EDITOR is used
        // whatever it names.
        if (words.empty() || (choice == &env.visual && isTerminalEditor(words.front())))
            continue;
        if (!programExists(words.front(), env.path)) {
            // Only the first choice passed over is named. A message already in passedOver is kept.
            if (passedOver && passedOver->empty())
                *passedOver = std::string(choice == &env.editor ? "RUNQLX_EDITOR" : "VISUAL") + " names \"" +
                              words.front() + "\", which is not installed.";
            continue;
        }
        // The choice's own words come first. VISUAL="kate -n" gives {"kate", "-n", file}.
        if (!file.empty())
            words.push_back(file);
        return words;
    }
    const std::string entry = defaultApplicationEntry("text/plain", env);
    if (!entry.empty()) {
        const std::vector<std::string> words = desktopEntryCommand(entry, file);
        // The default application is used only if its program is found on PATH. Otherwise the
        // fixed list is tried.
        if (!words.empty() && programExists(words.front(), env.path))
            return words;
    }
    for (const auto& editor : fallbackTextEditors())
        if (programExists(editor, env.path)) {
            std::vector<std::string> words{editor};
            if (!file.empty())
                words.push_back(file);
            return words;
        }
    return {};
}

std::string noTextEditorMessage()
{
    return "No text editor was found. Name one in RUNQLX_EDITOR (for example RUNQLX_EDITOR=\"kate -n\") or "
           "VISUAL, or choose your desktop's default application for plain text.";
}

}  // namespace runqlx
