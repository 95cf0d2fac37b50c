// Game core: the generator, the session order, and key mapping from the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "game/play_session.h"
#include "game/session_order.h"
#include "platform/key_map.h"
#include "tests/support/view_harness.h"

namespace vellumio {
namespace {

// Steps a local copy of the seed, so no generator state carries over from one call to the next.
// The two work arrays hold 51 entries, which caps count at 51: a larger one would copy past the
// end of order.
std::vector<int> orderFor(std::uint32_t seed, int count = 30) {
    std::uint32_t state = seed;
    int order[51] = {};
    int pool[51] = {};
    buildSessionOrder(state, count, order, pool);
    return std::vector<int>(order, order + count);
}

TEST(SessionOrder, GeneratorStepsAsTheLinearCongruence) {
    std::uint32_t state = 0;
    EXPECT_EQ(nextRandom(state), 38);  // (2531011 >> 16) & 0x7FFF
    EXPECT_EQ(state, 2531011u);
    // The largest state checks that the step wraps modulo 2^32. 0xFFFFFFFF stands for -1 there, so
    // the new state is 2531011 - 214013 = 2316998. The returned number is ignored because the
    // state alone shows the wrap.
    std::uint32_t wraps = 0xFFFFFFFFu;
    nextRandom(wraps);
    EXPECT_EQ(wraps, 0xFFFFFFFFu * 214013u + 2531011u);
}

// Fixed seeds deal fixed orders: a reported session can be replayed with --seed.
TEST(SessionOrder, PinnedForFixedSeeds) {
    // The first step from seed 1 gives state 2745024 and the number 41, and 41 mod 30 is the 11
    // that heads this list. A change to the generator, or to how its numbers are turned into an
    // order, shows up here.
    EXPECT_EQ(orderFor(1),
              (std::vector<int>{11, 24, 6,  15, 8, 29, 7,  14, 18, 28, 5, 10, 13, 25, 19,
                                22, 27, 17, 3,  2, 1,  21, 23, 26, 16, 9, 4,  20, 0,  12}));
    // The largest seed wraps on its first step: the state becomes 2316998, the number is 35, and
    // 35 mod 30 is the leading 5.
    EXPECT_EQ(orderFor(4294967295u),
              (std::vector<int>{5, 15, 16, 20, 4,  25, 27, 9, 28, 2,  1,  19, 29, 22, 14,
                                3, 26, 17, 7,  23, 0,  11, 6, 24, 13, 12, 8,  21, 10, 18}));
}

TEST(SessionOrder, EveryOrderIsAPermutation) {
    std::vector<int> identity(30);
    std::iota(identity.begin(), identity.end(), 0);
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        // Seeds are spread 7919 apart, so index 199 stands for seed 1575881. The failure message
        // prints the index; multiply it by 7919 to get the seed to replay.
        std::vector<int> order = orderFor(seed * 7919u);
        // Once sorted, a permutation of 0 to 29 equals identity, so a repeated, missing or out of
        // range entry fails the comparison.
        std::sort(order.begin(), order.end());
        ASSERT_EQ(order, identity) << "seed " << seed;
    }
}

TEST(SessionOrder, EachSessionDrawsANewOrderWithoutReseeding) {
    testing::ViewHarness h({1024, 740}, 1, false);
    h->BuildSessionOrder();
    // Copied into a vector before the second build, which writes the session's order again.
    const std::vector<int> first(
        h->snapshot().session.sessionOrder,
        h->snapshot().session.sessionOrder + h->snapshot().session.modelCount);
    h->BuildSessionOrder();
    const std::vector<int> second(
        h->snapshot().session.sessionOrder,
        h->snapshot().session.sessionOrder + h->snapshot().session.modelCount);
    // Vector equality covers the length too, so this also requires the session to hold 30 models,
    // the default count of orderFor.
    EXPECT_EQ(first, orderFor(1));
    // The second build goes on from the generator state the first one left. Restarting from the
    // seed would deal the same order twice.
    EXPECT_NE(first, second);
}

// The guide opens over each of the four modes that have one and closes back to it; over a guide
// it does not open again, and closing leaves a mode without a guide as it is.
TEST(PlaySession, TheGuideClosesBackToTheModeItWasOpenedFrom) {
    const ScreenMode modes[] = {
        ScreenMode::Registration,   ScreenMode::GuideFromRegistration, ScreenMode::BetweenGames,
        ScreenMode::GameInProgress, ScreenMode::GuideBetweenGames,     ScreenMode::GuideDuringGame,
        ScreenMode::Practice,       ScreenMode::GuideFromPractice,
    };
    // Collects the guide mode that each plain mode opens, for the duplicate check after the loop.
    std::vector<ScreenMode> guides;
    for (const ScreenMode mode : modes) {
        // A new session for each mode keeps a guide opened in one round from affecting the next.
        PlaySession s(1);
        s.enter(mode);
        s.closeGuide();
        // Reads both ways: a plain mode must be unchanged by closeGuide, while a guide mode must
        // have been left.
        EXPECT_EQ(s.snapshot().screenMode == mode, !isGuideMode(mode)) << int(mode);
        // Entered again because closeGuide has just moved a guide mode somewhere else.
        s.enter(mode);
        const bool opened = s.openGuide();
        EXPECT_EQ(opened, !isGuideMode(mode)) << int(mode);
        // Holds whether or not openGuide returned true: a plain mode has switched to its guide,
        // and a guide mode has stayed in one.
        EXPECT_TRUE(isGuideMode(s.snapshot().screenMode)) << int(mode);
        if (opened) {
            guides.push_back(s.snapshot().screenMode);
            s.closeGuide();
            EXPECT_EQ(s.snapshot().screenMode, mode);
        }
    }
    // Sorting puts equal guide modes side by side, where adjacent_find can see them. Two modes
    // sharing one would leave no way to tell which to return to.
    std::sort(guides.begin(), guides.end());
    EXPECT_EQ(std::adjacent_find(guides.begin(), guides.end()), guides.end())
        << "two modes share a guide mode";
}

TEST(KeyMap, WhatReachesTheGame) {
    // One key press and its expected result. vk counts for KeyRoute::Game rows alone; the 0 in the
    // other rows is filler that is not compared.
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        quint32 scan;
        KeyRoute route;
        int vk;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // The scan code decides where the symbol depends on the layout: Key_Ampersand with scan 10 is
    // '1'. A letter wins over it: Key_N with the same scan 10 stays 'N'. Modifiers can change the
    // route of one key, as with Insert, which is 45 alone but swallowed with Ctrl or Shift.
    const Case cases[] = {
        {Qt::Key_A, none, 38, KeyRoute::Game, 'A'},
        {Qt::Key_A, Qt::ShiftModifier, 38, KeyRoute::Game, 'A'},
        {Qt::Key_A, Qt::ControlModifier, 38, KeyRoute::Game, 'A'},  // Ctrl+letter types it
        {Qt::Key_1, none, 10, KeyRoute::Game, '1'},
        {Qt::Key_Exclam, Qt::ShiftModifier, 10, KeyRoute::Game, '1'},  // Shift+1 stays 1
        {Qt::Key_ParenRight, Qt::ShiftModifier, 19, KeyRoute::Game, '0'},
        // Layouts whose digit row types symbols unshifted (AZERTY: & for 1, a grave for 0) and
        // digits shifted: the key is the digit either way.
        {Qt::Key_Ampersand, none, 10, KeyRoute::Game, '1'},
        {Qt::Key_Agrave, none, 19, KeyRoute::Game, '0'},
        {Qt::Key_1, Qt::ShiftModifier, 10, KeyRoute::Game, '1'},
        {Qt::Key_Eacute, Qt::ControlModifier, 11, KeyRoute::Game, '2'},
        {Qt::Key_Ampersand, none, 0, KeyRoute::Game, vk::Unknown},  // no scan code: no key
        {Qt::Key_N, none, 10, KeyRoute::Game, 'N'},  // a virtual keyboard's own keymap: a letter
        {Qt::Key_1, Qt::KeypadModifier, 87, KeyRoute::Game, 97},  // keypad digits are not digits
        {Qt::Key_Return, none, 36, KeyRoute::Game, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 104, KeyRoute::Game, 13},
        {Qt::Key_Backspace, none, 22, KeyRoute::Game, 8},
        {Qt::Key_PageUp, none, 112, KeyRoute::Game, 33},
        {Qt::Key_PageDown, none, 117, KeyRoute::Game, 34},
        {Qt::Key_End, none, 115, KeyRoute::Game, 35},
        {Qt::Key_Home, none, 110, KeyRoute::Game, 36},
        {Qt::Key_Insert, none, 118, KeyRoute::Game, 45},
        {Qt::Key_Delete, none, 119, KeyRoute::Game, 46},
        {Qt::Key_F1, none, 67, KeyRoute::Game, 112},
        {Qt::Key_Space, none, 65, KeyRoute::Game, 32},
        {Qt::Key_Escape, none, 9, KeyRoute::Game, 27},  // unhandled keys still repaint the caption
        {Qt::Key_Comma, none, 59, KeyRoute::Game, vk::Unknown},
        // The frame's accelerators never reach the game.
        {Qt::Key_N, Qt::ControlModifier, 57, KeyRoute::Swallow, 0},
        {Qt::Key_O, Qt::ControlModifier, 32, KeyRoute::Swallow, 0},
        {Qt::Key_S, Qt::ControlModifier, 39, KeyRoute::Swallow, 0},
        {Qt::Key_Z, Qt::ControlModifier, 52, KeyRoute::Swallow, 0},
        {Qt::Key_X, Qt::ControlModifier, 53, KeyRoute::Swallow, 0},
        {Qt::Key_C, Qt::ControlModifier, 54, KeyRoute::Swallow, 0},
        {Qt::Key_V, Qt::ControlModifier, 55, KeyRoute::Swallow, 0},
        {Qt::Key_Insert, Qt::ControlModifier, 118, KeyRoute::Swallow, 0},
        {Qt::Key_Insert, Qt::ShiftModifier, 118, KeyRoute::Swallow, 0},
        {Qt::Key_Delete, Qt::ShiftModifier, 119, KeyRoute::Swallow, 0},
        {Qt::Key_F6, none, 72, KeyRoute::Swallow, 0},
        {Qt::Key_F6, Qt::ShiftModifier, 72, KeyRoute::Swallow, 0},
        {Qt::Key_Backspace, Qt::AltModifier, 22, KeyRoute::Swallow, 0},
        {Qt::Key_A, Qt::AltModifier, 38, KeyRoute::Swallow, 0},  // Alt keys are system keys
        {Qt::Key_Alt, Qt::AltModifier, 64, KeyRoute::Swallow, 0},
        {Qt::Key_F4, Qt::AltModifier, 70, KeyRoute::Close, 0},
    };
    for (const Case& c : cases) {
        const MappedKey m = mapKey(c.key, c.mods, c.scan);
        // Cast to int so that a failure prints plain numbers for the enum values.
        EXPECT_EQ(int(m.route), int(c.route)) << "key " << c.key << " mods " << int(c.mods);
        if (c.route == KeyRoute::Game) {
            EXPECT_EQ(m.virtualKey, c.vk) << "key " << c.key << " mods " << int(c.mods);
        }
    }
}

}  // namespace
}  // namespace vellumio
