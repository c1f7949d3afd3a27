/*
 * Names a control for screen readers, giving a combo box with a parent one hidden buddy label that
 * carries the name.
 */
#include "platform/qtaccessible.h"

#include <QComboBox>
#include <QLabel>

namespace runqlx {

namespace {
const char* const kSpokenNameLabel = "spokenNameLabel";
}  // namespace

void setSpokenName(QWidget* control, const QString& name)
{
    control->setAccessibleName(name);
    QWidget* parent = control->parentWidget();
    if (!qobject_cast<QComboBox*>(control) || !parent)
        return;
    // A repeated call finds the label made before and rewrites it rather than adding another.
    for (QLabel* label : parent->findChildren<QLabel*>(kSpokenNameLabel, Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == control) {
            label->setText(name);
            return;
        }
    }
    auto* label = new QLabel(name, parent);
    label->setObjectName(kSpokenNameLabel);
    label->setBuddy(control);
    label->hide();
}

}  // namespace runqlx
