// Writes screenshots as PNG files byte for byte as the desktop's script program writes them
// through Qt and libpng: 8-bit RGB, not interlaced, a pHYs chunk of 96 dpi, each row filtered by
// libpng's adaptive choice, the rows deflated as libpng asks zlib to, IDAT chunks of 8192 bytes.
// The deflating itself is handed in, so that it can be zlib's own wherever the writer runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pixel_image.h"

namespace vellumio {

// How libpng asks zlib to deflate the filtered rows.
struct PngDeflateSettings {
    int level = 6;        // zlib's default level, which libpng keeps unless told otherwise
    int windowBits = 15;  // fewer for a small image, as libpng chooses
    int memLevel = 8;
    int strategy = 1;  // Z_FILTERED: the rows are filtered
};

// A zlib stream (header, deflate data, Adler-32) of the bytes, or nothing when deflating fails.
using PngDeflate =
    std::function<std::optional<std::string>(std::string_view, const PngDeflateSettings&)>;

// The filtered rows of the image: each a filter type byte and the row's RGB bytes filtered by
// the filter whose bytes, taken as signed, sum smallest in magnitude (the first such of None,
// Sub, Up, Average, Paeth).
std::string pngFilteredRows(const PixelImage& image);

// The PNG file of the image; nothing for an empty image or when deflating fails.
std::optional<std::string> writeRgbPng(const PixelImage& image, const PngDeflate& deflate);

}  // namespace vellumio
