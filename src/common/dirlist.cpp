/*
 * Lists a folder's regular files by name ending, matched ignoring case, and finds a name in a
 * folder ignoring case. listFilesWithExtensions reads the folder once and puts each entry in the
 * list of the first ending it has. It keeps only regular files, following links, and sorts each
 * list with sortInDirectoryOrder. An empty folder means the current one. The lookups try the exact
 * name first and scan the folder only when that misses.
 */
#include "common/dirlist.h"

#include "common/textfile.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "common/asciicase.h"
#include "common/paths.h"

namespace runqlx {

namespace {

// The listing's order: names compared in small letters, then bytewise. Each
// name's small-letter form is made once, so that a folder of thousands of
// names is sorted by plain byte comparisons.
void sortInDirectoryOrder(std::vector<std::string>& names)
{
    std::vector<std::string> lower;
    lower.reserve(names.size());
    for (const std::string& name : names)
        lower.push_back(toLowerAscii(name));
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Names that are equal when lowered fall back to byte order, so capitals come first: A.txt,
    // a.txt, b.txt.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = lower[a].compare(lower[b]);
        return c != 0 ? c < 0 : names[a] < names[b];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(names[i]));
    names = std::move(sorted);
}

}  // namespace

std::vector<std::string> listFilesWithExtension(const std::string& folder, const std::string& extension)
{
    // Index 0 always exists, because one ending gives one list.
    return std::move(listFilesWithExtensions(folder, {extension})[0]);
}

std::vector<std::vector<std::string>> listFilesWithExtensions(const std::string& folder,
                                                              const std::vector<std::string>& extensions,
                                                              std::vector<std::string>* linked)
{
    // There is one list per ending, so a folder that cannot be opened gives that many empty lists.
    std::vector<std::vector<std::string>> lists(extensions.size());
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return lists;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        std::size_t kind = 0;
        // The first matching ending in `extensions` wins: with .txt listed before .b.txt, the name
        // x.b.txt goes to the .txt list.
        while (kind < extensions.size() && !endsWithIgnoringCase(name, extensions[kind]))
            ++kind;
        if (kind == extensions.size())
            continue;
        // DT_REG entries are taken without a stat. Links and entries of unknown kind are checked,
        // and every other kind is skipped.
        if (e->d_type != DT_REG) {
            if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN)
                continue;
            struct stat st {};
            const std::string path = folder.empty() ? name : joinPath(folder, name);
            // An entry of unknown kind is looked at as it stands first, so
            // that a link is told from a file.
            bool link = e->d_type == DT_LNK;
            if (!link && linked) {
                if (::lstat(path.c_str(), &st) != 0)
                    continue;
                link = S_ISLNK(st.st_mode);
            }
            // The final kind is read through links, and a broken link fails here and is dropped.
            // An unknown entry that lstat found not to be a link keeps its lstat result.
            if ((link || !linked) && ::stat(path.c_str(), &st) != 0)
                continue;
            if (!S_ISREG(st.st_mode))
                continue;
            // A link to a regular file is both listed and named in `linked`.
            if (link && linked)
                linked->push_back(name);
        }
        lists[kind].push_back(std::move(name));
    }
    ::closedir(dir);
    for (auto& names : lists)
        sortInDirectoryOrder(names);
    return lists;
}

std::string listingProblem(const std::string& folder)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return systemErrorText(errno);
    ::closedir(dir);
    return {};
}

std::string findFileIgnoringCase(const std::string& folder, const std::string& name)
{
    // The folder is scanned only when the exact name misses. The first entry from readdir that
    // matches ignoring case wins; "" means no match or a folder that cannot be opened.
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
    // Falls back to the name as given when no entry matches.
    return joinPath(folder, found.empty() ? name : found);
}

}  // namespace runqlx
