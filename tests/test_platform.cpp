// The platform layer: exact pixels, fills and frames on the game's edges, stretched bitmaps,
// window-sized images given back when replaced, and wave images read chunk by chunk.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/area_scaler.h"
#include "platform/audio_output.h"
#include "platform/bitmap.h"
#include "platform/cue_handover.h"
#include "platform/game_style.h"
#include "platform/sound_player.h"
#include "platform/sound_server.h"
#include "platform/surface.h"
#include "tests/support/dirty_check.h"
#include "tests/support/printers.h"

namespace vellumio {
namespace {

constexpr Rgb kWhite = rgb(255, 255, 255);
constexpr Rgb kInk = rgb(1, 2, 3);

// The surface as rows of '#' (ink) and '.' (white), for pictures in the tests.
std::vector<std::string> picture(const Surface& s, Rect r) {
    std::vector<std::string> rows;
    for (int y = r.top; y < r.bottom; ++y) {
        std::string row;
        for (int x = r.left; x < r.right; ++x) {
            row += s.pixel(x, y) == kWhite ? '.' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

// The extremes come out exact, at sizes whose sums fit 32 bits with room, just fit, and do not.
TEST(AreaScaler, WhiteAndBlackStayWhiteAndBlack) {
    const QSize sizes[][2] = {
        {{7, 5}, {3, 2}}, {{5120, 2880}, {4000, 2250}}, {{16400, 1030}, {9000, 700}}};
    for (const auto& [from, to] : sizes) {
        for (const QRgb colour : {qRgb(255, 255, 255), qRgb(0, 0, 0)}) {
            QImage source(from, QImage::Format_RGB32);
            source.fill(colour);
            AreaScaler scaler;
            scaler.setSizes(from, to);
            scaler.update(source, {});
            QImage expected(to, QImage::Format_RGB32);
            expected.fill(colour);
            EXPECT_EQ(scaler.image(), expected) << from.width() << "x" << from.height();
        }
    }
}

// Pixels of no pattern, the same for the same seed.
void fillNoise(QImage& image, const QRect& r, std::uint32_t seed) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    }
}

// The mean of the source under output pixel (ox, oy), each source pixel weighed by the part of it
// the output pixel covers, in floating point.
QRgb meanUnder(const QImage& source, QSize target, int ox, int oy) {
    const double fx = double(source.width()) / target.width();
    const double fy = double(source.height()) / target.height();
    double sum[3] = {0, 0, 0};
    for (int y = int(oy * fy); y < source.height() && y < (oy + 1) * fy; ++y) {
        const double wy = std::min(y + 1.0, (oy + 1) * fy) - std::max(double(y), oy * fy);
        for (int x = int(ox * fx); x < source.width() && x < (ox + 1) * fx; ++x) {
            const double w = wy * (std::min(x + 1.0, (ox + 1) * fx) - std::max(double(x), ox * fx));
            const QRgb p = source.pixel(x, y);
            sum[0] += w * qRed(p);
            sum[1] += w * qGreen(p);
            sum[2] += w * qBlue(p);
        }
    }
    const double area = fx * fy;
    return qRgb(int(std::lround(sum[0] / area)), int(std::lround(sum[1] / area)),
                int(std::lround(sum[2] / area)));
}

// Scaled down by area: each output pixel is the mean of the source under it, and after a change
// the pixels made again over it leave the image as a whole new scaling makes it.
TEST(AreaScaler, EachPixelIsTheMeanUnderItAndChangesMatchAWholeScaling) {
    struct Case {
        QSize source;
        QSize target;
        QRect change;
    };
    const Case cases[] = {
        {{7, 5}, {3, 2}, {2, 1, 1, 1}},                     // uneven ratio, one pixel changed
        {{5, 5}, {1, 1}, {4, 4, 1, 1}},                     // all into one pixel
        {{1024, 740}, {512, 370}, {0, 0, 1, 1}},            // exactly half, the first pixel
        {{1024, 740}, {795, 574}, {300, 500, 22, 48}},      // a stroke, in a tile
        {{1920, 967}, {1556, 784}, {1890, 940, 30, 27}},    // at the bottom right edge
        {{16400, 1030}, {9000, 700}, {8000, 500, 40, 40}},  // sums past 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.source.width() << "x" << c.source.height() << " to "
                                          << c.target.width() << "x" << c.target.height());
        QImage source(c.source, QImage::Format_RGB32);
        fillNoise(source, source.rect(), 1);
        AreaScaler scaler;
        scaler.setSizes(c.source, c.target);
        EXPECT_EQ(scaler.update(source, {}), QRect(QPoint(0, 0), c.target));  // first: all of it
        ASSERT_EQ(scaler.image().size(), c.target);
        const int step = c.target.width() * c.target.height() > 100 ? 97 : 1;
        for (int i = 0; i < c.target.width() * c.target.height(); i += step) {
            const int x = i % c.target.width();
            const int y = i / c.target.width();
            const QRgb got = scaler.image().pixel(x, y);
            const QRgb want = meanUnder(source, c.target, x, y);
            // Within one level: the floating-point mean can round the other way at a half.
            EXPECT_LE(std::abs(qRed(got) - qRed(want)), 1) << x << "," << y;
            EXPECT_LE(std::abs(qGreen(got) - qGreen(want)), 1) << x << "," << y;
            EXPECT_LE(std::abs(qBlue(got) - qBlue(want)), 1) << x << "," << y;
        }

        fillNoise(source, c.change, 2);
        const QRect made = scaler.update(source, c.change);
        EXPECT_FALSE(made.isEmpty());
        AreaScaler fresh;
        fresh.setSizes(c.source, c.target);
        fresh.update(source, source.rect());
        EXPECT_EQ(scaler.image(), fresh.image());
        EXPECT_TRUE(scaler.update(source, {-5, -5, 3, 3}).isEmpty());  // outside: nothing to make
    }
}

TEST(Surface, PixelsReadBackExactlyAndOutsideIsNoColour) {
    Surface s;
    s.reset(10, 8);
    s.setPixel(3, 4, rgb(232, 255, 240));
    EXPECT_EQ(s.pixel(3, 4), rgb(232, 255, 240));
    s.setPixel(-1, 0, kInk);
    s.setPixel(10, 0, kInk);
    EXPECT_EQ(s.pixel(-1, 0), kInvalidColour);
    EXPECT_EQ(s.pixel(0, 8), kInvalidColour);
    EXPECT_EQ(s.pixel(9, 7), kWhite);
}

TEST(Surface, FillsAndFramesCoverLeftToRightMinusOne) {
    Surface s;
    s.reset(8, 6);
    s.fillRect({1, 1, 4, 3}, kInk);
    s.drawRect({4, 1, 8, 6}, Pen{kInk, 1}, kWhite);
    s.drawLine({0, 5}, {3, 5}, Pen{kInk, 1});  // the end point is not drawn
    const std::vector<std::string> want = {
        "........",  //
        ".#######",  //
        ".####..#",  //
        "....#..#",  //
        "....#..#",  //
        "###.####",
    };
    EXPECT_EQ(picture(s, {0, 0, 8, 6}), want);
}

TEST(Surface, BitmapsStretchByNearestNeighbour) {
    PixelImage two(2, 1);
    two.setPixel(0, 0, rgb(255, 0, 0));
    two.setPixel(1, 0, rgb(0, 0, 255));
    Surface s;
    s.reset(7, 2);
    s.drawBitmap(two, {1, 0, 6, 2});
    EXPECT_EQ(s.pixel(0, 0), kWhite);
    for (int x = 1; x <= 3; ++x) {
        EXPECT_EQ(s.pixel(x, 1), rgb(255, 0, 0)) << x;
    }
    for (int x = 4; x <= 5; ++x) {
        EXPECT_EQ(s.pixel(x, 1), rgb(0, 0, 255)) << x;
    }
    EXPECT_EQ(s.pixel(6, 0), kWhite);
}

// Each writing call, on a surface of another colour: the rectangles it reports cover every pixel
// it changed, and are not much larger than the change.
TEST(Surface, EveryWritingCallReportsWhatItChanged) {
    const Font font = Font::byCellHeight("Arial", 16);
    PixelImage bitmap(2, 2);
    bitmap.fill(rgb(255, 0, 0));
    bitmap.setPixel(1, 1, rgb(0, 0, 255));
    struct Case {
        const char* name;
        std::function<void(Surface&)> write;
        int areaFactor;  // the reported area may be this many times the changed pixels' box
    };
    const Case cases[] = {
        {"setPixel", [](Surface& s) { s.setPixel(30, 20, kInk); }, 1},
        {"a run of setPixel",
         [](Surface& s) {
             for (int i = 0; i < 20; ++i) {
                 s.setPixel(40 + i, 10 + i / 2, kInk);
             }
         },
         1},
        {"setPixel at both ends of a fill",
         [](Surface& s) {
             s.setPixel(2, 2, kInk);
             s.fillRect({50, 30, 60, 40}, kInk);
             s.setPixel(110, 70, kInk);
         },
         // three small boxes, not the one box of all
         0},
        {"a PixelRun",
         [](Surface& s) {
             PixelRun run(s, {40, 10, 60, 20});
             for (int i = 0; i < 20; ++i) {
                 run.set(40 + i, 10 + i / 2, kInk);
             }
         },
         1},
        {"fillRect past the edges",
         [](Surface& s) {
             s.fillRect({-5, 70, 20, 90}, kInk);
         },
         1},
        {"drawRect",
         [](Surface& s) {
             s.drawRect({10, 10, 50, 40}, Pen{kInk, 2}, kWhite);
         },
         1},
        {"drawRect without a brush",
         [](Surface& s) {
             s.drawRect({10, 10, 50, 40}, Pen{kInk, 1}, std::nullopt);
         },
         1},
        {"drawLine",
         [](Surface& s) {
             s.drawLine({5, 70}, {90, 12}, Pen{kInk, 1});
         },
         2},
        {"drawLine, wide",
         [](Surface& s) {
             s.drawLine({90, 5}, {20, 60}, Pen{kInk, 3});
         },
         2},
        {"drawPolyline",
         [](Surface& s) {
             s.drawPolyline({{5, 5}, {30, 5}, {30, 60}}, Pen{kInk, 1});
         },
         2},
        {"drawText",
         [&](Surface& s) {
             s.drawText(font, {10, 10, 80, 30}, "Ink", kInk);
         },
         8},
        {"drawText, right-aligned",
         [&](Surface& s) {
             s.drawText(font, {10, 40, 110, 60}, "Ink", kInk, Align::Right);
         },
         8},
        {"drawTextAt",
         [&](Surface& s) {
             s.drawTextAt(font, {20, 30}, "Ink", kInk);
         },
         8},
        {"drawWrappedText",
         [&](Surface& s) {
             s.drawWrappedText(font, {5, 5, 115, 75}, "Ink on\nthe page", kInk);
         },
         6},
        {"drawBitmap",
         [&](Surface& s) {
             s.drawBitmap(bitmap, {60, 40, 100, 75});
         },
         1},
        {"reset", [](Surface& s) { s.reset(120, 80); }, 1},
    };
    for (const Case& c : cases) {
        Surface s;
        s.reset(120, 80);
        s.fillRect({0, 0, 120, 80}, rgb(10, 20, 30));
        (void)s.takeDirty();
        const PixelImage before = s.snapshot();
        c.write(s);
        const DirtyRects dirty = s.takeDirty();
        const testing::DirtyCheck got = testing::checkDirty(before, s.image(), dirty);
        EXPECT_GT(got.changedPixels, 0) << c.name;
        EXPECT_EQ(got.uncoveredPixels, 0) << c.name;
        if (c.areaFactor > 0) {
            EXPECT_LE(got.reportedArea, c.areaFactor * got.changedBoxArea())
                << c.name << ": changed " << ::testing::PrintToString(got.changedBox);
        } else {
            EXPECT_LE(got.reportedArea, 102) << c.name;
        }
        EXPECT_TRUE(s.takeDirty().empty()) << c.name << ": taking the rectangles clears them";
    }
}

TEST(DirtyRects, OverlapsMergeAndManyStayFewButCovered) {
    DirtyRects d;
    d.add({0, 0, 10, 10});
    d.add({5, 5, 20, 20});  // overlaps: one box
    d.add({2, 2, 4, 4});    // inside: nothing new
    d.add({50, 50, 60, 60});
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(*d.begin(), (Rect{0, 0, 20, 20}));
    d.add({15, 15, 55, 55});  // joins both into one
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(*d.begin(), (Rect{0, 0, 60, 60}));

    DirtyRects many;
    std::vector<Rect> added;
    for (int i = 0; i < 40; ++i) {
        added.push_back({(i % 8) * 100, (i / 8) * 100, (i % 8) * 100 + 3, (i / 8) * 100 + 3});
        many.add(added.back());
    }
    EXPECT_LE(many.size(), DirtyRects::kMax);
    long long area = 0;
    for (const Rect& r : many) {
        area += static_cast<long long>(r.width()) * r.height();
    }
    EXPECT_LT(area, 800LL * 500 / 2) << "merged into far less than the bounding box";
    for (const Rect& a : added) {
        EXPECT_TRUE(std::any_of(many.begin(), many.end(), [&](const Rect& r) {
            return r.left <= a.left && a.right <= r.right && r.top <= a.top && a.bottom <= r.bottom;
        })) << ::testing::PrintToString(a);
    }
    EXPECT_EQ(many.bounds(), (Rect{0, 0, 703, 403}));
}

// Filling around holes leaves the holes as they were and fills every other pixel of the rectangle:
// overlapping holes, holes past its edges and holes that touch.
TEST(Surface, FillsAroundHolesLeaveExactlyTheHoles) {
    const std::vector<std::vector<Rect>> cases = {
        {},
        {{2, 2, 6, 5}},
        {{2, 2, 6, 5}, {4, 3, 9, 7}},                // overlapping
        {{-3, -3, 2, 20}, {8, 6, 30, 9}},            // past the edges
        {{1, 1, 4, 4}, {4, 1, 7, 4}, {1, 4, 7, 6}},  // touching
        {{0, 0, 12, 9}},                             // all of it
    };
    const Rect area{0, 0, 12, 9};
    for (const std::vector<Rect>& holes : cases) {
        Surface s;
        s.reset(14, 11);
        s.fillRect({0, 0, 14, 11}, rgb(10, 20, 30));
        switch (holes.size()) {
            case 0:
                s.fillRectAround(area, {}, kInk);
                break;
            case 1:
                s.fillRectAround(area, {holes[0]}, kInk);
                break;
            case 2:
                s.fillRectAround(area, {holes[0], holes[1]}, kInk);
                break;
            default:
                s.fillRectAround(area, {holes[0], holes[1], holes[2]}, kInk);
                break;
        }
        for (int y = 0; y < 11; ++y) {
            for (int x = 0; x < 14; ++x) {
                const bool inHole = std::any_of(holes.begin(), holes.end(), [&](const Rect& h) {
                    return h.left <= x && x < h.right && h.top <= y && y < h.bottom;
                });
                const bool inArea = x < area.right && y < area.bottom;
                EXPECT_EQ(s.pixel(x, y), inArea && !inHole ? kInk : rgb(10, 20, 30))
                    << x << "," << y << " with " << holes.size() << " holes";
            }
        }
    }
}

// A bitmap stretched once for its rectangle draws the pixels the stretch on every draw gives.
TEST(Surface, ABitmapStretchedOnceDrawsAsItsStretch) {
    PixelImage bitmap(5, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            bitmap.setPixel(x, y, rgb(40 * x, 80 * y, 7));
        }
    }
    const Rect dest{3, 2, 20, 9};
    const Size size{dest.width(), dest.height()};
    Surface every;
    every.reset(24, 12);
    every.drawBitmap(bitmap, dest);
    Surface once;
    once.reset(24, 12);
    const PixelImage stretched = stretchedBitmap(bitmap, size);
    ASSERT_EQ(stretched.size(), size);
    once.drawBitmap(stretched, dest);
    EXPECT_EQ(once.image(), every.image());
    once.drawBitmap(stretched, dest.grown(1, 0));  // another size: stretched again, not copied
    every.drawBitmap(stretched, dest.grown(1, 0));
    EXPECT_EQ(once.image(), every.image());
}

// Address space of this process in KB, or -1 where the system does not say.
long virtualSizeKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:")) {
            return line.mid(7).trimmed().split(' ').first().toLong();
        }
    }
    return -1;
}

