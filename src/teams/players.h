// Every player of a league: one row for each player line that the totals
// reader adds into its team's sums, batters and pitchers apart, with the
// cells the players list shows. The rows are kept compactly, for leagues of
// tens of thousands of teams: the numbers as numbers, packed into a few bits
// each, and every distinct name once in one arena.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/tabletext.h"
#include "teams/totals.h"

namespace runqlx {

enum class PlayerKind { Batters, Pitchers };

// The columns: seven that every row has, then the figures of its kind.
inline constexpr int kPlayerFileColumn = 0;
inline constexpr int kPlayerTeamColumn = 1;
inline constexpr int kPlayerLeagueColumn = 2;
inline constexpr int kPlayerDivisionColumn = 3;
inline constexpr int kPlayerYearColumn = 4;
inline constexpr int kPlayerLineColumn = 5;
inline constexpr int kPlayerNameColumn = 6;
inline constexpr int kFirstPlayerFigureColumn = 7;

struct PlayerColumn {
    const char* caption;
    int width;     // pixels
    bool numeric;  // sorted as a number (the line index and every figure)
};
// File, Team, Lg, Div, Year, Line, Name, then for batters AB, H, 2B, 3B, HR,
// BB, SO, RBI, SB, CS, BA, HRP, TB, SLG, ISO, SBP and for pitchers IP, H, 2B,
// 3B, HR, BB, SO, W, L, S, GS, ERA, BA (batting average against), WHIP.
std::span<const PlayerColumn> playerColumns(PlayerKind kind);
int playerColumnCount(PlayerKind kind);
// The table columns of the list's `columns`, in the order given, for
// runqlx-cli and "Export List…": the file name is a path, every other cell
// the team file's own text.
std::vector<TableColumn> playerTableColumns(PlayerKind kind, const std::vector<int>& columns);
// Every column, in the list's order.
std::vector<TableColumn> playerTableColumns(PlayerKind kind);
// "batters", "pitchers"
const char* playerKindName(PlayerKind kind);

// The number fields of one line: a batter's AB, H, 2B, 3B, HR, BB, SO, RBI,
// SB, CS; a pitcher's IP, H, 2B, 3B, HR, BB, SO, W, L, S and GS (NaN when the
// line has no games started), with the four characters of its earned run
// average (columns 55-58) as they stand.
inline constexpr int kBatterFieldCount = 10;
inline constexpr int kPitcherFieldCount = 11;
inline constexpr int kGamesStartedField = 10;
struct PlayerFields {
    std::array<double, kPitcherFieldCount> values{};
    std::array<char, 4> era{' ', ' ', ' ', ' '};
};
PlayerFields batterFields(const BatterLine& line);
PlayerFields pitcherFields(std::string_view line, const PitcherLine& fields);

// Games started, columns 77-78 by the totals rule (blanks read as zeros);
// NaN when the line ends before column 77 or the field does not convert:
// the totals do not read it, so it never refuses a line.
double gamesStarted(std::string_view line);
// The earned run average as the roster shows it: the non-blank characters of
// columns 55-56 and of 57-58, each padded on the left to two, joined by ".".
std::string eraText(const std::array<char, 4>& era);
// That text as a number (" 3.45" is 3.45); NaN when a character is neither a digit nor a blank.
double eraNumber(const std::array<char, 4>& era);

// A figure cell (a column from AB or IP on) as the list shows it: the counts
// in count form, BA, HRP and SBP in average form, SLG, ISO and WHIP in ratio
// form, the ERA as its text; empty for a figure whose denominator is zero or
// less (a batter without at bats has no average), and for no games started.
std::string playerFigureText(PlayerKind kind, const PlayerFields& fields, int column);
// The same cell as the list's numeric sort reads it (".300" is 0.3); NaN for
// an empty cell or one that is not a number.
double playerFigureNumber(PlayerKind kind, const PlayerFields& fields, int column);

// The title fields a player row shows: the team code (columns 16-27, blanks
// trimmed), league, division and year, all four only from a title line of
// 30 characters or more (as the statistics list takes them), else empty.
struct PlayerTeamTitle {
    std::string_view code, league, division, year;
};
PlayerTeamTitle playerTeamTitle(std::string_view titleLine);

// Where a scan hands the players of each team file: the file begins, its
// player lines come as the totals reader adds them, then it ends, read or
// refused (a file whose totals could not be read keeps no rows).
class PlayerSink : public PlayerLines {
public:
    virtual void beginTeam(std::string_view fileName, std::string_view titleLine) = 0;
    virtual void endTeam(bool ok) = 0;
};

// Reads a team file's totals, handing its players to `sink` on the way.
TotalsRead readTeamPlayers(std::string_view fileName, const std::vector<std::string_view>& lines, PlayerSink& sink,
                           LineProgress* progress = nullptr);

// A growing array kept in blocks: growing never copies what is there, so a
// large table never holds twice its size while it grows.
template <typename T, std::size_t BlockBits = 14> class BlockArray {
public:
    static constexpr std::size_t kBlock = std::size_t(1) << BlockBits;
    std::size_t size() const { return size_; }
    T& operator[](std::size_t i) { return blocks_[i >> BlockBits][i & (kBlock - 1)]; }
    const T& operator[](std::size_t i) const { return blocks_[i >> BlockBits][i & (kBlock - 1)]; }
    void push_back(const T& v)
    {
        if (size_ == blocks_.size() * kBlock)
            blocks_.push_back(std::make_unique<T[]>(kBlock));
        (*this)[size_++] = v;
    }
    // Keeps the first n (n <= size).
    void truncate(std::size_t n)
    {
        size_ = n;
        blocks_.resize((n + kBlock - 1) / kBlock);
    }
    void clear() { truncate(0); }
    std::size_t bytes() const { return blocks_.size() * kBlock * sizeof(T) + blocks_.capacity() * sizeof(void*); }

private:
    std::vector<std::unique_ptr<T[]>> blocks_;
    std::size_t size_ = 0;
};

// Each distinct text once, found again by a hash, addressed by a number.
class NameArena {
public:
    std::uint32_t intern(std::string_view text);
    std::string_view at(std::uint32_t id) const;
    std::size_t size() const { return starts_.size(); }
    void clear();
    std::size_t bytes() const;

private:
    static constexpr std::size_t kChunkBytes = 1 << 16;
    void grow();
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t used_ = kChunkBytes;    // bytes used of the last chunk
    BlockArray<std::uint32_t> starts_;  // chunk x 2^16 + offset of each text's length byte
    std::vector<std::uint32_t> slots_;  // the hash table: id + 1, or 0 for none
};

// The players of the last scan that read them.
class PlayerStore : public PlayerSink {
public:
    // A team file that gave rows.
    struct Team {
        std::uint32_t fileAt = 0;  // in the team texts: file name, then team code
        std::uint16_t fileLength = 0;
        std::uint8_t codeLength = 0;
        char league = 0, division = 0;  // 0 for none
        std::array<char, 4> year{};
        bool titled = false;  // the title line gave the title fields
    };
    // The rows of one team, of one kind: [first, end).
    struct TeamRows {
        std::uint32_t team;
        std::uint32_t first;
        std::uint32_t end;
    };

