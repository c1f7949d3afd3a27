// The demo's stand-in for the QLX engine. It plays nothing real: it records
// how it was started (arguments and working folder, appended to
// engine-calls.log in its working folder), prints what it does, makes up
// scores for the games it is asked to play, and writes a recap (.prn) and a
// results file (.res) under the statistic file base it was told about, so
// that every feature of Run QLX can be tried without the real engine.
//
// Switches it understands: /p: team folder, /pw: statistics folder, /st:
// statistics name, /sch: schedule file (one day of it per run), /v: /h: /n:
// a team run, /vp: /hp: starting pitchers, /del: delay, /pg pause after each
// game, /cmd: a command file in the working folder, /crash to stop
// abnormally (for trying how a crash is reported). Others are shown and kept.
//
// It builds for this system and, with a MinGW cross compiler, as a Windows
// console program (diamv46.exe) that runs through wine: that build also logs
// the command line Windows gives it, prints and writes its box drawing in the
// console's code page (437), and reads single keys as a DOS program does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <conio.h>
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr size_t kDayRecord = 430;
constexpr size_t kSlot = 28;
constexpr int kSlots = 15;

struct Game {
    std::string date;  // mm/dd/yy
    std::string visitor;
    std::string home;
    int visitorRuns = 0;
    int homeRuns = 0;
};

struct Switches {
    std::vector<std::string> all;
    std::map<std::string, std::string> values;  // "/p" -> value (the last one given)
    bool has(const std::string& key) const { return values.count(key) != 0; }
    std::string get(const std::string& key) const
    {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    void add(const std::string& word)
    {
        all.push_back(word);
        const size_t colon = word.find(':');
        std::string key = colon == std::string::npos ? word : word.substr(0, colon);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        values[key] = colon == std::string::npos ? std::string() : word.substr(colon + 1);
    }
};

std::string trimRight(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            out.push_back(trimRight(line));
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty())
        out.push_back(trimRight(line));
    return out;
}

std::vector<std::string> words(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// A file of the folder whose name matches without regard to case.
fs::path findIgnoringCase(const fs::path& folder, const std::string& name)
{
    if (fs::exists(folder / name))
        return folder / name;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string a = e.path().filename().string(), b = name;
        std::transform(a.begin(), a.end(), a.begin(), [](unsigned char c) { return std::tolower(c); });
        std::transform(b.begin(), b.end(), b.begin(), [](unsigned char c) { return std::tolower(c); });
        if (a == b)
            return e.path();
    }
    return folder / name;
}

// A path as text for the log and the screen (UTF-8 on every system).
std::string pathText(const fs::path& path)
{
#ifdef _WIN32
    const std::wstring wide = path.wstring();
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
#else
    return path.string();
#endif
}

// A box-drawing frame line: in the console's code page for Windows, UTF-8 here.
std::string frame(const std::string& text)
{
#ifdef _WIN32
    const std::string h = "\xCD", tl = "\xC9", tr = "\xBB", v = "\xBA";
#else
    const std::string h = "\u2550", tl = "\u2554", tr = "\u2557", v = "\u2551";
#endif
    std::string line;
    for (size_t i = 0; i < text.size() + 2; ++i)
        line += h;
    return tl + line + tr + "\n" + v + " " + text + " " + v;
}

void say(const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Made-up but repeatable runs for one side of one game.
int runsFor(const std::string& seed)
{
    unsigned h = 2166136261u;
    for (unsigned char c : seed)
        h = (h ^ c) * 16777619u;
    static const int table[] = {0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10, 12};
    return table[h % 20];
}

Game play(const std::string& date, const std::string& visitor, const std::string& home, int number)
{
    Game g{date, visitor, home, runsFor(date + visitor + std::to_string(number) + "v"),
           runsFor(date + home + std::to_string(number) + "h")};
    if (g.visitorRuns == g.homeRuns)
        ++g.homeRuns;  // extra innings, decided in the home team's favour
    return g;
}

std::string gameLine(const Game& g)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s  %-8s %2d   %-8s %2d", g.date.c_str(), g.visitor.c_str(), g.visitorRuns,
                  g.home.c_str(), g.homeRuns);
    return buf;
}

