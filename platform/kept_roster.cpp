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
    : RosterKeeping(std::move(tell)), m_path(std::move(path)) {}

KeptRoster::~KeptRoster() = default;

QString KeptRoster::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/roster.json");
}

void KeptRoster::refuse(const std::string& what) {
    m_lock.reset();
    tell("The roster file " + named(m_path) + " cannot be used: " + what +
         ". This run starts with an empty roster and does not keep it; the file is left as it "
         "is.");
}

void KeptRoster::release() {
    m_lock.reset();
}

bool KeptRoster::holdAndRead(std::optional<std::string>& bytes) {
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath())) {
        refuse("its folder cannot be made");
        return false;
    }
    m_lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
    // A lock is stale only when the game that took it is gone, however long it has been held.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError) {
            m_lock.reset();
            tell("The roster file " + named(m_path) +
                 " is in use by another Vellumio. This run does not keep its roster.");
            return false;
        }
        refuse("its lock file " + named(m_lock->fileName()) + " cannot be made");
        return false;
    }
    // No file yet: nothing has been kept so far.
    if (!info.exists() && !info.isSymLink()) {
        return true;
    }
    QFile in(m_path);
    if (!in.open(QIODevice::ReadOnly)) {
        refuse("it cannot be read (" + in.errorString().toStdString() + ")");
        return false;
    }
    // One byte more than a roster may take shows that it is too large.
    bytes = in.read(qint64(kMaxRosterFileBytes) + 1).toStdString();
    if (in.error() != QFileDevice::NoError) {
        refuse("it cannot be read (" + in.errorString().toStdString() + ")");
        return false;
    }
    return true;
}

std::string KeptRoster::store(const std::string& bytes) {
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        return "its folder cannot be made";
    }
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) || !out.commit()) {
        return out.errorString().toStdString();
    }
    return {};
}

std::string KeptRoster::writeFailure(const std::string& problem) const {
    return "The roster could not be written to " + named(m_path) + " (" + problem +
           "). Play goes on and every later change is written again; this message is not shown "
           "again in this run.";
}

}  // namespace vellumio
