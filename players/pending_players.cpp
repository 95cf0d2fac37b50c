// Operations of this folder that are not built yet. Each is removed when it is built.
#include "game/pending.h"
#include "game/view.h"

namespace vellumio {

void CVellumioView::EmptyRoster() {
    markNotBuilt("EmptyRoster");
}

void CVellumioView::SignInPlayer() {
    markNotBuilt("SignInPlayer");
}

void CVellumioView::SortRoster(int) {
    markNotBuilt("SortRoster");
}

void CVellumioView::SwapPlayers(int, int) {
    markNotBuilt("SwapPlayers");
}

void CVellumioView::PaintRegistrationScreen() {
    markNotBuilt("PaintRegistrationScreen");
}

void CVellumioView::PaintNameBox() {
    markNotBuilt("PaintNameBox");
}

}  // namespace vellumio
