// The shared test harness for suites that drive the game view.
#include "tests/support/view_harness.h"

#include <gtest/gtest.h>

namespace vellumio::testing {

ViewHarness::ViewHarness(Size s, std::uint32_t seed, bool doPaint) : size(s) {
    view = std::make_unique<CVellumioView>(host, seed);
    if (doPaint) {
        paint();
    }
}

void startGame(ViewHarness& h, int model) {
    h->OnKeyDown('A');
    h->OnKeyDown('N');
    h->OnKeyDown(vk::Return);
    h->OnKeyDown(vk::Space);
    ASSERT_EQ(h->m_screenMode, GameInProgress);
    h->m_sessionOrder[h->m_sessionPos] = model;
    h->PaintCurrentModel();
}

}  // namespace vellumio::testing
