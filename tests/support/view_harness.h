// A game view on the scripted host, first-painted at a given client size, and the steps the suites
// take on it, failing the test where a step cannot be taken.
#pragma once

#include <memory>

#include "game/view.h"
#include "platform/script_host.h"
#include "tests/support/player_steps.h"
#include "tests/support/printers.h"

namespace vellumio::testing {

struct ViewHarness {
    explicit ViewHarness(Size size = {1024, 740}, std::uint32_t seed = 1, bool paint = true);
    CVellumioView& operator*() { return *view; }
    CVellumioView* operator->() { return view.get(); }
    void paint() { view->OnDraw(size); }

    Size size;
    ScriptHost host;
    std::unique_ptr<CVellumioView> view;
};

// Signs in "AN", deals the first game of the session and paints `model` as its current model.
void startGame(ViewHarness& h, int model);

// Where a player presses on this Icon half, or for the stroke with this code (see aimAtStroke). A
// failure of the test, and (-1, -1), off the client area, when the half is not on the screen.
Point iconHalfPoint(const CVellumioView& v, int row, int column, bool green);
Point strokePoint(const CVellumioView& v, int code);

}  // namespace vellumio::testing
