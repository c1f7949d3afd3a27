// The name a screen reader speaks for a control whose caption does not say
// what it acts on ("Edit" beside a team), or that has no caption of its own
// (a field labelled by a check box, a list under a heading).
#pragma once
#include <QString>

class QWidget;

namespace runqlx {

// Names `control` for screen readers. A combo box is named on Linux only
// through a label whose buddy it is (Qt publishes its current entry as its
// name), so one is made for it beside it, never shown: its visible caption
// is some other control's, such as the check box that switches it on.
void setSpokenName(QWidget* control, const QString& name);

}  // namespace runqlx
