// Operations of this folder that are not built yet. Each is removed when it is built.
#include "game/pending.h"
#include "game/view.h"

namespace vellumio {

void CVellumioView::MatchDrawing() {
    markNotBuilt("MatchDrawing");
}

void CVellumioView::JudgeGame() {
    markNotBuilt("JudgeGame");
}

void CVellumioView::PaintResults() {
    markNotBuilt("PaintResults");
}

}  // namespace vellumio
