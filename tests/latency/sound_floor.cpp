// The floor of key-to-sound latency: an X window with a playback stream open from the start, that
// writes the key click into it on every key press. Nothing is set up per key.
//
//   sound_floor
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "platform/sound_player.h"

// After Qt's headers: Xlib defines Status, Bool and more as macros.
#include <X11/Xlib.h>
#include <pulse/error.h>
#include <pulse/simple.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QFile file(QStringLiteral(":/sounds/103.wav"));
    if (!file.open(QIODevice::ReadOnly)) {
        return 2;
    }
    const vellumio::WaveData click = vellumio::parseWave(file.readAll());
    Display* display = XOpenDisplay(nullptr);
    if (!display || !click.valid()) {
        std::fprintf(stderr, "sound_floor: no display or no click\n");
        return 2;
    }
    pa_sample_spec samples{PA_SAMPLE_S16LE, uint32_t(click.sampleRate), uint8_t(click.channels)};
    pa_buffer_attr attr{uint32_t(-1), uint32_t(pa_usec_to_bytes(20000, &samples)), uint32_t(-1),
                        uint32_t(-1), uint32_t(-1)};
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "sound_floor", PA_STREAM_PLAYBACK, nullptr, "click",
                                      &samples, nullptr, &attr, &error);
    if (!stream) {
        std::fprintf(stderr, "sound_floor: %s\n", pa_strerror(error));
        return 2;
    }
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 200, 200,
                                              0, 0, WhitePixel(display, DefaultScreen(display)));
    XStoreName(display, window, "sound_floor");
    XSelectInput(display, window, KeyPressMask);
    XMapWindow(display, window);
    XFlush(display);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyPress &&
            pa_simple_write(stream, click.pcm.constData(), size_t(click.pcm.size()), &error) < 0) {
            std::fprintf(stderr, "sound_floor: %s\n", pa_strerror(error));
            return 1;
        }
    }
}
