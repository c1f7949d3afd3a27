// What a file carries beside its bytes and its mode: its access control list
// and its extended attributes, carried from a file to the new file that
// replaces it.
#pragma once
#include <string>

namespace runqlx {

// Gives the file open as `to` the extended attributes and the access ACL of
// the file at `from` (after `to` has its owner and before it has its mode).
// Returns 0, or the errno of what could not be carried; `what` then names it
// ("access control list", "extended attribute user.origin"). A file system
// that holds neither has nothing to carry.
int carryAttributes(const std::string& from, int to, std::string& what);

// True when the file has an access ACL beyond what its mode says.
bool hasExtendedAcl(const std::string& path);

}  // namespace runqlx
