// The baked glyphs' engine: the atlas file read and written, lines laid out by advances and pair
// kerning, paragraphs wrapped as the desktop's layout wraps them, and each glyph's coverage
// blended into the pixels with the byte multiply the desktop's painter uses.
#include "platform/atlas_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/resources.h"

namespace vellumio {

namespace {

// Eight bytes with no closing zero, so they are written and compared by sizeof and not as a C
// string.
constexpr char kMagic[8] = {'V', 'L', 'M', 'A', 'T', 'L', 'A', 'S'};

// Builds the file in memory. Fields carry no names or tags, so the order of calls in encodeAtlas
// and writeGlyphs is the format, and decodeAtlas and readGlyphs must follow it step for step.
class Writer {
public:
    void bytes(const void* p, std::size_t n) { m_out.append(static_cast<const char*>(p), n); }
    void u8(std::uint8_t v) { m_out.push_back(char(v)); }
    // Lowest byte first whatever the machine's own order, and through an unsigned value so that
    // the sign takes no part in the shifts: -2 is written FE FF FF FF.
    void i32(std::int32_t v) {
        const auto u = std::uint32_t(v);
        for (int shift = 0; shift < 32; shift += 8) {
            u8(std::uint8_t((u >> shift) & 0xFF));
        }
    }
    // The length goes first, as nothing marks the end of the bytes; decodeAtlas reads it with
    // count(1).
    void text(const std::string& s) {
        i32(std::int32_t(s.size()));
        bytes(s.data(), s.size());
    }
    std::string take() { return std::move(m_out); }

private:
    std::string m_out;
};

// Walks over bytes it does not own: the views it hands out point into the caller's buffer and last
// only as long as that does. The other reads all go through bytes(), so its one length check
// covers them.
class Reader {
public:
    explicit Reader(std::string_view in) : m_in(in) {}
    std::string_view bytes(std::size_t n) {
        // Compares with what is left instead of adding n to m_at, a sum that could wrap for a huge
        // n. m_at never passes the size, so the subtraction cannot go below zero.
        if (m_in.size() - m_at < n) {
            throw AtlasError("the glyph atlas is cut short");
        }
        const std::string_view s = m_in.substr(m_at, n);
        m_at += n;
        return s;
    }
    std::uint8_t u8() { return std::uint8_t(bytes(1)[0]); }
    std::int32_t i32() {
        std::uint32_t u = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            u |= std::uint32_t(u8()) << shift;
        }
        return std::int32_t(u);
    }
    // A count or length the rest of the file could still hold.
    std::size_t count(std::size_t unit) {
        // unit is the least number of bytes one element takes in the file. Checking it here stops
        // a damaged count from making the caller allocate a huge vector before the missing bytes
        // are noticed: with 60 bytes left and a unit of 6, a count of 11 is refused.
        const std::int32_t n = i32();
        if (n < 0 || std::size_t(n) * unit > m_in.size() - m_at) {
            throw AtlasError("the glyph atlas holds a length past its end");
        }
        return std::size_t(n);
    }
    bool atEnd() const { return m_at == m_in.size(); }

private:
    std::string_view m_in;
    std::size_t m_at = 0;
};

bool printable(char c) {
    return c >= kAtlasFirstChar && c <= kAtlasLastChar;
}

// Has to run before glyphOf sees the text, as that indexes without a check. A newline is refused
// too, so text of several paragraphs must be split first, as forEachParagraph does.
void requirePrintable(const AtlasFont& font, std::string_view text) {
    for (char c : text) {
        if (!printable(c)) {
            throw AtlasError("the glyph atlas holds printable ASCII only, not the byte " +
                             std::to_string(int(static_cast<unsigned char>(c))) + " drawn in " +
                             describeRequest(font.request, font.sharp));
        }
    }
}

// Precondition: c is printable. A character below kAtlasFirstChar would turn into a huge index.
const AtlasGlyph& glyphOf(const AtlasFont& font, char c) {
    return font.glyphs[std::size_t(c - kAtlasFirstChar)];
}

// Qt's rounding of a 1/64 pixel position to a whole pixel.
int roundFixed(std::int64_t v) {
    // 32 is half a pixel and the shift rounds down, so halves go up on both sides of zero: 96 (1.5
    // pixels) gives 2, and -32 (-0.5) gives 0.
    return int((v + 32) >> 6);
}

// ASCII ranges only, independent of the locale. atlasLayout also chooses its kerning by this test,
// so changing it moves glyphs as well as line breaks.
bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// How a line may break around a character of printable ASCII, in the classes of the Unicode
// line-breaking algorithm that the desktop's layout follows.
enum class BreakClass { AL, NU, HY, BA, SY, IS, EX, OP, CL, CP, QU, PR, PO, SP };

// Signs not named in the switch, such as '#', '&' or '=', count as letters and so hold to the
// words beside them.
BreakClass breakClass(char c) {
    if (isLetter(c)) {
        return BreakClass::AL;
    }
    if (c >= '0' && c <= '9') {
        return BreakClass::NU;
    }
    switch (c) {
        case ' ':
            return BreakClass::SP;
        case '-':
            return BreakClass::HY;
        case '|':
            return BreakClass::BA;
        case '/':
            return BreakClass::SY;
        case ',':
        case '.':
        case ':':
        case ';':
            return BreakClass::IS;
        case '!':
        case '?':
            return BreakClass::EX;
        case '(':
        case '[':
        case '{':
            return BreakClass::OP;
        case '}':
            return BreakClass::CL;
        case ')':
        case ']':
            return BreakClass::CP;
        case '"':
        case '\'':
            return BreakClass::QU;
        case '$':
        case '+':
        case '\\':
            return BreakClass::PR;
        case '%':
            return BreakClass::PO;
        default:
            return BreakClass::AL;
    }
}

// Whether a line may break between text[i - 1] and text[i], two characters that are not spaces.
bool breaksBefore(std::string_view text, std::size_t i) {
    using enum BreakClass;
    // The caller ensures i is at least 1. The rules below each forbid a break, and a pair that
    // none of them names may be parted.
    const BreakClass x = breakClass(text[i - 1]);
    const BreakClass y = breakClass(text[i]);
    // A separator or slash goes on with a number only after one (spaces between them do not end
    // it, as the desktop's layout reads them).
    auto inNumber = [&] {
        // Steps back over separators, slashes and spaces to the character before them, stopping at
        // index 0. In "1.5" it finds the 1, so the 5 stays with it; in "a.5" it finds the letter,
        // and a line may break before the 5.
        std::size_t k = i - 1;
        while (k > 0 && (breakClass(text[k]) == IS || breakClass(text[k]) == SY ||
                         breakClass(text[k]) == SP)) {
            --k;
        }
        return breakClass(text[k]) == NU;
    };
    // Never before a closing bracket, a sign ending a sentence, a separator, a slash, a hyphen
    // or a bar; never after an opening bracket; never beside a quote.
    if (y == CL || y == CP || y == EX || y == IS || y == SY || y == HY || y == BA || x == OP ||
        x == QU || y == QU) {
        return false;
    }
    // Letters, numbers and the signs that go with numbers hold together.
    auto word = [](BreakClass c) { return c == AL || c == NU; };
    if (word(x) && word(y)) {
        return false;
    }
    // A prefix or percent sign holds to a letter on either side, as in "$a" or "a%".
    if (((x == PR || x == PO) && y == AL) || (x == AL && (y == PR || y == PO))) {
        return false;
    }
    // Keeps amounts whole: "5%", ")%", "$5", "$(" and "-5", and a digit after a separator or slash
    // that itself follows a number.
    if (((x == CL || x == CP || x == NU) && (y == PO || y == PR)) ||
        ((x == PO || x == PR) && (y == OP || y == NU)) || (x == HY && y == NU) ||
        ((x == IS || x == SY) && y == NU && inNumber())) {
        return false;
    }
    // Keeps "a.b", "f(" and ")a" in one piece.
    if ((x == IS && y == AL) || (word(x) && y == OP) || (x == CP && word(y))) {
        return false;
    }
    // What is left includes a letter after a hyphen, a slash or a bar: "well-known" may break
    // after the hyphen and "and/or" after the slash.
    return true;
}

// x * a / 255 for each byte of x, rounded as the desktop's painter rounds it.
std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) {
    // Two bytes are multiplied at once, each with 16 bits to itself. The largest value, 255 * 255
    // + 254 + 128 = 65407, still fits, so nothing carries into the neighbour. Adding the product's
    // own high byte and 128 before the shift stands in for dividing by 255: 200 * 128 = 25600,
    // plus 100 and 128 is 25828, and its high byte is 100. a must be 0 to 255.
    std::uint32_t t = (x & 0xFF00FFu) * a;
    t = (t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8;
    t &= 0xFF00FFu;
    x = ((x >> 8) & 0xFF00FFu) * a;
    // The other two bytes are not shifted down: their results already stand in the high byte of
    // each half, where they belong, and the mask drops the rest.
    x = x + ((x >> 8) & 0xFF00FFu) + 0x800080u;
    x &= 0xFF00FF00u;
    return x | t;
}

// The pen over what is there, at this coverage.
void blend(Rgb& dst, Rgb pen, std::uint32_t coverage) {
    if (coverage == 0) {
        return;
    }
    if (coverage == 255) {
        dst = pen;
        return;
    }
    // The background's share is 255 less the top byte of the scaled pen, so the pen needs 255 in
    // its top byte for the two shares to add up. At coverage 128 the top byte of s is 128 and the
    // background is scaled by 127.
    const std::uint32_t s = byteMul(pen, coverage);
    dst = s + byteMul(dst, (~s) >> 24);
}

// A view of one font in the engine's list, with no copy of it: the engine must outlive the face,
// and its list must not move or shrink while a face is in use.
class AtlasFontFace final : public FontFace {
public:
    AtlasFontFace(AtlasTextEngine& engine, const AtlasFont& font)
        : m_engine(engine), m_font(font) {}
    const AtlasFont& atlasFont() const { return m_font; }

    int cellHeight() override { return m_font.cellHeight; }
    int ascent() override { return m_font.ascent; }
    int averageCharWidth() override { return m_font.averageCharWidth; }
    int pixelSize() override { return m_font.pixelSize; }
    int lineWidth(std::string_view text) override {
        requirePrintable(m_font, text);
        if (text.empty()) {
            return 0;
        }
        return atlasLineWidth(m_font, text);
    }
    Size textExtent(std::string_view text) override { return {lineWidth(text), cellHeight()}; }
    // Counts the lines that drawWrapped steps through for the same width of at least 1, so
    // measured and drawn heights agree. An empty paragraph still takes a line: "a\n\nb" gives
    // three cells even in a wide box.
    int wrappedHeight(int width, std::string_view text) override {
        int lines = 0;
        forEachParagraph(text, [&](std::string_view paragraph) {
            requirePrintable(m_font, paragraph);
            lines += int(atlasWrapParagraph(m_font, paragraph, width).size());
        });
        return lines * m_font.cellHeight;
    }
    // Finds the same request baked with the sharp flag, and throws like any other lookup when the
    // atlas has no such font.
    std::shared_ptr<FontFace> sharp() override { return m_engine.face(m_font.request, true); }

    // Calls f for each piece between newlines, empty ones included: "a\n" gives "a" and then "",
    // and empty text gives one empty piece.
    template <typename F>
    static void forEachParagraph(std::string_view text, F&& f) {
        for (;;) {
            const std::size_t end = text.find('\n');
            f(text.substr(0, end));
            if (end == std::string_view::npos) {
                return;
            }
            text.remove_prefix(end + 1);
        }
    }

private:
    AtlasTextEngine& m_engine;
    const AtlasFont& m_font;
};

// The cast is not checked, so a canvas of this engine may be given only faces that an
// AtlasTextEngine made.
const AtlasFont& atlasFontOf(FontFace& face) {
    return static_cast<AtlasFontFace&>(face).atlasFont();
}

// Draws straight into the caller's pixels, which must stay in place as long as the canvas is used.
// Each draw is clipped to the target's size as well as to the rectangle given.
class AtlasTextCanvas final : public TextCanvas {
public:
    explicit AtlasTextCanvas(ScanLines target) : m_target(target) {}

    void drawLine(FontFace& face, Point baseline, const Rect* clip, std::string_view text,
                  Rgb colour) override {
        const AtlasFont& font = atlasFontOf(face);
        // Checked before the clip, so text that the atlas cannot draw throws even where nothing of
        // it would show.
        requirePrintable(font, text);
        const Rect area = visible(clip);
        if (text.empty() || area.width() <= 0 || area.height() <= 0) {
            return;
        }
        const AtlasRun run = atlasLayout(font, text);
        drawGlyphs(font, text, run, 0, text.size(), baseline, area, colour);
        if (!font.underline.empty()) {
            // Across the run as laid out, which a measure of its words alone may not match.
            const int right = baseline.x + roundFixed(run.advanced.back());
            for (const UnderlineRow& row : font.underline) {
                const int y = baseline.y + row.dy;
                if (y < area.top || y >= area.bottom) {
                    continue;
                }
                // Widened before the multiplication so that a large image does not overflow int;
                // the stride counts pixels, as lines points to whole pixels.
                Rgb* line = m_target.lines + std::ptrdiff_t(y) * m_target.stride;
                for (int x = std::max(baseline.x, area.left); x < std::min(right, area.right);
                     ++x) {
                    blend(line[x], colour, row.coverage);
                }
            }
        }
    }

    // Returns the height of the whole text, not of the part that fits: lines below the box are
    // skipped but still move top down.
    int drawWrapped(FontFace& face, const Rect& box, std::string_view text, Rgb colour) override {
        const AtlasFont& font = atlasFontOf(face);
        const Rect area = visible(&box);
        const int width = std::max(box.width(), 1);
        int top = box.top;
        AtlasFontFace::forEachParagraph(text, [&](std::string_view paragraph) {
            requirePrintable(font, paragraph);
            // One layout serves the whole paragraph, and atlasWrapParagraph lays out the same
            // text, so its line starts index straight into run.
            const AtlasRun run = atlasLayout(font, paragraph);
            for (const WrappedLine& line : atlasWrapParagraph(font, paragraph, width)) {
                if (top < box.bottom && area.width() > 0 && area.height() > 0) {
                    // Pen positions count from the start of the paragraph, so the line's own start
                    // is taken off. A line starting 100 pixels into a paragraph, in a box at 10,
                    // gets origin -90, and its first glyph's pen comes out at 10.
                    const Point origin{box.left - roundFixed(run.advanced[line.start]),
                                       top + font.wrappedBaseline};
                    drawGlyphs(font, paragraph, run, line.start, line.start + line.length, origin,
                               area, colour);
                }
                top += font.cellHeight;
            }
        });
        return top - box.top;
    }

private:
    // Right and bottom are exclusive. With no overlap the result has a zero or negative width or
    // height, which callers test for.
    Rect visible(const Rect* clip) const {
        Rect r{0, 0, m_target.width, m_target.height};
        if (clip) {
            r = {std::max(r.left, clip->left), std::max(r.top, clip->top),
                 std::min(r.right, clip->right), std::min(r.bottom, clip->bottom)};
        }
        return r;
    }

    // Characters from..to of text, each at origin plus its pen position, taken to the whole
    // pixel at or left of it (a position moved by kerning may fall between pixels).
    void drawGlyphs(const AtlasFont& font, std::string_view text, const AtlasRun& run,
                    std::size_t from, std::size_t to, Point origin, const Rect& area, Rgb colour) {
        for (std::size_t i = from; i < to; ++i) {
            const AtlasGlyph& g = glyphOf(font, text[i]);
            const int left = origin.x + int(run.pen(i) >> 6) + g.left;
            const int top = origin.y + g.top;
            const int x0 = std::max(left, area.left);
            const int x1 = std::min(left + g.width, area.right);
            const int y0 = std::max(top, area.top);
            const int y1 = std::min(top + g.height, area.bottom);
            for (int y = y0; y < y1; ++y) {
                Rgb* line = m_target.lines + std::ptrdiff_t(y) * m_target.stride;
                // The mask is indexed from the glyph's unclipped corner, top and left, not from y0
                // and x0; otherwise a glyph cut at its left or upper edge would shift instead of
                // losing that part.
                const std::uint8_t* mask = g.coverage.data() + std::ptrdiff_t(y - top) * g.width;
                for (int x = x0; x < x1; ++x) {
                    blend(line[x], colour, mask[x - left]);
                }
            }
        }
    }

    ScanLines m_target;
};

}  // namespace

