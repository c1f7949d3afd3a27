// Path helpers shared by every subsystem. Paths are byte strings; folders and
// names are joined exactly as given (folder + separator + name), never normalised,
// so that a folder that already ends in a separator yields a doubled one.
#pragma once
#include <string>

namespace runqlx {

inline constexpr char kPathSeparator = '/';

// folder + separator + name.
std::string joinPath(const std::string& folder, const std::string& name);

// The part after the last separator (the whole text when there is none).
std::string fileNamePart(const std::string& path);

// The part before the last separator ("" when there is none).
std::string folderPart(const std::string& path);

// True when the text ends in the path separator.
bool endsWithSeparator(const std::string& path);

// The path without final separators ("/" stays "/").
std::string withoutFinalSeparators(std::string path);

// The path with every link followed and "." and ".." resolved, as the file
// system has it ("" when some part of it does not exist).
std::string resolvedPath(const std::string& path);

// The process's working directory ("" when it cannot be read).
std::string currentDirectory();

// Makes `folder` the working directory; false when that fails.
bool setCurrentDirectory(const std::string& folder);

bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);
// A regular file that this process may execute.
bool isExecutableFile(const std::string& path);

}  // namespace runqlx
