// The roster kept in the browser: the same format and the same refusal of data it cannot trust
// as the desktop's file, the stored text never touched when it was refused.
#include "web/web_kept_roster.h"

#include <span>
#include <utility>

#include "players/roster_file.h"

namespace vellumio {

WebKeptRoster::WebKeptRoster(RosterStore& store, std::function<void(const std::string&)> tell)
    : m_store(store), m_tell(std::move(tell)) {}

bool WebKeptRoster::turnOn(RosterState& roster) {
    m_on = true;
    if (!m_restored || m_keeping) {
        return false;
    }
    const bool empty = roster.m_playerCount == 0;
    if (!open(empty ? &roster : nullptr)) {
        return false;
    }
    if (!empty) {
        changed(roster);
    }
    return empty;
}

void WebKeptRoster::turnOff() {
    m_on = false;
    m_keeping = false;
    m_written.clear();
}

void WebKeptRoster::restore(RosterState& roster) {
    m_restored = true;
    if (m_on) {
        open(&roster);
    }
}

void WebKeptRoster::changed(const RosterState& roster) {
    if (!m_keeping) {
        return;
    }
    const std::string bytes = encodeRoster(
        std::span<const PlayerRecord>(roster.m_roster, std::size_t(roster.m_playerCount)));
    if (bytes == m_written) {
        return;
    }
    const std::string problem = m_store.write(bytes);
    if (problem.empty()) {
        m_written = bytes;
    } else if (!m_toldWriteFailure) {
        m_toldWriteFailure = true;
        m_tell("The roster could not be kept in this browser (" + problem +
               "). Play goes on and every later change is written again; this message is not "
               "shown again in this run.");
    }
}

bool WebKeptRoster::open(RosterState* filled) {
    if (!m_store.held()) {
        // Another tab keeps it; saying so once is enough, however often keeping is asked for.
        if (!m_toldInUse) {
            m_toldInUse = true;
            m_tell(
                "The roster kept in this browser is in use by another Vellumio. This run does "
                "not keep its roster.");
        }
        return false;
    }
    std::string bytes;
    DecodedRoster decoded;
    if (m_store.read(bytes)) {
        decoded = decodeRoster(bytes);
        if (!decoded.problem.empty()) {
            m_tell("The roster kept in this browser cannot be used: " + decoded.problem +
                   ". This run starts with an empty roster and does not keep it; the stored "
                   "roster is left as it is.");
            return false;
        }
    }
    m_keeping = true;
    m_written.clear();
    if (filled != nullptr) {
        fillRoster(*filled, decoded.players);
        m_written = encodeRoster(decoded.players);
    }
    return true;
}

}  // namespace vellumio
