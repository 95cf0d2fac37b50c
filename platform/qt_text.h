// The desktop's text engine: fonts matched by Qt through fontconfig, lines and word-wrapped boxes
// shaped by Qt and painted by QPainter into the surface's pixels, with the caches that keep a
// repainted screen from shaping and painting its texts again (platform/text_cache.h,
// platform/glyph_copies.h, platform/font_fitting.h).
#pragma once

#include <QFont>
#include <QString>
#include <memory>
#include <string_view>

#include "platform/font.h"
#include "platform/text.h"
#include "platform/text_cache.h"

namespace vellumio {

class QtFontFace final : public FontFace {
public:
    explicit QtFontFace(QFont font) : m_font(std::move(font)) {}

    const QFont& qfont() const { return m_font; }
    TextCache& cache() { return m_cache; }

    int cellHeight() override { return metrics().height; }
    int ascent() override { return metrics().ascent; }
    int averageCharWidth() override { return metrics().averageCharWidth; }
    int pixelSize() override { return m_font.pixelSize(); }
    int lineWidth(std::string_view text) override;
    Size textExtent(std::string_view text) override;
    int wrappedHeight(int width, std::string_view text) override;
    std::shared_ptr<FontFace> sharp() override;

private:
    struct Metrics {
        bool measured = false;
        int height = 0;
        int ascent = 0;
        int averageCharWidth = 0;
    };
    const Metrics& metrics();
    QFont m_font;
    Metrics m_metrics;
    TextCache m_cache;
};

class QtTextEngine final : public TextEngine {
public:
    std::shared_ptr<FontFace> font(const FontRequest& request) override;
    FontFace& defaultFont() override;
    std::unique_ptr<TextCanvas> canvasOn(ScanLines target) override;

private:
    std::unique_ptr<QtFontFace> m_default;
};

// The Qt font a Font was matched at, for tests that hold its measures to Qt's own.
const QFont& qfontOf(const Font& font);

// The QFont of a face as the game names it, at no size yet: a name ending in " Bold" is that
// family in bold, and Arial, MS Sans Serif and Microsoft Sans Serif are asked for as Liberation
// Sans, which has Arial's metrics. Tests start their plain searches from it.
QFont makeQFont(std::string_view face);

// From now on, where the family a font asks for is not installed and another is drawn in its
// place, one line on standard error, starting with "program: ", names it and the Debian package
// that has it; once a run for each family. Without this call nothing is said.
void reportMissingFontsAs(const QString& program);

}  // namespace vellumio
