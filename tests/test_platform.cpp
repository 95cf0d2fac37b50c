// The platform layer: exact pixels, fills and frames on the game's edges, stretched bitmaps,
// window-sized images given back when replaced, and wave images read chunk by chunk.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <cstring>

#include "platform/audio_output.h"
#include "platform/game_style.h"
#include "platform/sound_player.h"
#include "platform/surface.h"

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
    QImage two(2, 1, QImage::Format_RGB32);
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
    const QImage before = s.snapshot();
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
