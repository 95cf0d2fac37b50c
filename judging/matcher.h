// Matching a finished drawing against a model: the strokes of both as (code, start point) items,
// compared under the one translation a vote over candidate pairs picks.
#pragma once

#include <span>
#include <vector>

#include "platform/geometry.h"

namespace vellumio {

struct StrokeItem {
    int code = 0;
    Point start;
};

// Its members carry the names of the view's fields, which hold the last match as it is.
struct MatchResult {
    // M: model strokes that the drawing, shifted by the winning translation, reproduces.
    int m_matchCount = 0;
    // J: the greater of the drawing's stroke count (retraced strokes included) and the model's.
    int m_judgedStrokes = 0;
    // How many candidate pairs the vote went over.
    int m_pairCount = 0;
};

// Sorts by code, then start x, then start y.
void sortStrokeItems(std::vector<StrokeItem>& items);

// The vote over the candidate pairs' translations, in pair order: the translation shared by the
// most pairs wins; on a tie, the one whose first pair comes earliest. Empty input gives (0, 0).
Point voteTranslation(std::span<const Point> translations);

// drawing: the record in order, Starting Point placements (code 0) included; model: the model's
// stroke entries, points in the model's frame.
MatchResult matchDrawing(std::span<const StrokeItem> drawing, std::span<const StrokeItem> model);

}  // namespace vellumio
