// The shared test harness for suites that drive the game view.
#include "tests/support/view_harness.h"

#include <gtest/gtest.h>

#include "strokes/icon_aim.h"

namespace vellumio::testing {

// The view is built on the host member, which is declared before it and so outlives it. With
// doPaint false, the caller paints when it needs to.
ViewHarness::ViewHarness(Size s, std::uint32_t seed, bool doPaint) : size(s) {
    view = std::make_unique<CVellumioView>(host, seed);
    if (doPaint) {
        paint();
    }
}

void startGame(ViewHarness& h, int model) {
    // A failed ASSERT returns from this helper only, so the calling test carries on.
    ASSERT_TRUE(startGameOn(*h, model, "AN")) << "screen mode " << h->snapshot().session.screenMode;
}

Point iconHalfPoint(const CVellumioView& v, int row, int column, bool green) {
    const std::optional<Point> aim = aimAtIconHalf(v, row, column, green);
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and the
    // caller still gets a point.
    EXPECT_TRUE(aim) << "Icon " << row << "," << column << (green ? " green" : " pink")
                     << " half is not on the screen";
    return aim.value_or(Point{-1, -1});
}

Point strokePoint(const CVellumioView& v, int code) {
    const std::optional<Point> aim = aimAtStroke(v, code);
    EXPECT_TRUE(aim) << "no Icon half on the screen draws " << code;
    return aim.value_or(Point{-1, -1});
}

}  // namespace vellumio::testing
