// The game view's construction and the core operations every subsystem leans on.
#include "game/view.h"

namespace vellumio {

CVellumioView::CVellumioView(Host& host, std::uint32_t seed) : m_session(seed), m_host(host) {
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
    m_session.deal();
}

void CVellumioView::ShowMessage(const std::string& text) {
    m_session.setMessage(text);
    m_host.messageBox(text);
}

}  // namespace vellumio
