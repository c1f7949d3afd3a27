// What the commands that scan a DAT folder share: its messages written to
// standard error, and why a folder named on the command line cannot be read.
#pragma once
#include <cerrno>
#include <ostream>
#include <string>

#include "common/dirlist.h"
#include "common/textfile.h"
#include "teams/catalogue.h"

namespace runqlx::cli {

// Messages go to standard error as the message box would show them, one after
// another; the count decides the exit status.
class StderrObserver : public ScanObserver {
public:
    explicit StderrObserver(std::ostream& err) : err_(err) {}
    void showMessage(const std::string& text) override
    {
        err_ << text << "\n";
        ++count_;
    }
    int count() const { return count_; }

private:
    std::ostream& err_;
    int count_ = 0;
};

// Why the folder cannot be listed; "" when it can. An empty name names no
// folder (not the working one).
inline std::string folderProblem(const std::string& folder)
{
    return folder.empty() ? systemErrorText(ENOENT) : listingProblem(folder);
}

}  // namespace runqlx::cli
