// The settings store on a large profile file (about 30 MB): the start-up
// style read of the program's preferences through one SettingsReader, and one
// key write, through the file and on the bytes alone; and an options save of
// about 70 keys, one write at a time and as one batch. The file holds the
// "Location" section first, then thousands of sections of other tools, then
// "Options" last, so a key of "Options" sits behind all of them.
//
// A second file of about 30 MB is mostly three long comment lines between the
// program's own keys: its start-up read, and `runqlx-cli settings` reading it
// against `cat` reading it, each a fresh process, with their peak memory
// (runqlx-cli is looked for in ../src beside this program's folder). A
// dizaze.ini of the usual size gives the reads of every day.
//
// Peak memory of one kind of work: run the program under /usr/bin/time -v with
// --benchmark_filter naming that benchmark. The file is written line by line,
// never held whole, so the figure is the store's own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "benchsupport.h"
#include "common/textfile.h"
#include "settings/settingsfile.h"

namespace {

using namespace runqlx;
using bench::median;
using bench::runProcess;

constexpr std::size_t kTargetSize = 30u * 1000u * 1000u;

// A folder of our own for the generated file, removed at the end.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "runqlx-settings-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        path_ = tmpl;
        ini_ = path_ + "/dizaze.ini";
        writeLargeProfile(ini_);
        std::filesystem::create_directories(path_ + "/comments");
        commentsIni_ = path_ + "/comments/dizaze.ini";
        writeCommentedProfile(commentsIni_);
        std::filesystem::create_directories(path_ + "/usual");
        usualIni_ = path_ + "/usual/dizaze.ini";
        writeUsualProfile(usualIni_);
    }
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::string& ini() const { return ini_; }
    // The file of three long comment lines, and its home folder.
    const std::string& commentsIni() const { return commentsIni_; }
    std::string commentsHome() const { return path_ + "/comments"; }
    // A dizaze.ini of the usual size.
    const std::string& usualIni() const { return usualIni_; }

private:
    // The program's own sections, then a comment line of a third of the size,
    // three times over.
    static void writeCommentedProfile(const std::string& path)
    {
        std::ofstream out(path, std::ios::binary);
        const std::string comment = "; " + std::string(kTargetSize / 3, '#') + "\r\n";
        out << "[Location]\r\nHome Directory=/home/qlx/engine\r\nDAT Directory=/nonexistent/league\r\n"
            << comment << "[Options]\r\nList View Style=0\r\nSort By=2\r\nQLX Version=3\r\nLoading Screen=0\r\n"
            << comment << "[Team Options]\r\nUse Games=1\r\nNumber Of Games=7\r\n"
            << comment << "[Misc Options]\r\nUse Delay Factor=1\r\nDelay Factor=4\r\n";
    }

    // About the keys the program writes, a few comments, and no more.
    static void writeUsualProfile(const std::string& path)
    {
        std::ofstream out(path, std::ios::binary);
        out << "; Run QLX settings\r\n[Location]\r\nHome Directory=/home/qlx/engine\r\n"
               "DAT Directory=/home/qlx/leagues/al 1987\r\nStatistic File=/home/qlx/leagues/al 1987/AL87\r\n"
               "Stat File Viewer=/home/qlx/tools/figview\r\nSchedule Editor=\r\nTeam Editor=\r\n"
               "Team Editor 2=\r\nAuto Schedule=\r\nQLX Playoffs=\r\n[Options]\r\nAuto Load Schedule=1\r\n"
               "Show Detailed Error Messages=1\r\nList View Style=0\r\nList View Grid=1\r\nSort By=2\r\n"
               "Sort Order=1\r\nQLX Version=3\r\nLoading Screen=0\r\nClear All After Run=0\r\n"
               "Save All Options=1\r\nOption Type=Team\r\n";
        for (const char* section : {"Team Options", "Misc Options", "Schedule Options", "Stat File Options"}) {
            out << "[" << section << "]\r\n";
            for (int k = 0; k < 16; ++k)
                out << "Use Option " << k << "=" << (k % 2) << "\r\n";
        }
    }

    static void writeLargeProfile(const std::string& path)
    {
        std::ofstream out(path, std::ios::binary);
        out << "; Run QLX settings\r\n[Location]\r\nHome Directory=/home/qlx/engine\r\n"
               "DAT Directory=/home/qlx/leagues/al 1987\r\nStatistic File=/home/qlx/leagues/al 1987/AL87\r\n"
               "Stat File Viewer=/home/qlx/tools/figview\r\nSchedule Editor=\r\nTeam Editor=/home/qlx/tools/davo\r\n"
               "Team Editor 2=\r\nAuto Schedule=/home/qlx/tools/fixgen\r\nQLX Playoffs=\r\n\r\n";
        std::size_t written = 0;
        char line[160];
        for (int section = 0; written < kTargetSize; ++section) {
            const int n = std::snprintf(line, sizeof line, "[Tool %05d]\r\n", section);
            out.write(line, n);
            written += static_cast<std::size_t>(n);
            for (int key = 0; key < 40; ++key) {
                const int m = std::snprintf(line, sizeof line, "Entry %03d=/home/qlx/tools/tool %05d/data %03d.bin\r\n",
                                            key, section, key);
                out.write(line, m);
                written += static_cast<std::size_t>(m);
            }
            out.write("\r\n", 2);
            written += 2;
        }
        out << "[Options]\r\nAuto Load Schedule=1\r\nShow Detailed Error Messages=1\r\nList View Style=0\r\n"
               "List View Grid=1\r\nSort By=2\r\nSort Order=1\r\nQLX Version=3\r\nLoading Screen=0\r\n";
    }

    std::string path_;
    std::string ini_;
    std::string commentsIni_;
    std::string usualIni_;
};

