#include "run/ui/runcommands.h"

#include <QAction>

#include "platform/guard.h"
#include "run/runflow.h"
#include "run/savedoptionseditor.h"
#include "settings/runoptions.h"

namespace runqlx {

RunCommands::RunCommands(AppState& state, Platform& platform, QWidget* window)
    : QObject(window), state_(state), platform_(platform), window_(window),
      standIn_(std::make_unique<SavedOptionsEditor>(state.options, platform)), editor_(standIn_.get())
{
}

RunCommands::~RunCommands() = default;

void RunCommands::setOptionsEditor(OptionsEditor* editor)
{
    editor_ = editor ? editor : standIn_.get();
}

void RunCommands::attachMenu(MainMenu& menu)
{
    menu_ = &menu;
    auto hook = [this](QAction* action, void (RunCommands::*command)()) {
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    };
    hook(menu.teamOptions, &RunCommands::teamOptionsCommand);
    hook(menu.scheduleOptions, &RunCommands::scheduleOptionsCommand);
    hook(menu.runQlx, &RunCommands::runCommand);
    hook(menu.continueSeason, &RunCommands::continueCommand);
    hook(menu.loadQlxb, &RunCommands::loadQlxbCommand);
    for (QAction* a : {menu.runQlx, menu.continueSeason, menu.loadQlxb})
        a->setEnabled(true);
}

RunContext RunCommands::context()
{
    return RunContext{platform_,         state_.options,          *editor_, wizard_, state_.engineBaseName,
                      state_.editorMode, state_.engineCommandLine};
}

void RunCommands::openOptions(const std::string& optionType)
{
    if (menu_) {
        menu_->teamOptions->setChecked(optionType == kOptionTypeTeam);
        menu_->scheduleOptions->setChecked(optionType == kOptionTypeSchedule);
    }
    RunContext c = context();
    runqlx::openOptions(c, optionType);
}

void RunCommands::teamOptionsCommand()
{
    runGuarded(platform_, [this] { openOptions(kOptionTypeTeam); });
}

void RunCommands::scheduleOptionsCommand()
{
    runGuarded(platform_, [this] { openOptions(kOptionTypeSchedule); });
}

void RunCommands::runCommand()
{
    runGuarded(platform_, [this] {
        RunContext c = context();
        runQlx(c);
    });
}

void RunCommands::continueCommand()
{
    std::optional<std::string> recap;
    runGuarded(platform_, [&] {
        RunContext c = context();
        try {
            recap = continueSeason(c);
        } catch (...) {
            tickVersion();
            throw;
        }
        tickVersion();
    });
    if (recap)
        emit recapRequested(*recap);
}

void RunCommands::loadQlxbCommand()
{
    runGuarded(platform_, [this] {
        RunContext c = context();
        loadAndRunCommandFile(c);
    });
}

void RunCommands::tickVersion()
{
    // A loaded season selects its engine version as start-up does; an unknown
    // code leaves the ticks as they are.
    if (!menu_ || !engineVersionForCode(state_.options.Options.QLXVersion))
        return;
    for (int i = 0; i < kEngineVersionCount; ++i)
        menu_->versions[static_cast<size_t>(i)]->setChecked(engineVersions()[i].code ==
                                                            state_.options.Options.QLXVersion);
}

}  // namespace runqlx
