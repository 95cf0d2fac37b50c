// The user guide pages and the abbreviated instructions laid over the drawing area.
#include <algorithm>

#include "game/view.h"
#include "platform/resources.h"
#include "presentation/guide_format.h"

namespace vellumio {

namespace {

// The small font is taken only when the text would run past the foot of the box in the normal one.
void paintInstructions(CVellumioView& v, const std::string& text) {
    const Rect& box = v.m_instructionRect;
    const Font& font = Surface::measureWrappedText(v.m_abbrevFont, box.width(), text) > box.height()
                           ? v.m_abbrevSmallFont
                           : v.m_abbrevFont;
    v.surface().drawWrappedText(font, box, text, kPalette.instructionText);
}

}  // namespace

void CVellumioView::LoadGuideSource() {
    std::vector<std::string> source;
    if (const std::optional<std::string> text = readTextResource("text/guide.txt")) {
        source = splitGuideSource(*text);
    }
    m_guide.load(std::move(source), playInstructionsText(), practiceInstructionsText());
}

void CVellumioView::FormatGuideIfPending() {
    if (!m_guide.snapshot().formatPending) {
        return;
    }
    m_guideHeadingFont = Font::byCellHeight("Arial Bold", m_guideHeadingFontHeight, true);
    m_guideBodyFont = Font::byCellHeight("Arial", m_guideBodyFontHeight);
    const Size textArea{m_clientRect.width() - 4 * m_guideMargin,
                        m_clientRect.height() - 4 * m_guideMargin};
    m_guide.format(
        textArea, std::max(m_guideBodyFont.textExtent("MW").height, 1), kGuideMaxLinesPerPage,
        [this](std::string_view text) { return m_guideBodyFont.textExtent(text).width; });
}

GuidePaging CVellumioView::FormattedGuidePaging() {
    FormatGuideIfPending();
    return m_guide.paging();
}

void CVellumioView::PaintGuidePage() {
    FormatGuideIfPending();
    const int w = m_clientRect.width();
    const int h = m_clientRect.height();
    m_surface.fillRect({0, 0, w, h}, m_guideBrush);
    const int lineHeight = m_guide.snapshot().lineHeight;
    if (const GuidePage* shown = m_guide.pageOnShow()) {
        const GuidePage& page = *shown;
        const int last = std::min(page.lastLine, int(page.lines.size()) - 1);
        for (int i = 0; i <= last; ++i) {
            const std::string& line = page.lines[std::size_t(i)];
            if (line.empty()) {
                continue;
            }
            if (line.front() == '[') {
                m_surface.drawTextAt(
                    m_guideHeadingFont,
                    {m_guideBodyFontHeight, m_guideHeadingFontHeight + i * lineHeight},
                    std::string_view(line).substr(1), kPalette.black);
            } else {
                m_surface.drawTextAt(m_guideBodyFont,
                                     {m_guideBodyFontHeight, 2 * m_guideMargin + i * lineHeight},
                                     line, kPalette.black);
            }
        }
    }
    const std::string footer = "Page " + std::to_string(m_guide.snapshot().page);
    const Size extent = m_promptFont.textExtent(footer);
    m_surface.drawTextAt(m_promptFont, {w / 2 - extent.width / 2, h - extent.height}, footer,
                         kPalette.guideFooter);
}

void CVellumioView::PaintPlayInstructions() {
    paintInstructions(*this, m_guide.snapshot().playInstructions);
}

void CVellumioView::PaintPracticeInstructions() {
    paintInstructions(*this, m_guide.snapshot().practiceInstructions);
}

}  // namespace vellumio
