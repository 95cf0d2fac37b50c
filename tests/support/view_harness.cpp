// The shared test harness for suites that drive the game view.
#include "tests/support/view_harness.h"

namespace vellumio::testing {

ViewHarness::ViewHarness(Size s, std::uint32_t seed, bool doPaint) : size(s) {
    view = std::make_unique<CVellumioView>(host, seed);
    if (doPaint) {
        paint();
    }
}

}  // namespace vellumio::testing