// Window-sized images have memory of their own (huge pages on Linux): they must draw like any
// other, survive copies, and give their memory back when replaced.
TEST(Surface, WindowSizedImagesDrawSurviveCopiesAndAreReleased) {
    Surface s;
    s.reset(1024, 740);
    EXPECT_EQ(s.pixel(1023, 739), kWhite);
    s.fillRect({1000, 700, 1024, 740}, kInk);
    s.drawText(Font::byCellHeight("Arial", 16), {10, 10, 200, 30}, "Ink", kInk);
    const PixelImage before = s.snapshot();
    Surface copy = s;
    s.fillRect({0, 0, 1024, 740}, kWhite);
    EXPECT_EQ(copy.image(), before);
    bool inked = false;
    for (int y = 10; y < 30 && !inked; ++y) {
        for (int x = 10; x < 60 && !inked; ++x) {
            inked = (before.pixel(x, y) | 0xFF000000u) != kWhite;
        }
    }
    EXPECT_TRUE(inked) << "the text was drawn";
    EXPECT_EQ(s.pixel(1023, 739), kWhite);

    const long mapped = virtualSizeKb();
    for (int i = 0; i < 300; ++i) {
        s.reset(1024 + i % 2, 740 + (i % 3) * 400);  // sizes that take and give back memory
        s.setPixel(5, 5, kInk);
        copy = s;
    }
    if (mapped > 0) {
        // 300 images of 3 to 8 MB each would be over a GB: some slack for the allocator only.
        EXPECT_LT(virtualSizeKb() - mapped, 64 * 1024);
    }
}

