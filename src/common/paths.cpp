/*
 * Splits and joins paths by the single separator without touching the disk, and wraps the POSIX
 * calls that ask the file system about a path; failures come back as an empty string or false,
 * never as an error code.
 */
#include "common/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace runqlx {

std::string joinPath(const std::string& folder, const std::string& name)
{
    std::string out;
    out.reserve(folder.size() + 1 + name.size());
    out += folder;
    out += kPathSeparator;
    out += name;
    return out;
}

std::string fileNamePart(const std::string& path)
{
    // For "a/b/c" this gives "c"; for "a/b/" it gives "", since the last separator is the final
    // character.
    const auto pos = path.find_last_of(kPathSeparator);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string folderPart(const std::string& path)
{
    const auto pos = path.find_last_of(kPathSeparator);
    // For "/etc" the separator is at position 0, so the folder part is "", not "/".
    return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

bool endsWithSeparator(const std::string& path)
{
    return !path.empty() && path.back() == kPathSeparator;
}

std::string withoutFinalSeparators(std::string path)
{
    // The size check keeps a lone "/" as the root; "a//" becomes "a".
    while (path.size() > 1 && path.back() == kPathSeparator)
        path.pop_back();
    return path;
}

std::string resolvedPath(const std::string& path)
{
    // realpath writes at most PATH_MAX bytes into buf.
    char buf[PATH_MAX];
    if (::realpath(path.c_str(), buf) == nullptr)
        return {};
    return buf;
}

std::string currentDirectory()
{
    // getcwd returns nullptr when the directory's path needs more room than buf.size().
    std::vector<char> buf(PATH_MAX + 1, '\0');
    if (::getcwd(buf.data(), buf.size()) == nullptr)
        return {};
    return std::string(buf.data());
}

bool setCurrentDirectory(const std::string& folder)
{
    // An empty folder is refused before chdir is tried.
    return !folder.empty() && ::chdir(folder.c_str()) == 0;
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    // stat follows links, so a link to a regular file counts; a folder, device or dangling link
    // does not.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isExecutableFile(const std::string& path)
{
    return fileExists(path) && ::access(path.c_str(), X_OK) == 0;
}

bool directoryExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace runqlx
