/*
 * Reads a recap file into one buffer in blocks of the caller's size, feeding a code page tally and
 * an FNV-1a digest as the bytes arrive. It then hands out screen text a piece at a time. The
 * caller calls read() until it returns true, then checks failed(), isPage() or continuesShown().
 * It may skip() the part already shown, then calls nextPiece() until allGiven(). A digest kept at
 * the old shown size tells whether a reread file only grew after a line end, so the view can
 * append the rest.
 */
#include "schedule/recapreader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "common/textfile.h"

namespace runqlx {

RecapStamp recapStamp(const std::string& path)
{
    RecapStamp s;
    struct stat st {};
    // A path that cannot be stat'ed gives exists false and all zeros, so two missing files compare
    // equal.
    if (::stat(path.c_str(), &st) != 0)
        return s;
    s.exists = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino);
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

namespace {

// FNV-1a, 64 bits: a byte at a time, so that it can be taken a block at a time.
constexpr std::uint64_t kDigestStart = 14695981039346656037ull;

std::uint64_t digestOn(std::uint64_t digest, std::string_view bytes)
{
    for (const char c : bytes) {
        digest ^= static_cast<unsigned char>(c);
        digest *= 1099511628211ull;
    }
    return digest;
}

}  // namespace

RecapReader::RecapReader(std::string path, RecapEncoding chosen, bool windowsEngine, std::optional<RecapShown> before)
    : path_(std::move(path)), chosen_(chosen), windowsEngine_(windowsEngine), stamp_(recapStamp(path_)),
      before_(before), digest_(kDigestStart)
{
    // An empty shown part has the start value as its digest, known before any read.
    if (before_ && before_->size == 0)
        beforeDigest_ = kDigestStart;
    fd_ = openForReading(path_, &error_);
    if (fd_ < 0) {
        state_ = State::Failed;
        return;
    }
    // For example, a 1000-byte file gets room for at least 1001 bytes. A read(4096) then asks for
    // no more than that room, gets the 1000 bytes and then 0, and ends in one call.
    if (stamp_.exists)
        bytes_.reserve(static_cast<std::size_t>(stamp_.size) + 1);
}

RecapReader::~RecapReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RecapReader::read(std::size_t count)
{
    if (state_ != State::Reading)
        return true;
    const std::size_t have = bytes_.size();
    // Within the room made for the file's size (and the byte that proves its
    // end): growing a large text copies it all.
    if (bytes_.capacity() > have)
        count = std::min(count, bytes_.capacity() - have);
    bytes_.resize(have + count);
    std::size_t got = 0;
    bool atEnd = false;
    while (got < count) {
        const ssize_t n = ::read(fd_, bytes_.data() + have + got, count - got);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error_ = errno;
            state_ = State::Failed;
            // What was read is dropped, so bytes() is empty whenever failed() is true.
            bytes_.clear();
            ::close(fd_);
            fd_ = -1;
            return true;
        }
        if (n == 0) {
            atEnd = true;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes_.resize(have + got);
    tally_.advance(bytes_, atEnd);
    // The digest, and on the way the digest of the part a view showed before.
    std::string_view fresh = std::string_view(bytes_).substr(have);
    // For example, with a shown size of 1500, have 1000 and got 1000, upTo is 500. The digest
    // after those 500 bytes is kept, then the other 500 are added. A file shorter than the shown
    // size never sets beforeDigest_.
    if (before_ && !beforeDigest_ && have + got >= before_->size) {
        const std::size_t upTo = before_->size - have;
        digest_ = digestOn(digest_, fresh.substr(0, upTo));
        beforeDigest_ = digest_;
        fresh.remove_prefix(upTo);
    }
    digest_ = digestOn(digest_, fresh);
    if (atEnd) {
        state_ = State::Read;
        ::close(fd_);
        fd_ = -1;
    }
    return atEnd;
}

bool RecapReader::isPage() const
{
    return looksLikeHtml(bytes_);
}

CodePage RecapReader::codePage() const
{
    return recapCodePage(tally_.validUtf8(), tally_.likelyWindowsCodePage(), chosen_, windowsEngine_);
}

RecapShown RecapReader::shown() const
{
    return RecapShown{bytes_.size(), digest_, codePage()};
}

bool RecapReader::continuesShown() const
{
    if (state_ != State::Read || !before_ || !beforeDigest_ || before_->codePage != codePage())
        return false;
    // A line break cut in two (CR, then LF) would make two line breaks of one.
    if (before_->size > 0 && bytes_[before_->size - 1] != '\n')
        return false;
    return *beforeDigest_ == before_->digest;
}

std::string RecapReader::nextPiece(std::size_t size)
{
    if (allGiven())
        return {};
    const std::string_view text(bytes_);
    const std::size_t end = recapPieceEnd(text, given_, size);
    // Each piece is decoded in the whole file's code page, not one judged from the piece alone.
    std::string piece = toUtf8(recapScreenText(text.substr(given_, end - given_)), codePage());
    given_ = end;
    return piece;
}

}  // namespace runqlx
