// The front end's resource reader, and the calls the game reads its files through.
#include "platform/resources.h"

namespace vellumio {

namespace {

ResourceReader* installedReader = nullptr;

}  // namespace

void setResourceReader(ResourceReader* reader) {
    installedReader = reader;
}

std::optional<std::string> readTextResource(std::string_view name) {
    return installedReader ? installedReader->readText(name) : std::nullopt;
}

PixelImage readBitmapResource(std::string_view name) {
    return installedReader ? installedReader->readBitmap(name) : PixelImage();
}

}  // namespace vellumio
