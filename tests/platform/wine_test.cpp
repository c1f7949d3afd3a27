// What Run QLX knows about wine: the 32-bit part, the prefix's drives and the
// Windows forms of folders, the engine's environment, and how a run ended.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/blankfreepath.h"
#include "platform/enginefolder.h"
#include "platform/pefile.h"
#include "platform/wine.h"
#include "testsupport/peimage.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

// Creates any missing parent folders, writes a one-byte file and only then sets its mode, so a
// test can lay out a fake installation of plain files (the 0644 default) and executables (0755)
// under a temporary root.
void touch(const std::string& path, mode_t mode = 0644)
{
    std::filesystem::create_directories(folderPart(path));
    writeFileBytes(path, "x");
    ::chmod(path.c_str(), mode);
}

// Each case builds a fake installation under a fresh root and asks wine32Support, given the wine
// program's path inside that root and the root itself, whether 32-bit support is Available,
// Missing or Unknown.
TEST(Wine, The32BitPartIsFoundWhereDistributionsAndWineItselfPutIt)
{
    struct Case {
        const char* name;
        // Each file is paired with its mode: the wine launchers are made executable, the ntdll
        // libraries stay plain.
        std::vector<std::pair<const char*, mode_t>> files;
        const char* wine;  // relative to the root
        Wine32Support expected;
    };
    // Only 64-bit markers give Missing; a 32-bit launcher or an i386 library gives Available, even
    // alongside 64-bit markers; no recognised marker at all gives Unknown.
    const Case cases[] = {
        {"Debian, 64-bit only",
         {{"/usr/lib/wine/wine64", 0755}, {"/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/ntdll.dll", 0644}},
         "/usr/bin/wine",
         Wine32Support::Missing},
        {"Debian with wine32",
         {{"/usr/lib/wine/wine64", 0755}, {"/usr/lib/wine/wine", 0755}},
         "/usr/bin/wine",
         Wine32Support::Available},
        {"Debian's i386 libraries",
         {{"/usr/lib/i386-linux-gnu/wine/i386-windows/ntdll.dll", 0644}},
         "/usr/bin/wine",
         Wine32Support::Available},
        {"a build in /opt, 64-bit only",
         {{"/opt/wine-x/lib/wine/x86_64-unix/ntdll.so", 0644}},
         "/opt/wine-x/bin/wine",
         Wine32Support::Missing},
        {"a build in /opt with both",
         {{"/opt/wine-x/lib/wine/x86_64-unix/ntdll.so", 0644}, {"/opt/wine-x/lib/wine/i386-windows/ntdll.dll", 0644}},
         "/opt/wine-x/bin/wine",
         Wine32Support::Available},
        {"nothing recognised", {}, "/usr/bin/wine", Wine32Support::Unknown},
    };
    for (const auto& c : cases) {
        // A new TempDir for every case, so files laid out for one case cannot be seen by the next.
        TempDir root;
        for (const auto& [file, mode] : c.files)
            touch(root.path() + file, mode);
        // The wine program is made executable in every case, including "nothing recognised", so
        // Unknown there comes only from the missing library markers.
        touch(root.path() + c.wine, 0755);
        EXPECT_EQ(wine32Support(root.path() + c.wine, root.path()), c.expected) << c.name;
    }
}

TEST(Wine, ThePrefixIsTheUsersOrTheDefault)
{
    // A given prefix loses its trailing slash; the blank inside it is kept as it is.
    EXPECT_EQ(winePrefixFolder("/data/games wine/", "/home/ann"), "/data/games wine");
    // A null or empty prefix falls back to the home folder plus "/.wine", with no doubled slash
    // when the home ends in one (next line).
    EXPECT_EQ(winePrefixFolder(nullptr, "/home/ann"), "/home/ann/.wine");
    EXPECT_EQ(winePrefixFolder("", "/home/ann/"), "/home/ann/.wine");
    // With neither a prefix nor a home, the result is the empty string.
    EXPECT_EQ(winePrefixFolder(nullptr, nullptr), "");
}

