// Fonts asked for the way the game asks for them: a face name and a cell height, or an average
// character width; measured in whole pixels. A font is matched when it is first measured or drawn.
#pragma once

#include <QFont>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/geometry.h"

namespace vellumio {

struct TextCache;

class Font {
public:
    // No font: isNull() is true, the surface draws nothing with it, and it measures as Qt's
    // default font. What a font field holds until the game chooses its font.
    Font() = default;

    // The face as makeQFont makes it, at the largest pixel size whose ascent + descent does not
    // exceed cellHeight: the game sizes its fonts by the height of the row or box they go in.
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
    // costs Qt a font match, so a font the first frame does not use is not made before it.
    static Font deferred(std::function<Font()> make);

    // Whether this is the default Font(), for which no font has been chosen yet.
    bool isNull() const { return !m_data; }
    // Width and height (ascent + descent) of one line of text, to place text before drawing it.
    Size textExtent(std::string_view text) const;
    // Ascent + descent: the height of a line, and the pitch of word-wrapped lines.
    int cellHeight() const;
    // From the top of a line to its baseline.
    int ascent() const;
    // As QFontMetrics gives it: the width that byAverageWidth matches.
    int averageCharWidth() const;
    // The Qt font, for drawing with it and for tests that hold these measures to Qt's own.
    const QFont& qfont() const;

private:
    struct Data;  // the font, made when first used, its metrics and its text cache
    explicit Font(std::function<QFont()> make);
    // Where platform/text_cache.h keeps what this font has shaped.
    friend TextCache& textCacheOf(const Font& font);
    std::shared_ptr<Data> m_data;
};

// The QFont of a face as the game names it, at no size yet: a name ending in " Bold" is that
// family in bold, and Arial, MS Sans Serif and Microsoft Sans Serif are asked for as Liberation
// Sans, which has Arial's metrics. Tests start their plain searches from it.
QFont makeQFont(std::string_view face);

// From now on, where the family a font asks for is not installed and another is drawn in its
// place, one line on standard error, starting with "program: ", names it and the Debian package
// that has it; once a run for each family. Without this call nothing is said.
void reportMissingFontsAs(const QString& program);

}  // namespace vellumio
