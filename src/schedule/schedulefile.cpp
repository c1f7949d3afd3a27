/*
 * Loads a schedule file into a ScheduleTable of fixed capacity. The file is read whole and split
 * into chunks of at most one day record. Each chunk that is long enough and has '/' at position 4
 * gives up to kSlotCount games of its date. beginScheduleLoad clears the table and sets Loading.
 * readScheduleRecords checks CancelRequested before each chunk and calls yield after each chunk it
 * does not skip as short. The end of input, a full table, a cancel or a cut-short record ends the
 * reading.
 */
#include "schedule/schedulefile.h"

#include <array>
#include <cerrno>
#include <optional>
#include <sstream>
#include <utility>

#include "common/textfile.h"

namespace runqlx {

namespace {

// entry() returns this for any index outside the table, so callers get empty fields.
const ScheduledGame kEmptyGame{};
// Eight blanks in the visitor field mark an unused slot.
const std::string kEmptyVisitor(8, ' ');

using Traits = std::char_traits<char>;
// One chunk and the terminating zero of a C string, as the reader always had.
using ChunkBuffer = std::array<char, kDayRecordLength + 1>;

// The next chunk: line breaks before it skipped, then up to 430 characters,
// stopping before a line feed (which the next call skips). 0 at the end.
std::size_t nextChunk(std::streambuf& sb, ChunkBuffer& buf)
{
    Traits::int_type c = sb.sgetc();
    // sgetc peeks, and snextc advances and then peeks, so the character that stops a loop stays
    // unread for the next call.
    while (c == Traits::to_int_type('\r') || c == Traits::to_int_type('\n'))
        c = sb.snextc();
    std::size_t n = 0;
    // A line longer than the record length goes on as the next chunk. A CR just before the LF
    // stays in the chunk.
    while (n < kDayRecordLength && !Traits::eq_int_type(c, Traits::eof()) && c != Traits::to_int_type('\n')) {
        buf[n++] = Traits::to_char_type(c);
        c = sb.snextc();
    }
    buf[n] = '\0';
    return n;
}

void finishLoad(ScheduleTable& table)
{
    table.CancelRequested = false;
    table.Loading = false;
}

}  // namespace

ScheduleTable::ScheduleTable()
{
    // Allocated once with its owner, so that a load only fills it.
    Games.reserve(kCapacity);
}

const ScheduledGame& ScheduleTable::entry(int index) const
{
    // The index is checked against both LastIndex and the vector's size.
    if (index < 0 || index > LastIndex || static_cast<std::size_t>(index) >= Games.size())
        return kEmptyGame;
    return Games[static_cast<std::size_t>(index)];
}

bool ScheduleTable::append(ScheduledGame game)
{
    // A full table is left unchanged, and false tells the caller.
    if (count() >= kCapacity)
        return false;
    Games.push_back(std::move(game));
    ++LastIndex;
    return true;
}

void ScheduleTable::clear()
{
    Games.clear();
    LastIndex = -1;
}

void beginScheduleLoad(ScheduleTable& table)
{
    table.clear();
    table.CancelRequested = false;
    table.Loading = true;
}

ScheduleReadResult readScheduleRecords(ScheduleTable& table, std::istream& in, const std::string& sourceName,
                                       const std::function<void()>& yield)
{
    ScheduleReadResult result;
    // A stream already in a failed state reads as no records, and the load finishes with an empty
    // result.
    std::streambuf* sb = in ? in.rdbuf() : nullptr;
    ChunkBuffer buf{};
    int chunkNumber = 0;
    while (sb) {
        if (table.CancelRequested) {
            // A cancel returns without finishLoad, leaving Loading and CancelRequested as they
            // are.
            result.cancelled = true;
            return result;
        }
        const std::size_t n = nextChunk(*sb, buf);
        if (n == 0)
            break;
        ++chunkNumber;
        // Short chunks are skipped, but they still count in the record numbers of messages; they
        // also get no yield.
        if (n <= kShortChunkLimit)
            continue;
        // A day record carries its 8-character date at positions 2 to 9 and its slots from
        // position 10 on, so slot 1 begins at 10 + kSlotLength.
        if (buf[4] == '/') {
            const std::string date(buf.data() + 2, 8);
            for (std::size_t k = 0; k < kSlotCount; ++k) {
                const std::size_t start = 10 + kSlotLength * k;
                // A slot that runs past the chunk's end throws, and the games appended before it
                // stay in the table.
                if (start + kSlotLength > n)
                    throw ScheduleError("The schedule file " + sourceName + " has a day record cut short (record " +
                                        std::to_string(chunkNumber) + ", " + std::to_string(n) + " of " +
                                        std::to_string(kDayRecordLength) + " characters).");
                std::string visitor(buf.data() + start, 8);
                if (visitor == kEmptyVisitor)
                    continue;
                // Each slot holds the visitor and then the home team, 8 characters each, from the
                // slot's start.
                if (!table.append({date, std::move(visitor), std::string(buf.data() + start + 8, 8)})) {
                    result.full = true;
                    result.notice = "The schedule file " + sourceName + " holds more than " +
                                    std::to_string(ScheduleTable::kCapacity) + " games; only the first " +
                                    std::to_string(ScheduleTable::kCapacity) + " were loaded.";
                    finishLoad(table);
                    return result;
                }
            }
        }
        if (yield)
            yield();
    }
    finishLoad(table);
    return result;
}

ScheduleReadResult readScheduleFile(ScheduleTable& table, const std::string& path, const std::function<void()>& yield)
{
    // One read of the whole file, which also tells why it cannot be read.
    int error = 0;
    std::optional<std::string> bytes = readFileBytes(path, &error);
    std::istringstream in(bytes ? std::move(*bytes) : std::string());
    // An unreadable file is still run through the record reader as empty input, so the table ends
    // empty and finished. The reason text uses EIO when no error code was given.
    const std::string problem = bytes ? std::string() : systemErrorText(error ? error : EIO);
    ScheduleReadResult result = readScheduleRecords(table, in, path, yield);
    result.readProblem = problem;
    return result;
}

ScheduleReadResult loadScheduleFile(ScheduleTable& table, const std::string& path, const std::function<void()>& yield)
{
    // The table is cleared and marked Loading before any reading, so an unreadable file still
    // leaves it empty.
    beginScheduleLoad(table);
    return readScheduleFile(table, path, yield);
}

}  // namespace runqlx
