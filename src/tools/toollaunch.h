// Starting the engine's companion tools from the "Launch" menu, and keeping
// each tool's folder ("Change" and "Clear" of the directories window).
#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"
#include "settings/runoptions.h"

namespace runqlx {

// The tool's folder + "/" + its executable, joined exactly as given: a folder
// of "/" gives "//davo.exe", which is passed on as it is.
std::string toolPath(const RunOptions& options, int index);

// What to try to start for a tool's path, in order: the path itself when that
// file exists, otherwise the folder's file of that name in another letter
// case; then a program of the same name without ".exe" (in any letter case)
// that can be run here. With none of them, the path as it is, whose start
// then fails with the system's reason. A relative path that begins with "-"
// is given as "./" + path, so that no program takes it for an option.
std::vector<std::string> toolPrograms(const std::string& path);

// Starts tool `index` without waiting for it, trying its programs in order.
// When none starts, the tool's message is shown ("Could not find Stat File
// Viewer") with the first reason on the next line. True when it started.
bool launchTool(Platform& platform, const RunOptions& options, int index);

// "Change": the folder chooser titled with the tool's prompt. A chosen folder
// is written to dizaze.ini at once (that key only) and becomes the tool's
// folder; on cancel nothing is written and the folder stored in dizaze.ini is
// the one kept. Returns the tool's folder afterwards. An index outside the
// table (no tool selected) changes nothing and returns "".
std::string changeToolFolder(Platform& platform, RunOptions& options, int index);

// "Clear": an empty folder, written at once. No tool selected: nothing.
void clearToolFolder(RunOptions& options, int index);

}  // namespace runqlx
