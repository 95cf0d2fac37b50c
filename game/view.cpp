// The game view's construction and the core operations every subsystem leans on.
#include "game/view.h"

namespace vellumio {

CVellumioView::CVellumioView(Host& host, std::uint32_t seed) : m_session(seed), m_host(host) {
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
