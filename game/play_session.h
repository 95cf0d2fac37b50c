// The session: the screen mode, the deal order of the models and the game's place in it, the
// instructions' and message line's state, the game's undo count and the Show. Only the session's
// own operations change them; the view's operations call them in the order the screen needs.
#pragma once

#include <cstdint>
#include <string>

#include "game/core_state.h"

namespace vellumio {

// The session as it stands, for reading.
struct SessionSnapshot {
    ScreenMode screenMode = ScreenMode::Registration;
    bool instructionsShown = false;
    // Whether a game of the session has dealt its model (in progress or judged).
    bool hasCurrentModel = false;
    int modelCount = 0;
    int sessionOrder[51] = {};
    int orderPool[51] = {};
    // The current game's index in the order; -1 before the first game.
    int sessionPos = -1;
    std::string message = " ";
    std::uint32_t randomState = 0;
    // The game's undos, each a penalty.
    int backspaceCount = 0;
    ShowState showState = ShowState::ShowOff;
    // The index in the order of the Show's next model.
    int showIndex = 0;
};

class PlaySession {
public:
    // The seed is the deal order generator's first state.
    explicit PlaySession(std::uint32_t seed) { m_state.randomState = seed; }

    const SessionSnapshot& snapshot() const { return m_state; }
    // Whether a game is left to deal after the current one.
    bool gameLeft() const { return m_state.sessionPos + 2 <= m_state.modelCount; }
    // Whether the current game is the session's last.
    bool lastGame() const { return m_state.sessionPos + 1 >= m_state.modelCount; }

    // The catalogue loaded: how many models a session deals.
    void setModelCount(int count) { m_state.modelCount = count; }
    // A new deal order from the generator.
    void deal();
    // Into mode: the screen the view paints next.
    void enter(ScreenMode mode) { m_state.screenMode = mode; }
    // A session begun: between games, before the first.
    void beginSession();
    // A game begun: in progress with its model dealt, the Show unavailable meanwhile.
    void beginGame();
    // The next model of the order is the game's.
    void dealNextModel() { ++m_state.sessionPos; }
    // The session left for the Registration Screen.
    void endSession();
    // The guide opened over the current mode; false in a mode that has no guide.
    bool openGuide();
    // Back from the guide to the mode it was opened from.
    void closeGuide();
    void setInstructionsShown(bool shown) { m_state.instructionsShown = shown; }
    void setMessage(std::string text) { m_state.message = std::move(text); }
    void countUndo() { ++m_state.backspaceCount; }
    void clearUndos() { m_state.backspaceCount = 0; }

    // The Show: offered or off, unavailable during a game, running fast or slow from the first
    // model of the order.
    void setShowState(ShowState state) { m_state.showState = state; }
    void startShow(ShowState speed);
    void stepShow() { ++m_state.showIndex; }
    void rewindShow() { m_state.showIndex = 0; }

private:
    friend struct SessionAccess;  // tests and the soak's checks set a session on purpose

    SessionSnapshot m_state;
};

}  // namespace vellumio
