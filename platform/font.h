// Fonts asked for the way the game asks for them: a face name and a cell height, or an average
// character width; measured in whole pixels.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QRect>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"

namespace vellumio {

// What a font has shaped before, so that text painted again is not shaped again: a screen is
// repainted with the same texts over and over.
struct ShapedText {
    // Glyph runs positioned from a whole-pixel origin, and copies of what they painted over a
    // plain background, by colour and background.
    struct Glyphs {
        std::vector<QGlyphRun> runs;
        int uses = 0;
        bool boxKnown = false;
        QRect box;  // every pixel the runs can touch, from the origin
        struct Copy {
            Rgb colour = 0;
            Rgb background = 0;
            QImage pixels;
        };
        std::vector<Copy> copies;
    };
    // Word-wrapped text: its lines' runs, each from the top left of its line.
    struct Wrapped {
        int height = 0;
        std::vector<int> lineTops;
        std::vector<Glyphs> lines;
    };
    std::unordered_map<std::string, long long> pieceWidths;  // 1/64 pixel
    long long spaceKerning[128] = {};                        // 1/64 pixel, after a space
    bool spaceKerningKnown[128] = {};
    std::unordered_map<std::string, Glyphs> lines;     // from the start of the baseline
    std::unordered_map<std::string, Wrapped> wrapped;  // keyed by width and text
};

class Font {
public:
    Font() = default;

    // The largest pixel size whose ascent + descent does not exceed cellHeight. A face name ending
    // in " Bold" means that family in bold; faces missing here resolve to Liberation Sans. Like
    // every font, it is matched when it is first used.
    static Font byCellHeight(std::string_view face, int cellHeight, bool underline = false);
    // The default height, stretched horizontally until the average character width is as asked.
    static Font byAverageWidth(std::string_view face, int averageWidth);

    // The same font drawn without antialiasing: text painted over itself stays as it was.
    Font sharp() const;
    // The font that make returns, made when it is first measured or drawn. Each size or stretch
    // costs Qt a font match, so a font the first frame does not use is not made before it.
    static Font deferred(std::function<Font()> make);

    bool isNull() const { return !m_data; }
    // Width and height (ascent + descent) of one line of text.
    Size textExtent(std::string_view text) const;
    int cellHeight() const;
    int ascent() const;
    int averageCharWidth() const;
    const QFont& qfont() const;

    // For the surface: the width of one line of Latin-1 text, exactly as QFontMetrics measures
    // it; and whether the cached glyph runs may stand in for QPainter's own text drawing.
    int lineWidth(std::string_view latin1) const;
    bool drawsFromCache(std::string_view text, bool newlinesAllowed) const;
    ShapedText& shaped() const;

private:
    struct Data;
    explicit Font(std::function<QFont()> make);
    Data& made() const;
    const Data& metrics() const;
    std::shared_ptr<Data> m_data;
};

// Splits "Arial Bold" into the family and the weight, and maps the old dialog faces onto what
// this system has.
QFont makeQFont(std::string_view face);

}  // namespace vellumio
