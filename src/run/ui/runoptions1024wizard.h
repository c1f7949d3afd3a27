// Runoptions1024wizard: the options wizard ("Options"), the same options as
// the options dialog one group a page: the option type and engine version,
// the team or the schedule options (the other kind's page is skipped), misc
// options, statistical files, program options. Its pages are the dialog's
// own groups bound to the wizard's own option form. "Done" saves when asked,
// picks the engine version and makes the next "Run QLX" use the wizard's set.
#pragma once
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <functional>
#include <optional>

#include "run/ui/optionswindow.h"
#include "run/wizardflow.h"

namespace runqlx {

// What "Done" and the wizard's load need of the main window.
struct WizardEnvironment {
    // "Done" after the wizard's own steps: the version chosen (nothing when
    // none is); the main window saves, writes the version, clears the marked
    // files and switches to the wizard's option set. Throws when a write is refused.
    std::function<void(std::optional<std::int32_t> version)> finish;
    // The wizard's load took the engine executable of the stored version.
    std::function<void(const std::string& engineBaseName)> engineLoaded;
};

class Runoptions1024wizard : public OptionsWindow {
    Q_OBJECT
public:
    Runoptions1024wizard(const RunOptions& main, Platform& platform, OptionsEnvironment environment,
                         WizardEnvironment wizardEnvironment, QWidget* parent = nullptr);
    ~Runoptions1024wizard() override;

    // The options editor of the run commands.
    void reset() override;
    void edit(std::int32_t engineVersionCode) override;

    // What opening does before the window shows: page 1, the folders taken
    // over, the lists, today's date, the wizard's load, the option type and
    // version choosers, "View Statistic Files", and the N/Y/C maximum and
    // batting-order row of the engine in charge (the wizard's stored version,
    // else the main window's `engineVersionCode`).
    void prepare(std::int32_t engineVersionCode);

    int currentPage() const { return page_; }
    WizardType optionType() const;
    QComboBox* optionTypeList() const { return type_; }
    QComboBox* versionList() const { return version_; }
    QLabel* pageHeader() const { return header_; }
    QPushButton* doneButton() const { return done_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* nextButton() const { return next_; }

    // The buttons' work (public so that tests can drive it).
    void nextCommand();
    void backCommand();
    void doneCommand();
    void clearCommand();

private:
    void showPage(int page);
    void showButtons();
    void optionTypeChosen(int index);
    void versionChosen(int index);
    // The option type and version choosers as the options now hold them.
    void showChoosers();

    WizardEnvironment wizardEnvironment_;
    int page_ = kWizardFirstPage;
    QLabel* header_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* version_ = nullptr;
    QPushButton* done_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
};

}  // namespace runqlx
