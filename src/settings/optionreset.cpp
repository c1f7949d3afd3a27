#include "settings/optionreset.h"

#include "settings/optiontable.h"

namespace runqlx {

void resetOptions(RunOptions& o)
{
    for (const OptionSpec& spec : optionTable())
        if (const auto value = spec.resetTo())
            setOptionValue(o, spec.id, *value);
}

}  // namespace runqlx
