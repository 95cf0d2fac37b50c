// Plays the game's wave cues through the default audio output; silent where there is none.
#pragma once

#include <QByteArray>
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
    int durationMs() const;
};

// Reads the fmt and data chunks wherever they stand in the file.
WaveData parseWave(const QByteArray& file);

class SoundPlayer {
public:
    // Loads the audio module when the first cue plays.
    SoundPlayer();
    // Plays through this output; none means silence.
    explicit SoundPlayer(std::unique_ptr<AudioOutput> output);
    ~SoundPlayer();
    // Starts the cue, stopping any that still plays; with wait, returns when it has finished.
    void play(int cue, bool wait);

private:
    const WaveData* cue(int number);
    std::map<int, WaveData> m_cues;
    std::unique_ptr<AudioOutput> m_output;
    bool m_outputLoaded = false;
};

}  // namespace vellumio
