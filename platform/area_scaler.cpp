// Area-averaging downscale, made again only over what changed.
#include "platform/area_scaler.h"

#include <algorithm>
#include <cmath>

namespace vellumio {

// Lengths are measured so that each is a whole number: a source pixel spans `target` units and
// an output pixel `source` units. Output i spans [i * source, (i + 1) * source); each source pixel
// it touches weighs the units of it that lie in that span.
void AreaScaler::Taps::make(int source, int target) {
    first.assign(std::size_t(target), 0);
    count.assign(std::size_t(target), 0);
    offset.assign(std::size_t(target), 0);
    weight.clear();
    for (int i = 0; i < target; ++i) {
        const std::int64_t start = std::int64_t(i) * source;
        const std::int64_t end = start + source;
        const int from = int(start / target);
        const int last = int((end - 1) / target);
        const auto at = std::size_t(i);
        first[at] = from;
        count[at] = last - from + 1;
        offset[at] = int(weight.size());
        for (int j = from; j <= last; ++j) {
            const std::int64_t left = std::max(start, std::int64_t(j) * target);
            const std::int64_t right = std::min(end, std::int64_t(j + 1) * target);
            weight.push_back(std::uint32_t(right - left));
        }
    }
}

std::pair<int, int> AreaScaler::Taps::over(int from, int to, int source, int target) const {
    const auto begin = int(std::int64_t(from) * target / source);
    const auto end = int((std::int64_t(to) * target + source - 1) / source);
    return {std::clamp(begin, 0, target), std::clamp(end, 0, target)};
}

void AreaScaler::setSizes(QSize sourceSize, QSize targetSize, qreal devicePixelRatio) {
    if (sourceSize == m_source && targetSize == m_target &&
        devicePixelRatio == m_image.devicePixelRatio()) {
        return;
    }
    m_source = sourceSize;
    m_target = targetSize;
    m_columns.make(sourceSize.width(), targetSize.width());
    m_rows.make(sourceSize.height(), targetSize.height());
    m_image = QImage(targetSize, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(devicePixelRatio);  // set here, while no copy shares the pixels
    m_whole = true;
}

void AreaScaler::sumRow(const QImage& source, int y, int left, int width,
                        std::uint32_t* sums) const {
    const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    for (int i = 0; i < width; ++i) {
        const auto column = std::size_t(left + i);
        const std::uint32_t* w = &m_columns.weight[std::size_t(m_columns.offset[column])];
        const QRgb* p = line + m_columns.first[column];
        // Red and blue side by side in one word, each sum below 2^32: at most 255 times the
        // source width.
        std::uint64_t rb = 0;
        std::uint32_t g = 0;
        for (int n = 0; n < m_columns.count[column]; ++n) {
            const QRgb c = p[n];
            rb += std::uint64_t(w[n]) * ((std::uint64_t(c & 0xFF0000u) << 16) | (c & 0xFFu));
            g += w[n] * ((c >> 8) & 0xFFu);
        }
        sums[3 * i] = std::uint32_t(rb >> 32);
        sums[3 * i + 1] = g;
        sums[3 * i + 2] = std::uint32_t(rb);
    }
}

QRect AreaScaler::update(const QImage& source, const QRegion& changed) {
    if (m_target.isEmpty() || source.size() != m_source || source.depth() != 32) {
        return {};
    }
    if (m_whole) {
        m_whole = false;
        const QRect all(QPoint(0, 0), m_target);
        scale(source, all);
        return all;
    }
    QRect made;
    for (const QRect& r : changed) {
        const QRect c = r & QRect(QPoint(0, 0), m_source);
        if (c.isEmpty()) {
            continue;
        }
        const auto [x0, x1] =
            m_columns.over(c.left(), c.right() + 1, m_source.width(), m_target.width());
        const auto [y0, y1] =
            m_rows.over(c.top(), c.bottom() + 1, m_source.height(), m_target.height());
        const QRect out(x0, y0, x1 - x0, y1 - y0);
        scale(source, out);
        made |= out;
    }
    return made;
}

void AreaScaler::scale(const QImage& source, const QRect& out) {
    // A pixel's sums reach 255 * sw * sh: 32 bits hold them up to about 4096x4096, past that
    // they take 64.
    if (std::uint64_t(m_source.width()) * std::uint64_t(m_source.height()) * 255u <
        (std::uint64_t(1) << 32)) {
        scaleRows<std::uint32_t>(source, out);
    } else {
        scaleRows<std::uint64_t>(source, out);
    }
}

template <typename Sum>
void AreaScaler::scaleRows(const QImage& source, const QRect& out) {
    const std::uint64_t whole = std::uint64_t(m_source.width()) * std::uint64_t(m_source.height());
    // sum / whole, rounded, as (sum + whole / 2) * reciprocal >> 32: within one level of the mean
    // for any sum, and a multiplication where a division per channel would cost more than the
    // rest of the scaling.
    const std::uint64_t half = whole / 2;
    const auto reciprocal = std::uint64_t(std::ceil(4294967296.0 / double(whole)));
    const int width = out.width();
    const auto values = std::size_t(width) * 3;
    // Each source row is summed across once: two rows kept, as neighbouring output rows share the
    // source row between them.
    m_rowSums[0].resize(values);
    m_rowSums[1].resize(values);
    int summed[2] = {-1, -1};
    std::vector<Sum> sums(values);
    for (int oy = out.top(); oy <= out.bottom(); ++oy) {
        std::fill(sums.begin(), sums.end(), Sum(0));
        const auto row = std::size_t(oy);
        for (int k = 0; k < m_rows.count[row]; ++k) {
            const int y = m_rows.first[row] + k;
            const int slot = y & 1;
            if (summed[slot] != y) {
                sumRow(source, y, out.left(), width, m_rowSums[std::size_t(slot)].data());
                summed[slot] = y;
            }
            const auto wy = Sum(m_rows.weight[std::size_t(m_rows.offset[row] + k)]);
            const std::uint32_t* h = m_rowSums[std::size_t(slot)].data();
            for (std::size_t i = 0; i < values; ++i) {
                sums[i] += wy * Sum(h[i]);
            }
        }
        auto* target = reinterpret_cast<QRgb*>(m_image.scanLine(oy)) + out.left();
        const auto level = [&](Sum sum) {
            if constexpr (sizeof(Sum) == 4) {
                return std::min(255, int((std::uint64_t(sum) + half) * reciprocal >> 32));
            } else {
                return int((std::uint64_t(sum) + half) / whole);
            }
        };
        for (std::size_t i = 0; i < std::size_t(width); ++i) {
            target[i] = qRgb(level(sums[3 * i]), level(sums[3 * i + 1]), level(sums[3 * i + 2]));
        }
    }
}

}  // namespace vellumio
