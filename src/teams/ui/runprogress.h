// Runprogress: the borderless progress window of the catalogue scan, with the
// heading "Loading...", two status lines drawn in the same place, the percent
// line and a smooth bar of range 0-10000. The scan sets its texts; the window
// paints only when asked, since the scan keeps the event loop waiting.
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
    // It stays there for the rest of the scan.
    void stepAsideFrom(QWidget* owner);

    // Both status lines carry the same text.
    void setStatus(const QString& text);
    void setPercentText(const QString& text);
    void setBar(int value);
    // Paints the window now, without running the event loop for user input.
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
};

}  // namespace runqlx
