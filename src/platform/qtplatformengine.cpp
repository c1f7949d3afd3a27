// Running the engine and the blank-free folder form (to be completed).
#include "platform/qtplatform.h"

namespace runqlx {

EngineRunResult QtPlatform::runEngine(const std::string& commandText, const std::string& /*homeFolder*/)
{
    EngineRunResult r;
    r.started = false;
    r.program = commandText;
    return r;
}

std::string QtPlatform::blankFreePath(const std::string& folder)
{
    return folder;
}

}  // namespace runqlx
