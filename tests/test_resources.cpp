// The bitmaps and sounds compiled into the game: sizes, the Show button's sections and words, and
// the wave formats the sound cues rely on.
#include <gtest/gtest.h>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// Reads the images and sounds from Qt's built-in resources and checks their contents directly,
// without the game's drawing or playback code. The bitmap tests compare single pixels, going
// through loadBitmap, which converts to 32-bit RGB so that the stored format of an image does not
// matter. For sounds, parseWave turns the file bytes into a WaveInfo, or nothing if the layout is
// wrong, and sampleAt reads levels from it. The tests walk tables of cases and assert that a
// resource loaded before touching its pixels or samples.
QImage loadBitmap(const char* path) {
    QImage image(QString::fromLatin1(path));
    return image.convertToFormat(QImage::Format_RGB32);
}

// The result is opaque, as are the pixels read from an RGB32 image, so the two can be compared
// directly.
QRgb rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}

TEST(Resources, BitmapsHaveTheirSizes) {
    struct Case {
        const char* path;
        int width;
        int height;
    };
    const Case cases[] = {
        {":/bitmaps/130.png", 153, 34},     {":/bitmaps/131.png", 153, 34},
        {":/bitmaps/134.png", 73, 34},      {":/bitmaps/135.png", 73, 34},
        {":/bitmaps/132.png", 180, 180},    {":/bitmaps/133.png", 180, 180},
        {":/bitmaps/136.png", 180, 180},    {":/bitmaps/137.png", 180, 180},
        {":/icons/vellumio.png", 256, 256}, {":/icons/vellumio-48.png", 48, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QImage image(QString::fromLatin1(c.path));
        // A failed ASSERT leaves the whole test, so the cases after a missing image are not
        // checked.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
    }
}

TEST(Resources, ClockFramesAndSwitchesShowTheirColours) {
    struct Probe {
        const char* path;
        int x;
        int y;
        QRgb colour;
    };
    // Row 17 is halfway down the 34-pixel height, and column 76 the middle of the 153-pixel width.
    // The two 73-pixel switch images mirror each other, column x matching 72 - x: 1 and 71, 4 and
    // 68, 10 and 62.
    const Probe probes[] = {
        {":/bitmaps/130.png", 1, 17, rgb(0, 0, 0)},          // edge
        {":/bitmaps/130.png", 3, 17, rgb(134, 134, 134)},    // bevel, left
        {":/bitmaps/130.png", 148, 17, rgb(192, 192, 192)},  // bevel, right
        {":/bitmaps/130.png", 76, 17, rgb(255, 255, 255)},   // face
        {":/bitmaps/131.png", 1, 17, rgb(255, 0, 0)},
        {":/bitmaps/131.png", 76, 17, rgb(255, 255, 255)},
        {":/bitmaps/134.png", 1, 17, rgb(0, 0, 153)},
        {":/bitmaps/134.png", 4, 17, rgb(255, 124, 128)},
        {":/bitmaps/134.png", 10, 17, rgb(0, 0, 0)},  // triangle at the left end
        {":/bitmaps/135.png", 71, 17, rgb(0, 0, 153)},
        {":/bitmaps/135.png", 68, 17, rgb(255, 124, 128)},
        {":/bitmaps/135.png", 62, 17, rgb(0, 0, 0)},  // triangle at the right end
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.path << " at " << p.x << "," << p.y);
        const QImage image = loadBitmap(p.path);
        ASSERT_FALSE(image.isNull());
        // Comparing names ignores alpha and makes a failure print as a readable #rrggbb value.
        EXPECT_EQ(QColor(image.pixel(p.x, p.y)).name(), QColor(p.colour).name());
    }
}