TEST(Wine, DrivesComeFromThePrefixOrAreWinesDefaults)
{
    TempDir base;
    const std::string prefix = joinPath(base.path(), "new");
    // A prefix that does not exist yet gets the two default drives: c at the prefix's drive_c and
    // z at the root.
    auto drives = wineDrives(prefix);
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'c');
    EXPECT_EQ(drives[0].root, joinPath(prefix, "drive_c"));
    EXPECT_EQ(drives[1].letter, 'z');
    EXPECT_EQ(drives[1].root, "/");

    const std::string made = base.makeDir("made");
    base.makeDir("made/dosdevices");
    base.makeDir("made/drive_c");
    const std::string league = base.makeDir("league");
    ::symlink("../drive_c", joinPath(made, "dosdevices/c:").c_str());
    ::symlink(league.c_str(), joinPath(made, "dosdevices/d:").c_str());
    ::symlink("/nowhere/at/all", joinPath(made, "dosdevices/e:").c_str());
    ::symlink("/dev/ttyS0", joinPath(made, "dosdevices/com1").c_str());
    // Once dosdevices exists only its links count, so no default z is added: c: (a relative link,
    // resolved from dosdevices) and d: (absolute) remain, the dangling e: is dropped and com1, not
    // a drive letter, is ignored.
    drives = wineDrives(made);
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].letter, 'c');
    // Roots are compared in canonical form because the temporary folder may itself lie behind a
    // symbolic link.
    EXPECT_EQ(drives[0].root, std::filesystem::canonical(joinPath(made, "drive_c")).string());
    EXPECT_EQ(drives[1].letter, 'd');
    EXPECT_EQ(drives[1].root, std::filesystem::canonical(league).string());
}

TEST(Wine, AFolderIsNamedThroughTheDriveThatHoldsItMostClosely)
{
    // The drives are deliberately out of order (z before d), so the expected results show that the
    // drive whose root holds the folder most closely wins, not the first one listed.
    const std::vector<WineDrive> drives{{'c', "/home/ann/.wine/drive_c"}, {'z', "/"}, {'d', "/srv/qlx"}};
    // "/srv/qlxother" goes through Z:, not D:, so a root matches only at a folder boundary; the
    // doubled slash in "/srv/qlx//stats" collapses; a trailing slash becomes a trailing backslash;
    // a relative path gives "".
    const std::pair<const char*, const char*> cases[] = {
        {"/home/ann/qlx/dat", "Z:\\home\\ann\\qlx\\dat"},
        {"/home/ann/qlx/dat/", "Z:\\home\\ann\\qlx\\dat\\"},
        {"/home/ann/.wine/drive_c/QLX", "C:\\QLX"},
        {"/home/ann/.wine/drive_c", "C:\\"},
        {"/srv/qlx//stats", "D:\\stats"},
        {"/srv/qlxother", "Z:\\srv\\qlxother"},
        {"/", "Z:\\"},
        {"relative/dat", ""},
    };
    for (const auto& [unix, windows] : cases)
        EXPECT_EQ(windowsPathFor(unix, drives), windows) << unix;
    // With only drive c, a folder outside its root has no Windows form and yields "".
    EXPECT_EQ(windowsPathFor("/home/ann", {{'c', "/home/ann/.wine/drive_c"}}), "");

    // The reverse mapping turns backslashes into slashes and keeps the trailing separator.
    EXPECT_EQ(unixPathFor("Z:\\home\\ann\\qlx\\dat\\", drives), "/home/ann/qlx/dat/");
    // A lower-case drive letter is accepted.
    EXPECT_EQ(unixPathFor("c:\\QLX", drives), "/home/ann/.wine/drive_c/QLX");
    // A bare drive letter yields its root without a trailing slash.
    EXPECT_EQ(unixPathFor("D:", drives), "/srv/qlx");
    EXPECT_EQ(unixPathFor("Z:\\", drives), "/");
    // A letter with no drive and a path that is not in Windows form both yield nullopt, not an
    // empty string.
    EXPECT_EQ(unixPathFor("Q:\\QLX", drives), std::nullopt);
    EXPECT_EQ(unixPathFor("/home/ann", drives), std::nullopt);

    // A short name with a tilde counts as plain; a blank or any byte outside ASCII does not.
    EXPECT_TRUE(isPlainAsciiPath("Z:\\QLX\\DAT~1"));
    EXPECT_FALSE(isPlainAsciiPath("Z:\\My League"));
    EXPECT_FALSE(isPlainAsciiPath("Z:\\\xC5\x81\xC3\xB3"
                                  "d\xC5\xBA"));
}