std::string describeRequest(const FontRequest& request, bool sharp) {
    std::string s = "'" + request.face + "' ";
    switch (request.sizing) {
        case FontRequest::Sizing::CellHeight:
            s += "cell height ";
            break;
        case FontRequest::Sizing::PixelSize:
            s += "pixel size ";
            break;
        case FontRequest::Sizing::AverageWidth:
            s += "average width ";
            break;
    }
    s += std::to_string(request.size);
    if (request.underline) {
        s += " underlined";
    }
    if (sharp) {
        s += " sharp";
    }
    return s;
}

namespace {

// Fonts of different requests that Qt resolves to the same font have the same glyphs and
// kerning; the file holds each such set once.
bool sameGlyphs(const AtlasFont& a, const AtlasFont& b) {
    // Cell height, baselines and underline rows are left out on purpose of the match: they are
    // written with each font, so fonts that differ only there share a set.
    if (a.kerning != b.kerning || a.commonKerning != b.commonKerning) {
        return false;
    }
    for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
        const AtlasGlyph& x = a.glyphs[i];
        const AtlasGlyph& y = b.glyphs[i];
        if (x.advance != y.advance || x.rightBearing != y.rightBearing || x.left != y.left ||
            x.top != y.top || x.width != y.width || x.height != y.height ||
            x.coverage != y.coverage) {
            return false;
        }
    }
    return true;
}

