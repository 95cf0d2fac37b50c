// The layout's own operations: the first paint's regions for the client, the fonts made for them,
// the bitmaps stretched to them.
#include "presentation/game_layout.h"

#include <algorithm>
#include <iterator>

namespace vellumio {

GameLayout::GameLayout() {
    m_state.m_clockFrameBitmaps[0] = Bitmap(BitmapId::LeftClockFrame);
    m_state.m_clockFrameBitmaps[1] = Bitmap(BitmapId::RightClockFrame);
    m_state.m_switchBitmaps[0] = Bitmap(BitmapId::ClockSwitchOff);
    m_state.m_switchBitmaps[1] = Bitmap(BitmapId::ClockSwitchOn);
    m_state.m_showBitmaps[int(ShowState::ShowOff)] = Bitmap(BitmapId::ShowButtonOff);
    m_state.m_showBitmaps[int(ShowState::ShowFast)] = Bitmap(BitmapId::ShowButtonFast);
    m_state.m_showBitmaps[int(ShowState::ShowSlow)] = Bitmap(BitmapId::ShowButtonSlow);
    m_state.m_showBitmaps[int(ShowState::ShowUnavailable)] =
        Bitmap(BitmapId::ShowButtonUnavailable);
}

void GameLayout::layOut() {
    LayoutSnapshot& s = m_state;
    s.m_firstPaintDone = true;
    s.m_savedClientRect = s.m_clientRect;
    const int w = s.m_clientRect.width();
    const int h = s.m_clientRect.height();

    // The size class values, then the regions that follow from them.
    static_cast<LayoutValues&>(s) = layoutValuesFor(w, h);
    static_cast<LayoutRects&>(s) = layoutRectsFor(s, w, h);
    // The bitmaps are stretched to these sizes once, when each is first drawn.
    auto sizeOf = [](const Rect& r) { return Size{r.width(), r.height()}; };
    for (int i = 0; i < 2; ++i) {
        s.m_clockFrameBitmaps[i].scaleTo(sizeOf(s.m_clockRects[i]));
        s.m_switchBitmaps[i].scaleTo(sizeOf(s.m_switchRect));
    }
    for (Bitmap& b : s.m_showBitmaps) {
        b.scaleTo(sizeOf(s.m_showButtonRect));
    }
}

void GameLayout::makeFonts() {
    LayoutSnapshot& s = m_state;
    // Undo repaints the instructions over themselves; antialiased edges would darken each time.
    s.m_abbrevFont = Font::byCellHeight("Microsoft Sans Serif", s.m_abbrevFontHeight).sharp();
    s.m_abbrevSmallFont =
        Font::byCellHeight("Microsoft Sans Serif", s.m_abbrevFontHeight - 2).sharp();
    s.m_titleFont = Font::byCellHeight("Arial Bold", s.m_titleFontHeight);
    s.m_instructionFont = Font::byCellHeight("Arial", s.m_instructionFontHeight);
    // The message line runs on under the results area, but its text must end in the drawing area.
    // The fit may try several sizes, and only the end of a game shows the line: made when first
    // drawn.
    s.m_messageLineFont =
        Font::deferred([height = std::min(s.m_instructionFontHeight, s.m_messageLineRect.height()),
                        room = s.m_drawArea.right - s.m_messageLineRect.left] {
            return Font::byCellHeightFitting("Arial", height, room, kSessionMessages);
        });
    s.m_rowFont = Font::byCellHeight("Arial", s.m_rowFontHeight);
    s.m_rowCharSize = s.m_rowFont.textExtent("W");
    s.m_headingFont = Font::byCellHeight("Arial Bold", s.m_headingFontHeight);
    s.m_modelTextFont = Font::byCellHeight("MS Sans Serif", s.m_modelTextFontHeight);
    s.m_nameFont = Font::byCellHeight("Arial Bold", s.m_nameFontHeight);
    s.m_promptFont = Font::byCellHeight("Arial Bold", s.m_promptFontHeight);
}

void GameLayout::fitClockFont() {
    // The fit tries some thirty stretched fonts, and the Registration Screen shows no clock: it
    // is made when the clocks are first drawn.
    const int target = m_state.m_clockFaceRects[0].width();
    m_state.m_clockFont = Font::deferred([target] {
        int w = 12;
        int measured = 0;
        while (measured < target) {
            ++w;
            measured = Font::byAverageWidth("Arial Bold", w).textExtent("123456").width;
            if (w > 400) {
                break;  // a face no font can fill; keep the widest tried
            }
        }
        return Font::byAverageWidth("Arial Bold", w - 1);
    });
}

void GameLayout::makeGuideFonts() {
    m_state.m_guideHeadingFont =
        Font::byCellHeight("Arial Bold", m_state.m_guideHeadingFontHeight, true);
    m_state.m_guideBodyFont = Font::byCellHeight("Arial", m_state.m_guideBodyFontHeight);
}

const Bitmap* GameLayout::keepShowBitmap(ShowState state) {
    const int shown = int(state);
    if (shown < 0 || shown >= int(std::size(m_state.m_showBitmaps))) {
        return nullptr;
    }
    if (m_state.m_showBitmapKept != shown && m_state.m_showBitmapKept >= 0) {
        m_state.m_showBitmaps[m_state.m_showBitmapKept].dropScaled();
    }
    m_state.m_showBitmapKept = shown;
    return &m_state.m_showBitmaps[shown];
}

}  // namespace vellumio
