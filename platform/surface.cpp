// The drawing surface over a plain pixel image: exact pixels through the scan lines, text through
// the front end's text engine (platform/text.h), which draws into the same pixels.
#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/screen_memory.h"

namespace vellumio {

namespace {

// Draws fills, lines, text and bitmaps into one pixel image and keeps a short list of the
// rectangles that changed. Drawing methods report their area through written() and then set the
// pixels; takeDirty() hands the list over and starts a new one. m_lines, m_stride, m_width and
// m_height mirror m_image, so refresh() must follow each replacement of the image. The text canvas
// is bound to the same pixels: endText() drops it before they go, and canvas() makes another for
// the next text.
bool touches(const Rect& a, const Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool contains(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

Rect unite(const Rect& a, const Rect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

long long area(const Rect& r) {
    // Widened before the multiplication, so that a large rectangle does not overflow int.
    return static_cast<long long>(r.width()) * r.height();
}

// The cell of one line of text width wide with its top left corner at (x, top), with room for
// glyphs that reach past it (overhangs, accents).
Rect lineBox(const Font& font, int x, int top, int width) {
    const int cell = font.cellHeight();
    // With a cell height of 16 the margin is 9: text 50 wide at (10, 20) gets the box from (1, 11)
    // to (69, 45).
    const int margin = cell / 2 + 1;
    return {x - margin, top - margin, x + width + margin, top + cell + margin};
}

}  // namespace

TextCanvas& Surface::canvas() {
    if (!m_text) {
        m_text = textEngine().canvasOn({m_lines, m_stride, m_width, m_height});
    }
    return *m_text;
}

void Surface::endText() {
    m_text.reset();
}

void Surface::refresh() {
    m_lines = m_image.bits();
    m_stride = m_image.stride();
    m_width = m_image.width();
    m_height = m_image.height();
}

// Keeps at most kMax rectangles, no two of which overlap or share an edge or corner. Empty
// rectangles and those already covered by a single entry change nothing.
void DirtyRects::add(const Rect& r) {
    if (r.left >= r.right || r.top >= r.bottom) {
        return;
    }
    for (std::size_t i = 0; i < m_count; ++i) {
        if (contains(m_rects[i], r)) {
            return;
        }
    }
    Rect merged = r;
    // Rectangles that overlap or touch become one, which may then reach others.
    for (std::size_t i = 0; i < m_count;) {
        if (touches(m_rects[i], merged)) {
            merged = unite(m_rects[i], merged);
            m_rects[i] = m_rects[--m_count];
            // The last entry has filled the gap, and the merged rectangle is larger, so entries
            // already passed may touch it now: the search starts over.
            i = 0;
        } else {
            ++i;
        }
    }
    if (m_count < kMax) {
        m_rects[m_count++] = merged;
        return;
    }
    std::size_t best = 0;
    long long bestGrowth = -1;
    for (std::size_t i = 0; i < m_count; ++i) {
        // The list is full, so the new rectangle joins the entry whose area grows least by it.
        // Growth cannot be negative, which leaves -1 free to mean that none has been measured yet.
        const long long growth = area(unite(m_rects[i], merged)) - area(m_rects[i]);
        if (bestGrowth < 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    const Rect grown = unite(m_rects[best], merged);
    m_rects[best] = m_rects[--m_count];
    // The grown rectangle may touch others, so it goes through add() again. Its old entry has been
    // removed, so there is room and the recursion goes no deeper.
    add(grown);
}

Rect DirtyRects::bounds() const {
    if (m_count == 0) {
        return {};
    }
    Rect b = m_rects[0];
    for (std::size_t i = 1; i < m_count; ++i) {
        b = unite(b, m_rects[i]);
    }
    return b;
}

Surface::Surface() = default;

Surface::~Surface() = default;

// The pixels are copied so that the two surfaces do not draw into each other. The text canvas is
// left out, as it is bound to the other surface's pixels; this one makes its own when needed.
Surface::Surface(const Surface& other)
    : m_image(other.m_image.copy()), m_dirty(other.m_dirty), m_pixels(other.m_pixels) {
    refresh();
}

Surface& Surface::operator=(const Surface& other) {
    if (this != &other) {
        endText();
        m_image = other.m_image.copy();
        refresh();
        m_dirty = other.m_dirty;
        m_pixels = other.m_pixels;
    }
    return *this;
}

void Surface::reset(int w, int h) {
    endText();
    m_image = newScreenImage(std::max(w, 1), std::max(h, 1));
    refresh();
    fill({0, 0, m_width, m_height}, rgb(255, 255, 255));
    m_dirty.clear();
    // Cleared before written(), which would otherwise flush a rectangle pending from the old image
    // into the new list.
    m_pixels = kNoPixels;
    written({0, 0, m_width, m_height});
}

// Moves the image to another place within its page. The pixels stay the same, so nothing is marked
// as changed.
void Surface::placeRows(int pageOffset) {
    if (m_image.isNull()) {
        return;
    }
    PixelImage moved = newScreenImage(m_width, m_height, pageOffset);
    // The rows are copied below as one block, which needs the same row spacing in both images.
    if (moved.stride() != m_image.stride()) {
        return;
    }
    endText();
    std::memcpy(moved.bits(), m_image.bits(),
                std::size_t(m_image.stride()) * std::size_t(m_height) * sizeof(Rgb));
    m_image = std::move(moved);
    // Must follow the assignment: that lets go of the old image, whose memory may then become the
    // spare. Dropped earlier, the spare would leave that memory mapped.
    dropSpareScreenMemory();
    refresh();
}

DirtyRects Surface::takeDirty() {
    // The rectangle pending in m_pixels is not in the list yet and would be missed without this.
    flushPixels();
    const DirtyRects taken = m_dirty;
    m_dirty.clear();
    return taken;
}

void Surface::flushPixels() {
    if (m_pixels.left < m_pixels.right) {
        m_dirty.add(m_pixels);
        m_pixels = kNoPixels;
    }
}

// Clips to the surface. A rectangle wholly outside turns inverted, such as 120 to 100 on a surface
// 100 wide, and add() drops it.
void Surface::written(const Rect& r) {
    flushPixels();
    m_dirty.add({std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, m_width),
                 std::min(r.bottom, m_height)});
}

void Surface::fillRect(const Rect& r, Rgb c) {
    written(r);
    fill(r, c);
}

// Clips but marks nothing as changed, so callers report the area themselves.
void Surface::fill(const Rect& r, Rgb c) {
    const int left = std::max(r.left, 0);
    const int right = std::min(r.right, m_width);
    const int top = std::max(r.top, 0);
    const int bottom = std::min(r.bottom, m_height);
    // Needed because std::fill must not get a reversed range; a reversed height merely skips the
    // loop.
    if (left >= right) {
        return;
    }
    for (int y = top; y < bottom; ++y) {
        std::fill(m_lines + y * m_stride + left, m_lines + y * m_stride + right, c);
    }
}

// Leaves the pixels in the holes untouched, so what is drawn there need not be drawn again; the
// area marked as changed still includes them.
void Surface::fillRectAround(const Rect& r, std::initializer_list<Rect> holes, Rgb c) {
    const Rect area{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, m_width),
                    std::min(r.bottom, m_height)};
    if (area.left >= area.right || area.top >= area.bottom) {
        return;
    }
    written(area);
    // Bands between the holes' top and bottom edges; in each, the spans between the holes.
    std::vector<int> edges = {area.top, area.bottom};
    for (const Rect& h : holes) {
        edges.push_back(std::clamp(h.top, area.top, area.bottom));
        edges.push_back(std::clamp(h.bottom, area.top, area.bottom));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<std::pair<int, int>> spans;
    // For an area 100 by 50 with a hole from (20, 10) to (40, 30), the bands are 0 to 10, 10 to 30
    // and 30 to 50; the middle one is filled from 0 to 20 and from 40 to 100.
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i];
        const int bottom = edges[i + 1];
        spans.clear();
        for (const Rect& h : holes) {
            // The holes' edges are band edges, so a hole spans a band's full height or misses it.
            if (h.top <= top && bottom <= h.bottom && h.left < h.right) {
                spans.emplace_back(h.left, h.right);
            }
        }
        std::sort(spans.begin(), spans.end());
        int x = area.left;
        for (const auto& [left, right] : spans) {
            if (left > x) {
                fill({x, top, std::min(left, area.right), bottom}, c);
            }
            // The maximum matters when holes overlap: after 10 to 50, a span of 20 to 30 must not
            // move x back.
            x = std::max(x, right);
        }
        fill({x, top, area.right, bottom}, c);
    }
}

void Surface::drawRect(const Rect& r, Pen pen, std::optional<Rgb> brush) {
    written(r);
    if (brush) {
        fill(r, *brush);
    }
    // The border lies inside r and is painted over the brush. The limits below keep a pen thicker
    // than the rectangle from reaching past it.
    const int w = std::max(pen.width, 1);
    fill({r.left, r.top, r.right, std::min(r.top + w, r.bottom)}, pen.colour);
    fill({r.left, std::max(r.bottom - w, r.top), r.right, r.bottom}, pen.colour);
    fill({r.left, r.top, std::min(r.left + w, r.right), r.bottom}, pen.colour);
    fill({std::max(r.right - w, r.left), r.top, r.right, r.bottom}, pen.colour);
}

void Surface::drawLine(Point from, Point to, Pen pen) {
    // Bresenham, stopping before the end point as a line-to does.
    int x = from.x;
    int y = from.y;
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    // From (0, 0) to (3, 1), dx is 3, dy is -1 and err starts at 2; the pixels set are (0, 0), (1,
    // 0) and (2, 1).
    int err = dx + dy;
    const int w = std::max(pen.width, 1);
    if (from == to) {
        return;
    }
    // Every pen position lies in the box of the two ends.
    written({std::min(from.x, to.x) - w / 2, std::min(from.y, to.y) - w / 2,
             std::max(from.x, to.x) - w / 2 + w, std::max(from.y, to.y) - w / 2 + w});
    while (x != to.x || y != to.y) {
        // A wide pen stamps a square at each step, clipped by fill(). A single pixel is checked
        // here instead: as unsigned, a negative coordinate becomes huge, so one comparison covers
        // both ends.
        if (w > 1) {
            fill({x - w / 2, y - w / 2, x - w / 2 + w, y - w / 2 + w}, pen.colour);
        } else if (unsigned(x) < unsigned(m_width) && unsigned(y) < unsigned(m_height)) {
            m_lines[y * m_stride + x] = pen.colour;
        }
        // Taken once, so that both tests see the same error and a diagonal step can move x and y
        // together.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Each joint is painted by the segment that starts there; the last point stays unpainted, as in
// drawLine().
void Surface::drawPolyline(std::initializer_list<Point> points, Pen pen) {
    const Point* prev = nullptr;
    for (const Point& p : points) {
        if (prev) {
            drawLine(*prev, p, pen);
        }
        prev = &p;
    }
}

void Surface::drawText(const Font& font, const Rect& r, std::string_view text, Rgb colour,
                       Align align, bool verticalCentre) {
    if (font.isNull() || r.right <= r.left || r.bottom <= r.top) {
        return;
    }
    // Left-aligned text is not measured: its box runs to the rectangle's right edge.
    int x = r.left;
    int width = r.width();
    if (align == Align::Right) {
        width = font.face().lineWidth(text);
        x = r.right - width;
    } else if (align == Align::Centre) {
        width = font.face().lineWidth(text);
        // Text wider than the rectangle starts left of it, and the clip passed to the canvas cuts
        // both ends.
        x = r.left + (r.width() - width) / 2;
    }
    int top = r.top;
    if (verticalCentre) {
        top = r.top + (r.height() - font.cellHeight()) / 2;
    }
    const Rect box = lineBox(font, x, top, width);
    written({std::max(box.left, r.left), std::max(box.top, r.top), std::min(box.right, r.right),
             std::min(box.bottom, r.bottom)});
    // The canvas takes the baseline, hence the ascent added to the top of the cell.
    canvas().drawLine(font.face(), {x, top + font.ascent()}, &r, text, colour);
}

void Surface::drawTextAt(const Font& font, Point at, std::string_view text, Rgb colour) {
    if (font.isNull()) {
        return;
    }
    // No clip applies here, so the whole box with its margins counts as changed.
    written(lineBox(font, at.x, at.y, font.face().lineWidth(text)));
    canvas().drawLine(font.face(), {at.x, at.y + font.ascent()}, nullptr, text, colour);
}

int Surface::drawWrappedText(const Font& font, const Rect& r, std::string_view text, Rgb colour) {
    if (font.isNull()) {
        return 0;
    }
    written(r);
    return canvas().drawWrapped(font.face(), r, text, colour);
}

int Surface::measureWrappedText(const Font& font, int width, std::string_view text) {
    if (font.isNull()) {
        return 0;
    }
    return font.face().wrappedHeight(std::max(width, 1), text);
}

void Surface::drawBitmap(const PixelImage& src, const Rect& dest) {
    if (src.isNull() || dest.width() <= 0 || dest.height() <= 0) {
        return;
    }
    const int sw = src.width();
    const int sh = src.height();
    const int left = std::max(dest.left, 0);
    const int right = std::min(dest.right, m_width);
    if (left >= right) {
        return;
    }
    written(dest);
    if (sw == dest.width() && sh == dest.height()) {
        for (int y = std::max(dest.top, 0); y < std::min(dest.bottom, m_height); ++y) {
            const Rgb* srcLine = src.line(y - dest.top);
            // Starts at the first visible column: with dest.left at -5 that is source column 5.
            // The top byte is set in each pixel, whatever the source held there.
            std::transform(srcLine + (left - dest.left), srcLine + (right - dest.left),
                           m_lines + y * m_stride + left, [](Rgb p) { return p | 0xFF000000u; });
        }
        return;
    }
    // The source column of each destination column, worked out once rather than per pixel.
    std::vector<int> columns(std::size_t(right - left));
    for (int x = left; x < right; ++x) {
        // Rounds down to the nearest source column: from 4 columns to 10, offset 7 gives 28 / 10 =
        // 2, and the last, 9, gives 3, still inside the source.
        columns[std::size_t(x - left)] =
            int(static_cast<long long>(x - dest.left) * sw / dest.width());
    }
    for (int y = std::max(dest.top, 0); y < std::min(dest.bottom, m_height); ++y) {
        const int sy = int(static_cast<long long>(y - dest.top) * sh / dest.height());
        const Rgb* srcLine = src.line(sy);
        Rgb* line = m_lines + y * m_stride + left;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            line[i] = srcLine[columns[i]] | 0xFF000000u;
        }
    }
}

PixelImage stretchedBitmap(const PixelImage& bitmap, Size size) {
    Surface s;
    // Makes the surface white and at least 1 by 1, so a null bitmap or an empty size still yields
    // an image.
    s.reset(size.width, size.height);
    s.drawBitmap(bitmap, {0, 0, size.width, size.height});
    return s.snapshot();
}

}  // namespace vellumio
