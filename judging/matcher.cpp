// The drawing matcher. Its rules are odd in places (only some pairings are tried, and the earliest
// translation wins a tie) and the score depends on them, so each step is kept as it stands.
#include "judging/matcher.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vellumio {

namespace {

bool itemLess(const StrokeItem& a, const StrokeItem& b) {
    if (a.code != b.code) {
        return a.code < b.code;
    }
    if (a.start.x != b.start.x) {
        return a.start.x < b.start.x;
    }
    return a.start.y < b.start.y;
}

bool itemEqual(const StrokeItem& a, const StrokeItem& b) {
    return a.code == b.code && a.start == b.start;
}

struct CandidatePair {
    int code = 0;
    int dx = 0;
    int dy = 0;
};

// Leaves in both lists only the items whose code the other list also has; order is kept.
void keepCommonCodes(std::vector<StrokeItem>& drawing, std::vector<StrokeItem>& model) {
    std::vector<StrokeItem> keptDrawing;
    std::vector<StrokeItem> keptModel;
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
std::vector<CandidatePair> candidatePairs(const std::vector<StrokeItem>& drawing,
                                          const std::vector<StrokeItem>& model) {
    std::vector<CandidatePair> pairs;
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
        const int d = int(uEnd - u);
        const int f = int(mEnd - m);
        auto add = [&](int mi, int uj) {
            const Point mp = model[m + mi].start;
            const Point up = drawing[u + uj].start;
            pairs.push_back({code, mp.x - up.x, mp.y - up.y});
        };
        if (f == d) {
            for (int s = 0; s < f; ++s) {
                add(s, s);
            }
        } else if (f > d) {
            for (int r = 0; r <= f - d; ++r) {
                for (int s = 0; s < d; ++s) {
                    add(r + s, s);
                }
            }
        } else {
            for (int r = 0; r <= d - f; ++r) {
                for (int s = 0; s < f; ++s) {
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
// sort by translation, with the pair's position as the tie-break, finds both.
Point voteTranslation(std::span<const Point> translations) {
    struct Keyed {
        std::uint64_t translation;
        std::uint32_t position;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(translations.size());
    for (std::size_t i = 0; i < translations.size(); ++i) {
        const Point t = translations[i];
        const std::uint64_t key = (std::uint64_t(std::uint32_t(t.x)) << 32) | std::uint32_t(t.y);
        keyed.push_back({key, std::uint32_t(i)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.translation != b.translation ? a.translation < b.translation
                                              : a.position < b.position;
    });
    std::size_t bestCount = 0;
    std::uint32_t bestFirst = 0;
    for (std::size_t i = 0; i < keyed.size();) {
        std::size_t end = i;
        while (end < keyed.size() && keyed[end].translation == keyed[i].translation) {
            ++end;
        }
        const std::size_t count = end - i;
        const std::uint32_t first = keyed[i].position;  // the group's earliest pair
        if (count > bestCount || (count == bestCount && first < bestFirst)) {
            bestCount = count;
            bestFirst = first;
        }
        i = end;
    }
    return bestCount == 0 ? Point{} : translations[bestFirst];
}

MatchResult matchDrawing(std::span<const StrokeItem> drawingRecord,
                         std::span<const StrokeItem> modelStrokes) {
    MatchResult result;

    std::vector<StrokeItem> drawing;
    for (const StrokeItem& item : drawingRecord) {
        if (item.code != 0) {
            drawing.push_back(item);
        }
    }
    const int strokesDrawn = int(drawing.size());
    std::sort(drawing.begin(), drawing.end(), itemLess);
    drawing.erase(std::unique(drawing.begin(), drawing.end(), itemEqual), drawing.end());

    std::vector<StrokeItem> model(modelStrokes.begin(), modelStrokes.end());
    std::sort(model.begin(), model.end(), itemLess);
    const int modelStrokeCount = int(model.size());
    result.judgedStrokes = strokesDrawn >= modelStrokeCount ? strokesDrawn : modelStrokeCount;

    keepCommonCodes(drawing, model);
    std::vector<CandidatePair> pairs = candidatePairs(drawing, model);
    result.pairCount = int(pairs.size());
    if (pairs.empty()) {
        return result;
    }

    std::vector<Point> translations;
    translations.reserve(pairs.size());
    for (const CandidatePair& pair : pairs) {
        translations.push_back({pair.dx, pair.dy});
    }
    const Point best = voteTranslation(translations);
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
                ++result.matchCount;
            }
        }
    }
    return result;
}

}  // namespace vellumio
