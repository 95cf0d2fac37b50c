// WebKeptRoster: the roster kept in the browser's localStorage between runs of the page, in the
// roster file's format, written whole at every change. One tab at a time keeps it: the page holds
// a Web Lock for that tab and says whether it does.
#pragma once

#include <functional>
#include <string>

#include "players/roster_keeping.h"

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

class WebKeptRoster : public RosterKeeping {
public:
    WebKeptRoster(RosterStore& store, std::function<void(const std::string&)> tell);

private:
    // Reads the stored roster while this tab holds the lock.
    bool holdAndRead(std::optional<std::string>& bytes) override;
    void refuse(const std::string& what) override;
    std::string store(const std::string& bytes) override;
    std::string writeFailure(const std::string& problem) const override;

    RosterStore& m_store;
    bool m_toldInUse = false;
};

}  // namespace vellumio
