// Starting programs without a shell: the program and every argument reach the
// system as the exact bytes given, so a folder name in any encoding arrives
// as it lies on the disk.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace runqlx {

struct SpawnResult {
    bool started = false;
    int error = 0;  // errno of the failed start (0 when started)
};

// Starts `program` (a path, or a name looked up on PATH when it holds no
// separator) with `arguments` in `workingFolder` ("" keeps the current one),
// without waiting for it: the program is not our child, so it outlives us and
// never lingers as a zombie. Reports whether the system could start it.
// `environment` names variables set for the program on top of this process's.
SpawnResult spawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder,
                          const std::vector<std::pair<std::string, std::string>>& environment = {});

// A NULL-terminated argv over `words`, built before a fork so that nothing is
// allocated in the child.
class ArgvBuffer {
public:
    explicit ArgvBuffer(const std::vector<std::string>& words);
    char* const* argv() const { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// This process's environment ("NAME=value" entries) with `changes` made:
// each name given replaces an entry of that name or is added.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& changes);

}  // namespace runqlx