// A mask is written without a length, as the reader takes width * height bytes. The coverage must
// hold exactly that many, or whatever follows is read out of step.
void writeGlyphs(Writer& w, const AtlasFont& f) {
    for (const AtlasGlyph& g : f.glyphs) {
        for (std::int32_t v : {g.advance, g.rightBearing, g.left, g.top, g.width, g.height}) {
            w.i32(v);
        }
        w.bytes(g.coverage.data(), g.coverage.size());
    }
    // Most pairs do not kern: only the others, as first, second and amount.
    for (const std::vector<std::int32_t>* table : {&f.kerning, &f.commonKerning}) {
        // Counted in a pass of its own because the number has to stand before the pairs.
        std::int32_t kerned = 0;
        for (std::int32_t k : *table) {
            kerned += k != 0 ? 1 : 0;
        }
        w.i32(kerned);
        for (std::size_t i = 0; i < table->size(); ++i) {
            if ((*table)[i] != 0) {
                // The tables are flat, with first * kAtlasChars + second as index; quotient and
                // remainder give the two characters back, each small enough for a byte.
                w.u8(std::uint8_t(i / kAtlasChars));
                w.u8(std::uint8_t(i % kAtlasChars));
                w.i32((*table)[i]);
            }
        }
    }
}

void readGlyphs(Reader& r, AtlasFont& f) {
    // The number of glyphs is not in the file: it comes from AtlasFont itself. A change in the
    // range of characters therefore changes the format.
    for (AtlasGlyph& g : f.glyphs) {
        for (std::int32_t* v :
             {&g.advance, &g.rightBearing, &g.left, &g.top, &g.width, &g.height}) {
            *v = r.i32();
        }
        // Checked before the sizes are multiplied: a negative one would become a huge length,
        // while 4096 * 4096 stays well within range.
        if (g.width < 0 || g.height < 0 || g.width > 4096 || g.height > 4096) {
            throw AtlasError("the glyph atlas holds a mask of an impossible size");
        }
        const std::string_view mask = r.bytes(std::size_t(g.width) * std::size_t(g.height));
        g.coverage.assign(mask.begin(), mask.end());
    }
    for (std::vector<std::int32_t>* table : {&f.kerning, &f.commonKerning}) {
        // Pairs missing from the file keep this zero, which means no kerning.
        table->assign(std::size_t(kAtlasChars) * kAtlasChars, 0);
        // A pair takes 6 bytes, two for the characters and four for the amount.
        const std::size_t kerned = r.count(6);
        for (std::size_t i = 0; i < kerned; ++i) {
            const std::uint8_t a = r.u8();
            const std::uint8_t b = r.u8();
            if (a >= kAtlasChars || b >= kAtlasChars) {
                throw AtlasError("the glyph atlas kerns a character it does not hold");
            }
            (*table)[std::size_t(a) * kAtlasChars + b] = r.i32();
        }
    }
}

}  // namespace