// Moving the image to another place in a page keeps its pixels, and painting goes on in the new
// one.
TEST(Surface, RowsPlacedElsewhereInAPageKeepThePixels) {
    Surface s;
    s.reset(1024, 740);
    s.fillRect({100, 100, 200, 150}, kInk);
    s.drawText(Font::byCellHeight("Arial", 16), {10, 10, 200, 30}, "Ink", kInk);
    const PixelImage before = s.snapshot();
    s.placeRows(2064);
#ifdef __linux__
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(s.image().bits()) % 4096, 2064u);
#endif
    EXPECT_EQ(s.image(), before);
    s.setPixel(1023, 739, kInk);
    s.drawText(Font::byCellHeight("Arial", 16), {10, 40, 200, 60}, "Ink", kInk);
    EXPECT_EQ(s.pixel(1023, 739), kInk);
    EXPECT_EQ(s.image().copy(10, 40, 190, 20), before.copy(10, 10, 190, 20));
}

QByteArray chunk(const char* id, const QByteArray& body) {
    QByteArray c(id, 4);
    const quint32 n = quint32(body.size());
    c.append(char(n & 0xFF)).append(char((n >> 8) & 0xFF)).append(char((n >> 16) & 0xFF));
    c.append(char(n >> 24));
    c.append(body);
    if (body.size() % 2) {
        c.append('\0');
    }
    return c;
}

