// The drawing surface: the client area as an off-screen image that every painter writes into and
// every pixel test reads back from. It is what the window shows.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <climits>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/pixel_image.h"
#include "platform/text.h"

namespace vellumio {

enum class Align { Left, Right, Centre };

struct Pen {
    Rgb colour = rgb(0, 0, 0);
    int width = 1;
};

// The rectangles written since the last frame was taken: a few, merged where they overlap and,
// past kMax, each new one merged into the one it grows least.
class DirtyRects {
public:
    static constexpr std::size_t kMax = 8;
    void add(const Rect& r);
    void clear() { m_count = 0; }
    bool empty() const { return m_count == 0; }
    std::size_t size() const { return m_count; }
    const Rect* begin() const { return m_rects.data(); }
    const Rect* end() const { return m_rects.data() + m_count; }
    // The bounding box of all of them (empty when there are none).
    Rect bounds() const;

private:
    std::array<Rect, kMax> m_rects{};
    std::size_t m_count = 0;
};

class PixelRun;

class Surface {
public:
    Surface();
    ~Surface();
    // A copy has an image of its own, which painting either surface leaves alone.
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);

    // A new image of w by h pixels, all white: the game area, made at the first paint.
    void reset(int w, int h);
    // The same pixels in an image whose rows start pageOffset bytes past a page boundary, where
    // the memory allows it, so that copies into a window's rows stay clear of them.
    void placeRows(int pageOffset);
    int width() const { return m_image.width(); }
    int height() const { return m_image.height(); }
    // The image as it stands, for showing it; painting goes on in the same pixels.
    // snapshot() gives a copy that painting leaves alone.
    const PixelImage& image() const { return m_image; }
    PixelImage snapshot() const { return m_image.copy(); }
    // What was written since the last call, clipped to the image, for showing only that; clears it.
    DirtyRects takeDirty();

    // Exact pixel access, as the strokes are drawn and hit tests read them back; writes outside
    // the image are dropped, reads outside give kInvalidColour.
    // A run of pixels grows one box, entered in the dirty list by the next other write.
    void setPixel(int x, int y, Rgb c) {
        if (unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height)) {
            m_lines[y * m_stride + x] = c;
            m_pixels.left = std::min(m_pixels.left, x);
            m_pixels.top = std::min(m_pixels.top, y);
            m_pixels.right = std::max(m_pixels.right, x + 1);
            m_pixels.bottom = std::max(m_pixels.bottom, y + 1);
        }
    }
    Rgb pixel(int x, int y) const {
        if (unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height)) {
            return m_lines[y * m_stride + x] | 0xFF000000u;
        }
        return kInvalidColour;
    }

    // Solid fill of columns left .. right-1 and rows top .. bottom-1.
    void fillRect(const Rect& r, Rgb c);
    // Solid fill of r but for the holes, which are left as they are: under what is filled next.
    void fillRectAround(const Rect& r, std::initializer_list<Rect> holes, Rgb c);
    // A rectangle outlined with the pen inside its edges, filled with the brush if one is given.
    void drawRect(const Rect& r, Pen pen, std::optional<Rgb> brush);
    // A line from `from` up to, but not including, `to`.
    void drawLine(Point from, Point to, Pen pen);
    void drawPolyline(std::initializer_list<Point> points, Pen pen);

    // One line of text in a rectangle, clipped to it, transparent background.
    void drawText(const Font& font, const Rect& r, std::string_view text, Rgb colour,
                  Align align = Align::Left, bool verticalCentre = true);
    // One line of text with its cell's top left corner at p.
    void drawTextAt(const Font& font, Point p, std::string_view text, Rgb colour);
    // Word-wrapped text from the top of the rectangle, left-aligned, at a pitch of the font's cell
    // height; '\n' starts a new line; clipped at the rectangle. Returns the height of all lines.
    int drawWrappedText(const Font& font, const Rect& r, std::string_view text, Rgb colour);
    // The height the text would take word-wrapped to the given width, to size a box before
    // drawing in it.
    static int measureWrappedText(const Font& font, int width, std::string_view text);

    // The bitmap stretched over dest, nearest neighbour, replacing what is there; copied row by row
    // where it has dest's size already (Bitmap::imageFor).
    void drawBitmap(const PixelImage& bitmap, const Rect& dest);

private:
    friend class PixelRun;
    static constexpr Rect kNoPixels{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    // Enters r (and the pending run of pixels) in the dirty list.
    void written(const Rect& r);
    void flushPixels();
    // fillRect without the bookkeeping, for calls that enter their whole box once.
    void fill(const Rect& r, Rgb c);
    // The text engine's canvas on the pixels, made at the first text and kept open.
    TextCanvas& canvas();
    // Drops the canvas, before the pixels move, and takes the scan lines of the image.
    void endText();
    void refresh();
    PixelImage m_image;
    std::unique_ptr<TextCanvas> m_text;
    // The image's scan lines, for the pixel calls above.
    Rgb* m_lines = nullptr;
    int m_stride = 0;
    int m_width = 0;
    int m_height = 0;
    DirtyRects m_dirty;
    Rect m_pixels = kNoPixels;
};

// Pixels set one after another inside a box known beforehand, as a stroke sets them: the box is
// entered in the dirty list once, and each pixel costs only its write.
class PixelRun {
public:
    PixelRun(Surface& s, const Rect& box)
        : m_lines(s.m_lines),
          m_stride(s.m_stride),
          m_width(s.m_width),
          m_height(s.m_height),
          m_box(box) {
        s.written(box);
    }
    PixelRun(const PixelRun&) = delete;
    PixelRun& operator=(const PixelRun&) = delete;

    void set(int x, int y, Rgb c) {
        assert(m_box.left <= x && x < m_box.right && m_box.top <= y && y < m_box.bottom);
        if (unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height)) {
            m_lines[y * m_stride + x] = c;
        }
    }

private:
    Rgb* m_lines;
    int m_stride;
    int m_width;
    int m_height;
    [[maybe_unused]] Rect m_box;
};

}  // namespace vellumio
