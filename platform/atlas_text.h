// A text engine of baked glyphs: fonts read from an atlas made beforehand by the desktop's engine
// (coverage masks, advances, right bearings and pair kerning in 1/64 pixel, underline rows), so
// that a front end without Qt draws and measures the game's text as the desktop does. The atlas
// holds the printable ASCII glyphs of the fonts it was baked for, and nothing else: any other
// font or character is an error, never a stand-in.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace vellumio {

// The characters an atlas holds: printable ASCII.
constexpr int kAtlasFirstChar = 32;
constexpr int kAtlasLastChar = 126;
constexpr int kAtlasChars = kAtlasLastChar - kAtlasFirstChar + 1;

// One glyph: where its pen goes next, how far its ink reaches past that, and its coverage.
struct AtlasGlyph {
    std::int32_t advance = 0;       // 1/64 pixel
    std::int32_t rightBearing = 0;  // 1/64 pixel; negative where the ink runs past the advance
    // The mask's top left from the pen on the baseline, and its coverage bytes, row by row.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> coverage;
};

// An underline row: its offset below the baseline and the coverage the whole row is drawn with.
struct UnderlineRow {
    std::int32_t dy = 0;
    std::uint8_t coverage = 0;
};

// One baked font, keyed by the request it answers and whether it is that font's sharp variant.
struct AtlasFont {
    FontRequest request;
    bool sharp = false;
    std::int32_t cellHeight = 0;
    std::int32_t ascent = 0;
    std::int32_t averageCharWidth = 0;
    std::int32_t pixelSize = 0;
    // The baseline of a word-wrapped line below its top, which its layout rounds on its own.
    std::int32_t wrappedBaseline = 0;
    std::vector<UnderlineRow> underline;  // drawn after the glyphs, across the line's width
    std::array<AtlasGlyph, kAtlasChars> glyphs;
    std::vector<std::int32_t> kerning;  // 1/64 pixel, kAtlasChars x kAtlasChars, first by row
    // The kerning of a pair as a measure of a word alone sees it, which may keep a fraction
    // that the pen of a laid-out line rounds away.
    std::vector<std::int32_t> measureKerning;
    std::int32_t kern(char a, char b) const {
        return kerning[std::size_t((a - kAtlasFirstChar) * kAtlasChars + (b - kAtlasFirstChar))];
    }
};

// What an atlas file says it is not, or a font or character it was not baked for.
class AtlasError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The atlas's file: "VLMATLAS", a version, then the fonts, all little-endian.
constexpr std::uint32_t kAtlasVersion = 1;
std::string encodeAtlas(const std::vector<AtlasFont>& fonts);
// Throws AtlasError when the bytes are not an atlas of this version, or are cut short.
std::vector<AtlasFont> decodeAtlas(std::string_view bytes);

// A request as one line of text, for errors and the bake tool's listing.
std::string describeRequest(const FontRequest& request, bool sharp);

// Where a line's glyphs go, and word wrapping, as the desktop's layout does them: the pen from
// each glyph to the next by its advance and the pair's kerning.
// The advance of one line as the desktop measures it: its words, each with its trailing spaces,
// measured alone, with the kerning of each space and the word after it; whole pixels.
int atlasLineWidth(const AtlasFont& font, std::string_view text);
// The pen positions (1/64 pixel, from 0) of each character of one line of printable ASCII.
std::vector<std::int64_t> atlasPenPositions(const AtlasFont& font, std::string_view text);
// The lines of one paragraph wrapped to width: each as its first character and its length
// (trailing spaces included). Lines break after spaces and after a hyphen before a letter; a
// line takes the next word while its ink, trailing spaces left out and the last glyph's overhang
// counted, is at most width; a word alone on its line is never broken.
struct WrappedLine {
    std::size_t start = 0;
    std::size_t length = 0;
};
std::vector<WrappedLine> atlasWrapParagraph(const AtlasFont& font, std::string_view paragraph,
                                            int width);

class AtlasTextEngine final : public TextEngine {
public:
    explicit AtlasTextEngine(std::vector<AtlasFont> fonts);
    // The atlas in bytes, or in a file the core's resource call reads; AtlasError when it is
    // not one.
    static std::unique_ptr<AtlasTextEngine> fromBytes(std::string_view bytes);
    static std::unique_ptr<AtlasTextEngine> fromResource(std::string_view name);

    // AtlasError for a request the atlas was not baked for.
    std::shared_ptr<FontFace> font(const FontRequest& request) override;
    // AtlasError: the game measures and draws only with fonts it chose.
    FontFace& defaultFont() override;
    std::unique_ptr<TextCanvas> canvasOn(ScanLines target) override;

    const std::vector<AtlasFont>& fonts() const { return m_fonts; }
    std::shared_ptr<FontFace> face(const FontRequest& request, bool sharp);

private:
    std::vector<AtlasFont> m_fonts;
};

}  // namespace vellumio