const BenchFolder& folder()
{
    static const BenchFolder f;
    return f;
}

// The keys and order of the program's start-up read.
void startupRead(benchmark::State& state, const std::string& ini)
{
    for (auto _ : state) {
        const SettingsReader f(ini);
        std::size_t sum = f.readString("Location", "Home Directory", "").size();
        sum += static_cast<std::size_t>(f.readFlag("Options", "Auto Load Schedule", false));
        sum += static_cast<std::size_t>(f.readFlag("Options", "Show Detailed Error Messages", true));
        sum += f.readString("Location", "DAT Directory", "").size();
        sum += f.readString("Location", "Statistic File", "").size();
        sum += static_cast<std::size_t>(f.readInteger("Options", "List View Style", 1));
        sum += static_cast<std::size_t>(f.readFlag("Options", "List View Grid", false));
        sum += static_cast<std::size_t>(f.readInteger("Options", "Sort By", 0));
        sum += static_cast<std::size_t>(f.readInteger("Options", "Sort Order", 0));
        sum += static_cast<std::size_t>(f.readInteger("Options", "QLX Version", 1));
        sum += f.readString("Location", "Stat File Viewer", "").size();
        sum += f.readString("Location", "Schedule Editor", "").size();
        sum += f.readString("Location", "Team Editor", "").size();
        sum += f.readString("Location", "Team Editor 2", "").size();
        sum += f.readString("Location", "Auto Schedule", "").size();
        sum += f.readString("Location", "QLX Playoffs", "").size();
        sum += static_cast<std::size_t>(f.readFlag("Options", "Loading Screen", true));
        // Three keys that are not there, read in full like the rest.
        sum += f.readString("Misc Options", "Normalization Factor", "").size();
        sum += static_cast<std::size_t>(f.readInteger("Team Options", "Home Pitcher", 0));
        sum += f.readString("Options", "Option Type", "Team").size();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(ini)));
}

void BM_StartupRead(benchmark::State& state)
{
    startupRead(state, folder().ini());
}
BENCHMARK(BM_StartupRead)->Unit(benchmark::kMillisecond);

void BM_StartupReadCommentLines(benchmark::State& state)
{
    startupRead(state, folder().commentsIni());
}
BENCHMARK(BM_StartupReadCommentLines)->Unit(benchmark::kMillisecond);

void BM_StartupReadUsualFile(benchmark::State& state)
{
    startupRead(state, folder().usualIni());
}
BENCHMARK(BM_StartupReadUsualFile)->Unit(benchmark::kMicrosecond);

void BM_OneKeyReadUsualFile(benchmark::State& state)
{
    const SettingsFile f(folder().usualIni());
    for (auto _ : state)
        benchmark::DoNotOptimize(f.readInteger("Options", "Loading Screen", 1));
}
BENCHMARK(BM_OneKeyReadUsualFile)->Unit(benchmark::kMicrosecond);

