// The help window: the program's help document, shown from Help ▸ "Contents".
#pragma once
#include <QDialog>

class QTextBrowser;

namespace runqlx {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows the contents page.
    void showContents();
    QTextBrowser* browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

}  // namespace runqlx