    // Empties the store; every row number given out before names nothing any more.
    void clear();
    // Changes at every clear: a row number kept with it is still good while it is the same.
    std::uint64_t generation() const { return generation_; }
    // Takes the rows of `read` (a store filled elsewhere) in place of its
    // own, as a clear does: every row number given out before names nothing any more.
    void replaceWith(PlayerStore&& read);
    // Whether the rows are those of the last scan (set by the one who asked
    // for them): a scan that did not read the players leaves none.
    bool filled() const { return filled_; }
    void setFilled(bool filled) { filled_ = filled; }

    void beginTeam(std::string_view fileName, std::string_view titleLine) override;
    void batterLine(int lineIndex, std::string_view line, const BatterLine& fields) override;
    void pitcherLine(int lineIndex, std::string_view line, const PitcherLine& fields) override;
    void endTeam(bool ok) override;

    // Brings the store up to date after a refresh that read the files
    // `reread` again into `fresh`: the teams of `folder` (the folder's files
    // as now listed, in order), each from `fresh` where it was read again and
    // kept from this store otherwise. The rows are numbered anew.
    void update(const PlayerStore& fresh, const std::vector<std::string>& reread,
                const std::vector<std::string>& folder);

    std::size_t rows(PlayerKind kind) const { return table(kind).size(); }
    std::size_t teamCount() const { return teams_.size(); }
    // Team files whose totals could not be read: they gave no rows.
    std::size_t refusedTeams() const { return refused_.size(); }
    const std::vector<TeamRows>& teamRows(PlayerKind kind) const { return table(kind).teams; }
    std::uint32_t teamOf(PlayerKind kind, std::size_t row) const;

