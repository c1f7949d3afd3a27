// runqlx-cli commands of this subsystem.
#include <iomanip>

#include "cli/commands.h"
#include "common/paths.h"
#include "schedule/calendarday.h"
#include "schedule/schedulefile.h"

namespace runqlx::cli {

namespace {

int runSchedule(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty() || args.size() > 2) {
        err << "Usage: runqlx-cli schedule FILE [mm/dd/yyyy]\n";
        return 2;
    }
    const std::string& path = args[0];
    if (!fileExists(path)) {
        err << "runqlx-cli schedule: cannot read " << path << "\n";
        return 1;
    }
    // A date is checked before the file is read, so that a typing error is told first.
    std::string fieldText;
    if (args.size() == 2)
        fieldText = formatDate(parseDate(args[1], currentYear()));

    ScheduleTable table;
    const ScheduleReadResult result = loadScheduleFile(table, path);
    if (!result.notice.empty())
        err << result.notice << "\n";

    if (args.size() == 2) {
        out << "Today's Games:\n";
        for (const std::string& line : dayGameLines(table, fieldText))
            out << line << "\n";
    } else {
        for (const ScheduleDay& day : scheduleDays(table))
            out << day.date << "  " << std::setw(2) << day.games << (day.games == 1 ? " game\n" : " games\n");
    }
    out << "Games: " << table.count() << "\n";
    if (table.count() == 0) {
        out << "First date: none\nLast date: none\n";
    } else {
        out << "First date: " << table.entry(0).Date << "\n";
        out << "Last date: " << table.entry(table.LastIndex).Date << "\n";
    }
    return 0;
}

}  // namespace

std::vector<Command> scheduleCommands()
{
    return {
        {"schedule", "schedule FILE [mm/dd/yyyy]",
         "Reads a schedule file (430-character day records) into the table of games.\n"
         "With a date, lists that day's games as the calendar's \"Today's Games:\" shows them\n"
         "(three lines a game: visitor and \" at\", home, an empty line). Without one, lists\n"
         "every day in file order with its number of games. Both end with the number of\n"
         "games and the table's first and last dates.\n",
         runSchedule},
    };
}

}  // namespace runqlx::cli
