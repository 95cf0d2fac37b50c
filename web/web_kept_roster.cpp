// The roster kept in the browser: the same format and the same refusal of data it cannot trust
// as the desktop's file, the stored text never touched when it was refused.
#include "web/web_kept_roster.h"

#include <utility>

namespace vellumio {

WebKeptRoster::WebKeptRoster(RosterStore& store, std::function<void(const std::string&)> tell)
    : RosterKeeping(std::move(tell)), m_store(store) {}

bool WebKeptRoster::holdAndRead(std::optional<std::string>& bytes) {
    if (!m_store.held()) {
        // Another tab keeps it; saying so once is enough, however often keeping is asked for.
        if (!m_toldInUse) {
            m_toldInUse = true;
            tell(
                "The roster kept in this browser is in use by another Vellumio. This run does "
                "not keep its roster.");
        }
        return false;
    }
    std::string stored;
    if (m_store.read(stored)) {
        bytes = std::move(stored);
    }
    return true;
}

void WebKeptRoster::refuse(const std::string& what) {
    tell("The roster kept in this browser cannot be used: " + what +
         ". This run starts with an empty roster and does not keep it; the stored roster is left "
         "as it is.");
}

std::string WebKeptRoster::store(const std::string& bytes) {
    return m_store.write(bytes);
}

std::string WebKeptRoster::writeFailure(const std::string& problem) const {
    return "The roster could not be kept in this browser (" + problem +
           "). Play goes on and every later change is written again; this message is not shown "
           "again in this run.";
}

}  // namespace vellumio
