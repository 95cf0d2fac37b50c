// Screen modes, Show states, the session messages and timers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vellumio {

// The numbers are the modes' own: the driver prints them, and tests and tours compare them.
enum class ScreenMode : int {
    Registration = 0,
    GuideFromRegistration = 1,
    BetweenGames = 2,
    GameInProgress = 3,
    GuideBetweenGames = 4,
    GuideDuringGame = 5,
    Practice = 6,
    GuideFromPractice = 7,
};

// The numbers index the Show button's bitmaps and are printed by the driver.
enum class ShowState : int {
    ShowOff = 0,
    ShowFast = 1,
    ShowSlow = 2,
    ShowUnavailable = 3,
};

// What a finished game leaves on the message line: while models remain, and after the last.
constexpr std::string_view kPlayAgainMessage =
    "To play again, press the Space bar. To return to Registration, press the End key.";
constexpr std::string_view kSessionDoneMessage =
    "Done. Press the Space bar or the End key to return to Registration.";
// Every text the Play Screen shows on the message line; its font is fitted to all of them.
constexpr std::string_view kSessionMessages[] = {kPlayAgainMessage, kSessionDoneMessage};

constexpr int ClockTimer = 2;
constexpr int ShowTimer = 3;
constexpr int kClockPeriodMs = 980;
constexpr int kShowFastPeriodMs = 1490;
constexpr int kShowSlowPeriodMs = 2990;

constexpr bool isGuideMode(ScreenMode mode) {
    return mode == ScreenMode::GuideFromRegistration || mode == ScreenMode::GuideBetweenGames ||
           mode == ScreenMode::GuideDuringGame || mode == ScreenMode::GuideFromPractice;
}

// Whether a Show is presenting the models, fast or slow.
constexpr bool isShowRunning(ShowState showState) {
    return showState == ShowState::ShowFast || showState == ShowState::ShowSlow;
}

// The modes in which the Play Screen is on the screen.
constexpr bool isPlayMode(ScreenMode mode) {
    return mode == ScreenMode::BetweenGames || mode == ScreenMode::GameInProgress ||
           mode == ScreenMode::Practice;
}

}  // namespace vellumio
