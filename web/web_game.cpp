// The game as a WebAssembly module for the page: one view on the browser's host, its image kept
// as RGBA for the canvas, and the calls the page's script makes for each event.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/view.h"
#include "platform/atlas_text.h"
#include "platform/resources.h"
#include "platform/view_transform.h"
#include "presentation/layout.h"
#include "web/web_host.h"
#include "web/web_kept_roster.h"
#include "web/web_platform.h"

// The kept roster's store: localStorage and the tab's Web Lock, served by the page's script. Texts
// cross as UTF-8 through the module's roster buffer (vl_roster_buffer).
// clang-format off
EM_JS(int, vellumioRosterHeld, (), { return Module.page.rosterHeld() ? 1 : 0; });
EM_JS(int, vellumioRosterRead, (), {
    const text = Module.page.rosterRead();
    if (text === null) return -1;
    const bytes = new TextEncoder().encode(text);
    const at = Module._vl_roster_buffer(bytes.length);
    HEAPU8.set(bytes, at);
    return bytes.length;
});
EM_JS(int, vellumioRosterWrite, (const char* bytes, int size), {
    const problem = Module.page.rosterWrite(new TextDecoder().decode(HEAPU8.subarray(bytes, bytes + size)));
    if (!problem) return 0;
    const text = new TextEncoder().encode(problem);
    const at = Module._vl_roster_buffer(text.length);
    HEAPU8.set(text, at);
    return text.length;
});
EM_JS(void, vellumioRosterMessage, (const char* text), {
    Module.page.messageBox(UTF8ToString(text));
});
// clang-format on

namespace {

std::vector<char>& rosterBuffer() {
    static std::vector<char> buffer;
    return buffer;
}

class PageRosterStore final : public vellumio::RosterStore {
public:
    bool held() override { return vellumioRosterHeld() != 0; }
    bool read(std::string& bytes) override {
        const int size = vellumioRosterRead();
        if (size < 0) {
            return false;
        }
        bytes.assign(rosterBuffer().data(), std::size_t(size));
        return true;
    }
    std::string write(const std::string& bytes) override {
        const int size = vellumioRosterWrite(bytes.data(), int(bytes.size()));
        if (size == 0) {
            return {};
        }
        return std::string(rosterBuffer().data(), std::size_t(size));
    }
};

struct Game {
    vellumio::WebHost host;
    std::unique_ptr<vellumio::CVellumioView> view;
    vellumio::Size area;
    std::optional<vellumio::ViewTransform> transform;
    std::vector<std::uint8_t> rgba;
    vellumio::Rect changed;
    std::string lastResource;
    std::vector<char> atlasBytes;
    PageRosterStore rosterStore;
    // The messages name stored text as it is: UTF-8 already, not the game's Latin-1.
    vellumio::WebKeptRoster keptRoster{
        rosterStore, [](const std::string& text) { vellumioRosterMessage(text.c_str()); }};
};

Game& game() {
    static Game g;
    return g;
}

vellumio::Rect clipped(const vellumio::Rect& r, vellumio::Size area) {
    return {std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, area.width),
            std::min(r.bottom, area.height)};
}

// The surface's pixels (0x00RRGGBB) into the canvas's bytes (R, G, B, A) over r.
void copyToRgba(Game& g, const vellumio::Rect& r) {
    const vellumio::PixelImage& image = g.view->surface().image();
    for (int y = r.top; y < r.bottom; ++y) {
        const vellumio::Rgb* from = image.line(y);
        std::uint8_t* to =
            g.rgba.data() + (std::size_t(y) * std::size_t(g.area.width) + std::size_t(r.left)) * 4;
        for (int x = r.left; x < r.right; ++x, to += 4) {
            const vellumio::Rgb c = from[x];
            to[0] = std::uint8_t(vellumio::redOf(c));
            to[1] = std::uint8_t(vellumio::greenOf(c));
            to[2] = std::uint8_t(vellumio::blueOf(c));
            to[3] = 255;
        }
    }
}

}  // namespace

