// Directory listing by extension, without regard to the case of the name.
#pragma once
#include <string>
#include <vector>

namespace runqlx {

// Names of the regular files in `folder` (the working folder when empty) whose
// name ends in `extension` (e.g. ".dat") in any letter case. Ordered by name
// without regard to case (then bytewise), so a league lists the same way on
// every file system. A missing folder gives none. Only links and entries of
// unknown kind cost a stat, so listing thousands of team files stays cheap.
std::vector<std::string> listFilesWithExtension(const std::string& folder, const std::string& extension);
// The same for several extensions in one pass over the folder: one list per
// extension, in the order given. `linked`, when given, receives the names
// listed that are symbolic links to files (a file that changes elsewhere,
// where a watch of this folder does not see it).
std::vector<std::vector<std::string>> listFilesWithExtensions(const std::string& folder,
                                                              const std::vector<std::string>& extensions,
                                                              std::vector<std::string>* linked = nullptr);

// Why `folder` cannot be listed (the system's reason, "Permission denied" for
// a folder whose files can be opened by name only); "" when it can be.
std::string listingProblem(const std::string& folder);

// The entry of `folder` whose name equals `name` without regard to case, exact
// matches first; "" when there is none.
std::string findFileIgnoringCase(const std::string& folder, const std::string& name);
// folder + separator + the name as findFileIgnoringCase finds it, or as
// given when there is no such file.
std::string pathIgnoringCase(const std::string& folder, const std::string& name);

}  // namespace runqlx
