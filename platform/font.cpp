// Font matching: face names as the game asks for them, cell heights met from below.
#include "platform/font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <algorithm>

namespace vellumio {

namespace {

void installSubstitutions() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The old dialog faces are not on a Linux desktop; fontconfig would pick DejaVu Sans.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Microsoft Sans Serif", "Liberation Sans");
    QFont::insertSubstitution("Arial", "Liberation Sans");
}

}  // namespace

QFont makeQFont(std::string_view face) {
    installSubstitutions();
    QString name = QString::fromUtf8(face.data(), int(face.size()));
    bool bold = false;
    if (name.endsWith(" Bold")) {
        name.chop(5);
        bold = true;
    }
    QFont f(name);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferDefault);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

Font Font::byCellHeight(std::string_view face, int cellHeight, bool underline) {
    QFont f = makeQFont(face);
    f.setUnderline(underline);
    // Qt takes whole pixel sizes only: the largest whose ascent + descent fits the cell.
    int best = 1;
    for (int px = 1; px <= std::max(1, cellHeight) * 2; ++px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).height() <= cellHeight) {
            best = px;
        } else if (px > cellHeight) {
            break;
        }
    }
    f.setPixelSize(best);
    return Font(f);
}

Font Font::byAverageWidth(std::string_view face, int averageWidth) {
    QFont f = makeQFont(face);
    f.setPixelSize(16);
    // Widths grow monotonically with the stretch: find the first stretch that reaches the width.
    int lo = 1;
    int hi = 4000;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        f.setStretch(mid);
        if (QFontMetrics(f).averageCharWidth() >= averageWidth) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    const int chosen = lo;
    f.setStretch(chosen);
    return Font(f);
}

Size Font::textExtent(std::string_view text) const {
    QFontMetrics m(m_font);
    QString s = QString::fromUtf8(text.data(), int(text.size()));
    return {m.horizontalAdvance(s), m.height()};
}

int Font::cellHeight() const {
    return QFontMetrics(m_font).height();
}
int Font::ascent() const {
    return QFontMetrics(m_font).ascent();
}
int Font::averageCharWidth() const {
    return QFontMetrics(m_font).averageCharWidth();
}

}  // namespace vellumio
