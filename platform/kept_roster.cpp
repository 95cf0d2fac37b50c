// The kept roster's file: read once when keeping starts, written through QSaveFile (a temporary
// file renamed over the old one) at every change, never touched when it could not be trusted.
#include "platform/kept_roster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <utility>

#include "players/roster_file.h"

namespace vellumio {

namespace {

std::string named(const QString& path) {
    return "\"" + QDir::toNativeSeparators(path).toStdString() + "\"";
}

}  // namespace

KeptRoster::KeptRoster(QString path, std::function<void(const std::string&)> tell)
    : m_path(std::move(path)), m_tell(std::move(tell)) {}

KeptRoster::~KeptRoster() = default;

QString KeptRoster::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/roster.json");
}

bool KeptRoster::turnOn(RosterState& roster) {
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

void KeptRoster::turnOff() {
    m_on = false;
    m_keeping = false;
    m_lock.reset();
    m_written.clear();
}

void KeptRoster::restore(RosterState& roster) {
    m_restored = true;
    if (m_on) {
        open(&roster);
    }
}

void KeptRoster::changed(const RosterState& roster) {
    if (!m_keeping) {
        return;
    }
    const std::string bytes = encodeRoster(
        std::span<const PlayerRecord>(roster.m_roster, std::size_t(roster.m_playerCount)));
    if (bytes != m_written && write(bytes)) {
        m_written = bytes;
    }
}

bool KeptRoster::open(RosterState* filled) {
    const std::string file = named(m_path);
    const auto refuse = [this, &file](const std::string& what) {
        m_lock.reset();
        m_tell("The roster file " + file + " cannot be used: " + what +
               ". This run starts with an empty roster and does not keep it; the file is left "
               "as it is.");
        return false;
    };
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) {
        return refuse("its folder cannot be made");
    }
    m_lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
    // A lock is stale only when the game that took it is gone, however long it has been held.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            m_lock.reset();
            m_tell("The roster file " + file +
                   " is in use by another Vellumio. This run does not keep its roster.");
            return false;
        }
        return refuse("its lock file " + named(m_lock->fileName()) + " cannot be made");
    }
    // No file yet: nothing has been kept so far.
    const bool present = info.exists() || info.isSymLink();
    std::string bytes;
    if (present) {
        QFile in(m_path);
        if (!in.open(QIODevice::ReadOnly)) {
            return refuse("it cannot be read (" + in.errorString().toStdString() + ")");
        }
        // One byte more than a roster may take shows that it is too large.
        bytes = in.read(qint64(kMaxRosterFileBytes) + 1).toStdString();
        if (in.error() != QFileDevice::NoError) {
            return refuse("it cannot be read (" + in.errorString().toStdString() + ")");
        }
    }
    DecodedRoster decoded;
    if (present) {
        decoded = decodeRoster(bytes);
        if (!decoded.problem.empty()) {
            return refuse(decoded.problem);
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

bool KeptRoster::write(const std::string& bytes) {
    QSaveFile out(m_path);
    QString problem;
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        problem = QStringLiteral("its folder cannot be made");
    } else if (!out.open(QIODevice::WriteOnly) ||
               out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
               !out.commit()) {
        problem = out.errorString();
    }
    if (problem.isEmpty()) {
        return true;
    }
    if (!m_toldWriteFailure) {
        m_toldWriteFailure = true;
        m_tell("The roster could not be written to " + named(m_path) + " (" +
               problem.toStdString() +
               "). Play goes on and every later change is written again; this message is not shown "
               "again in this run.");
    }
    return false;
}

}  // namespace vellumio
