// The recap view: the engine's recap file, its status line, and the calendar
// panel that slides up from it. The recap follows its file: when the engine
// writes it anew, the view shows the new text.
#pragma once
#include <QFileSystemWatcher>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/platform.h"
#include "schedule/recapfile.h"
#include "schedule/recapreader.h"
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

    // First show of the main window: the recap, then the calendar's start-up
    // (once a large recap is in, so that no message of the schedule's opens
    // while it comes in).
    void firstShow();
    // Shows statisticFile + ".prn" when the file-name part is not empty. A
    // large recap is read and put in the view while the event loop runs, a
    // piece at a time, so that the window neither waits for it nor stops
    // answering meanwhile; its top shows first, the rest as it comes. Printer
    // text is shown in a plain-text view, which lays out only the lines in
    // sight, however long the recap; a web page in the browser.
    void showRecap(const std::string& statisticFile);
    // True while a recap is still being read or put in the view.
    bool recapFilling() const { return fill_ != nullptr; }
    // True while the calendar's start-up waits for a recap to come in.
    bool calendarWaiting() const { return calendarWaiting_; }
    // Reads the recap shown again when its file changed since (the engine
    // wrote it), keeping the place in it. The view does this by itself when
    // the file or its folder changes; the main window after a run.
    void followRecapFile();
    // How recaps are read; the recap shown is read again in the new way.
    void setRecapEncoding(RecapEncoding encoding);
    RecapEncoding recapEncoding() const { return encoding_; }

    // Opens or closes the calendar panel, sliding.
    void openCalendarPanel();
    void closeCalendarPanel();

    // The recap's printer text; web pages (and the view's own page about a
    // recap that cannot be shown) go to the browser.
    QPlainTextEdit* textView() const { return text_; }
    QTextBrowser* browser() const { return browser_; }
    // The text of whichever of the two is shown.
    QString shownText() const;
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
    void showEvent(QShowEvent* event) override;

signals:
    // A recap put in the view while the event loop ran is whole.
    void recapFilled();

private:
    struct Fill;

    QRect panelRect(bool open) const;
    void slidePanel(bool open);
    void startFill(bool keepPlace);
    // One turn of a recap's reading and filling.
    void fillStep();
    void finishFill();
    void stopFill();
    void replaceTextDocument(QTextDocument* document);
    // Shows our page about a recap that cannot be shown, or a web page.
    void showPage(const QString& html);
    // Watches the recap file and its folder (the engine may make it anew).
    void watchRecap(const std::string& path);

    AppState& state_;
    Platform& platform_;
    ScheduleTable table_;
    std::string schedulePath_;
    std::string shownStatisticFile_;  // the statistic file whose recap is shown ("" before any)
    RecapEncoding encoding_ = RecapEncoding::Automatic;
    RecapStamp shownStamp_;            // the recap file as it was when it was read
    std::optional<RecapShown> shown_;  // what the text view shows of it
    bool calendarWaiting_ = false;     // the calendar's start-up waits for the recap
    QStackedWidget* pages_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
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
    QFileSystemWatcher watcher_;
    QTimer followTimer_;  // a rewrite comes in several writes: read once they stop
};

}  // namespace runqlx
