#include "settings/runoptions.h"

namespace runqlx {

namespace {
const EngineVersion kVersions[kEngineVersionCount] = {
    {1, "Use QLX v3.6", "Version 3.6", "diamond"},
    {0, "Use QLX v4.0", "Version 4.0", "diamv40"},
    {2, "Use QLX v4.5", "Version 4.5", "diamv45"},
    {3, "Use QLX v4.6", "Version 4.6", "diamv46"},
};
}  // namespace

const EngineVersion* engineVersions()
{
    return kVersions;
}

const EngineVersion* engineVersionForCode(std::int32_t code)
{
    for (const auto& v : kVersions)
        if (v.code == code)
            return &v;
    return nullptr;
}

char threeWayLetter(std::int32_t value)
{
    static const char letters[] = "NYC";
    return (value >= 0 && value <= 2) ? letters[value] : 'N';
}

}  // namespace runqlx
