// Font matching: face names as the game asks for them, cell heights met from below. Qt matches a
// font afresh through fontconfig for every new size or stretch it is asked for, which costs about
// half a millisecond each; the searches below ask it for as few as give the same answer.
#include "platform/font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>

namespace vellumio {

namespace {

// The old dialog faces are not on a Linux desktop (fontconfig would pick DejaVu Sans for them), so
// they are asked for as Liberation Sans, the metric-compatible family that is. Asking Qt for a
// family fontconfig does not have would also cost a sort of every installed font.
QString systemFamily(const QString& face) {
    if (face == QLatin1String("Arial") || face == QLatin1String("MS Sans Serif") ||
        face == QLatin1String("Microsoft Sans Serif")) {
        return QStringLiteral("Liberation Sans");
    }
    return face;
}

QString faceKey(const QFont& f) {
    return f.family() + (f.bold() ? QStringLiteral("|bold") : QStringLiteral("|regular"));
}

int realHeight(QFont f, int pixelSize) {
    f.setPixelSize(pixelSize);
    return QFontMetrics(f).height();
}

// Heights by pixel size of one face, from clones of one engine of it, measured as they are
// asked for.
struct HeightTable {
    QRawFont raw;
    std::vector<int> heights;  // by pixel size; kUnmeasured where not measured yet
};

constexpr int kUnmeasured = -2;

// The largest size whose height fits the cell, 1 if none does, up to twice the cell height.
// A face's ascent and descent grow with its size, so its height does too: the search walks from
// a starting size to the edge of fitting instead of scanning every size from 1. Returns -1 when
// a height cannot be measured.
template <typename Height>
int largestFittingSizeFrom(int start, int cellHeight, Height&& heightOf) {
    const int limit = std::max(1, cellHeight) * 2;
    int px = std::clamp(start, 1, limit);
    int h = heightOf(px);
    if (h < 0) {
        return -1;
    }
    if (h <= cellHeight) {
        while (px < limit) {
            h = heightOf(px + 1);
            if (h < 0) {
                return -1;
            }
            if (h > cellHeight) {
                break;
            }
            ++px;
        }
        return px;
    }
    while (px > 1) {
        h = heightOf(px - 1);
        if (h < 0) {
            return -1;
        }
        --px;
        if (h <= cellHeight) {
            break;
        }
    }
    return px;
}

int tableHeight(HeightTable& table, int pixelSize) {
    if (!table.raw.isValid()) {
        return -1;
    }
    if (pixelSize >= int(table.heights.size())) {
        table.heights.resize(std::size_t(pixelSize) + 1, kUnmeasured);
    }
    int& h = table.heights[std::size_t(pixelSize)];
    if (h == kUnmeasured) {
        QRawFont clone = table.raw;
        if (qRound(clone.pixelSize()) != pixelSize) {
            clone.setPixelSize(pixelSize);
        }
        h = clone.isValid() ? qRound(clone.ascent()) + qRound(clone.descent()) : -1;
    }
    return h;
}

// Where most sans faces fit a cell: an em of about 8/9 of the line height.
int typicalFittingSize(int cellHeight) {
    return std::max(1, (cellHeight * 8 + 4) / 9);
}

// The size at which the table's face fits the cell, by its clones; -1 if they cannot be measured.
int cloneFittingSize(HeightTable& table, int cellHeight) {
    return largestFittingSizeFrom(typicalFittingSize(cellHeight), cellHeight,
                                  [&](int px) { return tableHeight(table, px); });
}

// The size at which a face fits the cell: as in a face measured before, since the faces of a
// family share their heights, or else the typical size.
int likelyFittingSize(std::map<QString, HeightTable>& tables, int cellHeight) {
    for (auto& entry : tables) {
        const int px = cloneFittingSize(entry.second, cellHeight);
        if (px > 0) {
            return px;
        }
    }
    return typicalFittingSize(cellHeight);
}

// A clone is the same face file at another size, measured by the same engine code, without the
// font match. The engine cloned is taken where it is likely to be the font the caller ends up
// using.
HeightTable& heightTable(const QFont& f, int cellHeight) {
    static std::map<QString, HeightTable> tables;
    const QString key = faceKey(f);
    auto it = tables.find(key);
    if (it == tables.end()) {
        QFont base = f;
        base.setUnderline(false);
        base.setPixelSize(likelyFittingSize(tables, cellHeight));
        it = tables.emplace(key, HeightTable{QRawFont::fromFont(base), {}}).first;
    }
    return it->second;
}

// The rule of byCellHeight over any measure of heights: the largest size that fits, scanning up
// to twice the cell height and stopping at the first misfit above it.
template <typename Height>
int largestFittingSize(int cellHeight, Height&& heightOf) {
    int best = 1;
    for (int px = 1; px <= std::max(1, cellHeight) * 2; ++px) {
        const int h = heightOf(px);
        if (h <= cellHeight) {
            best = px;
        } else if (px > cellHeight) {
            break;
        }
    }
    return best;
}

int realAverageWidth(const QFont& f, int stretch) {
    static std::map<std::pair<QString, int>, int> known;
    const auto key = std::make_pair(faceKey(f) + QString::number(f.pixelSize()), stretch);
    if (auto it = known.find(key); it != known.end()) {
        return it->second;
    }
    QFont g = f;
    g.setStretch(stretch);
    const int w = QFontMetrics(g).averageCharWidth();
    known.emplace(key, w);
    return w;
}

// Where the average width is likely to reach the width asked for, from the face's OS/2 average
// width scaled as FreeType scales a stretched size. Only a starting point for the search.
int predictedStretch(const QFont& f, int averageWidth) {
    QFont base = f;
    base.setStretch(100);
    const QRawFont raw = QRawFont::fromFont(base);
    const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    const int upem = raw.isValid() ? int(raw.unitsPerEm()) : 0;
    if (os2.size() < 4 || upem <= 0) {
        return 100;
    }
    const int xAvg = qint16((quint8(os2[2]) << 8) | quint8(os2[3]));
    const long long ysize = std::llround(f.pixelSize() * 64.0);
    for (int s = 1; s <= 4000; ++s) {
        const long long xppem = (ysize * s / 100 + 32) >> 6;
        const long long fixed = xAvg * xppem * 64 / upem;
        if ((fixed + 32) >> 6 >= averageWidth) {
            return s;
        }
    }
    return 4000;
}

// The first stretch in 1..4000 whose average width reaches the width asked for, 4000 when none
// below it does: what a bisection of 1..4000 finds, as widths grow with the stretch. The search
// starts at the predicted stretch and widens from there, so it usually asks for two.
int firstStretchReaching(const QFont& f, int averageWidth) {
    auto reaches = [&](int s) { return s >= 4000 || realAverageWidth(f, s) >= averageWidth; };
    int p = std::clamp(predictedStretch(f, averageWidth), 1, 4000);
    int bad = 0;  // below 1 every stretch counts as short
    int good = 4000;
    if (reaches(p)) {
        good = p;
        for (int step = 1; good > 1;) {
            const int q = std::max(1, good - step);
            if (!reaches(q)) {
                bad = q;
                break;
            }
            good = q;
            step *= 2;
        }
    } else {
        bad = p;
        for (int step = 1; bad < 4000;) {
            const int q = std::min(4000, bad + step);
            if (reaches(q)) {
                good = q;
                break;
            }
            bad = q;
            step *= 2;
        }
    }
    while (good - bad > 1) {
        const int mid = bad + (good - bad) / 2;
        if (reaches(mid)) {
            good = mid;
        } else {
            bad = mid;
        }
    }
    return good;
}

bool printableAscii(std::string_view text, bool newlinesAllowed) {
    for (char c : text) {
        if ((c < 0x20 || c > 0x7E) && !(newlinesAllowed && c == '\n')) {
            return false;
        }
    }
    return true;
}

long long toFixed(qreal width) {
    return std::llround(width * 64.0);
}

}  // namespace

struct Font::Data {
    std::function<QFont()> make;  // until the font is first used
    QFont font;
    bool measured = false;
    int height = 0;
    int ascent = 0;
    int averageCharWidth = 0;
    ShapedText shaped;
};

Font::Font(std::function<QFont()> make) : m_data(std::make_shared<Data>()) {
    m_data->make = std::move(make);
}

Font::Data& Font::made() const {
    Data& d = *m_data;
    if (d.make) {
        const std::function<QFont()> make = std::move(d.make);
        d.make = nullptr;
        d.font = make();
    }
    return d;
}

const Font::Data& Font::metrics() const {
    Data& d = made();
    if (!d.measured) {
        const QFontMetrics m(d.font);
        d.height = m.height();
        d.ascent = m.ascent();
        d.averageCharWidth = m.averageCharWidth();
        d.measured = true;
    }
    return d;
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

namespace {

QFont cellHeightFont(std::string_view face, int cellHeight, bool underline) {
    QFont f = makeQFont(face);
    f.setUnderline(underline);
    // Qt takes whole pixel sizes only: the largest whose ascent + descent fits the cell. The
    // cloned heights give the answer. The real font at it is matched anyway, being the one used;
    // should fontconfig have given it another file, the real fonts are measured instead.
    int best = -1;
    HeightTable& table = heightTable(f, cellHeight);
    const int guess = cloneFittingSize(table, cellHeight);
    if (guess > 0 && realHeight(f, guess) == tableHeight(table, guess)) {
        best = guess;
    }
    if (best < 0) {
        best = largestFittingSize(cellHeight, [&](int px) { return realHeight(f, px); });
    }
    f.setPixelSize(best);
    return f;
}

}  // namespace

Font Font::byCellHeight(std::string_view face, int cellHeight, bool underline) {
    return Font([face = std::string(face), cellHeight, underline] {
        return cellHeightFont(face, cellHeight, underline);
    });
}

Font Font::deferred(std::function<Font()> make) {
    return Font([make = std::move(make)] { return make().qfont(); });
}

Font Font::sharp() const {
    return Font([base = *this] {
        QFont f = base.qfont();
        f.setStyleStrategy(QFont::NoAntialias);
        return f;
    });
}

Font Font::byAverageWidth(std::string_view face, int averageWidth) {
    return Font([face = std::string(face), averageWidth] {
        QFont f = makeQFont(face);
        f.setPixelSize(16);
        f.setStretch(firstStretchReaching(f, averageWidth));
        return f;
    });
}

const QFont& Font::qfont() const {
    // Never destroyed: a QFont must not outlive the application object at exit.
    static const QFont* const none = new QFont;
    return m_data ? made().font : *none;
}

ShapedText& Font::shaped() const {
    return made().shaped;
}

bool Font::drawsFromCache(std::string_view text, bool newlinesAllowed) const {
    const QFont& f = made().font;
    return !f.underline() && !f.strikeOut() && !f.overline() && text.size() <= 2000 &&
           printableAscii(text, newlinesAllowed);
}

int Font::lineWidth(std::string_view text) const {
    if (text.empty()) {
        return 0;
    }
    Data& d = made();
    if (text.size() > 2000 || !printableAscii(text, false)) {
        return QFontMetrics(d.font).horizontalAdvance(
            QString::fromLatin1(text.data(), int(text.size())));
    }
    // Shaping joins glyphs only within a word, and kerning only pairs neighbours: the width of a
    // line is the sum of its words, each with its trailing spaces, plus the kerning of each space
    // with the word after it. Each is shaped once per font; the sum is rounded as Qt rounds.
    ShapedText& s = d.shaped;
    if (s.pieceWidths.size() > 20000) {
        s.pieceWidths.clear();
    }
    const QFontMetricsF metrics(d.font);
    auto width = [&](std::string_view piece) {
        auto [it, added] = s.pieceWidths.try_emplace(std::string(piece), 0);
        if (added) {
            it->second = toFixed(
                metrics.horizontalAdvance(QString::fromLatin1(piece.data(), int(piece.size()))));
        }
        return it->second;
    };
    auto kerningAfterSpace = [&](char c) {
        const int i = c;
        if (!s.spaceKerningKnown[i]) {
            const char pair[2] = {' ', c};
            s.spaceKerning[i] = width({pair, 2}) - width({pair, 1}) - width({pair + 1, 1});
            s.spaceKerningKnown[i] = true;
        }
        return s.spaceKerning[i];
    };
    long long total = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && text[j] != ' ') {
            ++j;
        }
        while (j < text.size() && text[j] == ' ') {
            ++j;
        }
        total += width(text.substr(i, j - i));
        if (j < text.size()) {
            total += kerningAfterSpace(text[j]);
        }
        i = j;
    }
    return int((total + 32) >> 6);
}

Size Font::textExtent(std::string_view text) const {
    if (!m_data) {
        return {QFontMetrics(QFont()).horizontalAdvance(
                    QString::fromUtf8(text.data(), int(text.size()))),
                QFontMetrics(QFont()).height()};
    }
    if (printableAscii(text, false)) {
        return {lineWidth(text), cellHeight()};
    }
    QFontMetrics m(made().font);
    return {m.horizontalAdvance(QString::fromUtf8(text.data(), int(text.size()))), m.height()};
}

int Font::cellHeight() const {
    return m_data ? metrics().height : QFontMetrics(QFont()).height();
}
int Font::ascent() const {
    return m_data ? metrics().ascent : QFontMetrics(QFont()).ascent();
}
int Font::averageCharWidth() const {
    return m_data ? metrics().averageCharWidth : QFontMetrics(QFont()).averageCharWidth();
}

}  // namespace vellumio
