// Draws every bitmap, icon and sound the game carries, so that the committed files can be remade.
//
// To remake them (from the repository root, with BUILD a configured build directory):
//   cmake --build BUILD --target vellumio-resgen
//   QT_QPA_PLATFORM=offscreen BUILD/resources/generator/vellumio-resgen resources
// It writes OUTDIR/bitmaps/*.png, OUTDIR/icons/*.png and OUTDIR/sounds/*.wav. The output is the
// same on every run; text looks as the installed Liberation Sans renders it.
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBevelDark(134, 134, 134);
const QColor kBevelLight(192, 192, 192);
// The Play Screen background around the clocks, shown where the rounded corners leave off.
const QColor kScreenGray(192, 192, 192);
const QColor kSalmon(255, 124, 128);
const QColor kDarkBlue(0, 0, 153);
const QColor kShowPink(255, 204, 255);
const QColor kFastBlue(51, 204, 255);
const QColor kSlowYellow(255, 255, 51);
const QColor kOffRed(255, 102, 102);
const QColor kInactiveWord(112, 112, 112);

QFont boldFont(int pixelSize) {
    QFont font("Liberation Sans");
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// Capitals centred on the box by their ink: the width from the tight bounds, the height by the
// cap height, so that letters with overshoot (O, S) sit on the same line as the others.
void drawCentredCaps(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                     const QColor& colour) {
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(text);
    const double x = std::round(box.center().x() - (ink.left() + ink.width() / 2.0));
    const double baseline = std::round(box.center().y() + metrics.capHeight() / 2.0);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPointF(x, baseline), text);
}

// How deep a pixel centre lies inside a rounded rectangle filling the whole image (negative
// outside), and whether the nearest edge faces up or left, which decides the bevel's shade.
struct Inset {
    double depth;
    bool facesUpLeft;
};

Inset roundedInset(int x, int y, int w, int h, double radius) {
    const double px = x + 0.5 - w / 2.0;
    const double py = y + 0.5 - h / 2.0;
    const double qx = std::abs(px) - (w / 2.0 - radius);
    const double qy = std::abs(py) - (h / 2.0 - radius);
    double nx = 0;
    double ny = 0;
    double depth = 0;
    if (qx > 0 && qy > 0) {
        depth = radius - std::hypot(qx, qy);
        nx = std::copysign(qx, px);
        ny = std::copysign(qy, py);
    } else if (qx > qy) {
        depth = radius - qx;
        nx = std::copysign(1.0, px);
    } else {
        depth = radius - qy;
        ny = std::copysign(1.0, py);
    }
    return {depth, nx + ny < 0 || (nx + ny == 0 && ny < 0)};
}

// A rounded frame: screen gray outside the corners, an edge of edgeWidth pixels, an optional
// sunken bevel (dark above and left, light below and right), and the field inside.
QImage roundedFrame(int w, int h, double radius, const QColor& edge, int edgeWidth, int bevelWidth,
                    const QColor& field) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Inset inset = roundedInset(x, y, w, h, radius);
            QColor colour = field;
            if (inset.depth < 0) {
                colour = kScreenGray;
            } else if (inset.depth < edgeWidth) {
                colour = edge;
            } else if (inset.depth < edgeWidth + bevelWidth) {
                colour = inset.facesUpLeft ? kBevelDark : kBevelLight;
            }
            image.setPixel(x, y, colour.rgb());
        }
    }
    return image;
}

QImage clockFrame(const QColor& edge) {
    return roundedFrame(153, 34, 8.0, edge, 3, 2, kWhite);
}

// A solid triangle with a vertical base at baseX, its apex at apexX on the line centreY; filled
// by pixel centres so that its edges are clean and it is symmetric about centreY.
void fillTriangle(QImage& image, double baseX, double apexX, double centreY, double halfHeight,
                  const QColor& colour) {
    const double lo = std::min(baseX, apexX);
    const double hi = std::max(baseX, apexX);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double cx = x + 0.5;
            const double cy = y + 0.5;
            if (cx < lo || cx > hi) {
                continue;
            }
            const double reach = halfHeight * std::abs(apexX - cx) / std::abs(apexX - baseX);
            if (std::abs(cy - centreY) <= reach) {
                image.setPixel(x, y, colour.rgb());
            }
        }
    }
}

