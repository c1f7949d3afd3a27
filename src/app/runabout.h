// Runabout: the about box. A click anywhere closes it; there is no button.
#pragma once
#include <QDialog>

namespace runqlx {

class Runabout : public QDialog {
    Q_OBJECT
public:
    explicit Runabout(QWidget* parent = nullptr);
    // Shows the box modally, centred on `owner`.
    void showCentredOn(QWidget* owner);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace runqlx
