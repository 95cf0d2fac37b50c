// vellumio-script built for the web, run under node: the same interpreter, reading the same
// commands from SCRIPT or standard input and printing the same JSON lines, and writing the same
// screenshots.
#include <emscripten.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/standard_streams.h"
#include "tools/driver/run_script.h"
#include "tools/driver/script_driver.h"
#include "tools/driver/script_input.h"
#include "web/embedded_resources.h"
#include "web/png_write.h"
#include "web/web_platform.h"

// Deflates through pako, run ahead of the module (vellumioPako): the stream zlib writes for the
// same settings. Leaves it on the JavaScript side and gives its length, or -1 when pako fails.
EM_JS(
    int, vellumio_pako_deflate,
    (const char* data, int size, int level, int windowBits, int memLevel, int strategy), {
        try {
            Module.vellumioDeflated = vellumioPako.deflate(
                HEAPU8.subarray(data, data + size),
                {level : level, windowBits : windowBits, memLevel : memLevel, strategy : strategy});
            return Module.vellumioDeflated.length;
        } catch (e) {
            return -1;
        }
    });
// Copies the stream left by vellumio_pako_deflate into the module's memory at out.
EM_JS(void, vellumio_pako_take, (char* out), {
    HEAPU8.set(Module.vellumioDeflated, out);
    Module.vellumioDeflated = null;
});

namespace {

constexpr const char* kProgram = "vellumio-script";

bool parseWhole(const char* text, long long lo, long long hi, long long& out) {
    if (*text < '0' || *text > '9') {
        return false;
    }
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return *end == '\0' && out >= lo && out <= hi;
}

std::optional<std::string> pakoDeflate(std::string_view data,
                                       const vellumio::PngDeflateSettings& s) {
    const int size = vellumio_pako_deflate(data.data(), int(data.size()), s.level, s.windowBits,
                                           s.memLevel, s.strategy);
    if (size < 0) {
        return std::nullopt;
    }
    std::string out(std::size_t(size), '\0');
    vellumio_pako_take(out.data());
    return out;
}

// Screenshots are PNG files as the desktop's script program writes them.
std::optional<std::string> encodePng(const vellumio::PixelImage& image) {
    return vellumio::writeRgbPng(image, pakoDeflate);
}

int usage(const char* problem) {
    std::fprintf(stderr, "%s: %s\nusage: %s [--seed N] [--size WxH] [SCRIPT]\n", kProgram, problem,
                 kProgram);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::uint32_t> seed;
    vellumio::Size size{1024, 740};
    std::optional<std::string> scriptPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long long n = 0;
        long long h = 0;
        if (arg == "--seed" && i + 1 < argc) {
            if (!parseWhole(argv[++i], 0, 0xFFFFFFFFll, n)) {
                return usage("--seed takes a whole number up to 4294967295");
            }
            seed = std::uint32_t(n);
        } else if (arg == "--size" && i + 1 < argc) {
            const std::string value = argv[++i];
            const std::size_t x = value.find('x');
            if (x == std::string::npos || !parseWhole(value.substr(0, x).c_str(), 1, 16384, n) ||
                !parseWhole(value.substr(x + 1).c_str(), 1, 16384, h)) {
                return usage("--size takes WxH, each from 1 to 16384");
            }
            size = {int(n), int(h)};
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            return usage(("unknown option " + arg).c_str());
        } else if (!scriptPath) {
            scriptPath = arg;
        } else {
            return usage("one SCRIPT at most");
        }
    }
    vellumio::ScriptInput input(scriptPath, false);
    if (!input.problem().empty()) {
        std::fprintf(stderr, "%s: %s\n", kProgram, input.problem().c_str());
        return 2;
    }
    // Text comes from the glyph atlas compiled into this program.
    try {
        const vellumio::EmbeddedFile& atlas = vellumio::kEmbeddedAtlas[0];
        vellumio::setWebAtlas(vellumio::AtlasTextEngine::fromBytes(
            {reinterpret_cast<const char*>(atlas.bytes), atlas.size}));
    } catch (const vellumio::AtlasError& e) {
        std::fprintf(stderr, "%s: the glyph atlas compiled in: %s\n", kProgram, e.what());
        return 2;
    }
    vellumio::useWebPlatform();

    int writeError = 0;
    vellumio::ScriptDriver driver(size, seed.value_or(std::uint32_t(std::time(nullptr))),
                                  vellumio::standardOutputLines(writeError), encodePng);
    return vellumio::runScript(kProgram, input, driver, writeError);
}