QByteArray format(int bits) {
    QByteArray f(16, '\0');
    f[0] = 1;  // PCM
    f[2] = 1;  // mono
    f[4] = char(0x22);
    f[5] = char(0x56);  // 22050
    f[14] = char(bits);
    return f;
}

TEST(Wave, ChunksAreFoundWhereverTheyStand) {
    // A LIST chunk (odd length, padded) before the format and data: data does not start at 44.
    const QByteArray pcm("\x01\x02\x03\x04", 4);
    QByteArray body = QByteArray("WAVE") + chunk("LIST", QByteArray("abc")) +
                      chunk("fmt ", format(16)) + chunk("data", pcm);
    const WaveData wave = parseWave(chunk("RIFF", body));
    ASSERT_TRUE(wave.valid());
    EXPECT_EQ(wave.sampleRate, 22050);
    EXPECT_EQ(wave.channels, 1);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_EQ(wave.pcm, pcm);

    EXPECT_FALSE(parseWave(QByteArray("RIFF0000WAVE")).valid());
    EXPECT_FALSE(parseWave(chunk("RIFF", QByteArray("WAVE") + chunk("data", pcm))).valid());
    QByteArray truncated = chunk("RIFF", QByteArray("WAVE") + chunk("fmt ", format(8)));
    truncated += QByteArray("data\xff\xff\x00\x00", 8);  // claims more than the file holds
    EXPECT_FALSE(parseWave(truncated).valid());
}

