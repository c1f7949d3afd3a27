// The groups of option controls that the options dialog shows and the
// options wizard puts on its pages: each group is bound to one option form
// (the window's own), forwards the user's edits to it and shows what the
// form then holds. A change in one group can change another (the number of
// games sets the sound and the delay), so every group is shown again after
// every edit.
#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "run/optionform.h"
#include "settings/runoptions.h"

namespace runqlx {

// What the option windows need from the rest of the program.
struct OptionsEnvironment {
    // The main window's "Refresh List": the team catalogue scanned and sorted.
    std::function<void()> refreshTeamLists;
    // The main window's DAT folder change ("Team File Directory").
    std::function<void()> changeDatDirectory;
    // "View Statistic Files": starts the stat file viewer.
    std::function<void()> viewStatisticFiles;
    // A season loaded in the window chose engine version `code` (0..3).
    std::function<void(std::int32_t code)> engineVersionLoaded;
    // What the main window's last scan saw of its DAT folder (nullptr for nothing).
    std::function<const ScannedFolder*()> scannedFolder;
};

// One window's form with what its groups share: the platform, the main
// window's record (its DAT directory and tool folders) and the environment.
class OptionBinding : public QObject {
    Q_OBJECT
public:
    OptionBinding(OptionForm& form, const RunOptions& main, Platform& platform, OptionsEnvironment environment,
                  QObject* parent = nullptr);

    OptionForm& form() { return form_; }
    const RunOptions& main() const { return main_; }
    Platform& platform() { return platform_; }
    const OptionsEnvironment& environment() const { return environment_; }

    // Runs a user's edit (an error is shown, never thrown), shows the roster
    // reader's messages, then shows every group again.
    void edit(const std::function<void()>& change);
    // Shows every group again (after a load or a reset).
    void refreshAll() { emit changed(); }
    // Shows the roster reader's messages gathered by the form.
    void showRosterMessages();
    // Fills the form's lists from its DAT directory, taking the team entries
    // from the main window's scan while the folder is as the scan saw it.
    void fillLists();
    // What the main window's last scan saw of its DAT folder (nullptr for nothing).
    const ScannedFolder* scannedFolder() const;

signals:
    void changed();
    // The user chose a schedule file: the window's calendar loads it.
    void scheduleFileChosen();

private:
    OptionForm& form_;
    const RunOptions& main_;
    Platform& platform_;
    OptionsEnvironment environment_;
};

// An N/Y/C cell: a spin field showing "N", "Y" or "C" for 0, 1, 2.
class ThreeWaySpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit ThreeWaySpinBox(QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;
};

// The base of every group: bound to a binding, shown again on each change.
class OptionControlGroup : public QGroupBox {
    Q_OBJECT
public:
    OptionControlGroup(const QString& title, OptionBinding& binding, QWidget* parent);
    virtual void refresh() = 0;

protected:
    // A check box bound to a flag option.
    QCheckBox* box(const QString& caption, OptionId option);
    // A spin field bound to an integer option, over the option's range.
    QSpinBox* number(OptionId option);
    // A control usable exactly when the form says `control` is.
    void usableWhen(QWidget* widget, FormControl control);
    // The boxes and spin fields show their options; the controls of
    // usableWhen are enabled as the form says.
    void refreshBoxes();

    OptionBinding& binding_;
    std::map<QCheckBox*, OptionId> boxes_;
    std::map<QSpinBox*, OptionId> numbers_;
    std::vector<std::pair<QWidget*, FormControl>> usability_;
};

// "Team Options": both teams with "Edit", games, rotations, the N/Y/C cells,
// "Conceal Strategy", "Use DH" and "Refresh Team Lists".
class TeamOptionsGroup : public OptionControlGroup {
    Q_OBJECT
public:
    TeamOptionsGroup(OptionBinding& binding, QWidget* parent = nullptr);
    void refresh() override;

    // The "Adjust Batting Order" row and "Conceal Strategy" (engine versions 4.0 and later).
    void setBattingOrderShown(bool shown);

    QComboBox* teamList(Side side) const { return side == Side::Visiting ? visitingTeam_ : homeTeam_; }
    QPushButton* editButton(Side side) const { return side == Side::Visiting ? visitingEdit_ : homeEdit_; }
    ThreeWaySpinBox* cell(OptionId option) const;
    QPushButton* refreshButton() const { return refresh_; }

private:
    QComboBox* teamCombo(Side side);
    void addCellRow(int row, const QString& caption, OptionId visiting, OptionId home);

