// runqlx-cli commands of this subsystem.
#include <iomanip>
#include <sstream>
#include <utility>

#include "cli/commands.h"
#include "schedule/calendarday.h"
#include "schedule/scheduledates.h"
#include "schedule/schedulefile.h"

namespace runqlx::cli {

namespace {

int runSchedule(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    if (args.empty() || args.size() > 2) {
        err << "Usage: runqlx-cli schedule FILE [mm/dd/yyyy]\n";
        return kExitUsage;
    }
    const std::string& path = args[0];
    // A date is checked before the file is read, so that a typing error is told first.
    std::string fieldText;
    // A date that cannot be read is thrown to the command runner, which exits 2.
    if (args.size() == 2)
        fieldText = formatDate(parseDate(args[1], currentYear()));
    // The file is read once, here, so that one that cannot be read is told with
    // the reason instead of listing as an empty schedule.
    InputFile in = readInputFile(path);
    if (!in.bytes) {
        err << "runqlx-cli schedule: cannot read " << path << ": " << in.reason << "\n";
        return kExitUsage;
    }
    ScheduleTable table;
    beginScheduleLoad(table);
    std::istringstream records(std::move(*in.bytes));
    const ScheduleReadResult result = readScheduleRecords(table, records, path);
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
        // The program cannot set a calendar up on it: that is an error there too.
        err << "runqlx-cli schedule: " << path
            << " holds no schedule day (a 430-character record with \"/\" in column 5)\n";
        return kExitInputErrors;
    }
    out << "First date: " << table.entry(0).Date << "\n";
    out << "Last date: " << table.entry(table.LastIndex).Date << "\n";
    return result.notice.empty() ? kExitOk : kExitInputErrors;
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
         "games and the table's first and last dates.\n"
         "A file with more games than the table holds is listed as far as it was read, with\n"
         "a message on standard error (exit 1); so is a file that holds no schedule day (not\n"
         "a schedule: the calendar cannot be set up on it). A missing or unreadable file, a date that is\n"
         "not a date and a day record cut short are told and exit 2.\n",
         runSchedule},
    };
}

}  // namespace runqlx::cli
