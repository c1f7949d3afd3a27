/*
 * Gives a folder path that holds no spaces or tabs. A folder whose path has a blank is reached
 * through a symbolic link in a per-user link folder. The link's name is made from the folder's
 * last part and a 64-bit hash of its whole absolute path. blankFreePath chooses that name;
 * placeShortLink creates the link folder, removes links whose targets are gone and puts the new
 * link in place by a rename. shortLinkFolder chooses where the links live.
 */
#include "platform/blankfreepath.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/paths.h"

namespace runqlx {

namespace {

// At most this many characters of the folder's own name go into a link name.
constexpr size_t kReadableLength = 24;

// Folds in each byte by xor, then multiply; a given path always gives the same suffix, so a folder
// keeps its link from one run to the next.
std::uint64_t fnv1a64(const std::string& text)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// lstat is used, so a link to a folder does not count; the folder must belong to the real user id.
bool ownedPrivateFolder(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// Creates every missing level of `path` (mode 0700); true when it is a folder of ours.
bool makeFolders(const std::string& path)
{
    // Only absolute paths are taken, because levels are built from the leading separator. For
    // "/a/b" this tries "/a", then "/a/b".
    if (path.empty() || path[0] != kPathSeparator)
        return false;
    size_t pos = 1;
    while (pos <= path.size()) {
        const size_t next = path.find(kPathSeparator, pos);
        const std::string level = path.substr(0, next == std::string::npos ? path.size() : next);
        // EEXIST is accepted for an existing level, which keeps its own mode; ownership is checked
        // only at the end.
        if (!level.empty() && ::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (next == std::string::npos)
            break;
        pos = next + 1;
    }
    // The folder and the one above it must be ours, so nobody else can swap the links.
    return ownedPrivateFolder(path) && ownedPrivateFolder(folderPart(path));
}

// The target of the link at `path`, or nothing when it is not a link.
bool readLink(const std::string& path, std::string& target)
{
    std::vector<char> buf(4096);
    const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
    // A target that fills the whole buffer may have been cut short, so it counts as unreadable.
    // readlink adds no terminator, hence the explicit length.
    if (n < 0 || static_cast<size_t>(n) >= buf.size())
        return false;
    target.assign(buf.data(), static_cast<size_t>(n));
    return true;
}

// Makes `link` point at `target`, replacing an older link of that name (never
// anything else) through a temporary link and a rename.
bool placeLink(const std::string& link, const std::string& target)
{
    std::string existing;
    // An existing link that already has the same target needs nothing.
    if (readLink(link, existing)) {
        if (existing == target)
            return true;
    } else {
        struct stat st {};
        if (::lstat(link.c_str(), &st) == 0)
            return false;  // something that is not a link: leave it alone
    }
    // The pid keeps two processes from sharing a temporary name. rename replaces the old link in
    // one step, so the name is never missing in between.
    const std::string temp = link + ".new" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    if (::symlink(target.c_str(), temp.c_str()) != 0)
        return false;
    if (::rename(temp.c_str(), link.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// A name shortLinkName gives: a readable part, "-" and 16 hex digits.
bool isShortLinkName(const std::string& name)
{
    constexpr size_t kHash = 16;
    // E.g. "My_Team-0123456789abcdef": the 17th character from the end must be "-", and the last
    // 16 must be lowercase hex digits; an empty readable part is accepted.
    if (name.size() < kHash + 1 || name[name.size() - kHash - 1] != '-')
        return false;
    for (size_t i = name.size() - kHash; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

}  // namespace

void removeStaleLinks(const std::string& linkFolder)
{
    DIR* dir = ::opendir(linkFolder.c_str());
    if (dir == nullptr)
        return;
    std::vector<std::string> stale;
    // Stale paths are collected first and unlinked after closedir, so the folder is not changed
    // while it is being read.
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isShortLinkName(name))
            continue;
        const std::string path = joinPath(linkFolder, name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            continue;
        // stat follows the link. Only ENOENT or ENOTDIR (the target is gone) marks it stale; a
        // target that merely cannot be reached, such as one giving EACCES, keeps its link.
        if (::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
            stale.push_back(path);
    }
    ::closedir(dir);
    for (const auto& path : stale)
        ::unlink(path.c_str());
}

bool placeShortLink(const std::string& link, const std::string& target)
{
    // The link folder and its parent must exist and belong to the user before any link is placed
    // in it.
    if (!makeFolders(folderPart(link)))
        return false;
    // Links of folders that are gone lead nowhere; they go when the next link is made.
    removeStaleLinks(folderPart(link));
    return placeLink(link, target);
}

std::string userLinkFolder()
{
    return shortLinkFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ::getuid());
}

bool hasBlank(const std::string& text)
{
    return text.find_first_of(" \t") != std::string::npos;
}

std::string shortLinkFolder(const char* xdgDataHome, const char* home, unsigned uid)
{
    std::string data;
    // Only an absolute XDG_DATA_HOME or HOME counts. E.g. HOME=/home/u/ gives
    // /home/u/.local/share/runqlx/links.
    if (xdgDataHome && xdgDataHome[0] == kPathSeparator)
        data = xdgDataHome;
    else if (home && home[0] == kPathSeparator)
        data = joinPath(withoutFinalSeparators(home), ".local/share");
    std::string folder = data.empty() ? std::string() : joinPath(withoutFinalSeparators(data), "runqlx/links");
    // When neither gives an absolute path, or the chosen folder itself holds a blank, links go in
    // /tmp/runqlx-<uid>/links.
    if (folder.empty() || hasBlank(folder))
        folder = "/tmp/runqlx-" + std::to_string(uid) + "/links";
    return folder;
}

std::string shortLinkName(const std::string& absoluteFolder)
{
    const std::string path = withoutFinalSeparators(absoluteFolder);
    std::string readable;
    // E.g. "/srv/My League/" gives "My_League", then "-" and the hash of "/srv/My League". Every
    // byte other than a letter, digit, ".", "_" or "-" becomes "_", and at most kReadableLength
    // characters are kept.
    for (char c : fileNamePart(path)) {
        if (readable.size() == kReadableLength)
            break;
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-';
        readable += keep ? c : '_';
    }
    char hash[17];
    // Zero padding makes the suffix always 16 lowercase hex digits, as isShortLinkName expects.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a64(path)));
    return readable + "-" + hash;
}

std::string blankFreePath(const std::string& folder, const std::string& linkFolder, bool create)
{
    // A missing folder gives ""; a folder with no blank is returned unchanged.
    if (folder.empty() || !directoryExists(folder))
        return {};
    if (!hasBlank(folder))
        return folder;
    // A link folder that has a blank itself could not help, so the result is "".
    if (linkFolder.empty() || hasBlank(linkFolder))
        return {};
    // A relative folder is made absolute from the working directory, without resolving links or
    // "..". Final separators are dropped, so "a b" and "a b/" share one link.
    std::string absolute = folder[0] == kPathSeparator ? folder : joinPath(currentDirectory(), folder);
    absolute = withoutFinalSeparators(absolute);
    const std::string link = joinPath(linkFolder, shortLinkName(absolute));
    // With create false, the link's path is returned without checking that the link exists.
    if (create && !placeShortLink(link, absolute))
        return {};
    // A final separator on the given folder is kept on the result.
    return endsWithSeparator(folder) ? link + kPathSeparator : link;
}

}  // namespace runqlx
