// The calendar group over a schedule table: the date field with "Go", the
// month calendar, "Today's Games:", the load button and "Auto Load Schedule".
// The main window's recap view carries one; the options dialog and the wizard
// carry their own over their own tables, with the caption and ESC-cancel hooks.
#pragma once
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/platform.h"
#include "schedule/scheduledates.h"
#include "schedule/schedulefile.h"

namespace runqlx {

struct CalendarGroupOptions {
    // "Load" in the main window, "Update" in the options dialog and wizard.
    QString loadCaption = "Load";
    // The main window's box only mirrors a setting and stays hidden.
    bool autoLoadVisible = false;
    // The date field's text before anything else sets it ("" for blank).
    std::string initialDate;
    // The month calendar above the date field and the games list, for a
    // narrow place; otherwise the three stand side by side.
    bool stacked = false;
    // ESC released in the owner's window during a load asks "Stop Loading?".
    bool offersCancel = false;
    // Called with the file name when a load starts (the owner's caption shows it).
    std::function<void(const std::string& fileName)> loadStarted;
    // Called when a load has set up the calendar, and when the cancel question is answered OK.
    std::function<void()> loadFinished;
};

class CalendarGroup : public QWidget {
    Q_OBJECT
public:
    // The date field's mask: two-digit month and day, four-digit year.
    static constexpr const char* kDateMask = "00/00/9999;_";

    CalendarGroup(ScheduleTable& table, Platform& platform, CalendarGroupOptions options, QWidget* parent = nullptr);
    ~CalendarGroup() override;

    QLineEdit* dateField() const { return dateField_; }
    QPushButton* goButton() const { return go_; }
    QCalendarWidget* calendar() const { return calendar_; }
    QListWidget* gamesList() const { return games_; }
    QPushButton* loadButton() const { return load_; }
    QCheckBox* autoLoadBox() const { return autoLoad_; }
    ScheduleTable& table() const { return table_; }

    // The date field as 10 characters "mm/dd/yyyy", blanks where nothing is typed.
    std::string dateText() const;
    void setDateText(const std::string& text);
    // The games list, line by line.
    QStringList gameLines() const;
    // The calendar's current limits.
    const DateRange& limits() const { return limits_; }
    void setLimits(const DateRange& range);

    // Lists the games of the date field's day.
    void showDay();
    // "Go": the date field's date selected on the calendar, then its games.
    // Throws DateError (invalid text, below the minimum, above the maximum);
    // nothing changes then.
    void goToDate();
    // The date field and the calendar on today's date.
    void showToday();

    // Whether loads run; `notify` false sets the box without telling the owner.
    void setAutoLoad(bool on, bool notify = false);
    bool autoLoad() const;
    // The load of a schedule file into the table, then the calendar set up on
    // its first day. Does nothing while the switch is off or a load runs.
    // Returns true when the calendar was set up; false when nothing ran or the
    // load was cancelled. Throws what the load or the date conversion throws.
    bool loadSchedule(const std::string& path);
    bool loadRunning() const { return loadRunning_; }
    // ESC released during a load: asks whether to stop it.
    void escapeReleased();
    // Stops a running load without asking (its window closes): the calendar
    // keeps what it showed before the load began.
    void abandonLoad();

    // The main window's start-up: limits, then with the switch on the load and
    // the day where the results file says the season stands; anything that
    // fails there ends on today with the single line "No games to load".
    void startup(const std::string& schedulePath, const std::string& statisticFile);
    // The date taken from the results file by the last start-up ("" if none).
    const std::string& resumeDate() const { return resumeDate_; }

signals:
    void loadRequested();
    void autoLoadToggled(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectOnCalendar(const CalendarDate& date);
    void calendarSelectionChanged();
    void showNoGamesToLoad();

    ScheduleTable& table_;
    Platform& platform_;
    CalendarGroupOptions options_;
    QLineEdit* dateField_ = nullptr;
    QPushButton* go_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
    QListWidget* games_ = nullptr;
    QPushButton* load_ = nullptr;
    QCheckBox* autoLoad_ = nullptr;
    DateRange limits_ = kCalendarLimits;
    std::string resumeDate_;
    bool loadRunning_ = false;
    bool askingToStop_ = false;
    bool quietAutoLoad_ = false;
    bool settingCalendar_ = false;
};

}  // namespace runqlx
