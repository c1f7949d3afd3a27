/*
 * Builds the modal "Edit Directories" dialog: a list of the table's tools, a framed label showing
 * the chosen tool's folder, and "Change" and "Clear". Choosing a tool shows its folder. Each
 * button works on the selected index through the toollaunch functions, updates the label and emits
 * toolFoldersChanged. Each button's handler runs through runGuarded. When no tool is selected
 * (index -1), the buttons do nothing.
 */
#include "tools/ui/runoptions800.h"

#include <QFrame>
#include <QGridLayout>
#include <QVBoxLayout>

#include "platform/guard.h"
#include "platform/qttext.h"
#include "tools/toollaunch.h"
#include "tools/tooltable.h"

namespace runqlx {

Runoptions800::Runoptions800(RunOptions& options, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      options_(options), platform_(platform)
{
    setWindowTitle("Edit Directories");
    setModal(true);
    auto* layout = new QGridLayout(this);
    auto* programLabel = new QLabel("&Select Program:", this);
    programs_ = new QComboBox(this);
    for (int i = 0; i < kToolCount; ++i)
        programs_->addItem(QString::fromLatin1(companionTools()[i].caption));
    // The window opens with no tool chosen, so the folder label starts empty.
    programs_->setCurrentIndex(-1);
    programLabel->setBuddy(programs_);
    layout->addWidget(programLabel, 0, 0, 1, 3);
    layout->addWidget(programs_, 1, 0, 1, 3);

    auto* folderLabel = new QLabel("Current Directory:", this);
    layout->addWidget(folderLabel, 2, 0);
    change_ = new QPushButton("C&hange", this);
    clear_ = new QPushButton("C&lear", this);
    // Turned off so that Enter does not press "Change" or "Clear".
    for (QPushButton* b : {change_, clear_})
        b->setAutoDefault(false);
    layout->addWidget(change_, 2, 1);
    layout->addWidget(clear_, 2, 2);

    // Three lines of word-wrapped folder text.
    folder_ = new QLabel(this);
    folder_->setObjectName("currentDirectory");
    // Selectable, so reached with the keyboard even when empty: named after its caption.
    folderLabel->setBuddy(folder_);
    folder_->setWordWrap(true);
    folder_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    folder_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folder_->setTextFormat(Qt::PlainText);
    const int lineHeight = folder_->fontMetrics().lineSpacing();
    // Three text lines plus the frame on top and bottom plus 6 pixels of padding; for example, a
    // line spacing of 16 and a frame of 1 give 48 + 2 + 6 = 56.
    folder_->setFixedHeight(3 * lineHeight + 2 * folder_->frameWidth() + 6);
    // At least as wide as 44 "x" characters.
    folder_->setMinimumWidth(folder_->fontMetrics().horizontalAdvance(QString(44, 'x')));
    layout->addWidget(folder_, 3, 0, 1, 3);
    // The dialog keeps the size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(programs_, &QComboBox::currentIndexChanged, this, [this] { showSelectedFolder(); });
    connect(change_, &QPushButton::clicked, this, [this] { runGuarded(platform_, [this] { changeFolder(); }); });
    connect(clear_, &QPushButton::clicked, this, [this] { runGuarded(platform_, [this] { clearFolder(); }); });
}

void Runoptions800::showCentredOn(QWidget* owner)
{
    // Reset on every show, so a tool selected in an earlier session of the dialog is not still
    // chosen.
    programs_->setCurrentIndex(-1);
    adjustSize();
    // Places this window's centre on the owner's frame centre.
    if (owner)
        move(owner->frameGeometry().center() - rect().center());
    exec();
}

void Runoptions800::showSelectedFolder()
{
    // With nothing selected the text stays as it was.
    const int index = programs_->currentIndex();
    if (index < 0)
        return;
    // Only the text is set here; the tooltip is set only by "Change" and "Clear".
    folder_->setText(pathToQt(toolFolder(options_, index)));
}

void Runoptions800::changeFolder()
{
    const int index = programs_->currentIndex();
    if (index < 0)
        return;
    // Shows the folder as stored after the chooser closes, whether it was changed or cancelled.
    const QString shown = pathToQt(changeToolFolder(platform_, options_, index));
    folder_->setText(shown);
    folder_->setToolTip(shown);
    emit toolFoldersChanged();
}

void Runoptions800::clearFolder()
{
    const int index = programs_->currentIndex();
    if (index < 0)
        return;
    clearToolFolder(options_, index);
    // The label and tooltip are emptied to match the folder that was just cleared.
    folder_->clear();
    folder_->setToolTip(QString());
    emit toolFoldersChanged();
}

}  // namespace runqlx
