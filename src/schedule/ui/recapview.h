// The recap view: the engine's recap file, its status line, and the calendar
// panel that slides up from it.
#pragma once
#include <QFrame>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/platform.h"
#include "schedule/recapfile.h"
#include "schedule/schedulefile.h"
#include "settings/appstate.h"

namespace runqlx {

class CalendarGroup;

class RecapView : public QWidget {
    Q_OBJECT
public:
    // Height of the open calendar panel.
    static constexpr int kPanelHeight = 233;

    RecapView(AppState& state, Platform& platform, QWidget* parent = nullptr);
    ~RecapView() override;

    // First show of the main window: the recap, then the calendar's start-up.
    void firstShow();
    // Shows statisticFile + ".prn" when the file-name part is not empty. A
    // large recap is read and put in the browser while the event loop runs,
    // a piece at a time, so that the window neither waits for it nor stops
    // answering meanwhile; its top shows first, the whole a little later.
    void showRecap(const std::string& statisticFile);
    // True while a large recap is still being put in the browser.
    bool recapFilling() const { return fill_ != nullptr; }
    // How recaps are read; the recap shown is read again in the new way.
    void setRecapEncoding(RecapEncoding encoding);
    RecapEncoding recapEncoding() const { return encoding_; }

    // Opens or closes the calendar panel, sliding.
    void openCalendarPanel();
    void closeCalendarPanel();

    QTextBrowser* browser() const { return browser_; }
    QLabel* statusLine() const { return status_; }
    QPushButton* calendarButton() const { return calendarButton_; }
    QToolButton* panelCloseButton() const { return closeButton_; }
    QFrame* calendarPanel() const { return panel_; }
    CalendarGroup* calendar() const { return calendar_; }
    ScheduleTable& scheduleTable() { return table_; }
    // The schedule path fixed by the first show ("" before it).
    const std::string& schedulePath() const { return schedulePath_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    // A recap put in the browser while the event loop ran is whole.
    void recapFilled();

private:
    struct Fill;

    QRect panelRect(bool open) const;
    void slidePanel(bool open);
    // Shows the recap's bytes in the browser: a missing recap as our page, a
    // web page as a page, printer text in the fixed font.
    void showRecapBytes(const std::string& path, const std::optional<std::string>& bytes);
    // The code page the recap's bytes are read in.
    CodePage codePageOf(const std::string& bytes);
    // One turn of a large recap's filling.
    void fillStep();
    void stopFill();

    AppState& state_;
    Platform& platform_;
    ScheduleTable table_;
    std::string schedulePath_;
    std::string shownStatisticFile_;  // the statistic file whose recap is shown ("" before any)
    RecapEncoding encoding_ = RecapEncoding::Automatic;
    QTextBrowser* browser_ = nullptr;
    QWidget* statusBar_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* calendarButton_ = nullptr;
    QFrame* panel_ = nullptr;
    QFrame* panelEdge_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    CalendarGroup* calendar_ = nullptr;
    QPropertyAnimation* slide_ = nullptr;
    bool panelOpen_ = false;
    std::unique_ptr<Fill> fill_;
    QTimer fillTimer_;
};

}  // namespace runqlx
