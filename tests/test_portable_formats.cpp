// The Qt-free formats the web build relies on, held to Qt's own: the script program's JSON lines
// against QJsonDocument, and the bitmap reader against Qt's PNG reader.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>

#include "platform/qt_platform.h"
#include "tools/driver/json.h"
#include "web/png_read.h"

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

}  // namespace
