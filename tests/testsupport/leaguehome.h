// A home folder for a window test: its dizaze.ini names a DAT folder of its
// own (empty, for the test to fill) and holds the [Options] lines given.
#pragma once
#include <string>

#include "common/paths.h"
#include "common/textfile.h"
#include "testsupport/tempdir.h"

namespace runqlx {

struct LeagueHome {
    TempDir home;
    std::string dat = home.makeDir("dat");
    explicit LeagueHome(const std::string& options)
    {
        writeFileBytes(joinPath(home.path(), "dizaze.ini"),
                       "[Location]\r\nDAT Directory=" + dat + "\r\n[Options]\r\n" + options);
    }
};

}  // namespace runqlx
