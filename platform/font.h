// Fonts asked for the way the game asks for them: a face name and a cell height, or an average
// character width; measured in whole pixels.
#pragma once

#include <QFont>
#include <string_view>

#include "platform/geometry.h"

namespace vellumio {

class Font {
public:
    Font() = default;

    // The largest pixel size whose ascent + descent does not exceed cellHeight. A face name ending
    // in " Bold" means that family in bold; faces missing here resolve to Liberation Sans.
    static Font byCellHeight(std::string_view face, int cellHeight, bool underline = false);
    // The default height, stretched horizontally until the average character width is as asked.
    static Font byAverageWidth(std::string_view face, int averageWidth);

    bool isNull() const { return !m_valid; }
    // Width and height (ascent + descent) of one line of text.
    Size textExtent(std::string_view text) const;
    int cellHeight() const;
    int ascent() const;
    int averageCharWidth() const;
    const QFont& qfont() const { return m_font; }

private:
    explicit Font(const QFont& f) : m_font(f), m_valid(true) {}
    QFont m_font;
    bool m_valid = false;
};

// Splits "Arial Bold" into the family and the weight, and maps the old dialog faces onto what
// this system has.
QFont makeQFont(std::string_view face);

}  // namespace vellumio
