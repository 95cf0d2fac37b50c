// Fonts: face names as the game gives them, made when first used, with their metrics measured
// once. The sizes come from platform/font_fitting.h, the widths of plain text from
// platform/text_cache.h.
#include "platform/font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "platform/font_fitting.h"
#include "platform/text_cache.h"

namespace vellumio {

namespace {

// Arial, MS Sans Serif and Microsoft Sans Serif are asked for as Liberation Sans, which has Arial's
// metrics. fontconfig would give DejaVu Sans for the two Microsoft faces, which are not installed
// here, and asking Qt for a family that fontconfig does not have costs a sort of every installed
// font.
QString systemFamily(const QString& face) {
    if (face == QLatin1String("Arial") || face == QLatin1String("MS Sans Serif") ||
        face == QLatin1String("Microsoft Sans Serif")) {
        return QStringLiteral("Liberation Sans");
    }
    return face;
}

// The Debian packages of the families the game asks for.
const char* packageOf(const QString& family) {
    return family == QLatin1String("Liberation Sans") ? "fonts-liberation2" : nullptr;
}

std::optional<QString> reportingProgram;
QStringList reportedFamilies;

// Fontconfig gives another family where the one asked for is missing: without Liberation Sans,
// DejaVu Sans or, with no font at all, boxes for every glyph.
void reportIfMissing(const QFont& font) {
    const QString family = font.family();
    if (!reportingProgram || reportedFamilies.contains(family)) {
        return;
    }
    reportedFamilies.append(family);
    const QString drawn = QFontInfo(font).family();
    if (drawn.compare(family, Qt::CaseInsensitive) == 0) {
        return;
    }
    QString line = QStringLiteral("%1: the font '%2' is missing").arg(*reportingProgram, family);
    if (const char* package = packageOf(family)) {
        line += QStringLiteral(" (Debian package %1)").arg(QLatin1String(package));
    }
    line += drawn.isEmpty() ? QStringLiteral("; no other font was found either")
                            : QStringLiteral("; text is drawn in '%1' instead").arg(drawn);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace

void reportMissingFontsAs(const QString& program) {
    reportingProgram = program;
}

struct Font::Data {
    std::function<QFont()> make;  // until the font is first used
    QFont font;
    bool measured = false;
    int height = 0;
    int ascent = 0;
    int averageCharWidth = 0;
    TextCache textCache;

    Data& made() {
        if (make) {
            const std::function<QFont()> m = std::move(make);
            make = nullptr;
            font = m();
            reportIfMissing(font);
        }
        return *this;
    }
    const Data& metrics() {
        made();
        if (!measured) {
            const QFontMetrics m(font);
            height = m.height();
            ascent = m.ascent();
            averageCharWidth = m.averageCharWidth();
            measured = true;
        }
        return *this;
    }
};

Font::Font(std::function<QFont()> make) : m_data(std::make_shared<Data>()) {
    m_data->make = std::move(make);
}

QFont makeQFont(std::string_view face) {
    QString name = QString::fromUtf8(face.data(), int(face.size()));
    bool bold = false;
    if (name.endsWith(" Bold")) {
        name.chop(5);
        bold = true;
    }
    QFont f(systemFamily(name));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferDefault);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

Font Font::byCellHeight(std::string_view face, int cellHeight, bool underline) {
    return Font([face = std::string(face), cellHeight, underline] {
        QFont f = makeQFont(face);
        f.setUnderline(underline);
        f.setPixelSize(fittingPixelSize(f, cellHeight));  // Qt takes whole pixel sizes only
        return f;
    });
}

Font Font::byPixelSize(std::string_view face, int pixelSize) {
    return Font([face = std::string(face), pixelSize] {
        QFont f = makeQFont(face);
        f.setPixelSize(pixelSize);
        return f;
    });
}

Font Font::byCellHeightFitting(std::string_view face, int cellHeight, int width,
                               std::span<const std::string_view> texts) {
    auto fits = [&](const Font& f) {
        return std::ranges::all_of(
            texts, [&](std::string_view t) { return f.textExtent(t).width <= width; });
    };
    // Walked down by pixel size, not by cell height: two sizes may share a cell height, and the
    // smaller of them is never a cell height's font.
    Font f = byCellHeight(face, cellHeight);
    for (int px = f.qfont().pixelSize() - 1; px >= 1 && !fits(f); --px) {
        f = byPixelSize(face, px);
    }
    return f;
}

Font Font::byAverageWidth(std::string_view face, int averageWidth) {
    return Font([face = std::string(face), averageWidth] {
        QFont f = makeQFont(face);
        f.setPixelSize(16);
        f.setStretch(fittingStretch(f, averageWidth));
        return f;
    });
}

Font Font::sharp() const {
    return Font([base = *this] {
        QFont f = base.qfont();
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    });
}

Font Font::deferred(std::function<Font()> make) {
    return Font([make = std::move(make)] { return make().qfont(); });
}

const QFont& Font::qfont() const {
    // Never destroyed: a QFont must not outlive the application object at exit.
    static const QFont* const none = new QFont;
    return m_data ? m_data->made().font : *none;
}

TextCache& textCacheOf(const Font& font) {
    return font.m_data->made().textCache;
}

Size Font::textExtent(std::string_view text) const {
    if (!m_data) {
        return {QFontMetrics(QFont()).horizontalAdvance(
                    QString::fromUtf8(text.data(), int(text.size()))),
                QFontMetrics(QFont()).height()};
    }
    if (printableAscii(text, false)) {
        return {lineWidth(*this, text), cellHeight()};
    }
    QFontMetrics m(qfont());
    return {m.horizontalAdvance(QString::fromUtf8(text.data(), int(text.size()))), m.height()};
}

int Font::cellHeight() const {
    return m_data ? m_data->metrics().height : QFontMetrics(QFont()).height();
}
int Font::ascent() const {
    return m_data ? m_data->metrics().ascent : QFontMetrics(QFont()).ascent();
}
int Font::averageCharWidth() const {
    return m_data ? m_data->metrics().averageCharWidth : QFontMetrics(QFont()).averageCharWidth();
}

}  // namespace vellumio
