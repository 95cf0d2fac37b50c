// The audio module: cues through the PulseAudio client library, on a sound thread of its own that
// iterates its own main loop with bounded polls. The window's thread only hands cues over.
#include <pulse/pulseaudio.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/audio_output.h"
#include "platform/cue_handover.h"
#include "platform/sound_player.h"

namespace vellumio {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Longest a connection may take to become ready; a server that does not answer by then is
// dropped, and the next cue connects again.
constexpr milliseconds kConnectBound{2000};
// Longest a stream may take to be created, and to drain past its cue's end.
constexpr milliseconds kStreamBound{1000};
// Longest the sound thread sleeps in one poll, so that it sees every bound and the quit in time.
constexpr int kPollMs = 50;
// Longest the destructor waits for the sound thread before it leaves it to end with the process.
constexpr milliseconds kQuitBound{300};
// The server's buffer for a cue: small, so that the cue starts at once; the whole clip is written
// at the start all the same, so a busy machine never starves it.
constexpr pa_usec_t kTargetLatencyUs = 20000;

constexpr const char* kApplicationName = "Vellumio";
constexpr const char* kApplicationId = "io.github.vellumio.Vellumio";
constexpr const char* kIconName = "vellumio";

class PulseAudioOutput : public AudioOutput {
public:
    PulseAudioOutput() : m_loop(pa_mainloop_new()) {
        if (m_loop) {
            m_thread = std::thread([this] { run(); });
        }
    }

    ~PulseAudioOutput() override {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        wake();
        if (!m_thread.joinable()) {
            free();
            return;
        }
        std::unique_lock lock(m_mutex);
        if (m_ended.wait_for(lock, kQuitBound, [this] { return m_finished; })) {
            lock.unlock();
            m_thread.join();
            free();
        } else {
            // Stuck in the client library: the process is ending, and the thread with it.
            lock.unlock();
            m_thread.detach();
        }
    }

    void start(const WaveData& wave, const std::string& name) override {
        m_handover.post({wave, name, Clock::now()});
        wake();
    }

private:
    void wake() {
        {
            std::lock_guard lock(m_mutex);
            m_woken = true;
        }
        m_wakeUp.notify_one();
        if (m_loop) {
            pa_mainloop_wakeup(m_loop);
        }
    }

    void free() {
        if (m_loop) {
            pa_mainloop_free(m_loop);
            m_loop = nullptr;
        }
    }

