// The player's steps that the tests and the benchmark share.
#include "tests/support/player_steps.h"

#include "strokes/icon_aim.h"

namespace vellumio::testing {

// Turns a stroke code into the Icon half that draws it and then into a point to press, and starts
// a game by sending the view the keys a player types: the name, Return, then Space.
std::optional<Point> aimAtStroke(const CVellumioView& v, int code) {
    const std::optional<IconHalfRef> half = iconHalfDrawing(code);
    if (!half) {
        return std::nullopt;
    }
    return aimAtIconHalf(v, half->row, half->column, half->green);
}

bool startGameOn(CVellumioView& v, int model, const std::string& name) {
    for (const char c : name) {
        v.OnKeyDown(c);
    }
    v.OnKeyDown(vk::Return);
    v.OnKeyDown(vk::Space);
    if (v.m_screenMode != GameInProgress) {
        return false;
    }
    v.m_sessionOrder[v.m_sessionPos] = model;
    v.PaintCurrentModel();
    return true;
}

}  // namespace vellumio::testing