// The clock switch: OFF has its triangle at the left end pointing right, ON at the right end
// pointing left.
QImage clockSwitch(bool on) {
    constexpr int kW = 73;
    constexpr int kH = 34;
    QImage image = roundedFrame(kW, kH, 8.0, kDarkBlue, 3, 0, kSalmon);
    constexpr double kTriangleLength = 11;
    constexpr double kHalfHeight = 8;
    constexpr double kEndGap = 8;
    QRectF wordBox;
    if (on) {
        const double base = kW - kEndGap;
        fillTriangle(image, base, base - kTriangleLength, kH / 2.0, kHalfHeight, kBlack);
        wordBox = QRectF(3, 3, base - kTriangleLength - 3, kH - 6);
    } else {
        fillTriangle(image, kEndGap, kEndGap + kTriangleLength, kH / 2.0, kHalfHeight, kBlack);
        const double left = kEndGap + kTriangleLength;
        wordBox = QRectF(left, 3, kW - 3 - left, kH - 6);
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawCentredCaps(painter, wordBox, on ? "ON" : "OFF", boldFont(18), kBlack);
    return image;
}

// The Show button. The game stretches it so that column 50 and rows 60 and 120 land on the
// boundaries of its hit sections; the two-pixel lines end there, so that the boundary row or
// column picks up black whichever way the nearest-neighbour stretch rounds.
enum class ShowWord { None, Fast, Slow, Off };

QImage showButton(ShowWord active) {
    constexpr int kSize = 180;
    constexpr int kEdge = 3;
    constexpr int kDividerRight = 50;  // the strip's dividing line is columns 49 and 50
    constexpr int kBandLines[] = {60, 120};
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(kBlack);

    QPainter painter(&image);
    const int inner = kSize - kEdge;
    const QRect strip(QPoint(kEdge, kEdge), QPoint(kDividerRight - 2, inner - 1));
    painter.fillRect(strip, kShowPink);
    const int bandLeft = kDividerRight + 1;
    const int bandTops[] = {kEdge, kBandLines[0] + 1, kBandLines[1] + 1};
    const int bandBottoms[] = {kBandLines[0] - 2, kBandLines[1] - 2, inner - 1};
    const QColor bandColours[] = {kFastBlue, kSlowYellow, kOffRed};
    const char* const bandWords[] = {"FAST", "SLOW", "OFF"};
    const ShowWord bandStates[] = {ShowWord::Fast, ShowWord::Slow, ShowWord::Off};
    QRect bands[3];
    for (int i = 0; i < 3; ++i) {
        bands[i] = QRect(QPoint(bandLeft, bandTops[i]), QPoint(inner - 1, bandBottoms[i]));
        painter.fillRect(bands[i], bandColours[i]);
    }
    if (active == ShowWord::None) {
        return image;
    }

    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFont letterFont = boldFont(38);
    const QString show = "SHOW";
    // Whole-pixel rectangles (right and bottom one past the last pixel) for exact centring.
    const QRectF stripBox(strip.left(), strip.top(), strip.width(), strip.height());
    const double slot = stripBox.height() / double(show.size());
    for (int i = 0; i < show.size(); ++i) {
        const QRectF letterBox(stripBox.left(), stripBox.top() + i * slot, stripBox.width(), slot);
        drawCentredCaps(painter, letterBox, show.mid(i, 1), letterFont, kBlack);
    }
    const QFont wordFont = boldFont(30);
    for (int i = 0; i < 3; ++i) {
        const QRectF box(bands[i].left(), bands[i].top(), bands[i].width(), bands[i].height());
        drawCentredCaps(painter, box, bandWords[i], wordFont,
                        bandStates[i] == active ? kBlack : kInactiveWord);
    }
    return image;
}

// The application icon: a framed Icon box split into its green and pink halves, a stroke across
// the split and the black dot at the stroke's start. Drawn on a 256-unit square at any size.
QImage appIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 256.0, size / 256.0);

    const QRectF box(14, 14, 228, 228);
    QPainterPath frame;
    frame.addRoundedRect(box, 40, 40);
    painter.fillPath(frame, QColor(38, 46, 66));

    const QRectF field = box.adjusted(16, 16, -16, -16);
    QPainterPath fieldPath;
    fieldPath.addRoundedRect(field, 26, 26);
    painter.save();
    painter.setClipPath(fieldPath);
    painter.fillRect(field, QColor(255, 200, 216));
    QPolygonF greenHalf;
    greenHalf << field.topLeft() << field.topRight() << field.bottomLeft();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(168, 236, 168));
    painter.drawPolygon(greenHalf);
    painter.restore();

    QPainterPath stroke;
    stroke.moveTo(72, 78);
    stroke.cubicTo(118, 58, 200, 110, 182, 182);
    QPen pen(QColor(24, 24, 24), 17, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stroke);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0));
    painter.drawEllipse(QPointF(72, 78), 17, 17);
    painter.end();
    return image;
}

