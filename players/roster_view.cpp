// The view's roster operations: thin callers of the roster rules over the view's own fields.
#include "game/view.h"
#include "players/roster.h"

namespace vellumio {

void CVellumioView::EmptyRoster() {
    for (PlayerRecord& p : m_roster) {
        clearRecord(p);
        setName(p, "");
    }
    m_playerCount = 0;
    m_sortKey = SortKey::Unsorted;
}

void CVellumioView::SignInPlayer() {
    signInPlayer(*this, m_nameBuffer, [this](const std::string& text) { ShowMessage(text); });
    if (!m_nameMatched) {
        RosterChanged();
    }
}

void CVellumioView::SortRoster(SortKey key) {
    sortRoster(*this, key);
    RosterChanged();
}

void CVellumioView::RosterChanged() {
    if (m_rosterKeeper != nullptr) {
        m_rosterKeeper->changed(*this);
    }
}

}  // namespace vellumio
