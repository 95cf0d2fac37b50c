// RosterKeeping: what every kept roster does, wherever it is kept. Read at the first paint (or
// when keeping is turned on over an empty roster), taken only when its text is one the game
// could have written, and written whole at every change that alters it. Where the text lives,
// who may hold it and what the player is told are the keeper's own.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "players/roster_keeper.h"

namespace vellumio {

class RosterKeeping : public RosterKeeper {
public:
    // tell shows the player a message.
    explicit RosterKeeping(std::function<void(const std::string&)> tell);

    // Keeping is asked for.
    bool on() const { return m_on; }
    // This run writes the kept roster: asked for, the kept text trusted and held.
    bool keeping() const { return m_keeping; }

    // Asked for from the start: the first paint reads the kept roster.
    void keepFromStart() { m_on = true; }
    // Asked for during the run. An empty roster is filled from the kept one, as at the first
    // paint; one with players is kept from now on and written at once. True when the roster was
    // filled.
    bool turnOn(Roster& roster);
    // Stops keeping and lets go of the kept roster, which stays as last written.
    void turnOff();

    void restore(Roster& roster) override;
    void changed(const Roster& roster) override;

protected:
    void tell(const std::string& message) const { m_tell(message); }

    // Takes hold of the kept roster and reads its text into bytes, left empty when nothing is
    // kept yet. False, after telling the player (refuse() for what makes it unusable), when it
    // cannot be kept in this run: then nothing is held.
    virtual bool holdAndRead(std::optional<std::string>& bytes) = 0;
    // Tells the player that the kept roster cannot be used, for this reason, and lets go of it.
    virtual void refuse(const std::string& what) = 0;
    // Writes the text; an empty string when it was written, else why not.
    virtual std::string store(const std::string& bytes) = 0;
    // What the player is told the first time a write fails, for this reason.
    virtual std::string writeFailure(const std::string& problem) const = 0;
    // Lets go of the kept roster when keeping is turned off.
    virtual void release() {}

private:
    bool open(Roster* filled);

    std::function<void(const std::string&)> m_tell;
    bool m_on = false;
    bool m_restored = false;
    bool m_keeping = false;
    bool m_toldWriteFailure = false;
    // What is kept now, so that a change that leaves the players as they were is not written
    // again.
    std::string m_written;
};

}  // namespace vellumio