bool savePng(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// ---- sounds ----

constexpr int kRate = 22050;

void putLe(QByteArray& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.append(char((value >> (8 * i)) & 0xFF));
    }
}

// Mono PCM RIFF/WAVE; samples are in -1 .. 1. Eight-bit data is unsigned with 128 as silence.
bool writeWave(const QString& path, const std::vector<double>& samples, int bits) {
    const int bytesPerSample = bits / 8;
    QByteArray data;
    for (double s : samples) {
        const double v = std::clamp(s, -1.0, 1.0);
        if (bits == 8) {
            putLe(data, std::uint32_t(std::lround(128.0 + v * 127.0)), 1);
        } else {
            putLe(data, std::uint32_t(std::int16_t(std::lround(v * 32767.0))), 2);
        }
    }
    const bool pad = data.size() % 2 != 0;
    QByteArray file;
    file.append("RIFF");
    putLe(file, std::uint32_t(4 + 8 + 16 + 8 + data.size() + (pad ? 1 : 0)), 4);
    file.append("WAVE");
    file.append("fmt ");
    putLe(file, 16, 4);
    putLe(file, 1, 2);  // PCM
    putLe(file, 1, 2);  // mono
    putLe(file, kRate, 4);
    putLe(file, std::uint32_t(kRate * bytesPerSample), 4);
    putLe(file, std::uint32_t(bytesPerSample), 2);
    putLe(file, std::uint32_t(bits), 2);
    file.append("data");
    putLe(file, std::uint32_t(data.size()), 4);
    file.append(data);
    if (pad) {
        file.append('\0');
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A raised-cosine ramp from 0 to 1 over `length` seconds.
double ramp(double t, double length) {
    if (t <= 0) {
        return 0;
    }
    if (t >= length) {
        return 1;
    }
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

// Fades in over fadeIn and out over fadeOut seconds, then scales the loudest sample to peak.
void shape(std::vector<double>& samples, double fadeIn, double fadeOut, double peak) {
    const double total = double(samples.size()) / kRate;
    double loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / kRate;
        samples[i] *= ramp(t, fadeIn) * ramp(total - t - 1.0 / kRate, fadeOut);
        loudest = std::max(loudest, std::abs(samples[i]));
    }
    for (double& s : samples) {
        s *= peak / loudest;
    }
}

// Three rising notes of a major chord, each a soft bell: quick swell, long decay, the upper
// partials dying sooner than the fundamental.
std::vector<double> greeting() {
    std::vector<double> samples(35060);
    struct Note {
        double onset, frequency, decay;
    };
    const Note notes[] = {{0.00, 523.25, 0.30}, {0.24, 659.26, 0.30}, {0.48, 783.99, 0.45}};
    const double partials[][2] = {{1.0, 1.0}, {2.0, 0.30}, {3.0, 0.10}, {4.02, 0.05}};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / kRate;
        double sum = 0;
        for (const Note& note : notes) {
            const double local = t - note.onset;
            if (local < 0) {
                continue;
            }
            const double envelope = ramp(local, 0.018);
            for (const auto& partial : partials) {
                sum += partial[1] * envelope * std::exp(-local * partial[0] / note.decay) *
                       std::sin(kTwoPi * note.frequency * partial[0] * local);
            }
        }
        samples[i] = sum;
    }
    shape(samples, 0.002, 0.25, 0.75);
    return samples;
}

// A low, rough buzz: a band-limited square wave with a fast flutter on its loudness.
std::vector<double> buzz() {
    std::vector<double> samples(5512);
    constexpr double kFrequency = 125.0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / kRate;
        double square = 0;
        for (int k = 1; k * kFrequency < 3500.0; k += 2) {
            // Odd harmonics of a square wave, rolled off a little above 1 kHz to soften the edge.
            const double rolloff = 1.0 / (1.0 + std::pow(k * kFrequency / 1200.0, 2));
            square += rolloff * std::sin(kTwoPi * k * kFrequency * t) / k;
        }
        const double flutter = 0.75 + 0.25 * std::sin(kTwoPi * 31.25 * t);
        samples[i] = square * flutter;
    }
    shape(samples, 0.004, 0.06, 0.6);
    return samples;
}

