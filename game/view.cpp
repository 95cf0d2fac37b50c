// The game view's construction and the core operations every subsystem leans on.
#include "game/view.h"

#include "game/session_order.h"

namespace vellumio {

CVellumioView::CVellumioView(Host& host, std::uint32_t seed) : m_host(host) {
    m_randomState = seed;
    m_clockFrameBitmaps[0] = Bitmap(130);
    m_clockFrameBitmaps[1] = Bitmap(131);
    m_switchBitmaps[0] = Bitmap(134);
    m_switchBitmaps[1] = Bitmap(135);
    m_showBitmaps[ShowOff] = Bitmap(136);
    m_showBitmaps[ShowFast] = Bitmap(132);
    m_showBitmaps[ShowSlow] = Bitmap(137);
    m_showBitmaps[ShowUnavailable] = Bitmap(133);
    LoadModelCatalogue();
    LoadGuideSource();
}

void CVellumioView::BuildSessionOrder() {
    buildSessionOrder(m_randomState, m_modelCount, m_sessionOrder, m_orderPool);
}

void CVellumioView::ShowMessage(const std::string& text) {
    m_message = text;
    m_host.messageBox(text);
}

}  // namespace vellumio
