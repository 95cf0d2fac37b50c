// The drawing matcher. Its rules are odd in places (only some pairings are tried, and the earliest
// translation wins a tie) and the score depends on them, so each step is kept as it stands.
#include "judging/matcher.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vellumio {

namespace {

// Function objects rather than function pointers, so that the sorts inline the comparison.
constexpr auto itemLess = [](const StrokeItem& a, const StrokeItem& b) {
    if (a.code != b.code) {
        return a.code < b.code;
    }
    if (a.start.x != b.start.x) {
        return a.start.x < b.start.x;
    }
    return a.start.y < b.start.y;
};

constexpr auto itemEqual = [](const StrokeItem& a, const StrokeItem& b) {
    return a.code == b.code && a.start == b.start;
};

// A point as one number that orders as (x, y) does.
std::uint64_t pointKey(Point p) {
    return (std::uint64_t(std::uint32_t(p.x) ^ 0x80000000u) << 32) |
           (std::uint32_t(p.y) ^ 0x80000000u);
}

}  // namespace

// The codes are a few dozen small numbers, so the items are counted into their code's place and
// each code's run sorted by its point; a sort of a few hundred items by three fields spends its
// time in mispredicted branches.
void sortStrokeItems(std::vector<StrokeItem>& items) {
    if (items.size() < 2) {
        return;
    }
    const auto [lowest, highest] = std::minmax_element(
        items.begin(), items.end(),
        [](const StrokeItem& a, const StrokeItem& b) { return a.code < b.code; });
    const std::int64_t low = lowest->code;
    const std::int64_t span = std::int64_t(highest->code) - low + 1;
    if (span > 1024) {
        std::sort(items.begin(), items.end(), itemLess);
        return;
    }
    std::vector<std::uint32_t> ends(std::size_t(span) + 1, 0);
    for (const StrokeItem& item : items) {
        ++ends[std::size_t(item.code - low) + 1];
    }
    for (std::size_t k = 1; k < ends.size(); ++k) {
        ends[k] += ends[k - 1];
    }
    std::vector<StrokeItem> sorted(items.size());
    for (const StrokeItem& item : items) {
        sorted[ends[std::size_t(item.code - low)]++] = item;
    }
    // Each code's place now ends where the next one's begins.
    std::size_t begin = 0;
    for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
        const std::size_t end = ends[k];
        std::sort(sorted.begin() + std::ptrdiff_t(begin), sorted.begin() + std::ptrdiff_t(end),
                  [](const StrokeItem& a, const StrokeItem& b) {
                      return pointKey(a.start) < pointKey(b.start);
                  });
        begin = end;
    }
    items.swap(sorted);
}

namespace {

// Leaves in both lists only the items whose code the other list also has; order is kept.
void keepCommonCodes(std::vector<StrokeItem>& drawing, std::vector<StrokeItem>& model) {
    std::vector<StrokeItem> keptDrawing;
    keptDrawing.reserve(drawing.size());
    std::vector<StrokeItem> keptModel;
    keptModel.reserve(model.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < drawing.size() && j < model.size()) {
        const int cu = drawing[i].code;
        const int cm = model[j].code;
        if (cu < cm) {
            ++i;
        } else if (cm < cu) {
            ++j;
        } else {
            for (; i < drawing.size() && drawing[i].code == cu; ++i) {
                keptDrawing.push_back(drawing[i]);
            }
            for (; j < model.size() && model[j].code == cm; ++j) {
                keptModel.push_back(model[j]);
            }
        }
    }
    drawing.swap(keptDrawing);
    model.swap(keptModel);
}

// Pairs within each code group: equal sizes pair item by item; otherwise the smaller group slides
// as a window along the larger one. The count can run to thousands (36 strokes of one kind
// against a large group), so the list grows as needed.
// How many pairs the groups make, so the list is allocated once.
std::size_t candidatePairCount(const std::vector<StrokeItem>& drawing,
                               const std::vector<StrokeItem>& model) {
    std::size_t total = 0;
    std::size_t u = 0;
    std::size_t m = 0;
    while (u < drawing.size() && m < model.size()) {
        const int code = drawing[u].code;
        const std::size_t u0 = u;
        const std::size_t m0 = m;
        while (u < drawing.size() && drawing[u].code == code) {
            ++u;
        }
        while (m < model.size() && model[m].code == code) {
            ++m;
        }
        const std::size_t d = u - u0;
        const std::size_t f = m - m0;
        total += f == d ? f : (std::max(f, d) - std::min(f, d) + 1) * std::min(f, d);
    }
    return total;
}

// Each pair is kept as its translation, the model item's point minus the drawing item's.
std::vector<Point> candidatePairs(const std::vector<StrokeItem>& drawing,
                                  const std::vector<StrokeItem>& model) {
    std::vector<Point> pairs;
    pairs.reserve(candidatePairCount(drawing, model));
    std::size_t u = 0;
    std::size_t m = 0;
    while (u < drawing.size() && m < model.size()) {
        const int code = drawing[u].code;
        std::size_t uEnd = u;
        while (uEnd < drawing.size() && drawing[uEnd].code == code) {
            ++uEnd;
        }
        std::size_t mEnd = m;
        while (mEnd < model.size() && model[mEnd].code == code) {
            ++mEnd;
        }
        const std::size_t d = uEnd - u;
        const std::size_t f = mEnd - m;
        auto add = [&](std::size_t mi, std::size_t uj) {
            const Point mp = model[m + mi].start;
            const Point up = drawing[u + uj].start;
            pairs.push_back({mp.x - up.x, mp.y - up.y});
        };
        if (f == d) {
            for (std::size_t s = 0; s < f; ++s) {
                add(s, s);
            }
        } else if (f > d) {
            for (std::size_t r = 0; r <= f - d; ++r) {
                for (std::size_t s = 0; s < d; ++s) {
                    add(r + s, s);
                }
            }
        } else {
            for (std::size_t r = 0; r <= d - f; ++r) {
                for (std::size_t s = 0; s < f; ++s) {
                    add(s, r + s);
                }
            }
        }
        u = uEnd;
        m = mEnd;
    }
    return pairs;
}

}  // namespace

