// The user guide pages and the abbreviated instructions laid over the drawing area.
#include <algorithm>

#include "game/view.h"
#include "platform/resources.h"
#include "presentation/guide_format.h"

namespace vellumio {

namespace {

// The small font is taken only when the text would run past the foot of the box in the normal one.
void paintInstructions(Surface& surface, const LayoutSnapshot& layout, const std::string& text) {
    const Rect& box = layout.m_instructionRect;
    // The text is measured wrapped to the box's width. A text exactly as tall as the box still
    // takes the normal font.
    const Font& font =
        Surface::measureWrappedText(layout.m_abbrevFont, box.width(), text) > box.height()
            ? layout.m_abbrevSmallFont
            : layout.m_abbrevFont;
    surface.drawWrappedText(font, box, text, kPalette.instructionText);
}

}  // namespace

void CVellumioView::LoadGuideSource() {
    std::vector<std::string> source;
    // If the resource can't be read, the source stays empty, and the two instruction texts are
    // loaded all the same because they don't come from it.
    if (const std::optional<std::string> text = readTextResource("text/guide.txt")) {
        source = splitGuideSource(*text);
    }
    m_guide.load(std::move(source), playInstructionsText(), practiceInstructionsText());
}

void CVellumioView::FormatGuideIfPending() {
    if (!m_guide.snapshot().formatPending) {
        return;
    }
    // The guide's fonts must exist before the body font is measured for the line height and the
    // word widths below.
    m_layout.makeGuideFonts();
    const LayoutSnapshot& l = layout();
    // Four margins come off each dimension: a client of 1000 by 700 with a margin of 20 leaves 920
    // by 620 for text.
    const Size textArea{l.m_clientRect.width() - 4 * l.m_guideMargin,
                        l.m_clientRect.height() - 4 * l.m_guideMargin};
    // The line height passed on is at least 1, even if the font measures 0. The callback measures
    // in the body font, headings included.
    m_guide.format(
        textArea, std::max(l.m_guideBodyFont.textExtent("MW").height, 1), kGuideMaxLinesPerPage,
        [&l](std::string_view text) { return l.m_guideBodyFont.textExtent(text).width; });
}

GuidePaging CVellumioView::FormattedGuidePaging() {
    // Formatting comes first, so that the paging returned is that of the finished pages.
    FormatGuideIfPending();
    return m_guide.paging();
}

void CVellumioView::PaintGuidePage() {
    const LayoutSnapshot& l = layout();
    // This must run before the line height and the page are read, since formatting is what
    // receives the measured line height.
    FormatGuideIfPending();
    const int w = l.m_clientRect.width();
    const int h = l.m_clientRect.height();
    m_surface.fillRect({0, 0, w, h}, kPalette.guidePage);
    const int lineHeight = m_guide.snapshot().lineHeight;
    // With no page to show, only the background and the footer are painted.
    if (const GuidePage* shown = m_guide.pageOnShow()) {
        const GuidePage& page = *shown;
        // The clamp keeps the loop inside the stored lines. A page without lines gives -1, and the
        // loop doesn't run.
        const int last = std::min(page.lastLine, int(page.lines.size()) - 1);
        for (int i = 0; i <= last; ++i) {
            const std::string& line = page.lines[std::size_t(i)];
            // Blank lines keep their place through i, and skipping them here keeps front() off an
            // empty string.
            if (line.empty()) {
                continue;
            }
            // The '[' only marks a heading and is cut off before drawing.
            if (line.front() == '[') {
                m_surface.drawTextAt(
                    l.m_guideHeadingFont,
                    {l.m_guideBodyFontHeight, l.m_guideHeadingFontHeight + i * lineHeight},
                    std::string_view(line).substr(1), kPalette.black);
            } else {
                m_surface.drawTextAt(
                    l.m_guideBodyFont,
                    {l.m_guideBodyFontHeight, 2 * l.m_guideMargin + i * lineHeight}, line,
                    kPalette.black);
            }
        }
    }
    const std::string footer = "Page " + std::to_string(m_guide.snapshot().page);
    const Size extent = l.m_promptFont.textExtent(footer);
    // Centred on the foot of the page: a footer 60 wide in a client 800 wide starts at 370.
    m_surface.drawTextAt(l.m_promptFont, {w / 2 - extent.width / 2, h - extent.height}, footer,
                         kPalette.guideFooter);
}

void CVellumioView::PaintPlayInstructions() {
    paintInstructions(m_surface, layout(), m_guide.snapshot().playInstructions);
}

void CVellumioView::PaintPracticeInstructions() {
    paintInstructions(m_surface, layout(), m_guide.snapshot().practiceInstructions);
}

}  // namespace vellumio
