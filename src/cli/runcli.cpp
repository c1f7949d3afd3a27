// runqlx-cli commands of this subsystem.
#include "cli/commands.h"

namespace runqlx::cli {

std::vector<Command> runCommands()
{
    return {};
}

}  // namespace runqlx::cli
