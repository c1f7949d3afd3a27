// The options wizard's page flow without its window: the pages of each run
// kind ("Next >>" and "<< Back" skip the pages of the other kind), which
// buttons are usable on which page, the "QLX Version:" chooser, and what
// "Done" does.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "run/runflow.h"

namespace runqlx {

inline constexpr int kWizardFirstPage = 1;
inline constexpr int kWizardLastPage = 6;

// The run kind chosen on page 1 ("Option Type:"); None until one is chosen.
enum class WizardType { None, Team, Schedule };

// The type the stored option type selects: "Team", "Sch", or none.
WizardType wizardTypeFor(const std::string& optionType);
// The option type written for a type ("" for none).
std::string optionTypeFor(WizardType type);

// "Next >>": the next page, at most the last; the team run skips the
// schedule page (3), the schedule run the team page (2).
int nextWizardPage(int currentPage, WizardType type);
// "<< Back": the page before, at least the first, skipping the same way.
int previousWizardPage(int currentPage, WizardType type);

// True when `page` is one the pages of `type` go through: page 1 always, the
// team page (2) for a team run, the schedule page (3) for a schedule run,
// pages 4 to 6 once a run kind is chosen.
bool wizardPageOf(int page, WizardType type);

struct WizardButtons {
    bool back = false;
    bool next = false;
    bool done = false;
    bool clear = false;
};
// The buttons usable on a page: "<< Back" except on page 1, "Next >>" except
// on page 6; with no run kind chosen, none of "Next >>", "Done" and "Clear".
WizardButtons wizardButtons(int page, WizardType type);

// The header over a page (1 to 6).
const char* wizardPageHeader(int page);

// "Option Type:" lists "Team Options" (entry 0) and "Schedule Options" (1);
// no type is no entry (-1).
int typeEntryFor(WizardType type);
WizardType typeForEntry(int entry);

// "QLX Version:" lists "Version 3.6", "Version 4.0", "Version 4.5",
// "Version 4.6", for the codes 1, 0, 2 and 3. Nothing for a code outside 0..3.
std::optional<int> versionEntryForCode(std::int32_t code);
std::optional<std::int32_t> codeForVersionEntry(int entry);

// "Done", in order: the starters checked against their team files (a
// starter who left his team's file is dropped and told in the form's
// notices); the wizard's options saved (wizard variant) when "Save
// Options For Continuous Use" is set; the chosen engine version (or, with
// none chosen, the one in use) made the main window's and written to
// dizaze.ini ("Options" / "QLX Version") either way; the statistical files
// marked "Clear Files" emptied; the options-editor mode "new", so that the
// next "Run QLX" builds from the wizard's options. Needs context.wizard.
// A refused write throws (SettingsWriteError); the steps after it are not done.
void finishWizard(RunContext& context, std::optional<std::int32_t> chosenVersion);

}  // namespace runqlx
