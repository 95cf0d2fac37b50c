// The game view's construction and the core operations every subsystem leans on.
#include "game/view.h"

#include "game/session_order.h"

namespace vellumio {

CVellumioView::CVellumioView(Host& host, std::uint32_t seed) : m_host(host) {
    m_randomState = seed;
    m_clockFrameBitmaps[0] = Bitmap(BitmapId::LeftClockFrame);
    m_clockFrameBitmaps[1] = Bitmap(BitmapId::RightClockFrame);
    m_switchBitmaps[0] = Bitmap(BitmapId::ClockSwitchOff);
    m_switchBitmaps[1] = Bitmap(BitmapId::ClockSwitchOn);
    m_showBitmaps[int(ShowState::ShowOff)] = Bitmap(BitmapId::ShowButtonOff);
    m_showBitmaps[int(ShowState::ShowFast)] = Bitmap(BitmapId::ShowButtonFast);
    m_showBitmaps[int(ShowState::ShowSlow)] = Bitmap(BitmapId::ShowButtonSlow);
    m_showBitmaps[int(ShowState::ShowUnavailable)] = Bitmap(BitmapId::ShowButtonUnavailable);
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
