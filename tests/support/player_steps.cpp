// The player's steps that the tests and the benchmark share.
#include "tests/support/player_steps.h"

#include "players/roster.h"
#include "strokes/icon_aim.h"
#include "tests/support/view_access.h"

namespace vellumio::testing {

// Looks the code up as an Icon half first, then leaves the search for a pixel to aimAtIconHalf,
// whose own empty result passes straight through to the caller.
std::optional<Point> aimAtStroke(const CVellumioView& v, int code) {
    const std::optional<IconHalfRef> half = iconHalfDrawing(code);
    if (!half) {
        return std::nullopt;
    }
    return aimAtIconHalf(v, half->row, half->column, half->green);
}

// Goes through the view's key handlers as a player would: the name's characters, Return to sign
// in, Space to deal.
bool startGameOn(CVellumioView& v, int model, const std::string& name) {
    for (const char c : name) {
        v.OnKeyDown(c);
    }
    v.OnKeyDown(vk::Return);
    v.OnKeyDown(vk::Space);
    if (v.snapshot().session.screenMode != ScreenMode::GameInProgress) {
        return false;
    }
    // The chosen model must replace the session's entry at the current position before the two
    // calls below select and paint it.
    ViewAccess::session(v).sessionOrder[ViewAccess::session(v).sessionPos] = model;
    v.SelectGameModel();
    v.PaintCurrentModel();
    return true;
}

PlayerRecord player(const std::string& name, int cumulative, int cumulativeMax, int games, int best,
                    int average, int clockOff) {
    // The statistics are stored as given, with no check that they agree with each other, so a test
    // can build any combination.
    PlayerRecord p;
    setName(p, name.c_str());
    p.cumulativeScore = cumulative;
    p.cumulativeMax = cumulativeMax;
    p.gameCount = games;
    p.bestGame = best;
    p.averageScore = average;
    p.clockOff = std::uint8_t(clockOff);
    return p;
}

}  // namespace vellumio::testing
