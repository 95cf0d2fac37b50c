// The baked glyph atlas against Qt's engine, which baked it: every font it holds measures and
// draws the game's texts to the same pixels, and a file it cannot trust is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "game/core_state.h"
#include "platform/atlas_text.h"
#include "platform/qt_text.h"
#include "platform/resources.h"
#include "presentation/guide_format.h"

namespace vellumio {
namespace {

// Reads the whole file as bytes. The length is passed explicitly, so a zero byte does not end the
// string early.
std::string bakedAtlas() {
    QFile file(QStringLiteral(VELLUMIO_ATLAS_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << VELLUMIO_ATLAS_FILE;
    const QByteArray bytes = file.readAll();
    return {bytes.constData(), std::size_t(bytes.size())};
}

// An image of w by h pixels in one colour, rows packed without padding. What lines() returns
// points into rgb, so the object must outlive any canvas made on it.
struct Pixels {
    Pixels(int w, int h, Rgb fill) : width(w), height(h), rgb(std::size_t(w * h), fill) {}
    ScanLines lines() { return {rgb.data(), width, width, height}; }
    int width, height;
    std::vector<Rgb> rgb;
};

std::vector<std::string> lineTexts() {
    std::vector<std::string> texts = {"Page 11",           "123456",
                                      "0:00:59",           "Vellumio",
                                      "ANN WOLF",          "AVATar fi-fly 1111 (77) 40%",
                                      "  lead and trail  "};
    for (const char* t : {"Correctness Factor:", "Cumulative Score/Max:", "Max. Score Allowed:"}) {
        texts.emplace_back(t);
    }
    for (std::string_view t : kSessionMessages) {
        texts.emplace_back(t);
    }
    return texts;
}

std::vector<std::string> wrappedTexts() {
    std::vector<std::string> texts = {playInstructionsText(), practiceInstructionsText()};
    // Without the guide resource, the wrapping checks still run on the two instruction texts.
    if (const std::optional<std::string> guide = readTextResource("text/guide.txt")) {
        texts.push_back(*guide);
    }
    return texts;
}

// Takes each font in the atlas, asks both engines for it, and compares the metrics, then single
// lines, then wrapped text. The Qt engine's results are the expected values throughout.
TEST(AtlasText, EveryBakedFontMeasuresAndDrawsAsQt) {
    AtlasTextEngine atlas(decodeAtlas(bakedAtlas()));
    QtTextEngine qt;
    // With no fonts the loop below would pass without checking anything, so an empty atlas stops
    // the test here.
    ASSERT_FALSE(atlas.fonts().empty());
    const std::vector<std::string> lines = lineTexts();
    const std::vector<std::string> wrapped = wrappedTexts();
    // Each pair is background, then pen: two light pens on dark and one dark pen on light, so
    // blended edge pixels are compared in both directions.
    const Rgb colours[][2] = {{rgb(0, 0, 0), rgb(255, 255, 255)},
                              {rgb(128, 0, 0), rgb(255, 255, 192)},
                              {rgb(192, 255, 192), rgb(0, 128, 128)}};
    for (const AtlasFont& f : atlas.fonts()) {
        SCOPED_TRACE(describeRequest(f.request, f.sharp));
        std::shared_ptr<FontFace> q = qt.font(f.request);
        // The request does not carry sharpness, which the atlas keeps beside it. The Qt face
        // therefore has to be switched to its sharp form to match.
        if (f.sharp) {
            q = q->sharp();
        }
        std::shared_ptr<FontFace> a = atlas.face(f.request, f.sharp);
        EXPECT_EQ(a->cellHeight(), q->cellHeight());
        EXPECT_EQ(a->ascent(), q->ascent());
        EXPECT_EQ(a->averageCharWidth(), q->averageCharWidth());
        EXPECT_EQ(a->pixelSize(), q->pixelSize());
        for (const std::string& t : lines) {
            EXPECT_EQ(a->lineWidth(t), q->lineWidth(t)) << t;
            EXPECT_EQ(a->textExtent(t), q->textExtent(t)) << t;
        }
        for (const std::string& t : wrapped) {
            for (int width : {240, 611, 980}) {
                EXPECT_EQ(a->wrappedHeight(width, t), q->wrappedHeight(width, t)) << width;
            }
        }
        // The height follows the font, so large faces get room too: a cell height of 20 gives 3 *
        // 20 + 8 = 68 rows.
        const int w = 1000, h = 3 * q->cellHeight() + 8;
        for (const auto& [background, pen] : colours) {
            Pixels qp(w, h, background), ap(w, h, background);
            auto qc = qt.canvasOn(qp.lines());
            auto ac = atlas.canvasOn(ap.lines());
            const Rect clip{30, 4, 90, 4 + q->cellHeight() / 2};
            for (const std::string& t : lines) {
                // Both images are wiped for each text, so a mismatch belongs to the text named in
                // the message.
                std::fill(qp.rgb.begin(), qp.rgb.end(), background);
                std::fill(ap.rgb.begin(), ap.rgb.end(), background);
                qc->drawLine(*q, {3, q->ascent()}, nullptr, t, pen);
                ac->drawLine(*a, {3, a->ascent()}, nullptr, t, pen);
                qc->drawLine(*q, {20, 2 * q->ascent()}, &clip, t, pen);
                ac->drawLine(*a, {20, 2 * a->ascent()}, &clip, t, pen);
                // Comparing inside EXPECT_TRUE keeps a failure from printing both pixel vectors.
                EXPECT_TRUE(qp.rgb == ap.rgb) << "line: " << t;
            }
        }
        if (f.request.underline) {
            continue;  // the game wraps no underlined text
        }
        // Twelve cells high: at a cell height of 20 the image has 240 rows and the box spans rows
        // 3 to 232. The wider box ends at column 616, inside the 700.
        const int bh = 12 * q->cellHeight();
        Pixels qp(700, bh, rgb(128, 0, 0)), ap(700, bh, rgb(128, 0, 0));
        auto qc = qt.canvasOn(qp.lines());
        auto ac = atlas.canvasOn(ap.lines());
        for (const std::string& t : wrapped) {
            for (int width : {240, 611}) {
                const Rect box{5, 3, 5 + width, bh - 7};
                // The return values must agree as well as the pixels. The images are not wiped
                // between texts, so one mismatch can make later comparisons fail too, and the
                // first failure is the one to read.
                EXPECT_EQ(ac->drawWrapped(*a, box, t, rgb(255, 255, 0)),
                          qc->drawWrapped(*q, box, t, rgb(255, 255, 0)));
                EXPECT_TRUE(qp.rgb == ap.rgb) << "wrapped at " << width << ": " << t.substr(0, 40);
            }
        }
    }
}

// Damaged files must fail in decodeAtlas, while a sound atlas must throw when asked for a font or
// a character it does not hold.
TEST(AtlasText, RefusesWhatItWasNotBakedFor) {
    const std::string bytes = bakedAtlas();
    std::string otherVersion = bytes;
    // Only the byte at offset 8 changes, so the version alone is the reason for the refusal.
    otherVersion[8] = char(kAtlasVersion + 1);
    // In turn: unrelated text, another version, a file cut to its first half, and a complete file
    // with one byte too many.
    for (const std::string& bad : {std::string("not an atlas"), otherVersion,
                                   bytes.substr(0, bytes.size() / 2), bytes + "x"}) {
        EXPECT_THROW(decodeAtlas(bad), AtlasError);
    }
    AtlasTextEngine atlas(decodeAtlas(bytes));
    FontRequest request = atlas.fonts().front().request;
    // Starts from a request the atlas does hold and changes only the size, so no near match may
    // stand in for it.
    request.size += 1000;
    EXPECT_THROW(atlas.font(request), AtlasError);
    EXPECT_THROW(atlas.defaultFont(), AtlasError);
    std::shared_ptr<FontFace> face = atlas.font(atlas.fonts().front().request);
    // The last two bytes are one accented letter in UTF-8, and measuring it must throw rather than
    // return a width.
    EXPECT_THROW(face->lineWidth("caf\xc3\xa9"), AtlasError);
    // Written again, the atlas is the same bytes.
    EXPECT_EQ(encodeAtlas(atlas.fonts()), bytes);
}

}  // namespace
}  // namespace vellumio
