// Directory listing by extension, without regard to the case of the name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace runqlx {

struct DirEntry {
    std::string name;    // file name as found, with extension
    std::uint32_t size;  // byte count, cut to 32 bits as the team list shows it
};

// Regular files in `folder` whose name ends in `extension` (e.g. ".dat") in any
// letter case. Ordered by name without regard to case (then bytewise), so a
// league lists the same way on every file system. A missing folder gives none.
std::vector<DirEntry> listFilesWithExtension(const std::string& folder, const std::string& extension);

// The entry of `folder` whose name equals `name` without regard to case, exact
// matches first; "" when there is none.
std::string findFileIgnoringCase(const std::string& folder, const std::string& name);

// ASCII case-insensitive comparisons used for file names and settings keys.
bool equalsIgnoringCase(const std::string& a, const std::string& b);
bool endsWithIgnoringCase(const std::string& text, const std::string& suffix);
std::string toLowerAscii(std::string text);

}  // namespace runqlx