// Glyph sets come before the fonts, which refer to them by index. The pointers in sets lead into
// the caller's vector, which stays unchanged throughout.
std::string encodeAtlas(const std::vector<AtlasFont>& fonts) {
    // The glyph sets, each once, in the order fonts first use them.
    std::vector<const AtlasFont*> sets;
    std::vector<std::int32_t> setOf;
    for (const AtlasFont& f : fonts) {
        std::size_t s = 0;
        // Each font is compared with the sets found so far. If the second of three fonts matches
        // the first and the third does not, sets holds the first and third and setOf is 0, 0, 1.
        while (s < sets.size() && !sameGlyphs(*sets[s], f)) {
            ++s;
        }
        if (s == sets.size()) {
            sets.push_back(&f);
        }
        setOf.push_back(std::int32_t(s));
    }
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.i32(std::int32_t(kAtlasVersion));
    w.i32(std::int32_t(sets.size()));
    for (const AtlasFont* set : sets) {
        writeGlyphs(w, *set);
    }
    w.i32(std::int32_t(fonts.size()));
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const AtlasFont& f = fonts[i];
        w.text(f.request.face);
        // The enum's numeric value goes into the file, so reordering Sizing would change what
        // existing atlases mean.
        w.u8(std::uint8_t(f.request.sizing));
        w.i32(f.request.size);
        w.u8(f.request.underline ? 1 : 0);
        w.u8(f.sharp ? 1 : 0);
        for (std::int32_t v :
             {f.cellHeight, f.ascent, f.averageCharWidth, f.pixelSize, f.wrappedBaseline}) {
            w.i32(v);
        }
        w.i32(std::int32_t(f.underline.size()));
        for (const UnderlineRow& row : f.underline) {
            w.i32(row.dy);
            w.u8(row.coverage);
        }
        w.i32(setOf[i]);
    }
    return w.take();
}

