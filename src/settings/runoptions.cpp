/*
 * Turns a three-way value into its letter; values outside 0..2 give N.
 */
#include "settings/runoptions.h"

namespace runqlx {

char threeWayLetter(std::int32_t value)
{
    static const char letters[] = "NYC";
    return (value >= 0 && value <= 2) ? letters[value] : 'N';
}

}  // namespace runqlx
