#include "tools/externalfiles.h"

#include "common/dirlist.h"
#include "common/paths.h"
#include "settings/optionsstore.h"
#include "settings/settingsfile.h"

namespace runqlx {

namespace {

// What the editor is given for a file: its path, or nothing for a file that
// is not there, so the editor opens alone instead of on a new file.
std::string editorArgument(const std::string& path)
{
    return fileExists(path) ? path : std::string();
}

// Opens the file in the editor. When that fails the user reads `failure`,
// and on the next line why (no editor found, or the system's reason); what
// the start noted (a chosen editor that is not installed) is told as well.
void openInEditor(Platform& platform, const std::string& file, const std::string& failure)
{
    const StartResult r = platform.openInTextEditor(file);
    if (!r.started) {
        if (failure.empty()) {  // the editor alone: only a reason to tell
            if (!r.problem.empty())
                platform.showMessage(r.problem);
        } else {
            platform.showMessage(r.problem.empty() ? failure : failure + "\n" + r.problem);
        }
        return;
    }
    if (!r.note.empty())
        platform.showMessage(r.note, MessageIcon::Information);
}

}  // namespace

void editDiamondCfg(Platform& platform, const RunOptions& o)
{
    openInEditor(platform, joinPath(o.Location.HomeDirectory, "diamond.cfg"), "Could not open Diamond.cfg");
}

void editSettingsFile(Platform& platform, const RunOptions& o)
{
    const StartResult r = platform.openWithAssociatedProgram(settingsPath(o));
    if (!r.started)
        platform.showMessage(r.problem.empty() ? std::string("Could not open dizaze.ini")
                                               : "Could not open dizaze.ini\n" + r.problem);
}

void editTeamFile(Platform& platform, const std::string& datDirectory, const std::string& fileName)
{
    if (fileName.empty()) {
        openInEditor(platform, std::string(), std::string());
        return;
    }
    const std::string path = joinPath(datDirectory, fileName);
    openInEditor(platform, editorArgument(path), "Could not find " + path);
}

void editTeam(Platform& platform, const std::string& datDirectory, const std::string& teamName)
{
    if (teamName.empty())
        return;
    // The team's file in whatever letter case it has, as its roster is read.
    const std::string path = pathIgnoringCase(datDirectory, teamName + ".dat");
    openInEditor(platform, editorArgument(path), "Could not find " + path);
}

}  // namespace runqlx