TEST(Wave, TheGamesCuesHaveTheirLengths) {
    struct Cue {
        int number, bits, minMs, maxMs;
    };
    for (const Cue& c : {Cue{101, 8, 1550, 1620}, Cue{102, 16, 249, 251}, Cue{103, 16, 200, 220}}) {
        QFile f(QStringLiteral(":/sounds/%1.wav").arg(c.number));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.number;
        const WaveData w = parseWave(f.readAll());
        EXPECT_EQ(w.bitsPerSample, c.bits) << c.number;
        EXPECT_GE(w.durationMs(), c.minMs) << c.number;
        EXPECT_LE(w.durationMs(), c.maxMs) << c.number;
    }
}

// Without an audio device (as under the offscreen test platform here) a cue is silent and even
// the waited one does not hold the game up; so it is without the audio module.
TEST(Wave, AMissingDeviceModuleOrCueIsSilentAndQuick) {
    std::unique_ptr<AudioOutput> module =
        loadAudioOutput(QStringLiteral(VELLUMIO_AUDIO_MODULE_PATH));
    ASSERT_TRUE(module) << "the audio module in the build tree loads";
    EXPECT_FALSE(loadAudioOutput(QStringLiteral("/nonexistent/libvellumio-audio.so")));
    SoundPlayer withModule(std::move(module));
    SoundPlayer withoutModule(nullptr);
    for (SoundPlayer* player : {&withModule, &withoutModule}) {
        QElapsedTimer timer;
        timer.start();
        player->play(999, true);
        player->play(102, true);
        player->play(103, true);
        EXPECT_LT(timer.elapsed(), 2000);
    }
}

