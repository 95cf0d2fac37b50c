// The kept roster's rules, shared by the desktop's file and the browser's storage.
#include "players/roster_keeping.h"

#include <span>
#include <utility>

#include "players/roster_file.h"

namespace vellumio {

RosterKeeping::RosterKeeping(std::function<void(const std::string&)> tell)
    : m_tell(std::move(tell)) {}

bool RosterKeeping::turnOn(Roster& roster) {
    m_on = true;
    // Before the first paint only the wish is noted, and restore() opens the kept roster later.
    if (!m_restored || m_keeping) {
        return false;
    }
    const bool empty = roster.players().empty();
    // With players present, null is passed: the kept text must still be readable, but it is not
    // loaded and changed() then writes over it.
    if (!open(empty ? &roster : nullptr)) {
        return false;
    }
    if (!empty) {
        changed(roster);
    }
    return empty;
}

void RosterKeeping::turnOff() {
    m_on = false;
    m_keeping = false;
    release();
    m_written.clear();
}

void RosterKeeping::restore(Roster& roster) {
    m_restored = true;
    if (m_on) {
        open(&roster);
    }
}

void RosterKeeping::changed(const Roster& roster) {
    if (!m_keeping) {
        return;
    }
    const std::string bytes = encodeRoster(roster.players());
    if (bytes == m_written) {
        return;
    }
    const std::string problem = store(bytes);
    if (problem.empty()) {
        // Set only after a successful write, so the next change tries again after a failure.
        m_written = bytes;
    } else if (!m_toldWriteFailure) {
        m_toldWriteFailure = true;
        m_tell(writeFailure(problem));
    }
}

bool RosterKeeping::open(Roster* filled) {
    std::optional<std::string> bytes;
    if (!holdAndRead(bytes)) {
        return false;
    }
    DecodedRoster decoded;
    if (bytes) {
        decoded = decodeRoster(*bytes);
        if (!decoded.problem.empty()) {
            refuse(decoded.problem);
            return false;
        }
    }
    // Reached only when the text was accepted or nothing was kept, so changed() cannot overwrite a
    // refused one.
    m_keeping = true;
    m_written.clear();
    if (filled != nullptr) {
        filled->fill(decoded.players);
        // Encoded anew, not copied from bytes, so a text differing only in spacing does not cause
        // a write.
        m_written = encodeRoster(decoded.players);
    }
    return true;
}

}  // namespace vellumio
