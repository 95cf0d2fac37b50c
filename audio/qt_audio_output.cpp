// The audio module: cues through QAudioSink in push mode, so that a cue plays on while the game
// thread sleeps through a waited one.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include "platform/audio_output.h"
#include "platform/sound_player.h"

namespace vellumio {
namespace {

class QtAudioOutput : public AudioOutput {
public:
    void start(const WaveData& wave, const std::string&) override { startSink(wave); }
    bool startSink(const WaveData& wave) {
        if (m_sink) {
            m_sink->stop();
            m_sink.reset();
        }
        if (m_noDevice) {
            return false;
        }
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) {
            m_noDevice = true;
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(wave.sampleRate);
        format.setChannelCount(wave.channels);
        format.setSampleFormat(wave.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            return false;
        }
        m_sink = std::make_unique<QAudioSink>(device, format);
        // A buffer no larger than the clip, or the sink would wait for more before it starts.
        m_sink->setBufferSize(wave.pcm.size());
        QIODevice* io = m_sink->start();
        if (!io) {
            m_sink.reset();
            return false;
        }
        io->write(wave.pcm);
        return true;
    }

private:
    std::unique_ptr<QAudioSink> m_sink;
    bool m_noDevice = false;
};

}  // namespace
}  // namespace vellumio

extern "C" __attribute__((visibility("default"))) vellumio::AudioOutput*
vellumio_create_audio_output() {
    return new vellumio::QtAudioOutput;
}
