// Runoptions800: the "Edit Directories" window of the companion tools: the
// tool chosen under "Select Program:", its folder under "Current Directory:",
// "Change" and "Clear". Each change is written to dizaze.ini at once; the
// window tells its owner, which updates the Launch menu.
#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/platform.h"
#include "settings/runoptions.h"

namespace runqlx {

class Runoptions800 : public QDialog {
    Q_OBJECT
public:
    // Edits the tool folders of `options` (the main window's record).
    Runoptions800(RunOptions& options, Platform& platform, QWidget* parent = nullptr);

    // Shows the window modally, centred on `owner`, with no tool selected.
    void showCentredOn(QWidget* owner);

    QComboBox* programList() const { return programs_; }
    QLabel* folderText() const { return folder_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* clearButton() const { return clear_; }

    // The buttons' work (public so that tests can drive them directly).
    void changeFolder();
    void clearFolder();

signals:
    // A tool's folder was set or cleared.
    void toolFoldersChanged();

private:
    void showSelectedFolder();

    RunOptions& options_;
    Platform& platform_;
    QComboBox* programs_ = nullptr;
    QLabel* folder_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* clear_ = nullptr;
};

}  // namespace runqlx
