// The web build's resource reader over the files compiled in, and the atlas's text engine.
#include "web/web_platform.h"

#include <string>
#include <string_view>

#include "platform/resources.h"
#include "web/embedded_resources.h"
#include "web/png_read.h"

namespace vellumio {

namespace {

class EmbeddedResourceReader final : public ResourceReader {
public:
    std::optional<std::string> readText(std::string_view name) override {
        for (int i = 0; i < kEmbeddedFileCount; ++i) {
            const EmbeddedFile& file = kEmbeddedFiles[i];
            if (name == file.name) {
                // The size is passed explicitly so that zero bytes inside a file, as in a PNG, do
                // not cut the copy short.
                return std::string(reinterpret_cast<const char*>(file.bytes), file.size);
            }
        }
        return std::nullopt;
    }

    PixelImage readBitmap(std::string_view name) override {
        const std::optional<std::string> file = readText(name);
        // An unknown name gives a default-constructed PixelImage, with no decoding tried.
        return file ? readRgbPng(*file) : PixelImage();
    }
};

std::unique_ptr<AtlasTextEngine>& atlasEngine() {
    static std::unique_ptr<AtlasTextEngine> engine;
    return engine;
}

}  // namespace

void setWebAtlas(std::unique_ptr<AtlasTextEngine> engine) {
    // Assigning destroys any engine set earlier, so pointers webTextEngine() returned before then
    // must no longer be used.
    atlasEngine() = std::move(engine);
}

TextEngine* webTextEngine() {
    return atlasEngine().get();
}

bool useWebPlatform() {
    // Static because its address is handed out and must outlive this call.
    static EmbeddedResourceReader reader;
    setResourceReader(&reader);
    TextEngine* engine = webTextEngine();
    // Call setWebAtlas() first: without an atlas only the reader is set, and the result is false.
    if (engine != nullptr) {
        setTextEngine(engine);
    }
    return engine != nullptr;
}

}  // namespace vellumio
