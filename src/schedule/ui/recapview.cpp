#include "schedule/ui/recapview.h"

namespace runqlx {

RecapView::RecapView(AppState& state, Platform& platform, QWidget* parent)
    : QWidget(parent), state_(state), platform_(platform)
{
}

void RecapView::attachMenu(MainMenu& /*menu*/) {}

void RecapView::firstShow() {}

void RecapView::showRecap(const std::string& /*statisticFile*/) {}

}  // namespace runqlx
