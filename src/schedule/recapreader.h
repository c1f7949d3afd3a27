// A recap read a step at a time, so that the window goes on answering while a
// large one comes in: its bytes a block at a time (what they say of their code
// page gathered on the way), then its screen text a piece at a time, each
// piece decoded in the code page of the whole.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/codepage.h"
#include "schedule/recapfile.h"

namespace runqlx {

// What tells one state of the recap file from another: a rewrite by the engine
// changes it (a file made anew changes its inode, one rewritten its size or time).
struct RecapStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;

    bool operator==(const RecapStamp&) const = default;
};
RecapStamp recapStamp(const std::string& path);

// What a view shows of a recap: enough to tell whether the file read again
// only goes on from there (the engine wrote more games), so that only the
// rest need be put in the view.
struct RecapShown {
    std::size_t size = 0;                // the bytes shown
    std::uint64_t digest = 0;            // a hash of them
    CodePage codePage = CodePage::Utf8;  // as they were decoded
};

class RecapReader {
public:
    // `before`, when given, is what a view shows of the recap read again: the
    // bytes it covers are told apart as they are read (see continues).
    RecapReader(std::string path, RecapEncoding chosen, bool windowsEngine,
                std::optional<RecapShown> before = std::nullopt);
    ~RecapReader();
    RecapReader(const RecapReader&) = delete;
    RecapReader& operator=(const RecapReader&) = delete;

    const std::string& path() const { return path_; }
    // The file as it was when the reading began.
    const RecapStamp& stamp() const { return stamp_; }

    // Reads up to `count` more bytes; true once the whole file is read or the
    // read failed. A name that is not a file (a named pipe, a device) fails
    // at once, without waiting.
    bool read(std::size_t count);
    bool readWhole() const { return state_ != State::Reading; }
    // The recap cannot be read (missing, not a file, a read error).
    bool failed() const { return state_ == State::Failed; }
    int error() const { return error_; }
    const std::string& bytes() const { return bytes_; }
    std::size_t bytesRead() const { return bytes_.size(); }
    // Once read: a web page, shown as a whole rather than in pieces.
    bool isPage() const;
    // Once read: the code page of the whole text (recapCodePage).
    CodePage codePage() const;

    // Once read: what a view that shows the whole has shown.
    RecapShown shown() const;
    // Once read: true when the text begins with what `before` (given to the
    // constructor) describes, ends that part at a line's end and is read in
    // the same code page: its screen text is then the old one followed by the rest's.
    bool continuesShown() const;
    // Once read: the pieces begin after the first `bytes` (what continues
    // says is shown already).
    void skip(std::size_t bytes) { given_ = bytes < bytes_.size() ? bytes : bytes_.size(); }

    // Once read: the next piece of screen text (recapScreenText) in UTF-8,
    // made of about `size` bytes of the file ending after a line feed, or ""
    // when all was given. The pieces together are the whole text's screen text.
    std::string nextPiece(std::size_t size);
    bool allGiven() const { return given_ >= bytes_.size(); }
    std::size_t bytesGiven() const { return given_; }

private:
    enum class State { Reading, Read, Failed };

    std::string path_;
    RecapEncoding chosen_;
    bool windowsEngine_;
    RecapStamp stamp_;
    int fd_ = -1;
    State state_ = State::Reading;
    int error_ = 0;
    std::string bytes_;
    CodePageTally tally_;
    std::optional<RecapShown> before_;
    std::uint64_t digest_;                       // of the bytes read so far
    std::optional<std::uint64_t> beforeDigest_;  // of the first before_->size bytes, once read
    std::size_t given_ = 0;
};

}  // namespace runqlx
