#include "teams/ui/teamlistspanel.h"

namespace runqlx {

TeamListsPanel::TeamListsPanel(AppState& state, Platform& platform, QWidget* parent)
    : QWidget(parent), state_(state), platform_(platform)
{
}

void TeamListsPanel::attachMenu(MainMenu& /*menu*/) {}

void TeamListsPanel::applyViewState() {}

void TeamListsPanel::rescan(bool /*sortAfter*/) {}

}  // namespace runqlx
