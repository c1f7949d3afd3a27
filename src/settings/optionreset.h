// The reset values of the run options: a plain one-game team run, ready to set up.
#pragma once
#include "settings/runoptions.h"

namespace runqlx {

// Sets every run option to its reset value; Location, the engine version and
// the program preferences are left alone. Writes nothing.
void resetOptions(RunOptions& options);

}  // namespace runqlx
