// The game image scaled down for a window smaller than the game area, kept between frames. Each
// output pixel is the mean of the source pixels under it, each weighted by how much of it the
// output pixel covers, so thin lines and small text stay readable. An output pixel depends on
// the source pixels under it alone: after a change, only the output pixels over the changed
// source rectangle are made again, and they come out as a whole new scaling would make them.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <vector>

namespace vellumio {

class AreaScaler {
public:
    // The output for a source of sourceSize scaled to targetSize, neither larger than the source
    // nor empty, and shown at devicePixelRatio; made whole at the next update(). Nothing changes
    // when all three are as they were.
    void setSizes(QSize sourceSize, QSize targetSize, qreal devicePixelRatio = 1.0);

    // Makes again the output pixels over the source rectangles changed (all of them after
    // setSizes changed the sizes) from source, which has the source size; returns the bounds of
    // the output pixels made.
    QRect update(const QImage& source, const QRegion& changed);
    // The scaled image, Format_RGB32, with the device pixel ratio given (null before setSizes).
    const QImage& image() const { return m_image; }

private:
    // Which source pixels each output column or row takes, and their weights: output i takes
    // count[i] pixels from first[i], with weights weight[offset[i]] onwards, summing to the
    // source length.
    struct Taps {
        std::vector<int> first;
        std::vector<int> count;
        std::vector<int> offset;
        std::vector<std::uint32_t> weight;
        void make(int source, int target);
        // The output span [begin, end) over source span [from, to).
        std::pair<int, int> over(int from, int to, int source, int target) const;
    };

    QSize m_source;
    QSize m_target;
    bool m_whole = true;
    Taps m_columns;
    Taps m_rows;
    QImage m_image;
    // Makes the output rectangle out, with sums as wide as the source's size needs.
    void scale(const QImage& source, const QRect& out);
    // The same, with sums of type Sum.
    template <typename Sum>
    void scaleRows(const QImage& source, const QRect& out);
    // The red, green and blue sums across source row y for output columns left .. left+width-1.
    void sumRow(const QImage& source, int y, int left, int width, std::uint32_t* sums) const;
    // Two source rows summed across, for the output rows that share a source row.
    std::vector<std::uint32_t> m_rowSums[2];
};

}  // namespace vellumio
