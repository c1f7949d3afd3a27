// Builders for made-up team-file lines on the fixed column grid, and a temp
// folder for team files written by the tests.
#pragma once
#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "common/textfile.h"

namespace runqlx::testing {

// Writes `text` into `line` from column `col` (1-based), widening it with blanks.
// The characters are copied over the widened line rather than through
// std::string::replace, whose inlined overlap handling GCC 12 misreads at -O2
// and above as an overlapping memcpy (-Wrestrict).
inline void put(std::string& line, int col, std::string_view text)
{
    const size_t start = static_cast<size_t>(col - 1);
    if (line.size() < start + text.size())
        line.resize(start + text.size(), ' ');
    std::copy(text.begin(), text.end(), line.begin() + static_cast<std::ptrdiff_t>(start));
}

// A number right-aligned in `width` columns ending at column `last`.
inline void putNumber(std::string& line, int last, int width, int value)
{
    std::string t = std::to_string(value);
    t.insert(0, static_cast<size_t>(width) - t.size(), ' ');
    put(line, last - width + 1, t);
}

// A title line: "*" + league, division in 10, year 11-14, blank, code 16-27, then a name.
inline std::string titleLine(char league, char division, std::string_view year, std::string_view code,
                             std::string_view name = "Made-up Club")
{
    std::string l = "*";
    l += league;
    put(l, 10, std::string(1, division));
    put(l, 11, year);
    put(l, 15, " ");
    std::string c(code);
    c.resize(12, ' ');
    put(l, 16, c);
    put(l, 29, name);
    return l;
}

struct Bat {
    int ab = 0, h = 0, d = 0, t = 0, hr = 0, bb = 0, so = 0, rbi = 0, sb = 0, cs = 0;
};

inline std::string batterLine(std::string_view name, const Bat& b, char position = '5', size_t width = 80)
{
    std::string l(width, ' ');
    l[7] = position;
    std::string n(name);
    n.resize(18, ' ');
    put(l, 10, n);
    putNumber(l, 30, 3, b.ab);
    putNumber(l, 34, 3, b.h);
    putNumber(l, 38, 3, b.d);
    putNumber(l, 42, 3, b.t);
    putNumber(l, 46, 3, b.hr);
    putNumber(l, 50, 3, b.bb);
    putNumber(l, 54, 3, b.so);
    putNumber(l, 58, 3, b.rbi);
    putNumber(l, 67, 3, b.sb);
    putNumber(l, 70, 3, b.cs);
    l.resize(width, ' ');
    return l;
}

struct Pitch {
    int ip = 0, h = 0, d = 0, t = 0, hr = 0, bb = 0, so = 0;
    std::string era = "0350";  // four digits, columns 55-58
    int w = 0, l = 0, s = 0, gs = 0;
};

inline std::string pitcherLine(std::string_view name, const Pitch& p, size_t width = 80)
{
    std::string l(width, ' ');
    std::string n(name);
    n.resize(18, ' ');
    put(l, 10, n);
    putNumber(l, 30, 3, p.ip);
    putNumber(l, 34, 3, p.h);
    putNumber(l, 38, 3, p.d);
    putNumber(l, 42, 3, p.t);
    putNumber(l, 46, 3, p.hr);
    putNumber(l, 50, 3, p.bb);
    putNumber(l, 54, 3, p.so);
    put(l, 55, p.era);
    putNumber(l, 64, 3, p.w);
    putNumber(l, 67, 3, p.l);
    putNumber(l, 70, 3, p.s);
    putNumber(l, 78, 2, p.gs);
    l.resize(width, ' ');
    return l;
}

inline std::string markerLine(std::string_view text)
{
    std::string l(text);
    l.resize(80, '-');
    return l;
}

inline std::string joinLines(const std::vector<std::string>& lines, std::string_view eol = "\r\n")
{
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += eol;
    }
    return out;
}

// A plain team: nine batters with `atBats` at bats each, one starter, the
// bench marker and the end of data.
inline std::string simpleTeamText(char league, char division, std::string_view year, const std::string& code,
                                  int atBats)
{
    std::vector<std::string> lines = {titleLine(league, division, year, code)};
    for (int i = 0; i < 9; ++i)
        lines.push_back(batterLine("Batter", {atBats, atBats / 4, 5, 1, 2, 10, 20, 15, 3, 1}));
    lines.push_back(markerLine("*Pitchers"));
    lines.push_back(pitcherLine("Starter", {200, 180, 30, 4, 20, 60, 150, "0345", 15, 9, 0, 30}));
    lines.push_back(markerLine("*Bench"));
    lines.push_back("###");
    return joinLines(lines);
}

// A fresh folder under the system's temp folder, removed with the object.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag)
    {
        const auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            path_ = base / ("runqlx-teams-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(i));
            if (std::filesystem::create_directory(path_))
                break;
        }
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string path() const { return path_.string(); }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    void write(const std::string& name, const std::string& bytes) const { writeFileBytes(file(name), bytes); }
    void writeLines(const std::string& name, const std::vector<std::string>& lines) const
    {
        write(name, joinLines(lines));
    }

private:
    std::filesystem::path path_;
};

}  // namespace runqlx::testing
