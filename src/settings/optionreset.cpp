/*
 * Sets every table row that carries a reset value to it; other rows stay.
 */
#include "settings/optionreset.h"

#include "settings/optiontable.h"

namespace runqlx {

void resetOptions(RunOptions& o)
{
    for (const OptionRow& row : optionTable())
        if (const auto value = row.resetTo())
            setOptionValue(o, row.id, *value);
}

}  // namespace runqlx
