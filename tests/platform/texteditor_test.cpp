// Finding the user's text editor: their own choice, the desktop's default
// application for plain text, then a known editor on PATH; and the words it
// is started with, the file always one word of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/paths.h"
#include "common/textfile.h"
#include "platform/texteditor.h"
#include "testsupport/scripts.h"
#include "testsupport/tempdir.h"

using namespace runqlx;

namespace {

using Words = std::vector<std::string>;

// A desktop of our own: XDG folders and a PATH under one temporary folder.
struct Desktop {
    TempDir root;
    DesktopEnvironment env;
    std::string bin = root.makeDir("bin");

    Desktop()
    {
        env.configHome = root.makeDir("config");
        env.configDirs = root.makeDir("etc-xdg");
        env.dataHome = root.makeDir("data");
        env.dataDirs = root.makeDir("usr-share");
        env.path = bin;
    }
    void program(const std::string& name) const { writeScript(joinPath(bin, name), ""); }
    void entry(const std::string& dataFolder, const std::string& id, const std::string& body) const
    {
        std::filesystem::create_directories(joinPath(dataFolder, "applications"));
        writeFileBytes(joinPath(joinPath(dataFolder, "applications"), id),
                       "[Desktop Entry]\nType=Application\n" + body);
    }
    void defaults(const std::string& listPath, const std::string& ids) const
    {
        std::filesystem::create_directories(folderPart(listPath));
        writeFileBytes(listPath, "[Added Associations]\ntext/plain=other.desktop;\n[Default Applications]\n"
                                 "image/png=viewer.desktop\ntext/plain=" +
                                     ids + "\n");
    }
};

const std::string kFile = "/home/u/My League/a;b $(x) `y`.dat";

TEST(TextEditor, TheUsersOwnChoiceComesFirst)
{
    Desktop d;
    d.program("gedit");
    TempDir opt;
    const std::string editor = joinPath(opt.makeDir("my editor"), "ed");
    writeScript(editor, "");
    d.env.editor = "'" + editor + "' --new-window";
    d.env.visual = "gedit";
    EXPECT_EQ(textEditorCommand(kFile, d.env), (Words{editor, "--new-window", kFile}));
    // A choice that is not installed is passed over, and named.
    d.env.editor = "'/opt/gone editor/ed' --new-window";
    std::string passedOver;
    EXPECT_EQ(textEditorCommand(kFile, d.env, &passedOver), (Words{"gedit", kFile}));
    EXPECT_EQ(passedOver, "RUNQLX_EDITOR names \"/opt/gone editor/ed\", which is not installed.");
    d.env.editor.clear();
    EXPECT_EQ(textEditorCommand(kFile, d.env), (Words{"gedit", kFile}));
    EXPECT_EQ(textEditorCommand("", d.env), (Words{"gedit"}));
    // An editor that needs a terminal cannot show itself here.
    d.env.visual = "vim -p";
    EXPECT_EQ(textEditorCommand(kFile, d.env), (Words{"gedit", kFile}));
}

TEST(TextEditor, TheDesktopsDefaultForPlainText)
{
    Desktop d;
    d.program("mousepad");
    d.program("fancyedit");
    d.entry(d.env.dataDirs, "org.fancy.Edit.desktop",
            "Name=Fancy\nIcon=fancy\nExec=fancyedit --tab \"--title=Fancy \\\\\"Edit\\\\\"\" %U %i %%\n");
    d.defaults(joinPath(d.env.configHome, "mimeapps.list"), "missing.desktop;org.fancy.Edit.desktop;");
    EXPECT_EQ(defaultApplicationEntry("text/plain", d.env),
              joinPath(d.env.dataDirs, "applications/org.fancy.Edit.desktop"));
    EXPECT_EQ(textEditorCommand(kFile, d.env),
              (Words{"fancyedit", "--tab", "--title=Fancy \"Edit\"", kFile, "--icon", "fancy", "%"}));
    EXPECT_EQ(textEditorCommand("", d.env),
              (Words{"fancyedit", "--tab", "--title=Fancy \"Edit\"", "--icon", "fancy", "%"}));

    // The desktop's own list comes before the general one.
    d.env.currentDesktop = "XFCE";
    d.entry(d.env.dataHome, "mousepad.desktop", "Exec=mousepad %F\n");
    d.defaults(joinPath(d.env.configHome, "xfce-mimeapps.list"), "mousepad.desktop");
    EXPECT_EQ(textEditorCommand(kFile, d.env), (Words{"mousepad", kFile}));
}

TEST(TextEditor, EntriesThatCannotShowAnEditorArePassedOver)
{
    Desktop d;
    d.program("vim");
    d.program("kate");
    d.entry(d.env.dataDirs, "vim.desktop", "Exec=vim %F\nTerminal=true\n");
    d.defaults(joinPath(d.env.dataDirs, "applications/mimeapps.list"), "vim.desktop");
    // No usable default: the first known editor on PATH.
    EXPECT_EQ(textEditorCommand(kFile, d.env), (Words{"kate", kFile}));
    // An entry whose program is not installed is passed over too.
    d.entry(d.env.dataDirs, "gone.desktop", "Exec=/opt/gone/bin/edit\n");
    d.defaults(joinPath(d.env.configHome, "mimeapps.list"), "gone.desktop");
    EXPECT_EQ(textEditorCommand(kFile, d.env), (Words{"kate", kFile}));
    // And with nothing at all there is nothing to start.
    d.env.path = d.root.makeDir("empty-bin");
    EXPECT_EQ(textEditorCommand(kFile, d.env), Words{});
}

TEST(TextEditor, EntryLookupAndExecRules)
{
    Desktop d;
    // A vendor-prefixed ID found in a sub-folder; the old defaults.list is read last.
    std::filesystem::create_directories(joinPath(d.env.dataDirs, "applications/kde"));
    writeFileBytes(joinPath(d.env.dataDirs, "applications/kde/kwrite.desktop"), "[Desktop Entry]\nExec=kwrite %f\n");
    writeFileBytes(joinPath(d.env.dataDirs, "applications/defaults.list"),
                   "[Default Applications]\ntext/plain=kde-kwrite.desktop\n");
    EXPECT_EQ(defaultApplicationEntry("text/plain", d.env),
              joinPath(d.env.dataDirs, "applications/kde/kwrite.desktop"));
    // Without a file code the file is appended; hidden entries give nothing.
    d.entry(d.env.dataHome, "plain.desktop", "Exec=plainedit -n\n");
    EXPECT_EQ(desktopEntryCommand(joinPath(d.env.dataHome, "applications/plain.desktop"), "/f"),
              (Words{"plainedit", "-n", "/f"}));
    d.entry(d.env.dataHome, "hidden.desktop", "Exec=plainedit\nHidden=true\n");
    EXPECT_EQ(desktopEntryCommand(joinPath(d.env.dataHome, "applications/hidden.desktop"), "/f"), Words{});
    EXPECT_EQ(desktopEntryCommand(joinPath(d.env.dataHome, "applications/none.desktop"), "/f"), Words{});
}

TEST(TextEditor, SplitCommandWordsLikeAShellWithoutExpanding)
{
    EXPECT_EQ(splitCommandWords(""), Words{});
    EXPECT_EQ(splitCommandWords("  gedit   -s "), (Words{"gedit", "-s"}));
    EXPECT_EQ(splitCommandWords("'/opt/my ed/ed' \"a \\\"b\\\"\" c\\ d $HOME"),
              (Words{"/opt/my ed/ed", "a \"b\"", "c d", "$HOME"}));
}

}  // namespace