extern "C" {

// The atlas arrives from the page: it asks for a buffer, fills it, then has it read.
EMSCRIPTEN_KEEPALIVE char* vl_atlas_buffer(int size) {
    game().atlasBytes.assign(std::size_t(size), 0);
    return game().atlasBytes.data();
}

EMSCRIPTEN_KEEPALIVE int vl_load_atlas() {
    Game& g = game();
    try {
        vellumio::setWebAtlas(
            vellumio::AtlasTextEngine::fromBytes({g.atlasBytes.data(), g.atlasBytes.size()}));
    } catch (const vellumio::AtlasError&) {
        return 0;
    }
    std::vector<char>().swap(g.atlasBytes);
    return vellumio::useWebPlatform() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vl_area_count() {
    return int(std::size(vellumio::kDesignedAreas));
}
EMSCRIPTEN_KEEPALIVE int vl_area_width(int i) {
    return vellumio::kDesignedAreas[i].width;
}
EMSCRIPTEN_KEEPALIVE int vl_area_height(int i) {
    return vellumio::kDesignedAreas[i].height;
}

// The game area for a window of this many device pixels, each game pixel at most side device
// pixels a side: one of the designed areas, the atlas's, the largest that fits. Written as
// width * 65536 + height.
EMSCRIPTEN_KEEPALIVE int vl_choose_area(int width, int height, int side) {
    const vellumio::Size client{width / side, height / side};
    const vellumio::Size area = vellumio::largestListedArea(client);
    return area.width * 65536 + area.height;
}

EMSCRIPTEN_KEEPALIVE void vl_start(int width, int height, std::uint32_t seed) {
    Game& g = game();
    g.area = {width, height};
    g.view = std::make_unique<vellumio::CVellumioView>(g.host, seed);
    g.view->setRosterKeeper(&g.keptRoster);
    g.rgba.assign(std::size_t(width) * std::size_t(height) * 4, 255);
    g.view->OnDraw(g.area);
}

// Room for a kept roster's text, or a problem storing it, crossing from the page.
EMSCRIPTEN_KEEPALIVE char* vl_roster_buffer(int size) {
    rosterBuffer().assign(std::size_t(size) + 1, 0);
    return rosterBuffer().data();
}

// Keeping the roster asked for from the start (before vl_start): the first paint reads it.
EMSCRIPTEN_KEEPALIVE void vl_keep_roster_from_start() {
    game().keptRoster.keepFromStart();
}

// File > Keep Roster Between Runs turned on (1) or off (0) during the run. An empty roster is
// filled from the store, and the Registration Screen painted again when it shows.
EMSCRIPTEN_KEEPALIVE void vl_keep_roster(int on) {
    Game& g = game();
    if (on == 0) {
        g.keptRoster.turnOff();
        return;
    }
    if (g.view->TurnOnRosterKeeping(g.keptRoster) &&
        g.view->snapshot().session.screenMode == vellumio::ScreenMode::Registration) {
        g.view->PaintRegistrationScreen();
    }
}

// Whether this run keeps the roster: asked for, the stored roster trusted and the lock held.
EMSCRIPTEN_KEEPALIVE int vl_keeping_roster() {
    return game().keptRoster.keeping() ? 1 : 0;
}

// Where the game area sits on a canvas of this many device pixels.
EMSCRIPTEN_KEEPALIVE void vl_set_window(int width, int height, int side) {
    Game& g = game();
    g.transform.emplace(g.area, vellumio::Size{width, height}, side);
}
// The shown rectangle's left, top, right, bottom (0..3) and pixel side (4).
EMSCRIPTEN_KEEPALIVE int vl_shown(int i) {
    const vellumio::ViewTransform& t = *game().transform;
    const vellumio::Rect& r = t.shown();
    const int values[] = {r.left, r.top, r.right, r.bottom, t.pixelSide()};
    return values[i];
}

EMSCRIPTEN_KEEPALIVE void vl_key(int virtualKey) {
    game().view->OnKeyDown(virtualKey);
}

// A left-button press at a canvas position in device pixels; 0 when it fell in the bands.
EMSCRIPTEN_KEEPALIVE int vl_click(double x, double y) {
    Game& g = game();
    const std::optional<vellumio::Point> at = g.transform->toGame(x, y);
    if (!at) {
        return 0;
    }
    g.view->OnLButtonDown(*at);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void vl_timer(int id) {
    game().view->OnTimer(id);
}

// The repaint a browser asks for when it lost the canvas's contents.
EMSCRIPTEN_KEEPALIVE void vl_repaint() {
    game().view->OnDraw(game().area);
}

// Brings the RGBA copy up to date with what the game wrote since the last frame; returns whether
// anything did, with the bounds in vl_changed(0..3).
EMSCRIPTEN_KEEPALIVE int vl_frame() {
    Game& g = game();
    const vellumio::DirtyRects dirty = g.view->surface().takeDirty();
    if (dirty.empty()) {
        return 0;
    }
    for (const vellumio::Rect& r : dirty) {
        copyToRgba(g, clipped(r, g.area));
    }
    g.changed = clipped(dirty.bounds(), g.area);
    return g.changed.width() > 0 && g.changed.height() > 0 ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int vl_changed(int i) {
    const vellumio::Rect& r = game().changed;
    const int values[] = {r.left, r.top, r.right, r.bottom};
    return values[i];
}
EMSCRIPTEN_KEEPALIVE std::uint8_t* vl_rgba() {
    return game().rgba.data();
}

// Room for a resource name from the page.
EMSCRIPTEN_KEEPALIVE char* vl_name_buffer(int size) {
    static std::vector<char> name;
    name.assign(std::size_t(size), 0);
    return name.data();
}

// A resource file's bytes (the sound cues' WAVs), valid until the next call; its size in
// vl_resource_size().
EMSCRIPTEN_KEEPALIVE const char* vl_resource(const char* name) {
    Game& g = game();
    g.lastResource = vellumio::readTextResource(name).value_or(std::string());
    return g.lastResource.data();
}
EMSCRIPTEN_KEEPALIVE int vl_resource_size() {
    return int(game().lastResource.size());
}

}  // extern "C"
