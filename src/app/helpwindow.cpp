#include "app/helpwindow.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace runqlx {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Run QLX Help");
    resize(620, 520);
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    browser_->setSearchPaths({":/help"});
    layout->addWidget(browser_);
}

void HelpWindow::showContents()
{
    browser_->setSource(QUrl("qrc:/help/contents.html"));
    show();
    raise();
    activateWindow();
}

}  // namespace runqlx
