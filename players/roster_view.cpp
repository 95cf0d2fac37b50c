// The view's roster operations: thin callers of the roster rules over the view's own fields.
#include "game/view.h"
#include "players/roster.h"
#include "players/roster_keeping.h"

namespace vellumio {

void CVellumioView::EmptyRoster() {
    m_roster.clear();
}

void CVellumioView::SignInPlayer() {
    m_roster.signIn(m_nameBox.name(), [this](const std::string& text) { ShowMessage(text); });
    if (!m_roster.snapshot().nameMatched) {
        RosterChanged();
    }
}

void CVellumioView::SortRoster(SortKey key) {
    m_roster.sort(key);
    RosterChanged();
}

void CVellumioView::RosterChanged() {
    if (m_rosterKeeper != nullptr) {
        m_rosterKeeper->changed(m_roster);
    }
}

bool CVellumioView::TurnOnRosterKeeping(RosterKeeping& keeping) {
    return keeping.turnOn(m_roster);
}

}  // namespace vellumio
