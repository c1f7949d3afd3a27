// A home folder whose DAT folder holds five made-up teams, one of them with a
// letter among its figures (a message in either list with detailed
// messages), and a file of notes; and a list's rows as text, for comparing
// what two windows show.
#pragma once
#include <QStringList>
#include <string>

#include "common/paths.h"
#include "common/textfile.h"
#include "teams/teamlines.h"
#include "teams/ui/teamlistspanel.h"
#include "testsupport/leaguehome.h"

namespace runqlx {

inline std::string teamText(const std::string& code, int atBats)
{
    return testing::simpleTeamText('A', 'E', "2001", code, atBats);
}

struct League : LeagueHome {
    explicit League(const std::string& options) : LeagueHome(options)
    {
        write("ABLE.dat", teamText("ABLE", 100));
        write("BAKER.dat", teamText("BAKER", 400));
        std::string broken = teamText("BROKEN", 300);
        broken[broken.find("\r\n") + 2 + 44] = 'x';
        write("BROKEN.dat", broken);
        write("CHARLIE.dat", teamText("CHARLIE", 200));
        write("DOG.dat", teamText("DOG", 500));
        write("NOTES.dat", "# notes\r\n");
    }
    void write(const std::string& name, const std::string& bytes) const { writeFileBytes(joinPath(dat, name), bytes); }
};

// Every row of a list, cell by cell, in its order.
inline QStringList rowsOf(const CatalogueModel* model)
{
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->data(model->index(r, c), Qt::DisplayRole).toString();
        out << cells.join('|');
    }
    return out;
}

}  // namespace runqlx
