// The view's roster operations: thin callers of the roster rules over the view's own fields.
#include "game/view.h"
#include "players/roster.h"

namespace vellumio {

namespace {

RosterFields rosterFields(CVellumioView& v) {
    return {v.m_roster,          v.m_playerCount,   v.m_sortKey,
            v.m_firstVisibleRow, v.m_currentPlayer, v.m_nameMatched};
}

RosterActions rosterActions(CVellumioView& v) {
    return {[&v](int i, int j) { v.SwapPlayers(i, j); },
            [&v](const std::string& text) { v.ShowMessage(text); }};
}

}  // namespace

void CVellumioView::EmptyRoster() {
    for (PlayerRecord& p : m_roster) {
        clearRecord(p);
        setName(p, "");
    }
    m_playerCount = 0;
    m_sortKey = 0;
}

void CVellumioView::SignInPlayer() {
    signInPlayer(rosterFields(*this), m_nameBuffer, rosterActions(*this));
}

void CVellumioView::SortRoster(int key) {
    sortRoster(rosterFields(*this), key, rosterActions(*this));
}

void CVellumioView::SwapPlayers(int i, int j) {
    m_spareRecord = m_roster[i];
    m_roster[i] = m_roster[j];
    m_roster[j] = m_spareRecord;
}

}  // namespace vellumio
