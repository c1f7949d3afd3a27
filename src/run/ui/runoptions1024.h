// Runoptions1024: the options dialog ("Options"), in which the user sets up a
// team run or a schedule run. Its left half shows the team panel or the
// schedule panel (with its calendar), its right half the misc options, the
// statistical files, the program options and "OK", "Cancel", "Clear". Its
// values live in its own option form, which a run is built from after it
// closes; they reach dizaze.ini only through "OK" with "Save Options For
// Continuous Use" set.
#pragma once
#include <QPushButton>
#include <QStackedWidget>

#include "run/ui/optionswindow.h"

namespace runqlx {

class Runoptions1024 : public OptionsWindow {
    Q_OBJECT
public:
    // `main` is the main window's record: the dialog takes the folders and the
    // program preferences from it each time it opens.
    Runoptions1024(const RunOptions& main, Platform& platform, OptionsEnvironment environment,
                   QWidget* parent = nullptr);
    ~Runoptions1024() override;

    // The options editor of the run commands.
    void reset() override;
    void edit(std::int32_t engineVersionCode) override;

    // What opening does before the window shows (`edit` does it, then waits
    // for the window to close): the form opened on dizaze.ini with the main
    // window's folders and engine version (its N/Y/C maximum and
    // batting-order row), today's date, the panel of the option type and
    // "View Statistic Files".
    void prepare(std::int32_t engineVersionCode);

    QWidget* schedulePanel() const { return schedulePanel_; }
    bool teamPanelShown() const { return panels_->currentWidget() == team_; }
    QPushButton* okButton() const { return ok_; }

    // The buttons' work (public so that tests can drive it).
    void okCommand();
    void clearCommand();

private:
    void showPanelOfOptionType();

    QStackedWidget* panels_ = nullptr;
    QWidget* schedulePanel_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace runqlx
