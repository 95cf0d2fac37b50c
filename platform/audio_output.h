// The audio device behind the sound cues. It lives in a module of its own, loaded when the first
// cue plays with a sound server there: the sound libraries are not needed for the first frame.
#pragma once

#include <QString>
#include <memory>
#include <string>

namespace vellumio {

struct WaveData;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Hands the samples, under their name, to the module's own sound thread, which stops any that
    // still play and starts these. Returns at once: the caller never waits on the sound server.
    virtual void start(const WaveData& wave, const std::string& name) = 0;
};

// The function the module exports, by this name.
using AudioOutputFactory = AudioOutput* (*)();
inline constexpr const char* kAudioOutputFactory = "vellumio_create_audio_output";

// The installed module, or the one next to the program in a build tree; null when neither loads.
std::unique_ptr<AudioOutput> loadAudioOutput();
// The module at this path; null when it does not load.
std::unique_ptr<AudioOutput> loadAudioOutput(const QString& path);

}  // namespace vellumio
