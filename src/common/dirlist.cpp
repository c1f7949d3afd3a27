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

bool directoryOrder(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(lowerAscii(b[i]));
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

std::vector<std::string> listFilesWithExtension(const std::string& folder, const std::string& extension)
{
    return std::move(listFilesWithExtensions(folder, {extension})[0]);
}

std::vector<std::vector<std::string>> listFilesWithExtensions(const std::string& folder,
                                                              const std::vector<std::string>& extensions)
{
    std::vector<std::vector<std::string>> lists(extensions.size());
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return lists;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        std::size_t kind = 0;
        while (kind < extensions.size() && !endsWithIgnoringCase(name, extensions[kind]))
            ++kind;
        if (kind == extensions.size())
            continue;
        if (e->d_type != DT_REG) {
            if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
                continue;
            struct stat st {};
            const std::string path = folder.empty() ? name : joinPath(folder, name);
            if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                continue;
        }
        lists[kind].push_back(std::move(name));
    }
    ::closedir(dir);
    for (auto& names : lists)
        std::sort(names.begin(), names.end(), directoryOrder);
    return lists;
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

std::string pathIgnoringCase(const std::string& folder, const std::string& name)
{
    const std::string found = findFileIgnoringCase(folder, name);
    return joinPath(folder, found.empty() ? name : found);
}

}  // namespace runqlx
