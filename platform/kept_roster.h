// KeptRoster: the roster kept in a file between runs, written whole and atomically at every
// change, and held by one game at a time through a lock file beside it.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "players/roster_keeping.h"

class QLockFile;

namespace vellumio {

class KeptRoster : public RosterKeeping {
public:
    // tell shows the player a message; it is called for a file that cannot be used, a file
    // another game holds, and the first write that fails.
    KeptRoster(QString path, std::function<void(const std::string&)> tell);
    ~KeptRoster() override;

    // The default file: roster.json in the user's data folder for the application.
    static QString defaultPath();

    const QString& path() const { return m_path; }

private:
    // Takes the lock beside the file and reads the file, which may be absent.
    bool holdAndRead(std::optional<std::string>& bytes) override;
    void refuse(const std::string& what) override;
    std::string store(const std::string& bytes) override;
    std::string writeFailure(const std::string& problem) const override;
    void release() override;

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace vellumio
