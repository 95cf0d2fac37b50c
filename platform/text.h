// The text contract between the game and its front end: fonts asked for by face and size, their
// measures, and lines and word-wrapped boxes drawn into the surface's pixels. The desktop's engine
// shapes and paints with Qt; another front end may serve the same calls from glyphs baked
// beforehand (coverage masks, advances, bearings and kerning in 1/64 pixel, underline rows), as
// long as it gives the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace vellumio {

// A surface's pixels as text is drawn into them: rows `stride` pixels apart.
struct ScanLines {
    Rgb* lines = nullptr;
    int stride = 0;  // in pixels
    int width = 0;
    int height = 0;
};

// A font as the game asks for it. A face name ending in " Bold" is that family in bold.
struct FontRequest {
    enum class Sizing {
        CellHeight,    // the largest pixel size whose ascent + descent is at most `size`
        PixelSize,     // exactly `size` pixels
        AverageWidth,  // pixel size 16, stretched until the average character width is `size`
    };
    std::string face;
    Sizing sizing = Sizing::CellHeight;
    int size = 0;
    bool underline = false;  // with CellHeight only
};

// One matched font. Measures are in whole pixels; text is Latin-1.
class FontFace {
public:
    virtual ~FontFace() = default;
    // Ascent + descent: the height of a line, and the pitch of word-wrapped lines.
    virtual int cellHeight() = 0;
    virtual int ascent() = 0;
    virtual int averageCharWidth() = 0;
    // The whole pixel size matched, from which a smaller size of the face can be asked for.
    virtual int pixelSize() = 0;
    // The advance of one line of text.
    virtual int lineWidth(std::string_view text) = 0;
    // Width and height of one line, for text that may hold any bytes (UTF-8 outside ASCII).
    virtual Size textExtent(std::string_view text) = 0;
    // The height of the text word-wrapped to width at a pitch of the cell height, '\n' starting
    // a new line.
    virtual int wrappedHeight(int width, std::string_view text) = 0;
    // The same font drawn without antialiasing.
    virtual std::shared_ptr<FontFace> sharp() = 0;
};

// Text drawn into one surface's pixels, made by the engine for them and dropped by the surface
// when its pixels move. Colours are the surface's; the background is what is there.
class TextCanvas {
public:
    virtual ~TextCanvas() = default;
    // One line with its baseline starting at `baseline`, clipped to clip if there is one.
    virtual void drawLine(FontFace& font, Point baseline, const Rect* clip, std::string_view text,
                          Rgb colour) = 0;
    // Word-wrapped text from the top left of box, clipped to it, at a pitch of the cell height;
    // returns the height of all lines, as wrappedHeight gives it.
    virtual int drawWrapped(FontFace& font, const Rect& box, std::string_view text, Rgb colour) = 0;
};

class TextEngine {
public:
    virtual ~TextEngine() = default;
    virtual std::shared_ptr<FontFace> font(const FontRequest& request) = 0;
    // What a Font that has not been chosen measures as.
    virtual FontFace& defaultFont() = 0;
    virtual std::unique_ptr<TextCanvas> canvasOn(ScanLines target) = 0;
};

// A line's width in 1/64 pixel as the desktop's engine measures it: each word with the spaces after
// it measured alone (width of a piece of the text), plus the kerning of a space with the first
// character of the word after it (kerningAfterSpace of that character). Both engines measure
// lines this way, so that they agree.
template <class Width, class Kerning>
std::int64_t wordByWordWidth(std::string_view text, Width&& width, Kerning&& kerningAfterSpace) {
    std::int64_t total = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ') {
            ++j;
        }
        while (j < text.size() && text[j] == ' ') {
            ++j;
        }
        total += width(text.substr(i, j - i));
        if (j < text.size()) {
            total += kerningAfterSpace(text[j]);
        }
        i = j;
    }
    return total;
}

// The engine every Font and Surface uses, installed by the front end before the first font is
// measured or drawn; it must outlive them all.
void setTextEngine(TextEngine* engine);
TextEngine& textEngine();

}  // namespace vellumio
