// Fonts: requests kept until the font is first used, then matched once by the text engine.
#include "platform/font.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace vellumio {

namespace {

TextEngine* installedEngine = nullptr;

}  // namespace

void setTextEngine(TextEngine* engine) {
    installedEngine = engine;
}

TextEngine& textEngine() {
    if (!installedEngine) {
        std::fprintf(stderr, "vellumio: text was measured or drawn before a text engine was set\n");
        std::abort();
    }
    return *installedEngine;
}

struct Font::Data {
    std::function<std::shared_ptr<FontFace>()> make;  // until the font is first used
    std::shared_ptr<FontFace> face;

    const std::shared_ptr<FontFace>& made() {
        if (make) {
            const std::function<std::shared_ptr<FontFace>()> m = std::move(make);
            make = nullptr;
            face = m();
        }
        return face;
    }
};

Font::Font(std::function<std::shared_ptr<FontFace>()> make) : m_data(std::make_shared<Data>()) {
    m_data->make = std::move(make);
}

Font Font::byCellHeight(std::string_view face, int cellHeight, bool underline) {
    return Font(
        [request = FontRequest{std::string(face), FontRequest::Sizing::CellHeight, cellHeight,
                               underline}] { return textEngine().font(request); });
}

Font Font::byPixelSize(std::string_view face, int pixelSize) {
    return Font([request = FontRequest{std::string(face), FontRequest::Sizing::PixelSize, pixelSize,
                                       false}] { return textEngine().font(request); });
}

Font Font::byCellHeightFitting(std::string_view face, int cellHeight, int width,
                               std::span<const std::string_view> texts) {
    auto fits = [&](const Font& f) {
        return std::all_of(texts.begin(), texts.end(),
                           [&](std::string_view t) { return f.textExtent(t).width <= width; });
    };
    // Walked down by pixel size, not by cell height: two sizes may share a cell height, and the
    // smaller of them is never a cell height's font.
    Font f = byCellHeight(face, cellHeight);
    for (int px = f.pixelSize() - 1; px >= 1 && !fits(f); --px) {
        f = byPixelSize(face, px);
    }
    return f;
}

Font Font::byAverageWidth(std::string_view face, int averageWidth) {
    return Font(
        [request = FontRequest{std::string(face), FontRequest::Sizing::AverageWidth, averageWidth,
                               false}] { return textEngine().font(request); });
}

Font Font::sharp() const {
    return Font([base = *this] { return base.face().sharp(); });
}

Font Font::deferred(std::function<Font()> make) {
    return Font([make = std::move(make)] { return make().shared(); });
}

std::shared_ptr<FontFace> Font::shared() const {
    if (!m_data) {
        // A null font stands for the default font, which the engine keeps.
        return std::shared_ptr<FontFace>(std::shared_ptr<FontFace>(), &textEngine().defaultFont());
    }
    return m_data->made();
}

FontFace& Font::face() const {
    return m_data ? *m_data->made() : textEngine().defaultFont();
}

Size Font::textExtent(std::string_view text) const {
    return face().textExtent(text);
}
int Font::cellHeight() const {
    return face().cellHeight();
}
int Font::ascent() const {
    return face().ascent();
}
int Font::averageCharWidth() const {
    return face().averageCharWidth();
}
int Font::pixelSize() const {
    return face().pixelSize();
}

}  // namespace vellumio
