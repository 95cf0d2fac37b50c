// Fonts asked for the way the game asks for them: a face name and a cell height, or an average
// character width; measured in whole pixels. A font is matched when it is first measured or drawn,
// by the front end's text engine (platform/text.h).
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/geometry.h"
#include "platform/text.h"

namespace vellumio {

class Font {
public:
    // No font: isNull() is true, the surface draws nothing with it, and it measures as the
    // engine's default font. What a font field holds until the game chooses its font.
    Font() = default;

    // The face at the largest pixel size whose ascent + descent does not exceed cellHeight: the
    // game sizes its fonts by the height of the row or box they go in.
    static Font byCellHeight(std::string_view face, int cellHeight, bool underline = false);
    // The face at a whole pixel size, whatever its cell height.
    static Font byPixelSize(std::string_view face, int pixelSize);
    // The largest size of the face whose cell height is at most cellHeight and in which each of
    // the texts is at most width pixels wide on one line; pixel size 1 when none is. Where the
    // texts fit at cellHeight, that is byCellHeight(face, cellHeight) itself.
    static Font byCellHeightFitting(std::string_view face, int cellHeight, int width,
                                    std::span<const std::string_view> texts);
    // The face at the default height (pixel size 16), stretched horizontally until the average
    // character width is as asked: the clock digits grow wide enough to fill a face, no taller.
    static Font byAverageWidth(std::string_view face, int averageWidth);
    // The same font drawn without antialiasing: text painted over itself stays as it was.
    Font sharp() const;
    // The font that make returns, made when it is first measured or drawn. Each size or stretch
    // costs the engine a font match, so a font the first frame does not use is not made before it.
    static Font deferred(std::function<Font()> make);

    // Whether this is the default Font(), for which no font has been chosen yet.
    bool isNull() const { return !m_data; }
    // Width and height (ascent + descent) of one line of text, to place text before drawing it.
    Size textExtent(std::string_view text) const;
    // Ascent + descent: the height of a line, and the pitch of word-wrapped lines.
    int cellHeight() const;
    // From the top of a line to its baseline.
    int ascent() const;
    // The width that byAverageWidth matches.
    int averageCharWidth() const;
    // The whole pixel size the font was matched at.
    int pixelSize() const;
    // The matched font, made now if it was not yet; the engine's default font for a null Font.
    FontFace& face() const;

private:
    struct Data;  // how to make the font, and the font once made
    explicit Font(std::function<std::shared_ptr<FontFace>()> make);
    std::shared_ptr<FontFace> shared() const;
    std::shared_ptr<Data> m_data;
};

}  // namespace vellumio
