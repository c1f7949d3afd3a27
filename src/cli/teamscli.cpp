// runqlx-cli commands of this subsystem.
#include "cli/commands.h"

namespace runqlx::cli {

std::vector<Command> teamsCommands()
{
    return {};
}

}  // namespace runqlx::cli
