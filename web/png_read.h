// Reads the game's bitmaps (8-bit RGB PNG files, not interlaced) without a library: the web build
// has no zlib or libpng of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pixel_image.h"

namespace vellumio {

// The bytes a zlib stream holds; nothing when it is not one or is cut short.
std::optional<std::string> inflateZlib(std::string_view stream);

// An 8-bit RGB PNG file as 32-bit colour; a null image for any other file.
PixelImage readRgbPng(std::string_view file);

}  // namespace vellumio