TEST(Wine, AWindowsEnginesFoldersArePlainAsciiThroughLinksWhereNeeded)
{
    TempDir base;
    const std::string plain = base.makeDir("qlx/dat");
    const std::string blank = base.makeDir("qlx/My Stats");
    const std::string accented = base.makeDir("qlx/\xC5\x81\xC3\xB3"
                                              "d\xC5\xBA");
    // A Windows engine, a single Z: drive at the root, and a link folder under the base that does
    // not exist yet.
    EngineFolderRules rules;
    rules.windows = true;
    rules.drives = {{'z', "/"}};
    rules.linkFolder = joinPath(base.path(), "data/runqlx/links");
    // The expected Z: forms are built from the resolved base, since the drive maps real paths.
    const std::string real = std::filesystem::canonical(base.path()).string();
    // Turns a Unix path into its form on a Z: drive rooted at "/": slashes become backslashes and
    // "Z:" goes in front.
    auto windows = [](std::string path) {
        for (auto& c : path)
            if (c == '/')
                c = '\\';
        return "Z:" + path;
    };
    // A folder without blanks or non-ASCII bytes is named directly, with no link; a trailing slash
    // carries over as a backslash.
    EXPECT_EQ(engineFolderPath(plain, rules, true), windows(real + "/qlx/dat"));
    EXPECT_EQ(engineFolderPath(plain + "/", rules, true), windows(real + "/qlx/dat") + "\\");
    // A folder that does not exist gives "".
    EXPECT_EQ(engineFolderPath(joinPath(base.path(), "gone"), rules, true), "");

    for (const std::string& folder : {blank, accented}) {
        // Asked without creating: the form it would have, nothing on disk.
        const std::string preview = engineFolderPath(folder, rules, false);
        // With the last argument false, the form is computed but no link is written.
        EXPECT_FALSE(fileExists(joinPath(rules.linkFolder, shortLinkName(folder))));
        // With true the link is created, and the form must equal the preview taken before it
        // existed.
        const std::string form = engineFolderPath(folder, rules, true);
        EXPECT_EQ(form, preview);
        EXPECT_EQ(form, windows(real + "/data/runqlx/links/" + shortLinkName(folder)));
        EXPECT_TRUE(isPlainAsciiPath(form)) << form;
        // The link, named by shortLinkName in the link folder, points at the original folder.
        EXPECT_EQ(std::filesystem::read_symlink(joinPath(rules.linkFolder, shortLinkName(folder))).string(), folder);
    }

    // A link folder that cannot be named plainly: the links go into the prefix's C: drive.
    rules.linkFolder = base.makeDir("data \xC3\xA9t\xC3\xA9");
    // The new link folder's name holds a blank and non-ASCII bytes, so links there could not be
    // named plainly; they are made under drive_c/runqlx-links instead and named through C:.
    rules.winePrefix = base.makeDir("prefix");
    base.makeDir("prefix/drive_c");
    // The C: root is given in canonical form so that it matches the resolved folder paths.
    rules.drives = {{'c', std::filesystem::canonical(joinPath(rules.winePrefix, "drive_c")).string()}, {'z', "/"}};
    EXPECT_EQ(engineFolderPath(blank, rules, true), "C:\\runqlx-links\\" + shortLinkName(blank));
    EXPECT_TRUE(directoryExists(joinPath(rules.winePrefix, "drive_c/runqlx-links/" + shortLinkName(blank))));
}