// Reads in the order encodeAtlas writes and throws AtlasError at the first thing that does not
// fit, so a caller gets a complete list or none. The result keeps no view into bytes.
std::vector<AtlasFont> decodeAtlas(std::string_view bytes) {
    Reader r(bytes);
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        throw AtlasError("not a glyph atlas");
    }
    r.bytes(sizeof kMagic);
    const auto version = std::uint32_t(r.i32());
    if (version != kAtlasVersion) {
        throw AtlasError("a glyph atlas of version " + std::to_string(version) + ", not " +
                         std::to_string(kAtlasVersion));
    }
    std::vector<AtlasFont> sets(r.count(1));
    for (AtlasFont& set : sets) {
        readGlyphs(r, set);
    }
    std::vector<AtlasFont> fonts(r.count(1));
    for (AtlasFont& f : fonts) {
        f.request.face = std::string(r.bytes(r.count(1)));
        const std::uint8_t sizing = r.u8();
        // Takes AverageWidth as the largest value; a sizing added after it is refused until this
        // test follows.
        if (sizing > std::uint8_t(FontRequest::Sizing::AverageWidth)) {
            throw AtlasError("the glyph atlas holds an unknown font sizing");
        }
        f.request.sizing = FontRequest::Sizing(sizing);
        f.request.size = r.i32();
        f.request.underline = r.u8() != 0;
        f.sharp = r.u8() != 0;
        for (std::int32_t* v :
             {&f.cellHeight, &f.ascent, &f.averageCharWidth, &f.pixelSize, &f.wrappedBaseline}) {
            *v = r.i32();
        }
        f.underline.resize(r.count(5));
        for (UnderlineRow& row : f.underline) {
            row.dy = r.i32();
            row.coverage = r.u8();
        }
        const std::int32_t set = r.i32();
        if (set < 0 || std::size_t(set) >= sets.size()) {
            throw AtlasError("the glyph atlas names a glyph set it does not hold");
        }
        // Copied, not shared, as several fonts may name the same set and sets ends with this
        // function.
        f.glyphs = sets[std::size_t(set)].glyphs;
        f.kerning = sets[std::size_t(set)].kerning;
        f.commonKerning = sets[std::size_t(set)].commonKerning;
    }
    if (!r.atEnd()) {
        throw AtlasError("the glyph atlas runs on past its last font");
    }
    return fonts;
}