// The peak memory of a program in KiB, as /usr/bin/time tells it: a process
// started from this one would count this one's memory as its own.
long peakKib(std::vector<std::string> args)
{
    const std::string out = std::filesystem::temp_directory_path() / ("runqlx-peak-" + std::to_string(::getpid()));
    args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", out});
    if (runProcess(args) < 0)
        return -1;
    long kib = -1;
    std::ifstream(out) >> kib;
    std::filesystem::remove(out);
    return kib;
}

// runqlx-cli settings on the file of long comment lines against cat of the
// same file, taking turns: the median times, their ratio (the goal is 2 at
// most), and the peak memory of runqlx-cli against the file's size (the goal
// is under 1.5). The time reported is runqlx-cli's.
void BM_CliSettingsAgainstCat(benchmark::State& state)
{
    const std::string cli = bench::buildsCli();
    if (!std::filesystem::exists(cli)) {
        state.SkipWithError(("no runqlx-cli at " + cli).c_str());
        return;
    }
    const std::vector<std::string> command = {cli, "settings", "--home", folder().commentsHome()};
    std::vector<double> cat, settings;
    for (auto _ : state) {
        cat.push_back(runProcess({"cat", folder().commentsIni()}));
        settings.push_back(runProcess(command));
        state.SetIterationTime(settings.back() / 1000);
    }
    const long peak = peakKib(command);
    const double fileKib = static_cast<double>(std::filesystem::file_size(folder().commentsIni())) / 1024;
    state.counters["cat_ms"] = median(cat);
    state.counters["cli_ms"] = median(settings);
    state.counters["cli_per_cat"] = median(settings) / median(cat);
    state.counters["cli_peak_kib"] = static_cast<double>(peak);
    state.counters["peak_per_file"] = static_cast<double>(peak) / fileKib;
}
BENCHMARK(BM_CliSettingsAgainstCat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

// One key read afresh from the file, from the last section: one pass over the
// file, the yardstick for the start-up read above.
void BM_OneKeyRead(benchmark::State& state)
{
    const SettingsFile f(folder().ini());
    for (auto _ : state)
        benchmark::DoNotOptimize(f.readInteger("Options", "Loading Screen", 1));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(f.path())));
}
BENCHMARK(BM_OneKeyRead)->Unit(benchmark::kMillisecond);

// One preference write, as a menu toggle does: read, change, temporary file,
// fsync, rename. The key sits in the last section of the file.
void BM_WriteOneKey(benchmark::State& state)
{
    const SettingsFile f(folder().ini());
    int i = 0;
    for (auto _ : state)
        f.writeInteger("Options", "Sort By", i++ % 7);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(f.path())));
}
BENCHMARK(BM_WriteOneKey)->Unit(benchmark::kMillisecond);

// The same write on the bytes alone: the text work without the file system.
void BM_ApplyOneWrite(benchmark::State& state)
{
    const std::string bytes = readFileBytes(folder().ini()).value_or(std::string());
    int i = 0;
    for (auto _ : state) {
        std::string out = applyProfileWrite(bytes, "Options", "Sort By", std::to_string(i++ % 7));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ApplyOneWrite)->Unit(benchmark::kMillisecond);

// The keys of an options save (about 70, in six sections), written one by
// one and as one batch.
SettingsBatch optionsSave(int round)
{
    SettingsBatch b;
    const char* sections[] = {"Location",     "Options",          "Team Options",
                              "Misc Options", "Schedule Options", "Stat File Options"};
    const int keysPerSection[] = {3, 4, 22, 6, 12, 16};
    for (int s = 0; s < 6; ++s)
        for (int k = 0; k < keysPerSection[s]; ++k)
            b.writeInteger(sections[s], "Key " + std::to_string(k), round + k);
    return b;
}

void BM_OptionsSaveOneByOne(benchmark::State& state)
{
    const SettingsFile f(folder().ini());
    int round = 0;
    for (auto _ : state) {
        const SettingsBatch save = optionsSave(round++);
        for (const auto& w : save.writes())
            f.writeString(w.section, w.key, w.value);
    }
}
BENCHMARK(BM_OptionsSaveOneByOne)->Unit(benchmark::kMillisecond);

void BM_OptionsSaveBatch(benchmark::State& state)
{
    const SettingsFile f(folder().ini());
    int round = 0;
    for (auto _ : state)
        f.writeMany(optionsSave(round++));
}
BENCHMARK(BM_OptionsSaveBatch)->Unit(benchmark::kMillisecond);

}  // namespace
