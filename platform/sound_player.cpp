// Sound cues: the wave images compiled into the game, played through the audio module.
#include "platform/sound_player.h"

#include <QFile>

#include <chrono>
#include <cstring>
#include <thread>
#include "platform/audio_output.h"
#include "platform/sound_server.h"

namespace vellumio {

namespace {

// Turns a cue number into sound: play() gets the parsed wave from cue(), which reads each resource
// once and keeps the result, then hands it to the audio output. parseWave() walks the RIFF chunks
// with these little-endian readers, which check no bounds themselves. play() loads the output when
// first needed and keeps it once loading has succeeded.
quint32 le32(const char* p) {
    return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8 | quint32(quint8(p[2])) << 16 |
           quint32(quint8(p[3])) << 24;
}
quint16 le16(const char* p) {
    return quint16(quint8(p[0]) | quint8(p[1]) << 8);
}

}  // namespace

WaveData parseWave(const QByteArray& file) {
    WaveData wave;
    const char* d = file.constData();
    const qsizetype n = file.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        return wave;
    }
    bool haveFormat = false;
    qsizetype pos = 12;
    while (pos + 8 <= n) {
        const quint32 size = le32(d + pos + 4);
        const qsizetype body = pos + 8;
        // The size is held against the bytes left, not added to the position first. A chunk that
        // claims more than the file has ends the walk, and what was read before it stands.
        if (size > quint32(n - body)) {
            break;
        }
        if (std::memcmp(d + pos, "fmt ", 4) == 0 && size >= 16) {
            if (le16(d + body) != 1) {
                return WaveData{};  // only plain PCM
            }
            wave.channels = le16(d + body + 2);
            wave.sampleRate = int(le32(d + body + 4));
            wave.bitsPerSample = le16(d + body + 14);
            haveFormat = true;
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            wave.pcm = file.mid(body, size);
        }
        // Chunks are padded to an even length: a 5 byte body at 20 puts the next header at 26.
        pos = body + size + (size & 1);
    }
    if (!haveFormat || (wave.bitsPerSample != 8 && wave.bitsPerSample != 16)) {
        return WaveData{};
    }
    return wave;
}

namespace {

// The name the sound server shows for the cue's stream.
const char* cueName(int number) {
    switch (number) {
        case 101:
            return "greeting";
        case 102:
            return "buzz";
        case 103:
            return "key click";
        default:
            return "cue";
    }
}

}  // namespace

SoundPlayerEnvironment SoundPlayerEnvironment::system() {
    return {
        [] { return std::chrono::steady_clock::now(); },
        [](std::chrono::steady_clock::time_point until) { std::this_thread::sleep_until(until); },
        soundServerMayAnswer, [] { return loadAudioOutput(); }};
}

SoundPlayer::SoundPlayer() : SoundPlayer(SoundPlayerEnvironment::system()) {}
SoundPlayer::SoundPlayer(SoundPlayerEnvironment environment)
    : m_environment(std::move(environment)) {}
// Marking the output as fixed makes a null one final: play() then neither probes for a server nor
// loads the module.
SoundPlayer::SoundPlayer(std::unique_ptr<AudioOutput> output)
    : m_environment(SoundPlayerEnvironment::system()),
      m_output(std::move(output)),
      m_outputFixed(true) {}
// Defined here because destroying the unique_ptr needs the complete AudioOutput, which the header
// only declares.
SoundPlayer::~SoundPlayer() = default;

const WaveData* SoundPlayer::cue(int number) {
    auto it = m_cues.find(number);
    if (it == m_cues.end()) {
        QFile f(QStringLiteral(":/sounds/%1.wav").arg(number));
        WaveData wave;
        if (f.open(QIODevice::ReadOnly)) {
            wave = parseWave(f.readAll());
        }
        // A file that is missing or cannot be played is stored too, as an empty wave, so it is not
        // read again. Map entries stay in place, so returned pointers survive later insertions.
        it = m_cues.emplace(number, wave).first;
    }
    return it->second.valid() ? &it->second : nullptr;
}

void SoundPlayer::play(int number, bool wait) {
    // Taken before any loading, so that the wait counts from the call: if a 300 ms cue needs 120
    // ms to start, the sleep lasts the other 180.
    const auto begun = m_environment.now();
    const WaveData* wave = cue(number);
    if (!wave) {
        return;
    }
    // Until a server answers, nothing is loaded, and each cue looks again.
    if (!m_output && !m_outputFixed && m_environment.serverMayAnswer()) {
        m_output = m_environment.loadOutput();
        m_outputFixed = m_output != nullptr;
    }
    if (!m_output) {
        return;
    }
    m_output->start(*wave, cueName(number));
    if (wait) {
        m_environment.sleepUntil(begun + std::chrono::milliseconds(wave->durationMs()));
    }
}

}  // namespace vellumio
