#include "app/helpwindow.h"

#include <QTextBrowser>
#include <QVBoxLayout>

// The help pages are compiled into the static GUI library, whose resources
// must be registered by hand.
static void initHelpResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace runqlx {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent)
{
    initHelpResources();
    setWindowTitle("Run QLX Help");
    resize(620, 520);
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setAccessibleName("Help page");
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
