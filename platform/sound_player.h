// Plays the game's wave cues through the default audio output; silent where there is none.
#pragma once

#include <QByteArray>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

namespace vellumio {

class AudioOutput;

// The PCM samples and format of a RIFF/WAVE image; empty when the image is not one we can play.
struct WaveData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    QByteArray pcm;
    bool valid() const { return sampleRate > 0 && channels > 0 && !pcm.isEmpty(); }
    // Inline: the audio module uses it too, and links none of the game's code.
    int durationMs() const {
        const int bytesPerFrame = channels * (bitsPerSample / 8);
        if (bytesPerFrame <= 0 || sampleRate <= 0) {
            return 0;
        }
        const qint64 frames = pcm.size() / bytesPerFrame;
        return int(frames * 1000 / sampleRate);
    }
};

// Reads the fmt and data chunks wherever they stand in the file.
WaveData parseWave(const QByteArray& file);

// What the player needs from the world besides the output, so that tests can stand in for it.
struct SoundPlayerEnvironment {
    std::function<std::chrono::steady_clock::time_point()> now;
    std::function<void(std::chrono::steady_clock::time_point)> sleepUntil;
    // Whether a sound server may be there; asked before the module is loaded.
    std::function<bool()> serverMayAnswer;
    std::function<std::unique_ptr<AudioOutput>()> loadOutput;
    // The real clock, the server's socket and the audio module.
    static SoundPlayerEnvironment system();
};

class SoundPlayer {
public:
    // Loads the audio module at the first cue that finds a sound server.
    SoundPlayer();
    explicit SoundPlayer(SoundPlayerEnvironment environment);
    // Plays through this output; none means silence.
    explicit SoundPlayer(std::unique_ptr<AudioOutput> output);
    ~SoundPlayer();
    // Starts the cue, stopping any that still plays; with wait, returns when its length has
    // passed since the call, however long the output took to take it.
    void play(int cue, bool wait);

private:
    const WaveData* cue(int number);
    SoundPlayerEnvironment m_environment;
    std::map<int, WaveData> m_cues;
    std::unique_ptr<AudioOutput> m_output;
    bool m_outputFixed = false;
};

}  // namespace vellumio
