// The files compiled into the game (the bitmaps and the guide), read through the front end: on
// the desktop, Qt's resource system. Names are paths under resources/, such as "text/guide.txt".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/pixel_image.h"

namespace vellumio {

class ResourceReader {
public:
    virtual ~ResourceReader() = default;
    // The bytes of a file; nothing when there is no such file.
    virtual std::optional<std::string> readText(std::string_view name) = 0;
    // A PNG file as 32-bit colour; a null image when there is none.
    virtual PixelImage readBitmap(std::string_view name) = 0;
};

// The reader installed by the front end before the first bitmap or guide is read; it must outlive
// them. Without one, nothing is found.
void setResourceReader(ResourceReader* reader);
std::optional<std::string> readTextResource(std::string_view name);
PixelImage readBitmapResource(std::string_view name);

}  // namespace vellumio