    void run() {
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                // Nothing to do and nothing to watch: sleep until a cue comes.
                m_wakeUp.wait(lock, [this] { return m_quit || m_woken || m_context; });
                m_woken = false;
                if (m_quit) {
                    break;
                }
            }
            step();
            if (m_context) {
                pa_mainloop_prepare(m_loop, kPollMs * 1000);
                pa_mainloop_poll(m_loop);
                pa_mainloop_dispatch(m_loop);
            }
        }
        dropStream();
        dropContext();
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_ended.notify_all();
    }

    // One round of the sound thread's work: take a new cue, move the connection and the stream
    // on, and give up whatever has waited past its bound.
    void step() {
        const Clock::time_point now = Clock::now();
        if (std::optional<HandedCue> cue = m_handover.take()) {
            // A cue whose time is up only lags by the server's latency: let it end, and start
            // the new one after it. One whose time is not up is stopped.
            if (now < m_streamDue) {
                dropStream();
            }
            m_cue = std::move(cue);
        }
        if (m_context) {
            const pa_context_state_t state = pa_context_get_state(m_context);
            if (!PA_CONTEXT_IS_GOOD(state) ||
                (state != PA_CONTEXT_READY && now - m_connectStarted > kConnectBound) ||
                (m_stream && now > m_streamDeadline)) {
                // A server gone, restarted or not answering: the next cue connects anew.
                dropStream();
                dropContext();
                m_cue.reset();
            }
        }
        if (m_cue && m_cue->stale(now)) {
            m_cue.reset();
        }
        if (m_cue && !m_context) {
            connect(now);
        }
        if (m_cue && !m_stream && m_context &&
            pa_context_get_state(m_context) == PA_CONTEXT_READY) {
            openStream(*m_cue, now);
            m_cue.reset();
        }
        if (m_stream) {
            const pa_stream_state_t state = pa_stream_get_state(m_stream);
            if (state == PA_STREAM_READY && !m_written) {
                write();
            } else if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
                dropStream();
            }
        }
    }

    void connect(Clock::time_point now) {
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, kApplicationName);
        pa_proplist_sets(props, PA_PROP_APPLICATION_ID, kApplicationId);
        pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, kIconName);
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
        m_context =
            pa_context_new_with_proplist(pa_mainloop_get_api(m_loop), kApplicationName, props);
        pa_proplist_free(props);
        if (!m_context) {
            return;
        }
        m_connectStarted = now;
        // Never start a server of our own: a missing one means silence.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            dropContext();
        }
    }

    void openStream(const HandedCue& cue, Clock::time_point now) {
        pa_sample_spec samples{};
        samples.format = cue.wave.bitsPerSample == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
        samples.rate = uint32_t(cue.wave.sampleRate);
        samples.channels = uint8_t(cue.wave.channels);
        if (!pa_sample_spec_valid(&samples)) {
            return;
        }
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
        pa_proplist_sets(props, PA_PROP_APPLICATION_ID, kApplicationId);
        pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, kIconName);
        m_stream =
            pa_stream_new_with_proplist(m_context, cue.name.c_str(), &samples, nullptr, props);
        pa_proplist_free(props);
        if (!m_stream) {
            return;
        }
        m_pcm = cue.wave.pcm;
        m_streamDue = cue.handedAt + milliseconds(cue.wave.durationMs());
        m_written = false;
        m_streamDeadline = now + kStreamBound + milliseconds(cue.wave.durationMs()) + kStreamBound;
        pa_buffer_attr attr{};
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(pa_usec_to_bytes(kTargetLatencyUs, &samples));
        attr.prebuf = uint32_t(-1);
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        const pa_stream_flags_t flags = PA_STREAM_ADJUST_LATENCY;
        if (pa_stream_connect_playback(m_stream, nullptr, &attr, flags, nullptr, nullptr) < 0) {
            dropStream();
        }
    }

    // The whole clip at once (the server keeps it), then a drain that closes the stream at its end.
    void write() {
        m_written = true;
        if (pa_stream_write(m_stream, m_pcm.constData(), size_t(m_pcm.size()), nullptr, 0,
                            PA_SEEK_RELATIVE) < 0) {
            dropStream();
            return;
        }
        pa_operation* drain = pa_stream_drain(
            m_stream,
            [](pa_stream* stream, int, void* self) {
                auto* output = static_cast<PulseAudioOutput*>(self);
                if (output->m_stream == stream) {
                    output->dropStream();
                }
            },
            this);
        if (drain) {
            pa_operation_unref(drain);
        }
    }

    void dropStream() {
        if (m_stream) {
            pa_stream* stream = m_stream;
            m_stream = nullptr;
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
    }

    void dropContext() {
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
    }

    CueHandover m_handover;
    pa_mainloop* m_loop = nullptr;
    std::thread m_thread;

    // Between the two threads.
    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    std::condition_variable m_ended;
    bool m_woken = false;
    bool m_quit = false;
    bool m_finished = false;

    // The sound thread's own.
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    std::optional<HandedCue> m_cue;
    QByteArray m_pcm;
    bool m_written = false;
    Clock::time_point m_connectStarted;
    Clock::time_point m_streamDeadline;
    // When the cue of the stream is meant to end.
    Clock::time_point m_streamDue;
};

}  // namespace
}  // namespace vellumio

extern "C" __attribute__((visibility("default"))) vellumio::AudioOutput*
vellumio_create_audio_output() {
    return new vellumio::PulseAudioOutput;
}
