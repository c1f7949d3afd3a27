// The companion tools: menu caption, settings key, executable and messages.
#pragma once
#include <string>

#include "settings/runoptions.h"

namespace runqlx {

struct CompanionTool {
    const char* caption;      // menu entry and list entry
    const char* settingsKey;  // key in section "Location"
    const char* executable;
    const char* folderPrompt;
    const char* failureMessage;
};

inline constexpr int kToolCount = 6;
const CompanionTool* companionTools();

// The folder field of RunOptions.Location that holds tool `index`.
std::string& toolFolder(RunOptions& options, int index);
const std::string& toolFolder(const RunOptions& options, int index);

}  // namespace runqlx
