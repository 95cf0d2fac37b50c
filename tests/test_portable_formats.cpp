// The Qt-free formats the web build relies on, held to Qt's own: the script program's JSON lines
// against QJsonDocument, the bitmap reader against Qt's PNG reader, and the screenshot writer
// against Qt's PNG writer.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "platform/qt_platform.h"
#include "tests/support/view_harness.h"
#include "tools/driver/json.h"
#include "web/png_read.h"
#include "web/png_write.h"

namespace {

using namespace vellumio;

std::string qtCompact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QString latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

TEST(PortableJson, ObjectsAndTextWriteAsQtWritesThem) {
    std::string every;
    for (int c = 0; c < 256; ++c) {
        every += char(c);
    }
    const json::Object ours{{"text", json::fromLatin1(every)},
                            {"b", true},
                            {"10", json::Array{}},
                            {"2", json::Object{}},
                            {"n", -5},
                            {"big", 4294967295LL},
                            {"B", json::Array{1, json::Array{2, 3}, false, "x"}}};
    const QJsonObject qt{{"text", latin1(every)},
                         {"b", true},
                         {"10", QJsonArray{}},
                         {"2", QJsonObject{}},
                         {"n", -5},
                         {"big", 4294967295LL},
                         {"B", QJsonArray{1, QJsonArray{2, 3}, false, "x"}}};
    EXPECT_EQ(json::compact(ours), qtCompact(qt));
    // An ordered object keeps the order it was given.
    EXPECT_EQ(json::compact(json::Object::ordered({{"z", 1}, {"a", 2}})), R"({"z":1,"a":2})");
}

// Bytes that are not UTF-8 become U+FFFD as QString::fromUtf8 makes them: a table of the edge
// cases, then random byte strings.
TEST(PortableJson, BrokenUtf8IsReplacedAsQtReplacesIt) {
    std::vector<std::string> cases = {
        "\xe2\x82"
        "A",
        "\xc0\x80",
        "\xed\xa0\x80",
        "\xf0\x9f\x98\x80",
        "\xff",
        "\xe2\x82\xac",
        "\xf4\x90\x80\x80",
        "\xe2\x82",
        "\xef\xbf\xbe",
        "\xf0\x8f\xbf\xbf",
        "\xc2",
        "\x80\x80 \xdf\xbf"};
    std::uint32_t state = 99;
    for (int n = 0; n < 3000; ++n) {
        std::string s;
        for (int i = int((state = state * 1103515245u + 12345u) >> 28); i > 0; --i) {
            state = state * 1103515245u + 12345u;
            const unsigned r = state >> 24;
            // Mostly bytes near the edges of UTF-8's ranges.
            s += char(r & 1 ? 0x80 + (r >> 1) % 0x80 : r % 4 == 0 ? 'a' : (0xC0 | (r >> 2)));
        }
        cases.push_back(s);
    }
    for (const std::string& bytes : cases) {
        const QString qt = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        EXPECT_EQ(json::compact(json::Object{{"e", json::fromUtf8(bytes)}}),
                  qtCompact(QJsonObject{{"e", qt}}))
            << "bytes: " << QByteArray::fromStdString(bytes).toHex().toStdString();
    }
}

TEST(PortablePng, GameBitmapsReadAsQtReadsThem) {
    for (int id = 130; id <= 137; ++id) {
        const QString path = QStringLiteral(":/bitmaps/%1.png").arg(id);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << id;
        const QByteArray bytes = file.readAll();
        const PixelImage ours =
            readRgbPng(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        const QImage qt = readPng(path).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(ours.isNull()) << id;
        EXPECT_EQ(qtImageCopy(ours), qt) << id;
    }
    // A cut file is refused, not read as far as it goes.
    QFile file(QStringLiteral(":/bitmaps/132.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray cut = file.readAll().chopped(40);
    EXPECT_TRUE(readRgbPng(std::string_view(cut.constData(), std::size_t(cut.size()))).isNull());
}

// zlib itself, as libpng calls it; the web build hands the same settings to its port of zlib.
std::optional<std::string> zlibDeflate(std::string_view data, const PngDeflateSettings& s) {
    z_stream z{};
    if (deflateInit2(&z, s.level, Z_DEFLATED, s.windowBits, s.memLevel, s.strategy) != Z_OK) {
        return std::nullopt;
    }
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int ret = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (ret != Z_STREAM_END) {
        return std::nullopt;
    }
    return out;
}

std::string qtPng(const PixelImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(qtImage(image).save(&buffer, "PNG"));
    return png.toStdString();
}

// Where two files first differ, for a failure's message.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) {
        ++at;
    }
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
           ", first difference at byte " + std::to_string(at);
}

void expectQtBytes(const PixelImage& image, const std::string& what) {
    const std::optional<std::string> ours = writeRgbPng(image, zlibDeflate);
    ASSERT_TRUE(ours) << what;
    const std::string qt = qtPng(image);
    EXPECT_TRUE(*ours == qt) << what << ": " << firstDifference(*ours, qt);
}

// The game's own screens, as the script program's screenshots show them.
TEST(PortablePng, GameScreensWriteAsQtWritesThem) {
    for (const Size size : {Size{1024, 740}, Size{1500, 950}, Size{1000, 670}}) {
        vellumio::testing::ViewHarness h(size);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        expectQtBytes(h->surface().image(), "registration at " + at);
        vellumio::testing::startGame(h, 3);
        expectQtBytes(h->surface().image(), "a game at " + at);
    }
}

// Images that take every filter, and small ones, for which libpng narrows zlib's window and
// rewrites the stream's header.
TEST(PortablePng, MadeUpImagesWriteAsQtWritesThem) {
    std::uint32_t state = 7;
    const auto next = [&state] { return state = state * 1103515245u + 12345u; };
    const struct {
        int w, h;
        int kind;  // 0 noise, 1 gradients, 2 flat with specks, 3 noise rows among flat ones
    } cases[] = {{1, 1, 0},     {2, 3, 1},     {7, 5, 0},     {16, 16, 2},
                 {40, 30, 1},   {64, 40, 3},   {91, 1, 0},    {1, 90, 1},
                 {120, 120, 2}, {300, 200, 0}, {257, 129, 3}, {640, 400, 1}};
    std::array<int, 5> filtersSeen{};
    for (const auto& c : cases) {
        PixelImage image(c.w, c.h);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const std::uint32_t r = next() >> 8;
                Rgb px = 0;
                switch (c.kind) {
                    case 0:
                        px = r;
                        break;
                    case 1:
                        px =
                            Rgb((x * 3) & 255) << 16 | Rgb((y * 5) & 255) << 8 | Rgb((x + y) & 255);
                        break;
                    case 2:
                        px = (r & 63) == 0 ? r : 0x00C0C0C0u;
                        break;
                    default:
                        px = y % 4 == 1 ? r : 0x102030u + Rgb(x);
                }
                image.setPixel(x, y, px | 0xFF000000u);
            }
        }
        const std::string rows = pngFilteredRows(image);
        for (int y = 0; y < c.h; ++y) {
            ++filtersSeen.at(std::uint8_t(rows[std::size_t(y) * (std::size_t(c.w) * 3 + 1)]));
        }
        expectQtBytes(image, std::to_string(c.w) + "x" + std::to_string(c.h) + " kind " +
                                 std::to_string(c.kind));
    }
    for (int f = 0; f < 5; ++f) {
        EXPECT_GT(filtersSeen[std::size_t(f)], 0) << "no row took filter " << f;
    }
}

}  // namespace