// The newest cue waits in the slot, is taken once, and one that could not start within its own
// length is stale.
TEST(CueHandover, TheNewestCueIsTakenOnceAndGoesStaleAtItsLength) {
    using namespace std::chrono;
    const steady_clock::time_point t0{seconds(100)};
    WaveData click{22050, 1, 16, QByteArray(2 * 2205, '\1')};  // 100 ms
    CueHandover slot;
    EXPECT_FALSE(slot.take());
    slot.post({click, "greeting", t0});
    slot.post({click, "key click", t0 + milliseconds(5)});
    EXPECT_TRUE(slot.waiting());
    const std::optional<HandedCue> taken = slot.take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->name, "key click");
    EXPECT_FALSE(slot.take());
    EXPECT_FALSE(slot.waiting());
    for (const auto& [after, stale] :
         {std::pair{0, false}, {99, false}, {100, true}, {5000, true}}) {
        EXPECT_EQ(taken->stale(taken->handedAt + milliseconds(after)), stale) << after;
    }
}

// A stand-in for the module and the world around the player: a clock that only the test moves,
// a server that is there or not, an output that records what it is handed.
struct FakeSoundWorld {
    struct Output : AudioOutput {
        FakeSoundWorld* world;
        explicit Output(FakeSoundWorld* w) : world(w) {}
        void start(const WaveData& wave, const std::string& name) override {
            world->handed.push_back(name);
            world->lengths.push_back(std::chrono::milliseconds(wave.durationMs()));
            world->clock += world->startTakes;
        }
    };
    std::chrono::steady_clock::time_point clock{std::chrono::seconds(50)};
    std::chrono::milliseconds startTakes{0};
    bool server = false;
    int loads = 0;
    std::vector<std::string> handed;
    std::vector<std::chrono::milliseconds> lengths;
    std::vector<std::chrono::steady_clock::time_point> sleptUntil;

    SoundPlayerEnvironment environment() {
        return {[this] { return clock; },
                [this](std::chrono::steady_clock::time_point until) {
                    sleptUntil.push_back(until);
                    clock = std::max(clock, until);
                },
                [this] { return server; },
                [this]() -> std::unique_ptr<AudioOutput> {
                    ++loads;
                    return std::make_unique<Output>(this);
                }};
    }
};

// Nothing is loaded while no server answers, and a waited cue then does not hold the game; once
// one answers, the module is loaded once and takes every cue by its name.
TEST(SoundPlayer, LoadsTheModuleOnlyOnceAServerAnswers) {
    FakeSoundWorld world;
    SoundPlayer player(world.environment());
    const auto before = world.clock;
    player.play(103, true);
    player.play(101, false);
    EXPECT_EQ(world.loads, 0);
    EXPECT_TRUE(world.sleptUntil.empty());
    EXPECT_EQ(world.clock, before);
    world.server = true;
    player.play(101, false);
    player.play(103, true);
    player.play(999, true);
    player.play(102, true);
    EXPECT_EQ(world.loads, 1);
    ASSERT_EQ(world.handed.size(), 3u);
    EXPECT_EQ(world.handed, (std::vector<std::string>{"greeting", "key click", "buzz"}));
}

