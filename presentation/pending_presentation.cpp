// Operations of this folder that are not built yet. Each is removed when it is built.
#include "game/pending.h"
#include "game/view.h"

namespace vellumio {

// The body only passes its own name to markNotBuilt; it composes and sets no caption.
void CVellumioView::PaintTitleBar() {
    markNotBuilt("PaintTitleBar");
}

// The return type demands a value, so a caller that gets control back receives an empty string.
std::string CVellumioView::ComposeCaption() {
    markNotBuilt("ComposeCaption");
    return {};
}

void CVellumioView::PaintClocks() {
    markNotBuilt("PaintClocks");
}

void CVellumioView::DrawClockFrames() {
    markNotBuilt("DrawClockFrames");
}

void CVellumioView::DrawClockSwitch() {
    markNotBuilt("DrawClockSwitch");
}

void CVellumioView::PaintShowButton() {
    markNotBuilt("PaintShowButton");
}

void CVellumioView::PaintMessageLine() {
    markNotBuilt("PaintMessageLine");
}

// Nothing is put into m_guideSource here.
void CVellumioView::LoadGuideSource() {
    markNotBuilt("LoadGuideSource");
}

// This body neither calls formatGuidePages nor changes m_guidePages or m_guideFormatPending.
void CVellumioView::FormatGuide() {
    markNotBuilt("FormatGuide");
}

void CVellumioView::PaintGuidePage() {
    markNotBuilt("PaintGuidePage");
}

void CVellumioView::PaintPlayInstructions() {
    markNotBuilt("PaintPlayInstructions");
}

void CVellumioView::PaintPracticeInstructions() {
    markNotBuilt("PaintPracticeInstructions");
}

}  // namespace vellumio