// Counting every pair of a translation at its first pair, and letting only a strictly greater
// count replace the best, comes down to: the largest group, ties to the earliest first pair. One
// pass over the pairs with a small open-addressing table counts every group and keeps its first.
Point voteTranslation(std::span<const Point> translations) {
    if (translations.empty()) {
        return {};
    }
    // A slot holds the position of its translation's first pair (plus one; 0 is empty) and the
    // group's count; the translation itself is read back from the list.
    struct Slot {
        std::uint32_t firstPlusOne = 0;
        std::uint32_t count = 0;
    };
    std::size_t capacity = 16;
    while (capacity < translations.size() * 2) {
        capacity *= 2;
    }
    std::vector<Slot> table(capacity);
    const std::size_t mask = capacity - 1;
    std::uint32_t bestCount = 0;
    std::uint32_t bestFirst = 0;
    for (std::size_t i = 0; i < translations.size(); ++i) {
        const Point t = translations[i];
        const std::uint64_t key = (std::uint64_t(std::uint32_t(t.x)) << 32) | std::uint32_t(t.y);
        std::size_t at = std::size_t((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
        while (table[at].firstPlusOne != 0 && !(translations[table[at].firstPlusOne - 1] == t)) {
            at = (at + 1) & mask;
        }
        Slot& slot = table[at];
        if (slot.firstPlusOne == 0) {
            slot.firstPlusOne = std::uint32_t(i + 1);
        }
        ++slot.count;
        const std::uint32_t first = slot.firstPlusOne - 1;
        if (slot.count > bestCount || (slot.count == bestCount && first < bestFirst)) {
            bestCount = slot.count;
            bestFirst = first;
        }
    }
    return translations[bestFirst];
}

MatchResult matchDrawing(std::span<const StrokeItem> drawingRecord,
                         std::span<const StrokeItem> modelStrokes) {
    MatchResult result;

    std::vector<StrokeItem> drawing;
    drawing.reserve(drawingRecord.size());
    for (const StrokeItem& item : drawingRecord) {
        if (item.code != 0) {
            drawing.push_back(item);
        }
    }
    const int strokesDrawn = int(drawing.size());
    sortStrokeItems(drawing);
    drawing.erase(std::unique(drawing.begin(), drawing.end(), itemEqual), drawing.end());

    std::vector<StrokeItem> model(modelStrokes.begin(), modelStrokes.end());
    sortStrokeItems(model);
    const int modelStrokeCount = int(model.size());
    result.m_judgedStrokes = strokesDrawn >= modelStrokeCount ? strokesDrawn : modelStrokeCount;

    keepCommonCodes(drawing, model);
    const std::vector<Point> pairs = candidatePairs(drawing, model);
    result.m_pairCount = int(pairs.size());
    if (pairs.empty()) {
        return result;
    }
    const Point best = voteTranslation(pairs);
    const int bestDx = best.x;
    const int bestDy = best.y;

    std::vector<bool> used(drawing.size(), false);
    for (const StrokeItem& mi : model) {
        const StrokeItem wanted{mi.code, {mi.start.x - bestDx, mi.start.y - bestDy}};
        auto it = std::lower_bound(drawing.begin(), drawing.end(), wanted, itemLess);
        if (it != drawing.end() && itemEqual(*it, wanted)) {
            const std::size_t at = std::size_t(it - drawing.begin());
            if (!used[at]) {
                used[at] = true;
                ++result.m_matchCount;
            }
        }
    }
    return result;
}

}  // namespace vellumio
