#include "app/runviewlineup.h"

#include <QImageReader>
#include <QPixmap>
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
    picture_ = new QLabel(this);
    picture_->setContentsMargins(0, 0, 0, 0);
    picture_->move(0, 0);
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
    setFixedSize(image.size());
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect area = owner->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    return true;
}

void Runviewlineup::showPicture(const std::string& path)
{
    if (loadPicture(path))
        exec();
}

}  // namespace runqlx
