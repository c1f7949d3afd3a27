#include "teams/datfolder.h"

#include "settings/optionsstore.h"

namespace runqlx {

bool changeDatDirectory(Platform& platform, RunOptions& o)
{
    // Written first: a refused write leaves the program on the folder that
    // dizaze.ini names.
    const std::string& key = optionRow(OptionId::DATDirectory).key;
    const std::string stored = storedLocation(o, key);
    return keepLocationChoice(o, key, stored, platform.chooseFolder(kNewDatFolderPrompt, stored),
                              o.Location.DATDirectory);
}

}  // namespace runqlx
