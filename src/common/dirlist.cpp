#include "common/dirlist.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/paths.h"

namespace runqlx {

namespace {
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string toLowerAscii(std::string text)
{
    for (char& c : text)
        c = lowerAscii(c);
    return text;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

bool endsWithIgnoringCase(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && equalsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

std::vector<DirEntry> listFilesWithExtension(const std::string& folder, const std::string& extension)
{
    std::vector<DirEntry> out;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return out;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == ".." || !endsWithIgnoringCase(name, extension))
            continue;
        struct stat st {};
        if (::stat(joinPath(folder, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        out.push_back({name, static_cast<std::uint32_t>(st.st_size)});
    }
    ::closedir(dir);
    std::sort(out.begin(), out.end(), [](const DirEntry& a, const DirEntry& b) {
        const std::string la = toLowerAscii(a.name), lb = toLowerAscii(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    return out;
}

std::string findFileIgnoringCase(const std::string& folder, const std::string& name)
{
    if (fileExists(joinPath(folder, name)))
        return name;
    std::string found;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return found;
    while (dirent* e = ::readdir(dir)) {
        if (equalsIgnoringCase(e->d_name, name)) {
            found = e->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace runqlx