TEST(Wine, AWindowsEnginesHomeAndProgramAreNamedPlainlyWhereNeeded)
{
    // A working folder and a program may hold blanks, not letters outside
    // ASCII; and a folder no drive holds (a prefix without Z:) is reached
    // through a link on drive C:.
    TempDir base;
    // This folder holds a blank, which a working folder may have, so it is returned unchanged
    // (next check).
    const std::string plain = base.makeDir("QLX home");
    // This folder's name holds bytes outside ASCII, so it is reached through a link.
    const std::string foreign = base.makeDir("\xC5\x81\xC3\xB3"
                                             "d\xC5\xBA liga/home");
    // Only the file's name and place matter here; a two-byte body starting "MZ" is enough.
    writeFileBytes(joinPath(foreign, "DIAMV46.EXE"), "MZ");
    const std::string real = std::filesystem::canonical(base.path()).string();
    EngineFolderRules rules;
    rules.windows = true;
    rules.drives = {{'z', "/"}};
    rules.linkFolder = joinPath(base.path(), "data/runqlx/links");
    EXPECT_EQ(plainWindowsFolder(plain, rules, true), plain);
    const std::string link = joinPath(real + "/data/runqlx/links", shortLinkName(foreign));
    // Asked without creating, the link path is returned while nothing appears on disk; with true
    // the link is made and points at the original folder.
    EXPECT_EQ(plainWindowsFolder(foreign, rules, false), link);
    EXPECT_FALSE(fileExists(link));
    EXPECT_EQ(plainWindowsFolder(foreign, rules, true), link);
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), foreign);
    // A folder that does not exist gives "".
    EXPECT_EQ(plainWindowsFolder(joinPath(base.path(), "gone"), rules, true), "");

    // The launch: the engine runs in the link and is started from it.
    EngineLaunch launch;
    launch.found = launch.viaWine = true;
    launch.engineFile = joinPath(foreign, "DIAMV46.EXE");
    launch.workingFolder = foreign;
    launch.arguments = {launch.engineFile, "/v:A"};
    // placeWindowsEngine rewrites the working folder and the program (the first argument) to go
    // through the link; later arguments such as "/v:A" are untouched.
    placeWindowsEngine(launch, rules, true);
    EXPECT_EQ(launch.workingFolder, link);
    EXPECT_EQ(launch.arguments, (std::vector<std::string>{joinPath(link, "DIAMV46.EXE"), "/v:A"}));
    std::string exe = "Z:" + joinPath(link, "DIAMV46.EXE");
    for (auto& c : exe)
        if (c == '/')
            c = '\\';
    // The received line quotes the program's Windows form and appends the remaining arguments.
    EXPECT_EQ(receivedCommandLine(launch, rules.drives), "Through wine: \"" + exe + "\" /v:A");

    // No Z: drive: the home is named through a link on drive C:.
    rules.winePrefix = base.makeDir("prefix");
    base.makeDir("prefix/drive_c");
    rules.drives = {{'c', std::filesystem::canonical(joinPath(rules.winePrefix, "drive_c")).string()}};
    const std::string onC = plainWindowsFolder(plain, rules, true);
    EXPECT_EQ(onC, joinPath(real + "/prefix/drive_c/runqlx-links", shortLinkName(plain)));
    EXPECT_EQ(windowsPathFor(onC, rules.drives), "C:\\runqlx-links\\" + shortLinkName(plain));
    EXPECT_EQ(std::filesystem::read_symlink(onC).string(), plain);
}

// With neither variable set, WINEDEBUG gets "-all,err+module" and WINEDLLOVERRIDES gets
// "winedbg.exe=d".
TEST(Wine, TheEngineRunsQuietAndWithoutTheCrashDebugger)
{
    using Env = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(wineEnvironment(nullptr, nullptr),
              (Env{{"WINEDEBUG", "-all,err+module"}, {"WINEDLLOVERRIDES", "winedbg.exe=d"}}));
    // A WINEDEBUG the user set, even an empty one, is left alone; user overrides are kept, with
    // ";winedbg.exe=d" appended unless they already name winedbg.exe, in which case nothing is
    // returned.
    EXPECT_EQ(wineEnvironment("+relay", "mscoree,mshtml="),
              (Env{{"WINEDLLOVERRIDES", "mscoree,mshtml=;winedbg.exe=d"}}));
    EXPECT_EQ(wineEnvironment("", "winedbg.exe=n"), Env{});
}

TEST(Wine, HowARunEndedIsReadFromWinesOwnMessages)
{
    const std::string crash =
        "wine: Unhandled page fault on write access to 0000000000000000 at address 0000000140001629 (thread 0188), "
        "starting debugger...\n";
    const std::string loader = "0024:err:module:import_dll Library QLX.dll (which is needed by L\"Z:\\\\q.exe\") not "
                               "found\n0024:err:module:loader_init Importing dlls for L\"Z:\\\\q.exe\" failed, status "
                               "c0000135\n";
    // Empty output with no program words gives Normal; the crash notice gives Crashed whether or
    // not the program spoke or printed before it.
    EXPECT_EQ(wineOutcome("", false), WineEnd::Normal);
    EXPECT_EQ(wineOutcome(crash, true), WineEnd::Crashed);
    EXPECT_EQ(wineOutcome("the engine's own complaint\n" + crash, false), WineEnd::Crashed);
    // Loader errors with no program output give NotLoaded.
    EXPECT_EQ(wineOutcome(loader, false), WineEnd::NotLoaded);
    // The engine ran and printed: a loader message does not undo that.
    EXPECT_EQ(wineOutcome(loader, true), WineEnd::Normal);
    // wineMessages keeps only wine's own lines, dropping the engine's line and the final newline.
    EXPECT_EQ(wineMessages("engine says hi\n" + loader), loader.substr(0, loader.size() - 1));
}