// The game stretches the Show button over sections split at column 50 and rows 60 and 120, so
// the lines must be there; each band carries its colour and only the active word is black.
TEST(Resources, ShowButtonsAreDividedWhereTheSectionsMeet) {
    struct Case {
        const char* path;
        std::optional<int> darkBand;  // 0 FAST, 1 SLOW, 2 OFF; none in 133, which has no words
    };
    const Case cases[] = {
        {":/bitmaps/132.png", 0},
        {":/bitmaps/133.png", std::nullopt},
        {":/bitmaps/136.png", 2},
        {":/bitmaps/137.png", 1},
    };
    const QRgb black = rgb(0, 0, 0);
    const QRgb bandColours[] = {rgb(51, 204, 255), rgb(255, 255, 51), rgb(255, 102, 102)};
    // Each band starts on the row after a border or dividing line and stops before the next one:
    // rows 3 to 59 are split from the line at 60 by the exclusive end 59. The lines' black
    // therefore never counts as text.
    const int bandTops[] = {3, 61, 121};
    const int bandBottoms[] = {59, 119, 177};  // one past the last row
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QImage image = loadBitmap(c.path);
        ASSERT_EQ(image.size(), QSize(180, 180));
        for (int y = 3; y < 177; ++y) {
            ASSERT_EQ(image.pixel(50, y), black) << "column 50, row " << y;
        }
        for (int x = 51; x < 177; ++x) {
            ASSERT_EQ(image.pixel(x, 60), black) << "row 60, column " << x;
            ASSERT_EQ(image.pixel(x, 120), black) << "row 120, column " << x;
        }
        EXPECT_EQ(image.pixel(1, 90), black);
        EXPECT_EQ(image.pixel(178, 90), black);
        EXPECT_EQ(image.pixel(4, 4), rgb(255, 204, 255));
        for (int band = 0; band < 3; ++band) {
            SCOPED_TRACE(testing::Message() << "band " << band);
            // Column 174, two rows below the top of the band, is a corner clear of the word, so it
            // shows the plain band colour.
            EXPECT_EQ(image.pixel(174, bandTops[band] + 2), bandColours[band]);
            bool hasDarkText = false;
            bool hasText = false;
            for (int y = bandTops[band]; y < bandBottoms[band]; ++y) {
                for (int x = 51; x < 177; ++x) {
                    const QRgb p = image.pixel(x, y);
                    // Any pixel that differs from the band colour counts as text, so in the image
                    // without words each band must be perfectly even.
                    hasText |= p != bandColours[band];
                    // All three channels must be below 40, which accepts near-black as well as
                    // pure black but not the paler ink of inactive words.
                    hasDarkText |= qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40;
                }
            }
            EXPECT_EQ(hasText, c.darkBand.has_value());
            // An empty optional equals no number, so the image without words expects no dark text
            // in any band.
            EXPECT_EQ(hasDarkText, c.darkBand == band);
        }
    }
}

// The numbers are those of the format chunk, in the order they are stored there; data holds the
// raw sample bytes without the chunk header.
struct WaveInfo {
    int format = 0;
    int channels = 0;
    int rate = 0;
    int byteRate = 0;
    int blockAlign = 0;
    int bits = 0;
    QByteArray data;
};

// Joins bytes stored lowest first, starting from the highest: 0x22 0x56 gives 0x56, then 0x5622,
// which is 22050. Size may be at most 4, and the caller must make sure the bytes exist.
std::uint32_t le(const QByteArray& bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | std::uint8_t(bytes[at + i]);
    }
    return value;
}