// A key click: a few milliseconds of a damped tick over a dull body, then quiet to the end.
std::vector<double> keyClick() {
    std::vector<double> samples(4631);
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / kRate;
        seed = seed * 1664525u + 1013904223u;
        const double noise = double(seed >> 8) / double(1u << 24) * 2.0 - 1.0;
        const double tick = std::exp(-t / 0.0012) * std::sin(kTwoPi * 2400.0 * t);
        const double body = 0.5 * std::exp(-t / 0.004) * std::sin(kTwoPi * 650.0 * t);
        const double rasp = 0.25 * std::exp(-t / 0.0006) * noise;
        samples[i] = tick + body + rasp;
    }
    shape(samples, 0.0004, 0.02, 0.45);
    return samples;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vellumio-resgen OUTDIR\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (const char* sub : {"bitmaps", "icons", "sounds"}) {
        if (!out.mkpath(sub)) {
            std::fprintf(stderr, "cannot create %s/%s\n", argv[1], sub);
            return 1;
        }
    }
    const QString bitmaps = out.filePath("bitmaps/");
    const QString icons = out.filePath("icons/");
    const QString sounds = out.filePath("sounds/");
    bool ok = true;
    ok &= savePng(clockFrame(kBlack), bitmaps + "130.png");
    ok &= savePng(clockFrame(kRed), bitmaps + "131.png");
    ok &= savePng(showButton(ShowWord::Fast), bitmaps + "132.png");
    ok &= savePng(showButton(ShowWord::None), bitmaps + "133.png");
    ok &= savePng(clockSwitch(false), bitmaps + "134.png");
    ok &= savePng(clockSwitch(true), bitmaps + "135.png");
    ok &= savePng(showButton(ShowWord::Off), bitmaps + "136.png");
    ok &= savePng(showButton(ShowWord::Slow), bitmaps + "137.png");
    ok &= savePng(appIcon(256), icons + "vellumio.png");
    ok &= savePng(appIcon(48), icons + "vellumio-48.png");
    ok &= writeWave(sounds + "101.wav", greeting(), 8);
    ok &= writeWave(sounds + "102.wav", buzz(), 16);
    ok &= writeWave(sounds + "103.wav", keyClick(), 16);
    return ok ? 0 : 1;
}
