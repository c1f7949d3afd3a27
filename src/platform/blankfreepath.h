// A blank-free path to a folder, for the engine's " /pw:" switch: the path
// itself when it holds no blank, otherwise a symbolic link to the folder kept
// in the user's cache folder under a stable name; "" when the folder does not exist.
#pragma once
#include <string>

namespace runqlx {

// True when the text holds a space or a tab.
bool hasBlank(const std::string& text);

// Where the links are kept: $XDG_CACHE_HOME (when it is an absolute path) or
// $HOME/.cache, followed by "/runqlx/short". When that folder's own path holds
// a blank, "/tmp/runqlx-<uid>/short" is used. "" when neither is known.
std::string shortLinkFolder(const char* xdgCacheHome, const char* home, unsigned uid);

// The link's name for an absolute folder path: the folder's last name with
// every character other than letters, digits, ".", "_" and "-" made "_"
// (at most 24), a "-", and 16 hex digits of a hash of the whole path.
// The same folder always gets the same name.
std::string shortLinkName(const std::string& absoluteFolder);

// The blank-free path for `folder` with the links kept in `linkFolder`.
// With `create` clear nothing is written and the link's path is returned as
// it would be. A final separator of `folder` is kept on the result.
std::string blankFreePath(const std::string& folder, const std::string& linkFolder, bool create = true);

// The same with the link folder of the current user's environment.
std::string blankFreePathForUser(const std::string& folder, bool create = true);

}  // namespace runqlx
