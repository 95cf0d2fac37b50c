// The audio device behind the sound cues. It lives in a module of its own, loaded when the first
// cue plays: the multimedia libraries and the sound server are not needed for the first frame.
#pragma once

#include <QString>
#include <memory>

namespace vellumio {

struct WaveData;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the samples, stopping any that still play; false when no device takes them.
    virtual bool start(const WaveData& wave) = 0;
};

// The function the module exports, by this name.
using AudioOutputFactory = AudioOutput* (*)();
inline constexpr const char* kAudioOutputFactory = "vellumio_create_audio_output";

// The installed module, or the one next to the program in a build tree; null when neither loads.
std::unique_ptr<AudioOutput> loadAudioOutput();
// The module at this path; null when it does not load.
std::unique_ptr<AudioOutput> loadAudioOutput(const QString& path);

}  // namespace vellumio
