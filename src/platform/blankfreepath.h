// A blank-free path to a folder, for the engine's " /p:" and " /pw:" switches:
// the path itself when it holds no blank, otherwise a symbolic link to the
// folder under a stable name, kept in the user's data folder (saved command
// files name the link, so it must outlive caches and reboots); "" when the
// folder does not exist.
#pragma once
#include <string>

namespace runqlx {

// True when the text holds a space or a tab.
bool hasBlank(const std::string& text);

// Where the links are kept: $XDG_DATA_HOME (when it is an absolute path) or
// $HOME/.local/share, followed by "/runqlx/links". When that folder's own path
// holds a blank, "/tmp/runqlx-<uid>/links" is used. "" when neither is known.
std::string shortLinkFolder(const char* xdgDataHome, const char* home, unsigned uid);

// The link's name for an absolute folder path: the folder's last name with
// every character other than letters, digits, ".", "_" and "-" made "_"
// (at most 24), a "-", and 16 hex digits of a hash of the whole path.
// The same folder always gets the same name.
std::string shortLinkName(const std::string& absoluteFolder);

// The blank-free path for `folder` with the links kept in `linkFolder`.
// With `create` clear nothing is written and the link's path is returned as
// it would be. A final separator of `folder` is kept on the result.
std::string blankFreePath(const std::string& folder, const std::string& linkFolder, bool create = true);

// Makes `link` a symbolic link to `target`, replacing an older link of that
// name (never anything else); the folders above it are made (mode 0700) and
// must be the user's own. False when that cannot be done.
bool placeShortLink(const std::string& link, const std::string& target);

// Removes the links of `linkFolder` (those named as shortLinkName names
// them) whose folder no longer exists; anything else is left alone.
// placeShortLink does this each time it makes a link.
void removeStaleLinks(const std::string& linkFolder);

// The link folder of the current user's environment.
std::string userLinkFolder();

}  // namespace runqlx
