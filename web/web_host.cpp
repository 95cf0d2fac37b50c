// The browser's host: each call goes to the page's script (window.vellumioPage), which owns the
// clocks, the audio context, the dialog and the title.
#include "web/web_host.h"

#include <emscripten.h>

#include <ctime>

// clang-format off
EM_JS(int, vellumioStartTimer, (int id, int ms), {
    return Module.page.startTimer(id, ms) ? 1 : 0;
});
EM_JS(void, vellumioStopTimer, (int id), { Module.page.stopTimer(id); });
EM_JS(void, vellumioPlaySound, (int cue, int wait), { Module.page.playSound(cue, wait !== 0); });
EM_JS(void, vellumioMessageBox, (const char* text), {
    Module.page.messageBox(UTF8ToString(text));
});
EM_JS(void, vellumioSetCaption, (const char* text), {
    Module.page.setCaption(UTF8ToString(text));
});
EM_JS(void, vellumioExit, (int status), { Module.page.exitGame(status); });
// clang-format on

namespace vellumio {

namespace {

// The game's texts are Latin-1; the page takes UTF-8.
std::string utf8FromLatin1(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

bool WebHost::startTimer(int id, int periodMs) {
    return vellumioStartTimer(id, periodMs) != 0;
}

void WebHost::stopTimer(int id) {
    vellumioStopTimer(id);
}

void WebHost::playSound(SoundCue cue, bool wait) {
    vellumioPlaySound(int(cue), wait ? 1 : 0);
}

void WebHost::messageBox(const std::string& text) {
    vellumioMessageBox(utf8FromLatin1(text).c_str());
}

void WebHost::setCaption(const std::string& caption) {
    vellumioSetCaption(utf8FromLatin1(caption).c_str());
}

void WebHost::exitProgram(int status) {
    vellumioExit(status);
}

std::tm WebHost::localTime() {
    return m_localClock.now();
}

}  // namespace vellumio