bool parseGameLine(const std::string& line, Game& g)
{
    std::istringstream in(line);
    return static_cast<bool>(in >> g.date >> g.visitor >> g.visitorRuns >> g.home >> g.homeRuns);
}

// The name of the pitcher with this number in a team file (line 10 + number).
std::string pitcherName(const fs::path& teamFolder, const std::string& team, const std::string& number)
{
    int n = 0;
    try {
        n = std::stoi(number);
    } catch (...) {
        return "#" + number;
    }
    const auto teamLines = lines(readFile(findIgnoringCase(teamFolder, team + ".dat")));
    const size_t index = static_cast<size_t>(10 + n);
    if (n <= 0 || index >= teamLines.size() || teamLines[index].size() < 27)
        return "#" + number;
    return trimRight(teamLines[index].substr(9, 18)) + " (#" + number + ")";
}

void pause(bool wanted)
{
    if (!wanted)
        return;
    say("Press any key for the next game...");
#ifdef _WIN32
    const int key = _getch();
#else
    const int key = std::getchar();
#endif
    say("(key " + std::to_string(key) + ")");
    std::ofstream("engine-calls.log", std::ios::app) << "key " << key << "\n";
}

std::string today()
{
    const std::time_t t = std::time(nullptr);
    char buf[16];
    std::strftime(buf, sizeof buf, "%m/%d/%y", std::localtime(&t));
    return buf;
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // A Windows C runtime writes an unbuffered console a character at a time
    // (each a trip through the console), and knows no line buffering: the
    // output is buffered whole and flushed after each line.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 14);
#else
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
#endif
    const fs::path cwd = fs::current_path();
    const std::string engine = fs::path(argv[0]).filename().string();

    {
        std::ofstream log(cwd / "engine-calls.log", std::ios::app);
        log << "--- " << engine << " in " << pathText(cwd) << "\n";
#ifdef _WIN32
        log << "cmdline=" << GetCommandLineA() << "\n";
#endif
        for (int i = 1; i < argc; ++i)
            log << "argv[" << i << "]=" << argv[i] << "\n";
    }

    Switches sw;
    for (int i = 1; i < argc; ++i)
        sw.add(argv[i]);
    say(frame("QLX stand-in engine \"" + engine + "\" (demo: the scores are made up)"));
    say("Working folder: " + pathText(cwd));
    if (sw.has("/cmd")) {
        const std::string name = sw.get("/cmd");
        fs::path file;
        for (const std::string& candidate : {name + ".qlxb", name, name + ".bak"})
            if (!name.empty() && fs::is_regular_file(cwd / candidate)) {
                file = cwd / candidate;
                break;
            }
        if (file.empty()) {
            say("Command file \"" + name + "\" not found in the working folder.");
            return 2;
        }
        say("Command file: " + pathText(file));
        for (const auto& w : words(readFile(file)))
            sw.add(w);
    }
    std::string shown;
    for (const auto& s : sw.all)
        shown += " " + s;
    say("Switches:" + shown);
    if (sw.has("/crash")) {
        say("Crashing, as asked.");
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    {
        // Whether each folder it was given (on its command line or in its
        // command file) is there as it sees it.
        std::ofstream log(cwd / "engine-calls.log", std::ios::app);
        for (const char* key : {"/p", "/pw"})
            if (sw.has(key)) {
                std::error_code ec;
                log << "folder " << key << ": " << (fs::is_directory(sw.get(key), ec) ? "exists" : "is missing")
                    << "\n";
            }
    }

    const fs::path teamFolder = sw.get("/p").empty() ? cwd : fs::path(sw.get("/p"));
    fs::path statsFolder = !sw.get("/pw").empty() ? fs::path(sw.get("/pw")) : teamFolder;
    const std::string statsName = sw.get("/st").empty() ? "QLXSTATS" : sw.get("/st");
    const fs::path base = statsFolder / statsName;
    const int delay = sw.has("/del") ? std::max(0, std::atoi(sw.get("/del").c_str())) : 0;
    const bool pauses = sw.has("/pg");

    // Games played before, from the results file.
    std::vector<Game> played;
    std::string lastDate;
    const auto resLines = lines(readFile(base.string() + ".res"));
    for (size_t i = 1; i < resLines.size(); ++i) {
        Game g;
        if (parseGameLine(resLines[i], g))
            played.push_back(g);
    }
    if (!resLines.empty() && resLines[0].size() >= 9)
        lastDate = resLines[0].substr(resLines[0].size() - 9, 8);

    std::vector<Game> todays;
    std::string title;
    if (sw.has("/sch")) {
        const fs::path schedule = findIgnoringCase(teamFolder, sw.get("/sch"));
        std::string text = readFile(schedule);
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), text.end());
        std::vector<std::string> days;
        for (size_t at = 0; at + kDayRecord <= text.size(); at += kDayRecord)
            if (text[at + 4] == '/')
                days.push_back(text.substr(at, kDayRecord));
        if (days.empty()) {
            say("No schedule days in " + pathText(schedule));
            return 3;
        }
        size_t next = 0;
        for (size_t d = 0; d < days.size(); ++d)
            if (days[d].substr(2, 8) == lastDate)
                next = d + 1;
        if (next >= days.size()) {
            say("The season of " + schedule.filename().string() + " is complete: nothing left to play.");
            return 0;
        }
        const std::string& day = days[next];
        const std::string date = day.substr(2, 8);
        say("Playing " + date + " of " + schedule.filename().string());
        for (int s = 0; s < kSlots; ++s) {
            const std::string slot = day.substr(10 + kSlot * static_cast<size_t>(s), kSlot);
            const std::string v = trimRight(slot.substr(0, 8)), h = trimRight(slot.substr(8, 8));
            if (!v.empty() && !h.empty())
                todays.push_back(play(date, v, h, s));
        }
        title = statsName + " results through " + date + ".";
    } else if (!sw.get("/v").empty() && !sw.get("/h").empty()) {
        const std::string v = sw.get("/v"), h = sw.get("/h");
        const int games = std::clamp(sw.has("/n") ? std::atoi(sw.get("/n").c_str()) : 1, 1, 162);
        say("Playing " + std::to_string(games) + " game(s): " + v + " at " + h);
        const std::string vp = sw.get("/vp"), hp = sw.get("/hp");
        if (!vp.empty() && vp[0] != 's')
            say("Visiting starter: " + pitcherName(teamFolder, v, vp));
        if (!hp.empty() && hp[0] != 's')
            say("Home starter: " + pitcherName(teamFolder, h, hp));
        const std::string date = today();
        for (int n = 0; n < games; ++n)
            todays.push_back(play(date, v, h, static_cast<int>(played.size()) + n));
        title = statsName + " results through " + date + ".";
    } else {
        say("Nothing to play: name two teams (/v: /h:) or a schedule (/sch:).");
        return 0;
    }

    for (size_t i = 0; i < todays.size(); ++i) {
        if (delay > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100 * delay));
        say("  " + gameLine(todays[i]));
        if (i + 1 < todays.size())
            pause(pauses);
    }
    played.insert(played.end(), todays.begin(), todays.end());

    std::map<std::string, std::pair<int, int>> record;  // team -> wins, losses
    for (const auto& g : played) {
        const bool homeWon = g.homeRuns > g.visitorRuns;
        (homeWon ? record[g.home].first : record[g.visitor].first)++;
        (homeWon ? record[g.visitor].second : record[g.home].second)++;
    }
    std::vector<std::pair<std::string, std::pair<int, int>>> standings(record.begin(), record.end());
    std::stable_sort(standings.begin(), standings.end(),
                     [](const auto& a, const auto& b) { return a.second.first > b.second.first; });

    std::ofstream res(base.string() + ".res", std::ios::binary | std::ios::trunc);
    res << title << "\n";
    for (const auto& g : played)
        res << gameLine(g) << "\n";
    std::ofstream prn(base.string() + ".prn", std::ios::binary | std::ios::trunc);
    prn << frame("QLX RECAP  -  " + title) << "\n\n";
    prn << "STANDINGS       W   L\n";
    for (const auto& [team, wl] : standings) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%-12s %4d %3d", team.c_str(), wl.first, wl.second);
        prn << buf << "\n";
    }
    prn << "\nGAMES (latest first)\n";
    for (auto it = played.rbegin(); it != played.rend(); ++it)
        prn << gameLine(*it) << "\n";
    if (!res || !prn) {
        say("Could not write the statistics under " + pathText(base));
        return 4;
    }
    say("Recap written to " + pathText(base) + ".prn");
    say("Done.");
    return 0;
}
