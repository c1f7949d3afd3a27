// make_league: writes a made-up league of N team files for the benchmarks.
// Each team file has the usual shape (title line, nine lineup batters, the
// pitcher marker, thirteen pitchers, the bench marker, ten bench batters and
// "###": 35 lines of 80 columns); a few files are bad on purpose: a letter in
// a number field, a short title line, a .dat file that is not a team file,
// and some names with the extension in capitals.
//
//   make_league FOLDER N
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A small deterministic generator, so that every run writes the same league.
struct Random {
    unsigned long long state;
    int below(int n)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<unsigned long long>(n));
    }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
};

const char* const kFirst[] = {"Al", "Bo", "Cy", "Ed", "Gus", "Hal", "Jed", "Kit", "Lou", "Rex", "Ty", "Walt"};
const char* const kLast[] = {"Archer", "Barlow", "Crane", "Dunning", "Eckert", "Hollis",
                             "Irwin",  "Kettle", "Lomax", "Nolan",   "Rourke", "Upton"};

void put(std::string& line, int col, const std::string& text)
{
    line.replace(static_cast<size_t>(col - 1), text.size(), text);
}

void putNumber(std::string& line, int last, int width, int value)
{
    std::string t = std::to_string(value);
    if (t.size() < static_cast<size_t>(width))
        t.insert(0, static_cast<size_t>(width) - t.size(), ' ');
    put(line, last - width + 1, t.substr(t.size() - static_cast<size_t>(width)));
}

std::string playerName(Random& r)
{
    std::string n = std::string(kFirst[r.below(12)]) + " " + kLast[r.below(12)];
    n.resize(18, ' ');
    return n;
}

std::string batter(Random& r, char position)
{
    std::string l(80, ' ');
    l[7] = position;
    put(l, 10, playerName(r));
    const int ab = position == '1' ? r.between(10, 80) : r.between(150, 650);
    const int h = ab * r.between(180, 330) / 1000;
    putNumber(l, 30, 3, ab);
    putNumber(l, 34, 3, h);
    putNumber(l, 38, 3, h / r.between(4, 7));
    putNumber(l, 42, 3, r.between(0, 8));
    putNumber(l, 46, 3, r.between(0, 35));
    putNumber(l, 50, 3, r.between(10, 90));
    putNumber(l, 54, 3, r.between(30, 150));
    putNumber(l, 58, 3, r.between(20, 120));
    putNumber(l, 67, 3, r.between(0, 40));
    putNumber(l, 70, 3, r.between(0, 12));
    return l;
}

std::string pitcher(Random& r, bool starter)
{
    std::string l(80, ' ');
    put(l, 10, playerName(r));
    const int ip = starter ? r.between(120, 240) : r.between(30, 90);
    putNumber(l, 30, 3, ip);
    putNumber(l, 34, 3, ip * r.between(80, 110) / 100);
    putNumber(l, 38, 3, r.between(5, 40));
    putNumber(l, 42, 3, r.between(0, 5));
    putNumber(l, 46, 3, r.between(3, 30));
    putNumber(l, 50, 3, ip * r.between(25, 40) / 100);
    putNumber(l, 54, 3, ip * r.between(50, 100) / 100);
    char era[5];
    std::snprintf(era, sizeof era, "%04d", r.between(180, 560));
    put(l, 55, era);
    putNumber(l, 64, 3, r.between(0, 20));
    putNumber(l, 67, 3, r.between(0, 15));
    putNumber(l, 70, 3, starter ? 0 : r.between(0, 30));
    putNumber(l, 78, 2, starter ? r.between(20, 34) : 0);
    return l;
}

std::string marker(const std::string& text)
{
    std::string l = text;
    l.resize(80, '-');
    return l;
}

std::string teamFile(Random& r, int index, bool badField, bool shortTitle)
{
    std::string title(80, ' ');
    title[0] = '*';
    title[1] = r.below(2) ? 'A' : 'N';
    title[9] = "EWC"[r.below(3)];
    put(title, 11, std::to_string(1990 + r.below(20)));
    char code[16];
    std::snprintf(code, sizeof code, "CLUB %06d", index);
    put(title, 16, code);
    put(title, 30, "Made-up Baseball Club");
    if (shortTitle)
        title.resize(22);

    std::string text = title + "\r\n";
    const int pitcherSlot = r.between(0, 8);
    for (int i = 0; i < 9; ++i)
        text += batter(r, i == pitcherSlot ? '1' : static_cast<char>('2' + (i % 8))) + "\r\n";
    text += marker("*Pitchers") + "\r\n";
    for (int i = 0; i < 13; ++i)
        text += pitcher(r, i < 5) + "\r\n";
    text += marker("*Bench") + "\r\n";
    for (int i = 0; i < 10; ++i) {
        std::string b = batter(r, static_cast<char>('2' + (i % 8)));
        if (badField && i == 4)
            b[44] = 'x';  // a letter among the home runs
        text += b + "\r\n";
    }
    text += "###\r\n";
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: make_league FOLDER N\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int n = std::atoi(argv[2]);
    std::filesystem::create_directories(folder);
    Random r{12345};
    for (int i = 0; i < n; ++i) {
        char name[32];
        const bool capitals = i % 20 == 3;
        std::snprintf(name, sizeof name, "TM%05d.%s", i, capitals ? "DAT" : "dat");
        std::string text;
        if (i % 100 == 71)
            text = "# notes of the league office, not a team\r\nnothing to read here\r\n";
        else
            text = teamFile(r, i, i % 100 == 37, i % 250 == 5);
        std::ofstream out(folder / name, std::ios::binary);
        out << text;
    }
    return 0;
}
