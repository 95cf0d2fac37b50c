// The PNG writer of the web build's script program: the same bytes as the desktop's screenshots.
#include "web/png_write.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace vellumio {

namespace {

constexpr int kBytesPerPixel = 3;
// libpng writes the zlib stream in IDAT chunks of its buffer's size.
constexpr std::size_t kIdatSize = 8192;
// 96 dpi in pixels per metre: the resolution Qt gives an image it did not read from a file.
constexpr std::uint32_t kPixelsPerMetre = 3780;

std::uint32_t crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) {
        c = table[(c ^ std::uint8_t(b)) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

void putUint32(std::string& out, std::uint32_t v) {
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

void putChunk(std::string& out, std::string_view type, std::string_view data) {
    putUint32(out, std::uint32_t(data.size()));
    std::string body(type);
    body += data;
    out += body;
    putUint32(out, crc32(body));
}

// A filtered byte's weight in the choice: its distance from zero taken as a signed byte.
std::size_t weight(std::uint8_t v) {
    return v < 128 ? v : 256 - v;
}

int paethPredictor(int a, int b, int c) {
    const int p = b - c;
    const int q = a - c;
    const int pa = std::abs(p);
    const int pb = std::abs(q);
    const int pc = std::abs(p + q);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// libpng narrows zlib's window for an image whose filtered rows are small, and then rewrites the
// stream's header to the smallest window that covers them.
int windowBitsFor(std::size_t dataSize) {
    int bits = 15;
    if (dataSize <= 16384) {
        std::size_t half = std::size_t(1) << (bits - 1);
        while (dataSize + 262 <= half) {
            half >>= 1;
            --bits;
        }
    }
    // Never below 9 bits: the filtered rows and 262 bytes of lookahead exceed 256.
    return bits;
}

void narrowHeader(std::string& stream, std::size_t dataSize) {
    if (dataSize > 16384 || stream.size() < 2) {
        return;
    }
    unsigned cmf = std::uint8_t(stream[0]);
    if ((cmf & 0x0F) != 8 || (cmf & 0xF0) > 0x70) {
        return;
    }
    unsigned cinfo = cmf >> 4;
    std::size_t half = std::size_t(1) << (cinfo + 7);
    if (dataSize > half) {
        return;
    }
    do {
        half >>= 1;
        --cinfo;
    } while (cinfo > 0 && dataSize <= half);
    cmf = (cmf & 0x0F) | (cinfo << 4);
    unsigned flg = std::uint8_t(stream[1]) & 0xE0;
    flg += 0x1F - ((cmf << 8) + flg) % 0x1F;
    stream[0] = char(cmf);
    stream[1] = char(flg);
}

}  // namespace

std::string pngFilteredRows(const PixelImage& image) {
    const int w = image.width();
    const std::size_t rowBytes = std::size_t(w) * kBytesPerPixel;
    const std::size_t bpp = kBytesPerPixel;
    std::string out;
    out.reserve((rowBytes + 1) * std::size_t(image.height()));
    std::vector<std::uint8_t> row(rowBytes);
    std::vector<std::uint8_t> prev(rowBytes, 0);  // above the first row: zeros
    std::array<std::vector<std::uint8_t>, 5> tries;
    for (auto& t : tries) {
        t.resize(rowBytes);
    }
    for (int y = 0; y < image.height(); ++y) {
        const Rgb* px = image.line(y);
        for (int x = 0; x < w; ++x) {
            row[std::size_t(x) * 3] = std::uint8_t(px[x] >> 16);
            row[std::size_t(x) * 3 + 1] = std::uint8_t(px[x] >> 8);
            row[std::size_t(x) * 3 + 2] = std::uint8_t(px[x]);
        }
        std::array<std::size_t, 5> sums{};
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = prev[i];
            const int c = i >= bpp ? prev[i - bpp] : 0;
            const int r = row[i];
            const std::array<std::uint8_t, 5> v{std::uint8_t(r), std::uint8_t(r - a),
                                                std::uint8_t(r - b), std::uint8_t(r - (a + b) / 2),
                                                std::uint8_t(r - paethPredictor(a, b, c))};
            for (std::size_t f = 0; f < 5; ++f) {
                tries[f][i] = v[f];
                sums[f] += weight(v[f]);
            }
        }
        // The first filter of the smallest sum: a later one must be strictly smaller.
        std::size_t best = 0;
        for (std::size_t f = 1; f < 5; ++f) {
            if (sums[f] < sums[best]) {
                best = f;
            }
        }
        out += char(best);
        out.append(reinterpret_cast<const char*>(tries[best].data()), rowBytes);
        prev.swap(row);
    }
    return out;
}

std::optional<std::string> writeRgbPng(const PixelImage& image, const PngDeflate& deflate) {
    if (image.isNull()) {
        return std::nullopt;
    }
    const std::string rows = pngFilteredRows(image);
    PngDeflateSettings settings;
    settings.windowBits = windowBitsFor(rows.size());
    std::optional<std::string> stream = deflate(rows, settings);
    if (!stream) {
        return std::nullopt;
    }
    narrowHeader(*stream, rows.size());

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putUint32(header, std::uint32_t(image.width()));
    putUint32(header, std::uint32_t(image.height()));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, deflate, filtered, progressive
    putChunk(png, "IHDR", header);
    std::string phys;
    putUint32(phys, kPixelsPerMetre);
    putUint32(phys, kPixelsPerMetre);
    phys += '\x01';  // per metre
    putChunk(png, "pHYs", phys);
    for (std::size_t at = 0; at < stream->size(); at += kIdatSize) {
        putChunk(png, "IDAT", std::string_view(*stream).substr(at, kIdatSize));
    }
    putChunk(png, "IEND", {});
    return png;
}

}  // namespace vellumio