// Positions are in 1/64 pixel. advanced has one entry more than the text: entry i is where
// character i starts before its offset, and the last is the full width, so empty text still has a
// back() of 0. The text must already be checked as printable.
AtlasRun atlasLayout(const AtlasFont& font, std::string_view text) {
    const std::size_t n = text.size();
    AtlasRun run;
    run.advanced.assign(n + 1, 0);
    run.offset.assign(n, 0);
    // One letter anywhere switches the whole run to the other kerning table and to unrounded
    // advances, so a piece measured alone can differ from the same piece inside a longer text.
    const bool common = std::none_of(text.begin(), text.end(), isLetter);
    // The move into each glyph from the pair before it, in a run without letters.
    std::int32_t carried = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::int64_t advance = glyphOf(font, text[i]).advance;
        if (common) {
            // The pair's kerning is split between its two glyphs, and each advance is then rounded
            // to a whole pixel. For k = -25, lower is -13 and carried is -12, which together keep
            // the odd unit. Two glyphs of advance 640 become 627 and 628, both rounded back to
            // 640, and the second gets offset -12.
            const std::int32_t k = i + 1 < n ? font.commonKern(text[i], text[i + 1]) : 0;
            const std::int32_t lower = k >> 1;
            advance += lower + carried;
            run.offset[i] = carried;
            carried = k - lower;
            advance = (advance + 32) & ~std::int64_t(63);
        } else if (i + 1 < n) {
            advance += font.kern(text[i], text[i + 1]);
        }
        run.advanced[i + 1] = run.advanced[i] + advance;
    }
    return run;
}

