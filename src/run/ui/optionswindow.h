// What the options dialog and the options wizard share: a modal window
// captioned "Options" with an option form of its own, a schedule table and
// calendar of its own, the binding its option groups work through; the
// chosen schedule loaded into that calendar (the caption naming the load, Esc
// asking to stop it instead of closing the window); the folders and program
// preferences taken over from the main window when it opens; and every close
// leaving the calendar's range ending in 2299.
#pragma once
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

#include "platform/platform.h"
#include "run/optionform.h"
#include "run/optionseditor.h"
#include "run/ui/optiongroups.h"
#include "schedule/schedulefile.h"

namespace runqlx {

class CalendarGroup;

class OptionsWindow : public QDialog, public OptionsEditor {
    Q_OBJECT
public:
    // `main` is the main window's record.
    OptionsWindow(const RunOptions& main, Platform& platform, OptionsEnvironment environment, QWidget* parent);
    ~OptionsWindow() override;

    OptionForm& form() override { return form_; }
    void showForm() override { binding_->refreshAll(); }
    OptionBinding& binding() { return *binding_; }
    CalendarGroup* calendar() const { return calendar_; }
    ScheduleTable& scheduleTable() { return table_; }

    // The option groups (made by each window) and the buttons both share.
    TeamPanel* teamPanel() const { return team_; }
    ScheduleOptionsGroup* scheduleGroup() const { return schedule_; }
    MiscOptionsGroup* miscGroup() const { return misc_; }
    StatFilesGroup* statFilesGroup() const { return statFiles_; }
    ProgramOptionsGroup* programGroup() const { return program_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* clearButton() const { return clear_; }
    // The window's option groups lie in `content()`, which scrolls when the
    // screen is too small for it; the buttons stay below it, always in reach.
    QWidget* content() const { return content_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The size the window takes on its screen (what its contents want, at
    // most the screen's free area), and its place there, centred on the main window.
    void fitToScreen();

public slots:
    void done(int result) override;

protected:
    // The window's calendar group, in `parent` (made once, by the window);
    // `stacked` puts the month above the date field and the games.
    CalendarGroup* makeCalendar(QWidget* parent, bool stacked);
    // What every opening does before the window shows: the form opens on
    // dizaze.ini through its one way (`variant`'s load, with the main
    // window's folders, engine version and last scan), today's date, every
    // group showing the form, and what the user is to be told (a DAT folder
    // that cannot be listed, the roster reader's messages).
    void openForm(std::int32_t engineVersionCode, OptionsVariant variant, std::string* engineBaseName = nullptr);
    // Loads the form's schedule file into the calendar (when one is chosen).
    void loadChosenSchedule();
    // Shows the window modally, centred on the main window, as large as its
    // contents want but never larger than the screen's free area.
    void showCentred();
    QHBoxLayout* buttonRow() const { return buttons_; }
    void keyPressEvent(QKeyEvent* event) override;

    const RunOptions& main_;
    Platform& platform_;
    OptionForm form_;
    ScheduleTable table_;
    OptionBinding* binding_ = nullptr;
    CalendarGroup* calendar_ = nullptr;
    TeamPanel* team_ = nullptr;
    ScheduleOptionsGroup* schedule_ = nullptr;
    MiscOptionsGroup* misc_ = nullptr;
    StatFilesGroup* statFiles_ = nullptr;
    ProgramOptionsGroup* program_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* clear_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
};

}  // namespace runqlx