// A waited cue holds the game for its own length from the moment it was asked for, however long
// the output takes to take it; one not waited for holds nothing.
TEST(SoundPlayer, AWaitedCueHoldsForItsOwnLengthAndNoLonger) {
    using std::chrono::milliseconds;
    for (const int startMs : {0, 40, 300}) {
        FakeSoundWorld world;
        world.server = true;
        world.startTakes = milliseconds(startMs);
        SoundPlayer player(world.environment());
        player.play(101, false);
        EXPECT_TRUE(world.sleptUntil.empty());
        const auto asked = world.clock;
        player.play(102, true);
        ASSERT_EQ(world.sleptUntil.size(), 1u);
        const milliseconds length = world.lengths.back();
        EXPECT_GT(length, milliseconds(200));
        EXPECT_EQ(world.sleptUntil[0] - asked, length) << startMs;
        EXPECT_EQ(world.clock - asked, std::max(length, milliseconds(startMs))) << startMs;
    }
}

// Where a client looks for the server: the addresses PULSE_SERVER names (any it cannot probe make
// it unsure), else the user's runtime folder, then the system's socket.
TEST(SoundServer, PlacesFollowTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> sockets;
        bool unsure;
    };
    const Case cases[] = {
        {{}, {"/run/pulse/native"}, false},
        {{{"XDG_RUNTIME_DIR", "/run/user/7"}},
         {"/run/user/7/pulse/native", "/run/pulse/native"},
         false},
        {{{"XDG_RUNTIME_DIR", "/run/user/7"}, {"PULSE_RUNTIME_PATH", "/p"}},
         {"/p/native", "/run/pulse/native"},
         false},
        {{{"PULSE_SERVER", "unix:/s/native"}, {"XDG_RUNTIME_DIR", "/x"}}, {"/s/native"}, false},
        {{{"PULSE_SERVER", "{abc}unix:/a /b"}}, {"/a", "/b"}, false},
        {{{"PULSE_SERVER", "tcp:host:4713 /a"}}, {"/a"}, true},
        {{{"PULSE_SERVER", "otherhost"}}, {}, true},
        {{{"PULSE_SERVER", ""}, {"XDG_RUNTIME_DIR", "/x"}},
         {"/x/pulse/native", "/run/pulse/native"},
         false},
    };
    for (const Case& c : cases) {
        const SoundServerPlaces places = soundServerPlaces([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(places.sockets, c.sockets);
        EXPECT_EQ(places.unsure, c.unsure);
    }
}

// A socket someone listens on accepts; a path with no listener, a plain file and no file do not.
TEST(SoundServer, OnlyAListeningSocketAccepts) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string listening = dir.filePath(QStringLiteral("native")).toStdString();
    const std::string closed = dir.filePath(QStringLiteral("closed")).toStdString();
    const std::string plain = dir.filePath(QStringLiteral("plain")).toStdString();
    auto bound = [](const std::string& path, bool listen) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        if (listen) {
            EXPECT_EQ(::listen(fd, 1), 0);
        }
        return fd;
    };
    const int server = bound(listening, true);
    ::close(bound(closed, false));
    QFile(QString::fromStdString(plain)).open(QIODevice::WriteOnly);
    EXPECT_TRUE(socketAccepts(listening));
    EXPECT_FALSE(socketAccepts(closed));
    EXPECT_FALSE(socketAccepts(plain));
    EXPECT_FALSE(socketAccepts(dir.filePath(QStringLiteral("none")).toStdString()));
    ::close(server);
}

// The menu bar's extension icon is the desktop style's own, only made later; other icons pass
// straight through.
TEST(GameStyle, IconsAreTheBaseStyles) {
    EXPECT_EQ(GameStyle(QStringLiteral("Windows")).baseStyle()->name(), QStringLiteral("windows"));
    GameStyle style;
    QStyle* base = style.baseStyle();
    ASSERT_NE(base, nullptr);
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_MessageBoxWarning}) {
        const QIcon expected = base->standardIcon(which);
        const QIcon icon = style.standardIcon(which);
        ASSERT_FALSE(expected.isNull()) << which;
        EXPECT_FALSE(icon.isNull()) << which;
        for (int size : {16, 32}) {
            EXPECT_EQ(icon.pixmap(size, size).toImage(), expected.pixmap(size, size).toImage())
                << which << " at " << size;
        }
        EXPECT_EQ(QIcon(icon).actualSize(QSize(32, 32)), expected.actualSize(QSize(32, 32)));
    }
}

}  // namespace
}  // namespace vellumio
