#include "app/runviewlineup.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "common/paths.h"
#include "platform/qttext.h"

namespace runqlx {

Runviewlineup::Runviewlineup(Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      platform_(platform)
{
    setModal(true);
    // The picture sits in a scroll area, which shows scroll bars only when
    // the window is smaller than the picture (a picture larger than the screen).
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setAlignment(Qt::AlignCenter);
    picture_ = new QLabel(scroll_);
    picture_->setContentsMargins(0, 0, 0, 0);
    scroll_->setWidget(picture_);
    scroll_->move(0, 0);
}

QSize Runviewlineup::windowSizeFor(const QSize& picture, const QSize& room, int scrollBarExtent)
{
    if (!room.isValid() || (picture.width() <= room.width() && picture.height() <= room.height()))
        return picture;
    // Too large: as much of it as there is room for, with scroll bars.
    QSize size = picture.boundedTo(room);
    if (picture.width() > size.width())
        size.setHeight(std::min(room.height(), size.height() + scrollBarExtent));
    if (picture.height() > size.height() - (picture.width() > size.width() ? scrollBarExtent : 0))
        size.setWidth(std::min(room.width(), size.width() + scrollBarExtent));
    return size;
}

std::string Runviewlineup::pictureFilter(const std::vector<std::string>& formats)
{
    // The common camera and bitmap types first, then the rest in name order.
    std::vector<std::string> rest;
    std::vector<std::string> first;
    for (const char* common : {"jpg", "jpeg", "bmp"})
        if (std::find(formats.begin(), formats.end(), common) != formats.end())
            first.emplace_back(common);
    for (const std::string& f : formats)
        if (std::find(first.begin(), first.end(), f) == first.end() &&
            std::find(rest.begin(), rest.end(), f) == rest.end())
            rest.push_back(f);
    std::sort(rest.begin(), rest.end());
    first.insert(first.end(), rest.begin(), rest.end());

    std::string filter = "Pictures|";
    for (std::size_t i = 0; i < first.size(); ++i)
        filter += (i ? ";*." : "*.") + first[i];
    return filter;
}

std::string Runviewlineup::pictureFilter()
{
    std::vector<std::string> formats;
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        formats.push_back(f.toLower().toStdString());
    return pictureFilter(formats);
}

bool Runviewlineup::loadPicture(const std::string& path)
{
    QImageReader reader(pathToQt(path));
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        platform_.showMessage("The picture " + path + " cannot be shown: " + pathFromQt(reader.errorString()) + ".",
                              MessageIcon::Error);
        return false;
    }
    setWindowTitle("Viewing " + pathToQt(fileNamePart(path)));
    picture_->setPixmap(QPixmap::fromImage(image));
    picture_->resize(image.size());
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // The room on the screen, less what the window's frame and title take.
    QSize room;
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        room = screen->availableGeometry().size() - QSize(16, 48);
    const QSize size = windowSizeFor(image.size(), room, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    scroll_->resize(size);
    setFixedSize(size);
    if (owner) {
        QRect placed(QPoint(0, 0), size);
        placed.moveCenter(owner->frameGeometry().center());
        // Kept on the screen, so that its close box can be reached.
        if (const QScreen* screen = owner->screen()) {
            const QRect area = screen->availableGeometry();
            placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - size.width())));
            placed.moveTop(
                std::clamp(placed.top(), area.top() + 32, std::max(area.top() + 32, area.bottom() - size.height())));
        }
        move(placed.topLeft());
    }
    return true;
}

void Runviewlineup::showPicture(const std::string& path)
{
    if (loadPicture(path))
        exec();
}

}  // namespace runqlx