int atlasLineWidth(const AtlasFont& font, std::string_view text) {
    auto width = [&](std::string_view piece) { return atlasLayout(font, piece).advanced.back(); };
    auto kerningAfterSpace = [&](char c) {
        const char pair[2] = {' ', c};
        // What the pair measures beyond its two characters alone: 880 together against 256 and 640
        // gives -16. A space alone is a run without letters, so its width comes rounded to a whole
        // pixel.
        return width({pair, 2}) - width({pair, 1}) - width({pair + 1, 1});
    };
    const std::int64_t total = wordByWordWidth(text, width, kerningAfterSpace);
    // Rounded once, at the end, so that fractions of a pixel do not add up word by word.
    return roundFixed(total);
}

// Fills each line with as many words as fit. The lines cover the paragraph without gaps, trailing
// spaces included, and an empty paragraph gives one line of length 0.
std::vector<WrappedLine> atlasWrapParagraph(const AtlasFont& font, std::string_view paragraph,
                                            int width) {
    const std::vector<std::int64_t> pen = atlasLayout(font, paragraph).advanced;
    const std::size_t n = paragraph.size();
    // Where the word from `from` ends: after its trailing spaces, or where a line may break
    // between two of its characters.
    auto wordEnd = [&](std::size_t from) {
        // Leading spaces count with the first word. In "ab-cd ef" the ends are 3, 6 and 8. From
        // any start before n the result is further on, which is what lets the loops below finish.
        std::size_t i = from;
        while (i < n && paragraph[i] == ' ') {
            ++i;
        }
        while (i < n && paragraph[i] != ' ') {
            ++i;
            if (i < n && paragraph[i] != ' ' && breaksBefore(paragraph, i)) {
                return i;
            }
        }
        while (i < n && paragraph[i] == ' ') {
            ++i;
        }
        return i;
    };
    // The ink of from..to: up to the end of its last glyph that is not a space, with that
    // glyph's overhang.
    auto inkWidth = [&](std::size_t from, std::size_t to) {
        // Spaces at the end take no room, so they cannot push a word that fits onto the next line.
        std::size_t last = to;
        while (last > from && paragraph[last - 1] == ' ') {
            --last;
        }
        if (last == from) {
            return std::int64_t(0);
        }
        const AtlasGlyph& g = glyphOf(font, paragraph[last - 1]);
        // A negative right bearing is ink beyond the advance: -40 adds 40 units. A positive one is
        // not taken off.
        return pen[last] - pen[from] + std::max<std::int64_t>(0, -g.rightBearing);
    };
    const std::int64_t room = std::int64_t(width) * 64;
    std::vector<WrappedLine> lines;
    std::size_t start = 0;
    do {
        // The first word is taken without measuring, so one wider than the box gets a line to
        // itself and overhangs. For a width of 100, room is 6400: if the ink of three words ends
        // at 2500, 5000 and 7500, the first two share a line and the third starts the next.
        std::size_t end = wordEnd(start);
        while (end < n) {
            const std::size_t next = wordEnd(end);
            if (inkWidth(start, next) > room) {
                break;
            }
            end = next;
        }
        lines.push_back({start, end - start});
        start = end;
    } while (start < n);
    return lines;
}

