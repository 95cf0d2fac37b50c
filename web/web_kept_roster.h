// WebKeptRoster: the roster kept in the browser's localStorage between runs of the page, in the
// roster file's format, written whole at every change. One tab at a time keeps it: the page holds
// a Web Lock for that tab and says whether it does.
#pragma once

#include <functional>
#include <string>

#include "players/roster_keeper.h"

namespace vellumio {

// Where the kept roster lives: the page's script behind these calls.
class RosterStore {
public:
    virtual ~RosterStore() = default;
    // Whether this tab holds the lock on the stored roster.
    virtual bool held() = 0;
    // The stored text as UTF-8 bytes; false when nothing is stored.
    virtual bool read(std::string& bytes) = 0;
    // Stores the text; an empty string when it was, else why not.
    virtual std::string write(const std::string& bytes) = 0;
};

class WebKeptRoster : public RosterKeeper {
public:
    WebKeptRoster(RosterStore& store, std::function<void(const std::string&)> tell);

    bool on() const { return m_on; }
    bool keeping() const { return m_keeping; }

    // Asked for from the start: the first paint reads the stored roster.
    void keepFromStart() { m_on = true; }
    // Asked for during the run: an empty roster is filled from the store, as at the first paint;
    // one with players is kept from now on and written at once. True when the roster was filled.
    bool turnOn(RosterState& roster);
    // Stops keeping; the stored roster stays as last written.
    void turnOff();

    void restore(RosterState& roster) override;
    void changed(const RosterState& roster) override;

private:
    bool open(RosterState* filled);

    RosterStore& m_store;
    std::function<void(const std::string&)> m_tell;
    bool m_on = false;
    bool m_restored = false;
    bool m_keeping = false;
    bool m_toldInUse = false;
    bool m_toldWriteFailure = false;
    // What the store holds now, so that a change that leaves the players as they were is not
    // written again.
    std::string m_written;
};

}  // namespace vellumio