TEST(Wine, TheEngineReadsTheCommandLineWineBuilds)
{
    // The program is always quoted; bare words stay bare, even one ending in a backslash.
    EXPECT_EQ(windowsCommandLine("Z:\\qlx\\DIAMV46.EXE", {"/p:Z:\\qlx\\dat\\", "/v:A"}),
              "\"Z:\\qlx\\DIAMV46.EXE\" /p:Z:\\qlx\\dat\\ /v:A");
    // An empty argument becomes "", one with a blank is quoted, and inner quotes are escaped with
    // a backslash.
    EXPECT_EQ(windowsCommandLine("C:\\a b\\x.exe", {"", "two words", "say \"hi\"", "end\\"}),
              "\"C:\\a b\\x.exe\" \"\" \"two words\" \"say \\\"hi\\\"\" end\\");
    // Inside quotes a trailing backslash is doubled: "a b\" becomes "a b\\" followed by the
    // closing quote, so that quote still ends the argument.
    EXPECT_EQ(windowsCommandLine("x.exe", {"a b\\"}), "\"x.exe\" \"a b\\\\\"");
}

TEST(PeFile, MachineAndSubsystemAreReadFromTheHeader)
{
    // peImage builds an image with the given machine and subsystem values: 0x014C with 3 reads as
    // I386 and Console, 0x8664 with 2 as Amd64 and Windows.
    PeHeader h = parsePeHeader(peImage(0x014C, 3));
    EXPECT_TRUE(h.valid);
    EXPECT_EQ(h.machine, PeMachine::I386);
    EXPECT_EQ(h.subsystem, PeSubsystem::Console);
    h = parsePeHeader(peImage(0x8664, 2));
    EXPECT_EQ(h.machine, PeMachine::Amd64);
    EXPECT_EQ(h.subsystem, PeSubsystem::Windows);
    // An unlisted machine value still gives a header whose machine is Other.
    EXPECT_EQ(parsePeHeader(peImage(0xAA64, 9)).machine, PeMachine::Other);

    // Empty input, "MZ" alone, a shell script, an image cut short at 0x90 bytes and 64 'M' bytes
    // must all come out invalid.
    for (const std::string& bad : {std::string(), std::string("MZ"), std::string("#!/bin/sh\n"),
                                   peImage(0x014C, 3).substr(0, 0x90), std::string(64, 'M')})
        EXPECT_FALSE(parsePeHeader(bad).valid);
    std::string wrongSignature = peImage(0x014C, 3);
    // Changing this one byte of an otherwise good image must make it invalid.
    wrongSignature[0x81] = 'X';
    EXPECT_FALSE(parsePeHeader(wrongSignature).valid);

    // The libraries it imports, from its import table.
    EXPECT_EQ(parsePeImports(peImageImporting(3, {"KERNEL32.dll", "msvcrt.dll"})),
              (std::vector<std::string>{"KERNEL32.dll", "msvcrt.dll"}));
    EXPECT_EQ(parsePeImports(peImageImporting(3, {})), std::vector<std::string>{});
    // An image built without imports, a truncated one and one whose name lies outside the file
    // each yield an empty list.
    EXPECT_EQ(parsePeImports(peImage(0x8664, 3)), std::vector<std::string>{});
    std::string cut = peImageImporting(3, {"msvcrt.dll"});
    EXPECT_EQ(parsePeImports(cut.substr(0, 0x210)), std::vector<std::string>{});
    cut[0x200 + 14] = 0x7F;  // a name far outside the file
    EXPECT_EQ(parsePeImports(cut), std::vector<std::string>{});

    // A header placed beyond the first block is read from the file too.
    TempDir dir;
    const std::string far = joinPath(dir.path(), "far.exe");
    writeFileBytes(far, peImage(0x014C, 3, 0x1800));
    // readPeHeader reads from the file on disk; a file that is not there gives an invalid header.
    EXPECT_EQ(readPeHeader(far).machine, PeMachine::I386);
    EXPECT_FALSE(readPeHeader(joinPath(dir.path(), "missing.exe")).valid);
}

}  // namespace
