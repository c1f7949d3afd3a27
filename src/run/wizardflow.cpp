/*
 * Holds the wizard's page rules, the mappings between option-type text, WizardType and chooser
 * entries, and the work behind "Done". Page 2 belongs only to team runs and page 3 only to
 * schedule runs. skipped() moves one step further past the page of the other kind, and
 * wizardPageOf() and wizardButtons() decide what may be shown or pressed. finishWizard validates
 * the wizard's form, optionally saves it, writes the engine version into the main record and
 * switches the editor mode.
 */
#include "run/wizardflow.h"

#include "run/optionform.h"

#include <algorithm>

#include "schedule/statfiles.h"
#include "settings/optionsstore.h"

namespace runqlx {

namespace {

const char* const kPageHeaders[] = {"Option Types", "Team Options",           "Schedule Options and Calendar View",
                                    "Misc Options", "Statistic File Options", "Program Options"};

// One step is enough because only one of the adjacent pages 2 and 3 is ever skipped. Example: Team
// on page 2, next gives 3, which skips to 4; back from 4 gives 3, which skips to 2.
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

bool wizardPageOf(int page, WizardType type)
{
    if (page == kWizardFirstPage)
        return true;
    // With no type chosen, only the first page belongs to the run.
    if (type == WizardType::None || page < kWizardFirstPage || page > kWizardLastPage)
        return false;
    if (page == 2)
        return type == WizardType::Team;
    if (page == 3)
        return type == WizardType::Schedule;
    return true;
}

WizardButtons wizardButtons(int page, WizardType type)
{
    WizardButtons b;
    const bool chosen = type != WizardType::None;
    b.back = page > kWizardFirstPage;
    // Back depends only on the page. Next, Done and Clear need a chosen type.
    b.next = chosen && page < kWizardLastPage;
    b.done = chosen;
    b.clear = chosen;
    return b;
}

const char* wizardPageHeader(int page)
{
    // Clamping keeps an out-of-range page from indexing past the six headers.
    return kPageHeaders[std::clamp(page, kWizardFirstPage, kWizardLastPage) - kWizardFirstPage];
}

int typeEntryFor(WizardType type)
{
    return type == WizardType::Team ? 0 : type == WizardType::Schedule ? 1 : -1;
}

WizardType typeForEntry(int entry)
{
    return entry == 0 ? WizardType::Team : entry == 1 ? WizardType::Schedule : WizardType::None;
}

// The chooser's entries are the version table's, in its order.
std::optional<int> versionEntryForCode(std::int32_t code)
{
    if (const EngineVersion* v = engineVersionForCode(code))
        return static_cast<int>(v - engineVersions());
    return std::nullopt;
}

std::optional<std::int32_t> codeForVersionEntry(int entry)
{
    // A chooser with no selection reports -1, which gives nothing.
    if (entry < 0 || entry >= kEngineVersionCount)
        return std::nullopt;
    return engineVersions()[entry].code;
}

void finishWizard(RunContext& c, std::optional<std::int32_t> chosenVersion)
{
    OptionForm& form = c.wizard->form();
    const RunOptions& wizard = form.values();
    // Refusal is checked before anything is saved or written, so a refused finish changes nothing.
    if (const std::string problem = confirmProblem(wizard); !problem.empty())
        throw OptionsRefused(problem);
    // The starters as their team files give them now.
    form.recheckStarters();
    if (wizard.Options.SaveAllOptions)
        form.save(OptionsVariant::Wizard);
    // An unknown version code leaves the main record's version and engine as they were.
    if (chosenVersion && engineVersionForCode(*chosenVersion)) {
        c.main.Options.QLXVersion = *chosenVersion;
        c.engineBaseName = engineForVersion(*chosenVersion, c.engineBaseName);
    }
    // Runs even when no version was chosen, writing the version the main record already holds.
    writeSetting(c.main, OptionId::QLXVersion);
    clearStatisticalFiles(wizard);
    c.editorMode = EditorMode::New;
}

}  // namespace runqlx