    QComboBox* visitingTeam_ = nullptr;
    QComboBox* homeTeam_ = nullptr;
    // Both team lists show the same names: one model, filled once per refill.
    QStringListModel* teamNames_ = nullptr;
    QPushButton* visitingEdit_ = nullptr;
    QPushButton* homeEdit_ = nullptr;
    QPushButton* refresh_ = nullptr;
    std::uint64_t shownLists_ = ~std::uint64_t{0};  // the form's lists the team lists show
    std::map<OptionId, ThreeWaySpinBox*> cells_;
    QGridLayout* grid_ = nullptr;
    QLabel* battingOrderCaption_ = nullptr;
    QCheckBox* conceal_ = nullptr;
};

// The team group with, below it, each side's starting pitchers (with their
// "Clear" links) and lineup, under their fixed headings.
class TeamPanel : public QWidget {
    Q_OBJECT
public:
    TeamPanel(OptionBinding& binding, QWidget* parent = nullptr);

    TeamOptionsGroup* group() const { return group_; }
    QComboBox* pitcherList(Side side) const { return side == Side::Visiting ? visitingPitcher_ : homePitcher_; }
    QLabel* clearPitcherLink(Side side) const { return side == Side::Visiting ? visitingClear_ : homeClear_; }
    QListWidget* lineup(Side side) const { return side == Side::Visiting ? visitingLineup_ : homeLineup_; }

private:
    void refresh();

    OptionBinding& binding_;
    TeamOptionsGroup* group_ = nullptr;
    QComboBox* visitingPitcher_ = nullptr;
    QComboBox* homePitcher_ = nullptr;
    QLabel* visitingClear_ = nullptr;
    QLabel* homeClear_ = nullptr;
    QListWidget* visitingLineup_ = nullptr;
    QListWidget* homeLineup_ = nullptr;
};

// "Schedule Options": schedule and series files, rotation, auto lineup,
// spot starters, the DH boxes, "Pause After Each Game", "Save Season" and
// "Load Season".
class ScheduleOptionsGroup : public OptionControlGroup {
    Q_OBJECT
public:
    ScheduleOptionsGroup(OptionBinding& binding, QWidget* parent = nullptr);
    void refresh() override;

    QComboBox* scheduleList() const { return schedule_; }
    QComboBox* seriesList() const { return series_; }
    QPushButton* saveSeasonButton() const { return saveSeason_; }
    QPushButton* loadSeasonButton() const { return loadSeason_; }

private:
    QComboBox* schedule_ = nullptr;
    QComboBox* series_ = nullptr;
    QSpinBox* rotation_ = nullptr;
    QPushButton* saveSeason_ = nullptr;
    QPushButton* loadSeason_ = nullptr;
};

// "Misc Options": "Sound Effects", "Focusing", "Delay" with its factor,
// "Normalization" with its text.
class MiscOptionsGroup : public OptionControlGroup {
    Q_OBJECT
public:
    MiscOptionsGroup(OptionBinding& binding, QWidget* parent = nullptr);
    void refresh() override;
    QLineEdit* normalizationField() const { return normalization_; }

private:
    QSpinBox* delay_ = nullptr;
    QLineEdit* normalization_ = nullptr;
};

// "Statistical Files": the folder with "...", "Create New Directory" and
// "View Statistic Files", the four files with "Use" and "Clear Files", and
// "Use Command File" with its name.
class StatFilesGroup : public OptionControlGroup {
    Q_OBJECT
public:
    StatFilesGroup(OptionBinding& binding, QWidget* parent = nullptr);
    void refresh() override;

    QLineEdit* pathField() const { return path_; }
    QToolButton* chooseFolderButton() const { return choose_; }
    QPushButton* createFolderButton() const { return create_; }
    QPushButton* viewButton() const { return view_; }
    QLineEdit* nameField(OptionId nameOption) const;
    QLineEdit* commandFileField() const { return commandFile_; }

private:
    QLineEdit* path_ = nullptr;
    QToolButton* choose_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* view_ = nullptr;
    std::map<OptionId, QLineEdit*> names_;
    QLineEdit* commandFile_ = nullptr;
};

// "Program Options": the two exclusive boxes, "Show Detailed Error Messages"
// and "Change DAT File Directory".
class ProgramOptionsGroup : public OptionControlGroup {
    Q_OBJECT
public:
    ProgramOptionsGroup(OptionBinding& binding, QWidget* parent = nullptr);
    void refresh() override;
    QPushButton* changeDatButton() const { return changeDat_; }

private:
    QPushButton* changeDat_ = nullptr;
};

// The fixed-pitch font of the roster lists and their headings.
QFont rosterFont();

}  // namespace runqlx