AtlasTextEngine::AtlasTextEngine(std::vector<AtlasFont> fonts) : m_fonts(std::move(fonts)) {}

std::unique_ptr<AtlasTextEngine> AtlasTextEngine::fromBytes(std::string_view bytes) {
    return std::make_unique<AtlasTextEngine>(decodeAtlas(bytes));
}

std::unique_ptr<AtlasTextEngine> AtlasTextEngine::fromResource(std::string_view name) {
    const std::optional<std::string> bytes = readTextResource(name);
    if (!bytes) {
        throw AtlasError("no glyph atlas " + std::string(name));
    }
    return fromBytes(*bytes);
}

// Only an exact match will do, with no nearest size or other face in its place. The first match
// wins, and each call makes a new face, so two pointers for one request are not equal.
std::shared_ptr<FontFace> AtlasTextEngine::face(const FontRequest& request, bool sharp) {
    for (const AtlasFont& f : m_fonts) {
        if (f.sharp == sharp && f.request.face == request.face &&
            f.request.sizing == request.sizing && f.request.size == request.size &&
            f.request.underline == request.underline) {
            return std::make_shared<AtlasFontFace>(*this, f);
        }
    }
    throw AtlasError("the glyph atlas was not baked for the font " +
                     describeRequest(request, sharp));
}

std::shared_ptr<FontFace> AtlasTextEngine::font(const FontRequest& request) {
    return face(request, false);
}

// Throws on every call, so callers must have chosen a font before they measure.
FontFace& AtlasTextEngine::defaultFont() {
    throw AtlasError("the glyph atlas holds no default font: text was measured with none chosen");
}

std::unique_ptr<TextCanvas> AtlasTextEngine::canvasOn(ScanLines target) {
    return std::make_unique<AtlasTextCanvas>(target);
}

}  // namespace vellumio
