// Runprogress: the borderless progress window of the catalogue scan, with the
// heading "Loading...", two status lines drawn in the same place, the percent
// line and a smooth bar of range 0-10000. The scan sets its texts and value;
// the window paints them when asked (the scan keeps the event loop waiting),
// and then only the lines and the bar that changed; or else when the event
// loop runs next (a message box shown during the scan runs it).
#pragma once
#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace runqlx {

class Runprogress : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 298;
    static constexpr int kHeight = 107;

    explicit Runprogress(QWidget* owner = nullptr);

    // Centres the window on `owner` (or on its screen while the owner is not
    // shown yet), shows it and paints it once.
    void showCentredOn(QWidget* owner);

    // Moves the window up from the middle of `owner` (of the screen while
    // `owner` is not shown), where message boxes open, so that a message
    // shown during the scan leaves the file name and the percentage readable.
    // It stays there for the rest of the scan. Paints on the next paintNow.
    void stepAsideFrom(QWidget* owner);

    // Both status lines carry the same text.
    void setStatus(const QString& text);
    void setPercentText(const QString& text);
    // The bar's value; unlike a plain QProgressBar's, it is painted with the
    // texts, not at once.
    void setBar(int value);
    // Paints what changed since the last paint now (the whole window the
    // first time and after a move), without running the event loop for user
    // input.
    void paintNow();

    QLabel* heading() const { return heading_; }
    QLabel* statusBack() const { return statusBack_; }
    QLabel* statusFront() const { return statusFront_; }
    QLabel* percentLine() const { return percent_; }
    QProgressBar* bar() const { return bar_; }

private:
    QLabel* heading_ = nullptr;
    QLabel* statusBack_ = nullptr;
    QLabel* statusFront_ = nullptr;
    QLabel* percent_ = nullptr;
    QProgressBar* bar_ = nullptr;
    // What the next paintNow has to paint.
    bool wholeDue_ = true;
    bool statusDue_ = false;
    bool percentDue_ = false;
    bool barDue_ = false;
};

}  // namespace runqlx