    std::string_view fileName(std::uint32_t team) const;
    std::string_view teamCode(std::uint32_t team) const;
    std::string_view league(std::uint32_t team) const;
    std::string_view division(std::uint32_t team) const;
    std::string_view year(std::uint32_t team) const;

    int lineIndex(PlayerKind kind, std::size_t row) const;
    std::uint32_t nameId(PlayerKind kind, std::size_t row) const { return table(kind).names[row]; }
    std::string_view name(PlayerKind kind, std::size_t row) const { return names_.at(nameId(kind, row)); }
    const NameArena& names() const { return names_; }
    PlayerFields fields(PlayerKind kind, std::size_t row) const;
    // One number field (0 for AB or IP) of a row.
    double field(PlayerKind kind, std::size_t row, int field) const;

    // A cell as the list shows it, and a numeric cell as a number (NaN for an empty one).
    std::string cellText(PlayerKind kind, std::size_t row, int column) const;
    double cellNumber(PlayerKind kind, std::size_t row, int column) const;

    // The bytes held, for measuring.
    std::size_t bytes() const;

private:
    // Ten bits a field (1023: the exact number is in `exceptions`), and for
    // pitchers the ERA's four characters in fourteen bits after the fields
    // (base 11: a digit or a blank; 16383: the characters are in `eras`).
    struct Packed {
        std::uint64_t low = 0, high = 0;
    };
    struct Exception {
        std::uint32_t row;
        std::uint32_t field;
        double value;
    };
    struct Table {
        BlockArray<Packed> packed;
        BlockArray<std::uint8_t> lines;  // 255: in `longLines`
        BlockArray<std::uint32_t> names;
        std::vector<Exception> exceptions;  // by row, then field
        std::vector<std::pair<std::uint32_t, std::array<char, 4>>> eras;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> longLines;
        std::vector<TeamRows> teams;
        std::size_t size() const { return packed.size(); }
        void truncate(std::size_t rows);
        std::size_t bytes() const;
    };
    const Table& table(PlayerKind kind) const { return kind == PlayerKind::Batters ? batters_ : pitchers_; }
    Table& table(PlayerKind kind) { return kind == PlayerKind::Batters ? batters_ : pitchers_; }
    void addRow(PlayerKind kind, int lineIndex, std::string_view name, const PlayerFields& fields);
    std::array<char, 4> eraOf(std::size_t row) const;
    // Appends a team of another store with its rows.
    void copyTeam(const PlayerStore& from, std::uint32_t team);
    // Every number field of a row into `out`, its record read once.
    void decode(PlayerKind kind, std::size_t row, double* out) const;
    static double exception(const Table& t, std::size_t row, int field);
    static unsigned bits(const Packed& p, unsigned first, unsigned width);
    static void setBits(Packed& p, unsigned first, unsigned width, unsigned value);

    bool filled_ = false;
    std::uint64_t generation_ = 0;
    Table batters_, pitchers_;
    std::vector<Team> teams_;
    std::string teamTexts_;
    NameArena names_;
    std::vector<std::string> refused_;  // the files refused, by name
    // The team being read: where its rows began.
    bool open_ = false;
    Team pending_;
    std::size_t batterStart_ = 0, pitcherStart_ = 0;
    std::size_t textsStart_ = 0;
};

}  // namespace runqlx
