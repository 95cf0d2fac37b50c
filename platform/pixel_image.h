// A plain 32-bit image: rows of 0xFFRRGGBB pixels (the high byte unused where the surface writes
// them), each row `stride` pixels from the last, in memory the image shares with its copies.
// The surface paints into one; a front end shows it as it stands.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "platform/geometry.h"

namespace vellumio {

class PixelImage {
public:
    PixelImage() = default;
    // A w by h image in memory of its own, its pixels not yet set.
    PixelImage(int w, int h)
        : m_width(std::max(w, 0)), m_height(std::max(h, 0)), m_stride(std::max(w, 0)) {
        std::shared_ptr<Rgb[]> memory(new Rgb[std::size_t(m_width) * std::size_t(m_height)]);
        m_bits = memory.get();
        m_memory = std::move(memory);
    }
    // Pixels at bits in memory that `owner` keeps alive (and gives back when the last copy goes).
    PixelImage(Rgb* bits, int w, int h, int stride, std::shared_ptr<void> owner)
        : m_memory(std::move(owner)), m_bits(bits), m_width(w), m_height(h), m_stride(stride) {}

    // Copies share the pixels: painting through one shows in all. copy() gives pixels of its own.
    PixelImage copy() const { return copy({0, 0, m_width, m_height}); }
    // The part of the image in r (clipped to the image), in memory of its own.
    PixelImage copy(const Rect& r) const {
        const int left = std::max(r.left, 0);
        const int top = std::max(r.top, 0);
        const int right = std::min(r.right, m_width);
        const int bottom = std::min(r.bottom, m_height);
        PixelImage out(std::max(right - left, 0), std::max(bottom - top, 0));
        for (int y = top; y < bottom; ++y) {
            std::copy(line(y) + left, line(y) + right, out.line(y - top));
        }
        return out;
    }

    PixelImage copy(int x, int y, int w, int h) const { return copy({x, y, x + w, y + h}); }

    // Every pixel in colour c.
    void fill(Rgb c) {
        for (int y = 0; y < m_height; ++y) {
            std::fill(line(y), line(y) + m_width, c);
        }
    }

    bool isNull() const { return m_bits == nullptr || m_width == 0 || m_height == 0; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return {m_width, m_height}; }
    // Pixels from one row to the next.
    int stride() const { return m_stride; }
    Rgb* bits() { return m_bits; }
    const Rgb* bits() const { return m_bits; }
    Rgb* line(int y) { return m_bits + std::ptrdiff_t(y) * m_stride; }
    const Rgb* line(int y) const { return m_bits + std::ptrdiff_t(y) * m_stride; }
    // The colour at (x, y), which must be inside the image, with its high byte set.
    Rgb pixel(int x, int y) const { return line(y)[x] | 0xFF000000u; }

    void setPixel(int x, int y, Rgb c) { line(y)[x] = c; }

    // Same size and the same colours (high bytes aside), whatever the strides.
    friend bool operator==(const PixelImage& a, const PixelImage& b) {
        if (a.m_width != b.m_width || a.m_height != b.m_height) {
            return false;
        }
        for (int y = 0; y < a.m_height; ++y) {
            const Rgb* pa = a.line(y);
            const Rgb* pb = b.line(y);
            for (int x = 0; x < a.m_width; ++x) {
                if (((pa[x] ^ pb[x]) & 0x00FFFFFFu) != 0) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    std::shared_ptr<void> m_memory;
    Rgb* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
};

}  // namespace vellumio
