#include "run/ui/runcommands.h"

namespace runqlx {

RunCommands::RunCommands(AppState& state, Platform& platform, QWidget* window)
    : QObject(window), state_(state), platform_(platform), window_(window)
{
}

void RunCommands::attachMenu(MainMenu& /*menu*/) {}

}  // namespace runqlx
