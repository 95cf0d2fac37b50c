// KeptRoster: the roster kept in a file between runs, written whole and atomically at every
// change, and held by one game at a time through a lock file beside it.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "players/roster_keeper.h"

class QLockFile;

namespace vellumio {

class KeptRoster : public RosterKeeper {
public:
    // tell shows the player a message; it is called for a file that cannot be used, a file
    // another game holds, and the first write that fails.
    KeptRoster(QString path, std::function<void(const std::string&)> tell);
    ~KeptRoster() override;

    // The default file: roster.json in the user's data folder for the application.
    static QString defaultPath();

    const QString& path() const { return m_path; }
    // Keeping is asked for.
    bool on() const { return m_on; }
    // This run writes the file: asked for, the file trusted and the lock held.
    bool keeping() const { return m_keeping; }

    // Asked for from the start: the first paint reads the file.
    void keepFromStart() { m_on = true; }
    // Asked for during the run. An empty roster is filled from the file, as at the first paint;
    // one with players is kept from now on and written at once. True when the roster was filled.
    bool turnOn(RosterState& roster);
    // Stops keeping and lets go of the lock; the file stays as last written.
    void turnOff();

    void restore(RosterState& roster) override;
    void changed(const RosterState& roster) override;

private:
    // Takes the lock and reads the file, which may be absent. False, after telling the player,
    // when the file cannot be kept: then nothing is held.
    bool open(RosterState* filled);
    bool write(const std::string& bytes);

    QString m_path;
    std::function<void(const std::string&)> m_tell;
    bool m_on = false;
    bool m_restored = false;
    bool m_keeping = false;
    bool m_toldWriteFailure = false;
    std::unique_ptr<QLockFile> m_lock;
    // What the file holds now, so that a change that leaves the players as they were is not
    // written again.
    std::string m_written;
};

}  // namespace vellumio
