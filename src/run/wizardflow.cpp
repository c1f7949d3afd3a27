#include "run/wizardflow.h"

#include <algorithm>

#include "schedule/statfiles.h"
#include "settings/optionsstore.h"

namespace runqlx {

namespace {

// "Version 3.6", "Version 4.0", "Version 4.5", "Version 4.6".
constexpr std::int32_t kEntryCodes[] = {1, 0, 2, 3};

int skipped(int page, WizardType type, int direction)
{
    if (type == WizardType::Team && page == 3)
        return page + direction;
    if (type == WizardType::Schedule && page == 2)
        return page + direction;
    return page;
}

}  // namespace

WizardType wizardTypeFor(const std::string& optionType)
{
    if (optionType == kOptionTypeTeam)
        return WizardType::Team;
    if (optionType == kOptionTypeSchedule)
        return WizardType::Schedule;
    return WizardType::None;
}

std::string optionTypeFor(WizardType type)
{
    switch (type) {
    case WizardType::Team:
        return kOptionTypeTeam;
    case WizardType::Schedule:
        return kOptionTypeSchedule;
    case WizardType::None:
        break;
    }
    return {};
}

int nextWizardPage(int currentPage, WizardType type)
{
    return skipped(std::min(currentPage + 1, kWizardLastPage), type, +1);
}

int previousWizardPage(int currentPage, WizardType type)
{
    return skipped(std::max(currentPage - 1, kWizardFirstPage), type, -1);
}

WizardButtons wizardButtons(int page, WizardType type)
{
    WizardButtons b;
    const bool chosen = type != WizardType::None;
    b.back = page > kWizardFirstPage;
    b.next = chosen && page < kWizardLastPage;
    b.done = chosen;
    b.clear = chosen;
    return b;
}

std::optional<int> versionEntryForCode(std::int32_t code)
{
    for (int i = 0; i < 4; ++i)
        if (kEntryCodes[i] == code)
            return i;
    return std::nullopt;
}

std::optional<std::int32_t> codeForVersionEntry(int entry)
{
    if (entry < 0 || entry >= 4)
        return std::nullopt;
    return kEntryCodes[entry];
}

void finishWizard(RunContext& c, std::optional<std::int32_t> chosenVersion)
{
    RunOptions& wizard = c.wizard->options();
    if (wizard.Options.SaveAllOptions)
        saveOptions(wizard, OptionsVariant::Wizard);
    if (chosenVersion && engineVersionForCode(*chosenVersion)) {
        c.main.Options.QLXVersion = *chosenVersion;
        c.engineBaseName = engineForVersion(*chosenVersion, c.engineBaseName);
    }
    writeSetting(c.main, OptionId::QLXVersion);
    clearStatisticalFiles(wizard);
    c.editorMode = "new";
}

}  // namespace runqlx
