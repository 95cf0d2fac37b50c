// Operations of this folder that are not built yet. Each is removed when it is built.
#include "game/pending.h"
#include "game/view.h"

namespace vellumio {

void CVellumioView::PaintCurrentModel() {
    markNotBuilt("PaintCurrentModel");
}

void CVellumioView::PaintShowModel(int) {
    markNotBuilt("PaintShowModel");
}

}  // namespace vellumio
