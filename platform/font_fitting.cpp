// The fitting-size search. Heights are read from clones of one engine of a face (the same face
// file at another size, measured by the same engine code, without a font match) and searched from
// where the face is likely to fit; stretches are searched from where the face's own average width
// says they reach the width asked for.
#include "platform/font_fitting.h"

#include <QFontMetrics>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace vellumio {

namespace {

QString faceKey(const QFont& f) {
    return f.family() + (f.bold() ? QStringLiteral("|bold") : QStringLiteral("|regular"));
}

int realHeight(QFont f, int pixelSize) {
    f.setPixelSize(pixelSize);
    return QFontMetrics(f).height();
}

// The rule of fittingPixelSize over any measure of heights: the largest size that fits, scanning
// up to twice the cell height and stopping at the first misfit above it.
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

// The engine cloned is taken where it is likely to be the font the caller ends up using.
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

}  // namespace

int fittingPixelSize(const QFont& face, int cellHeight) {
    // The cloned heights give the answer. The real font at it is matched anyway, being the one
    // used; should fontconfig have given it another file, the real fonts are measured instead.
    HeightTable& table = heightTable(face, cellHeight);
    const int guess = cloneFittingSize(table, cellHeight);
    if (guess > 0 && realHeight(face, guess) == tableHeight(table, guess)) {
        return guess;
    }
    return largestFittingSize(cellHeight, [&](int px) { return realHeight(face, px); });
}

// What a bisection of 1..4000 finds, as widths grow with the stretch. The search starts at the
// predicted stretch and widens from there, so it usually asks for two.
int fittingStretch(const QFont& font, int averageWidth) {
    auto reaches = [&](int s) { return s >= 4000 || realAverageWidth(font, s) >= averageWidth; };
    int p = std::clamp(predictedStretch(font, averageWidth), 1, 4000);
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

}  // namespace vellumio