// Walks the RIFF chunks instead of assuming a 44-byte header, as the player does.
std::optional<WaveInfo> parseWave(const QByteArray& file) {
    // The length test comes first, so the header is read only when all 12 bytes are there. The
    // stored RIFF size leaves out its own first 8 bytes, so a 144-byte file must say 136.
    if (file.size() < 12 || file.left(4) != "RIFF" || file.mid(8, 4) != "WAVE" ||
        le(file, 4, 4) + 8 != std::uint32_t(file.size())) {
        return std::nullopt;
    }
    WaveInfo info;
    bool haveFormat = false;
    bool haveData = false;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = le(file, at + 4, 4);
        const qsizetype body = at + 8;
        // A chunk that claims more bytes than remain makes the whole file invalid, rather than
        // giving a shortened sound.
        if (body + size > file.size()) {
            return std::nullopt;
        }
        if (id == "fmt ") {
            // Only the plain 16-byte format chunk is accepted; the six fields read below fill it
            // exactly.
            if (size != 16) {
                return std::nullopt;
            }
            info.format = int(le(file, body, 2));
            info.channels = int(le(file, body + 2, 2));
            info.rate = int(le(file, body + 4, 4));
            info.byteRate = int(le(file, body + 8, 4));
            info.blockAlign = int(le(file, body + 12, 2));
            info.bits = int(le(file, body + 14, 2));
            haveFormat = true;
        } else if (id == "data") {
            info.data = file.mid(body, size);
            haveData = true;
        }
        // Chunks start at even offsets: one of 35001 bytes is followed by a padding byte that its
        // size does not count. Chunks with other names are stepped over in the same way.
        at = body + size + (size % 2);
    }
    if (!haveFormat || !haveData) {
        return std::nullopt;
    }
    return info;
}

// A sample as a fraction of full scale.
double sampleAt(const WaveInfo& wave, qsizetype i) {
    // 8-bit wave samples are unsigned with silence at 128, so 0 gives -1.0 and 255 about 0.99. The
    // 16-bit ones are signed and take two bytes each, hence the doubled index.
    if (wave.bits == 8) {
        return (int(std::uint8_t(wave.data[i])) - 128) / 128.0;
    }
    return std::int16_t(le(wave.data, 2 * i, 2)) / 32768.0;
}

TEST(Resources, SoundsAreMonoPcmAtTheirLengths) {
    struct Case {
        const char* path;
        int bits;
        int minSamples;
        int maxSamples;
    };
    // At 22050 samples a second a quarter of a second is 5512.5 samples, so either neighbouring
    // whole number is accepted.
    const Case cases[] = {
        {":/sounds/101.wav", 8, 34400, 35700},  // about 1.59 s
        {":/sounds/102.wav", 16, 5512, 5513},   // 0.25 s
        {":/sounds/103.wav", 16, 4400, 4850},   // about 0.21 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QFile file(QString::fromLatin1(c.path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<WaveInfo> wave = parseWave(file.readAll());
        ASSERT_TRUE(wave.has_value()) << "not a well-formed RIFF/WAVE file";
        // Format 1 is uncompressed PCM, the only layout sampleAt can read.
        EXPECT_EQ(wave->format, 1);
        EXPECT_EQ(wave->channels, 1);
        EXPECT_EQ(wave->rate, 22050);
        EXPECT_EQ(wave->bits, c.bits);
        EXPECT_EQ(wave->blockAlign, c.bits / 8);
        EXPECT_EQ(wave->byteRate, 22050 * c.bits / 8);
        const qsizetype samples = wave->data.size() / (c.bits / 8);
        EXPECT_GE(samples, c.minSamples);
        EXPECT_LE(samples, c.maxSamples);
        // The first and last samples are read next, which needs at least one.
        ASSERT_GT(samples, 0);

        // Faded at both ends, so the cue neither pops in nor is cut off, and never clipped.
        EXPECT_LT(std::abs(sampleAt(*wave, 0)), 0.02);
        // For the 8-bit sound 0.02 allows at most two steps from silence: 2/128 is about 0.016,
        // 3/128 about 0.023.
        EXPECT_LT(std::abs(sampleAt(*wave, samples - 1)), 0.02);
        double peak = 0;
        for (qsizetype i = 0; i < samples; ++i) {
            peak = std::max(peak, std::abs(sampleAt(*wave, i)));
        }
        EXPECT_GT(peak, 0.1) << "silent";
        // Full scale is 1.0. The loudest 8-bit level that passes is 125 steps from the middle,
        // about 0.977.
        EXPECT_LT(peak, 0.98) << "clipped";
    }
}

}  // namespace
