// The desktop services the game asks of its host window. The Qt host serves the real window; the
// scripted host serves tests and vellumio-script, recording every call and never blocking.
#pragma once

#include <ctime>
#include <string>

namespace vellumio {

// The sound cues, numbered as their wave resources (sounds/101.wav ...).
enum class SoundCue : int {
    Greeting = 101,
    Buzz = 102,
    KeyClick = 103,
};

class Host {
public:
    virtual ~Host() = default;
    // Starts (or restarts) the periodic timer with this id; false when it could not be started.
    virtual bool startTimer(int id, int periodMs) = 0;
    virtual void stopTimer(int id) = 0;
    // Plays a sound cue. With wait the call returns when the sound has ended, as
    // the game holds up input for the buzz and the key click. A cue that cannot play is silent.
    virtual void playSound(SoundCue cue, bool wait) = 0;
    // A modal box with an OK button, the exclamation icon and the caption "Vellumio"; returns when
    // it is closed. Timer ticks go on meanwhile.
    virtual void messageBox(const std::string& text) = 0;
    // The main window's caption.
    virtual void setCaption(const std::string& caption) = 0;
    // Ends the program with this status once the current event has been handled.
    virtual void exitProgram(int status) = 0;
    // Local date and time, for the title bar only.
    virtual std::tm localTime() = 0;
};

}  // namespace vellumio
