/*
 * Holds the fixed table of companion tools and maps each tool index to its folder field in
 * RunOptions.Location. The index is the same position in kTools, in the fields array of toolFolder
 * and in the dialog's program list.
 */
#include "tools/tooltable.h"

namespace runqlx {

namespace {
// The order of the entries decides each tool's index. Two entries share "davo.exe" but have
// different settings keys and folders.
const CompanionTool kTools[kToolCount] = {
    {"Stat File Viewer", "Stat File Viewer", "figview.exe",
     "Select The Location Of The Stat File Viewer:", "Could not find Stat File Viewer"},
    {"Schedule Editor", "Schedule Editor", "caledit.exe",
     "Select The Location Of The Schedule Editor:", "Could not find Schedule Editor"},
    {"Team Editor 1.4", "Team Editor", "davo.exe",
     "Select The Location Of Team Editor 1.4:", "Could not find Team Editor 1.4"},
    {"Team Editor 2", "Team Editor 2", "davo.exe",
     "Select The Location Of Team Editor 2:", "Could not find Team Editor 2"},
    {"Auto Schedule", "Auto Schedule", "fixgen.exe",
     "Select The Location Of Auto Schedule:", "Could not find Auto Schedule"},
    {"QLX Playoffs", "QLX Playoffs", "devu.exe", "Select The Location Of QLX Playoffs:", "Could not find QLX Playoffs"},
};
}  // namespace

const CompanionTool* companionTools()
{
    return kTools;
}

std::string& toolFolder(RunOptions& o, int index)
{
    auto& L = o.Location;
    // Listed in the same order as kTools; index must be from 0 up to kToolCount minus 1, because
    // nothing here checks it.
    std::string* fields[kToolCount] = {&L.StatFileViewer, &L.ScheduleEditor, &L.TeamEditor,
                                       &L.TeamEditor2,    &L.AutoSchedule,   &L.QLXPlayoffs};
    return *fields[index];
}

const std::string& toolFolder(const RunOptions& o, int index)
{
    // The const overload goes through the non-const one, so both use the same table of fields.
    return toolFolder(const_cast<RunOptions&>(o), index);
}

}  // namespace runqlx
