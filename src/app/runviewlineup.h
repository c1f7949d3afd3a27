// Runviewlineup: the picture viewer of View ▸ "Ballpark Pictures". A fixed
// window with a close box whose client area takes the picture's size,
// centred on the main window and shown modally. A picture larger than the
// screen is shown in a window that fits the screen, with scroll bars.
#pragma once
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace runqlx {

class Runviewlineup : public QDialog {
    Q_OBJECT
public:
    Runviewlineup(Platform& platform, QWidget* parent = nullptr);

    // "Pictures|*.jpg;*.jpeg;*.bmp;..." for the picture types the installed
    // image readers decode; the second form builds it from a list of formats.
    static std::string pictureFilter();
    static std::string pictureFilter(const std::vector<std::string>& formats);

    // Loads the picture, sets the caption "Viewing <file name>", sizes the
    // window to the picture and centres it on the main window, without
    // showing it. False, with a message, when the picture cannot be read.
    bool loadPicture(const std::string& path);
    // loadPicture, then shows the window modally.
    void showPicture(const std::string& path);

    QLabel* pictureLabel() const { return picture_; }
    QScrollArea* scrollArea() const { return scroll_; }

    // The window's size for a picture: the picture's own size, or, for a
    // picture larger than `room` (the free area of the screen), as much as
    // fits with room for the scroll bars it then needs.
    static QSize windowSizeFor(const QSize& picture, const QSize& room, int scrollBarExtent);

private:
    Platform& platform_;
    QScrollArea* scroll_ = nullptr;
    QLabel* picture_ = nullptr;
};

}  // namespace runqlx
