/*
 * Starts a program fully detached by forking twice: the child opens a new session, forks the
 * grandchild that changes folder and execs, and exits at once, so the parent's wait only reaps
 * that child. The argv and environment arrays are built before the fork. A close-on-exec pipe
 * carries an errno back from the grandchild. An end-of-file on it means exec succeeded.
 */
#include "platform/spawn.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace runqlx {

ArgvBuffer::ArgvBuffer(const std::vector<std::string>& words) : words_(words)
{
    // The extra slot is for the terminating null. The pointers aim into words_, this object's own
    // copy of the words.
    pointers_.reserve(words_.size() + 1);
    for (auto& w : words_)
        pointers_.push_back(w.data());
    pointers_.push_back(nullptr);
}

namespace {

void writeError(int fd, int err)
{
    while (::write(fd, &err, sizeof err) < 0 && errno == EINTR) {
    }
}

}  // namespace

SpawnResult spawnDetached(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder,
                          const std::vector<std::pair<std::string, std::string>>& environment)
{
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const ArgvBuffer argv(words);
    const ArgvBuffer envp(environmentWith(environment));
    // A name without a slash, such as "kate", is searched for on PATH by execvpe; "./kate" or
    // "/usr/bin/kate" goes to execve as given.
    const bool search = program.find('/') == std::string::npos;

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it (close-on-exec), which the parent reads as success.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return {false, errno};

    const pid_t child = ::fork();
    if (child < 0) {
        const int err = errno;
        ::close(report[0]);
        ::close(report[1]);
        return {false, err};
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            writeError(report[1], errno);
            ::_exit(127);
        }
        if (grandchild > 0)
            ::_exit(0);
        if (!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) {
            writeError(report[1], errno);
            ::_exit(127);
        }
        if (search)
            ::execvpe(program.c_str(), argv.argv(), envp.argv());
        else
            ::execve(program.c_str(), argv.argv(), envp.argv());
        writeError(report[1], errno);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    // Only a whole errno counts as failure. A read of 0 means each write end closed, which
    // close-on-exec does on a successful exec.
    if (n == static_cast<ssize_t>(sizeof err))
        return {false, err};
    return {true, 0};
}

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& changes)
{
    std::vector<std::string> out;
    auto changed = [&](const std::string& entry) {
        for (const auto& [name, value] : changes)
            if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=')
                return true;
        return false;
    };
    // With changes {("LANG","C")}, "LANG=en_US.UTF-8" is dropped and "LANG=C" is appended after
    // the inherited entries. "LANGUAGE=x" stays, because the byte after the name must be '='.
    for (char** e = environ; e && *e; ++e)
        if (!changed(*e))
            out.emplace_back(*e);
    for (const auto& [name, value] : changes)
        out.push_back(name + "=" + value);
    return out;
}

}  // namespace runqlx
