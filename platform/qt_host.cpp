// The Qt host: precise timers, sound cues through the sound player, QMessageBox, the caption.
#include "platform/qt_host.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <ctime>

#include "platform/sound_player.h"

namespace vellumio {

QtHost::QtHost() = default;
QtHost::~QtHost() = default;

bool QtHost::startTimer(int id, int periodMs) {
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(this);
        // Coarse timers would tick at 975 / 1500 / 3000 ms instead of the game's periods.
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, this, [this, id] {
            if (onTimer && !exiting()) {
                onTimer(id);
            }
        });
    }
    timer->start(periodMs);
    return timer->isActive();
}

void QtHost::stopTimer(int id) {
    auto it = m_timers.find(id);
    if (it != m_timers.end() && it->second) {
        it->second->stop();
    }
}

void QtHost::playSound(SoundCue cue, bool wait) {
    if (!m_sound) {
        m_sound = std::make_unique<SoundPlayer>();
    }
    if (wait) {
        if (beforeWait) {
            beforeWait();
        }
        showCaption();
        m_sound->play(int(cue), true);
        return;
    }
    // Audio set-up can take a moment: let the frame that asked for the sound be shown first.
    QTimer::singleShot(0, this, [this, cue] {
        if (!exiting()) {
            m_sound->play(int(cue), false);
        }
    });
}

void QtHost::messageBox(const std::string& text) {
    // Once the program has been told to end, a box would only hold the end up.
    if (exiting()) {
        return;
    }
    showCaption();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Vellumio"), QString::fromStdString(text),
                    QMessageBox::Ok, m_window);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    if (afterModal) {
        afterModal();
    }
}

void QtHost::setCaption(const std::string& caption) {
    m_caption = caption;
    m_captionPending = true;
}

void QtHost::showCaption() {
    if (m_captionPending && m_window) {
        m_captionPending = false;
        m_window->setWindowTitle(QString::fromStdString(m_caption));
    }
}

void QtHost::exitProgram(int status) {
    // The game sets the flag before it asks; the window's own quit does not.
    if (m_markExiting) {
        m_markExiting();
    }
    for (auto& [id, timer] : m_timers) {
        timer->stop();
    }
    QCoreApplication::exit(status);
}

std::tm QtHost::localTime() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return t;
}

}  // namespace vellumio
