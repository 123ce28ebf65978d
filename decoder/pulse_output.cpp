// Sound server output through libpulse (PulseAudio, and PipeWire's PulseAudio
// service): a playback stream on a threaded main loop that is corked on
// pause, flushed on stop and seek, kept open across songs of one format,
// asked for a buffer of m_bufferLength filled a chunk at a time, with
// volume, balance and mute as the stream's volume.
#include "output.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>

namespace xaudio {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// How long connecting to the server, and any single request to it, may take
// before the output gives up: without a server nothing may hang.
constexpr milliseconds kServerTimeout{2000};

class PulseOutput : public OutputSink {
public:
    explicit PulseOutput(std::string sink) : m_sink(std::move(sink)) {}
    ~PulseOutput() override { disconnect(); }

    void prepare() override {
        std::string error;
        if (!m_loop)
            beginConnect(error);
    }

    bool start(const AudioFormat& format, std::string& error) override {
        if (!m_loop && !beginConnect(error))
            return false;
        if (!m_connected && !awaitConnected(error))
            return false;
        Lock lock(m_loop);
        if (m_stream && format == m_format && streamGood())
            return true;
        if (m_stream) {
            // A new format needs a new stream; the old one plays out first.
            drainLocked();
            closeStream();
        }
        return openStream(format, error);
    }

    bool write(const int16_t* samples, size_t frames, std::string& error) override {
        Lock lock(m_loop);
        if (!streamGood()) {
            error = "The sound server closed the stream: " + serverError();
            return false;
        }
        if (m_corked && !m_paused)
            setCork(false); // woken from idle()
        m_pending.insert(m_pending.end(), samples,
                         samples + frames * static_cast<size_t>(m_format.channels));
        m_written += frames;
        // One write per chunk: each write wakes the server. A stream that
        // holds little (start, seek) gets every block at once.
        const size_t queued = queuedFrames();
        const size_t pending = pendingFrames();
        if (pending >= m_chunkFrames || queued < m_chunkFrames ||
            queued + pending + kFramesPerWake > m_bufferFrames)
            return flushPending(error);
        return true;
    }

    Clock::duration pacingDelay() override {
        Lock lock(m_loop);
        if (!streamGood() || m_format.rate <= 0)
            return {};
        const size_t queued = queuedFrames();
        const size_t pending = pendingFrames();
        const size_t low = m_bufferFrames - m_chunkFrames;
        // Topped up a chunk at a time: once full, the stream takes nothing
        // until a whole chunk has played, however often the player wakes in
        // between, so that each write is a chunk and the server, which
        // answers every write and every block it has played, sleeps.
        if (queued + pending <= low)
            m_filling = true;
        if (m_filling && queued + pending + kFramesPerWake <= m_bufferFrames)
            return {};
        m_filling = false;
        std::string error;
        flushPending(error);
        return framesToTime(queued + pending > low ? queued + pending - low : 0);
    }

    size_t delayFrames() override {
        Lock lock(m_loop);
        if (!streamGood() || m_format.rate <= 0)
            return 0;
        return queuedFrames() + pendingFrames();
    }

    bool setVolume(const OutputVolume& volume) override {
        Lock lock(m_loop);
        if (volume == m_volume)
            return true;
        m_volume = volume;
        if (streamGood())
            pa_operation_unref_if(pa_context_set_sink_input_volume(
                m_context, pa_stream_get_index(m_stream), &channelVolumes(), nullptr, nullptr));
        return true;
    }

    void pause() override {
        Lock lock(m_loop);
        m_paused = true;
        setCork(true);
    }
    void resume() override {
        Lock lock(m_loop);
        m_paused = false;
        setCork(false);
    }
    bool timedOut() const override { return m_timedOut; }

    void idle() override {
        Lock lock(m_loop);
        std::string error;
        flushPending(error);
        // A corked stream lets the server suspend the sink.
        setCork(true);
    }

    void drop() override {
        Lock lock(m_loop);
        if (!streamGood())
            return;
        waitFor(pa_stream_flush(m_stream, onSuccess, this));
        m_pending.clear();
        m_written = 0;
    }

    void endOfData() override {
        Lock lock(m_loop);
        // A song shorter than the buffer would otherwise wait for more.
        std::string error;
        flushPending(error);
        if (streamGood())
            waitFor(pa_stream_trigger(m_stream, onSuccess, this));
    }

    void drain() override {
        Lock lock(m_loop);
        drainLocked();
    }

private:
    // RAII for the main loop's lock; a null loop is not locked.
    class Lock {
    public:
        explicit Lock(pa_threaded_mainloop* loop) : m_loop(loop) {
            if (m_loop)
                pa_threaded_mainloop_lock(m_loop);
        }
        ~Lock() {
            if (m_loop)
                pa_threaded_mainloop_unlock(m_loop);
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* m_loop;
    };

    size_t frameBytes() const { return sizeof(int16_t) * static_cast<size_t>(m_format.channels); }
    size_t pendingFrames() const {
        return m_pending.size() / static_cast<size_t>(std::max(m_format.channels, 1));
    }
    Clock::duration framesToTime(size_t frames) const {
        return microseconds(static_cast<int64_t>(frames) * 1000000 / m_format.rate);
    }
    // What the server holds of the stream, not yet heard (lock held).
    size_t queuedFrames() const {
        pa_usec_t usec = 0;
        int negative = 0;
        const size_t sent = m_written - pendingFrames();
        size_t frames = 0;
        if (pa_stream_get_latency(m_stream, &usec, &negative) == 0 && !negative)
            frames = static_cast<size_t>(usec * static_cast<pa_usec_t>(m_format.rate) / 1000000);
        else
            frames = std::min<size_t>(sent, m_bufferFrames); // no timing yet: assume a full buffer
        // What was flushed is not heard: never more than was written since.
        return std::min(frames, sent);
    }

    // Writes what is held back (lock held).
    bool flushPending(std::string& error) {
        if (m_pending.empty() || !streamGood())
            return true;
        const size_t bytes = m_pending.size() * sizeof(int16_t);
        const int rc =
            pa_stream_write(m_stream, m_pending.data(), bytes, nullptr, 0, PA_SEEK_RELATIVE);
        m_pending.clear();
        if (rc < 0) {
            error = "Cannot write to the sound server: " + serverError();
            return false;
        }
        return true;
    }

    // The stream's volume from m_volume, for each channel of the stream.
    const pa_cvolume& channelVolumes() {
        pa_cvolume_init(&m_cvolume);
        m_cvolume.channels = m_spec.channels;
        for (uint8_t c = 0; c < m_spec.channels; ++c) {
            const float gain = m_volume.muted ? 0.0f : c == 1 ? m_volume.right : m_volume.left;
            m_cvolume.values[c] = pa_sw_volume_from_linear(gain);
        }
        return m_cvolume;
    }

    static void pa_operation_unref_if(pa_operation* op) {
        if (op)
            pa_operation_unref(op);
    }

    bool streamGood() const {
        return m_stream && PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream)) &&
               PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context));
    }

    std::string serverError() const {
        return m_context ? pa_strerror(pa_context_errno(m_context)) : "no connection";
    }

    // Connects without waiting for the server's answer (awaitConnected()).
    bool beginConnect(std::string& error) {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop) {
            error = "Cannot start the sound server connection";
            return false;
        }
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Vardeck");
        pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
        m_context =
            pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "Vardeck", props);
        pa_proplist_free(props);
        if (!m_context) {
            error = "Cannot start the sound server connection";
            disconnect();
            return false;
        }
        pa_context_set_state_callback(m_context, onContextState, this);
        // No autospawn: a server started behind the user's back could take
        // longer than the player may wait, and desktops start their own.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            pa_threaded_mainloop_start(m_loop) < 0) {
            error = "No sound server: " + serverError();
            disconnect();
            return false;
        }
        return true;
    }

    bool awaitConnected(std::string& error) {
        bool ready = false, failedEarly = false;
        {
            Lock lock(m_loop);
            ready = waitUntil([this] {
                const auto state = pa_context_get_state(m_context);
                return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
            });
            failedEarly = ready && pa_context_get_state(m_context) != PA_CONTEXT_READY;
            if (failedEarly)
                error = "No sound server: " + serverError();
        }
        if (!ready || failedEarly) {
            m_timedOut = !ready;
            if (!ready)
                error = "The sound server does not answer";
            disconnect();
            return false;
        }
        m_connected = true;
        return true;
    }

    void disconnect() {
        if (m_loop) {
            {
                Lock lock(m_loop);
                closeStream();
                if (m_context) {
                    pa_context_set_state_callback(m_context, nullptr, nullptr);
                    pa_context_disconnect(m_context);
                }
            }
            pa_threaded_mainloop_stop(m_loop);
        }
        if (m_context)
            pa_context_unref(m_context);
        if (m_loop)
            pa_threaded_mainloop_free(m_loop);
        m_context = nullptr;
        m_loop = nullptr;
        m_connected = false;
    }

    bool openStream(const AudioFormat& format, std::string& error) {
        m_format = format;
        m_spec.format = PA_SAMPLE_S16NE;
        m_spec.rate = static_cast<uint32_t>(format.rate);
        m_spec.channels = static_cast<uint8_t>(format.channels);
        if (!pa_sample_spec_valid(&m_spec)) {
            error = "The sound server cannot play this format";
            return false;
        }
        m_stream = pa_stream_new(m_context, "Playback", &m_spec, nullptr);
        if (!m_stream) {
            error = "Cannot open a stream on the sound server: " + serverError();
            return false;
        }
        pa_stream_set_state_callback(m_stream, onStreamState, this);
        pa_stream_set_write_callback(m_stream, onWrite, this);
        m_bufferFrames = static_cast<size_t>(format.rate * m_bufferLength.count() / 1000);
        m_chunkFrames = std::max(kFramesPerWake, m_bufferFrames / kChunksPerBuffer);
        // The server holds the whole buffer (tlength) and mixes mixAhead of
        // it ahead of the device: with PA_STREAM_ADJUST_LATENCY the device
        // latency is (tlength - 2 minreq) / 2, so minreq follows from it.
        // The stream asks for nothing while the player keeps it topped up,
        // so the server wakes to mix every mixAhead and for each chunk
        // written. Pause, stop, seek and the stream's volume make the server
        // rewind what it mixed ahead, so none of them waits for it.
        const auto mixAhead = static_cast<size_t>(
            format.rate * std::min(kServerMixAhead, m_bufferLength / 4).count() / 1000);
        const size_t target = m_bufferFrames;
        pa_buffer_attr attr;
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = static_cast<uint32_t>(target * frameBytes());
        // Start as soon as one block is there: the first sound comes quickly,
        // and a stream that runs dry plays on as soon as there is more.
        attr.prebuf = static_cast<uint32_t>(kFramesPerWake * frameBytes());
        attr.minreq =
            static_cast<uint32_t>((target / 2 - std::min(mixAhead, target / 2)) * frameBytes());
        attr.fragsize = static_cast<uint32_t>(-1);
        const auto flags = static_cast<pa_stream_flags_t>(
            PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
        // The gains in force from the first sample on; unity leaves the
        // volume that the server restores for the stream.
        const pa_cvolume* volume = m_volume == OutputVolume{} ? nullptr : &channelVolumes();
        if (pa_stream_connect_playback(m_stream, m_sink.empty() ? nullptr : m_sink.c_str(), &attr,
                                       flags, volume, nullptr) < 0) {
            error = "Cannot open a stream on the sound server: " + serverError();
            closeStream();
            return false;
        }
        const bool settled = waitUntil([this] {
            const auto state = pa_stream_get_state(m_stream);
            return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
        });
        if (!settled || pa_stream_get_state(m_stream) != PA_STREAM_READY) {
            m_timedOut = !settled;
            error = settled ? "Cannot open a stream on the sound server: " + serverError()
                            : std::string("The sound server does not answer");
            closeStream();
            return false;
        }
        m_written = 0;
        m_corked = m_paused = false;
        return true;
    }

    void closeStream() {
        if (!m_stream)
            return;
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
        m_pending.clear();
        m_written = 0;
    }

    void setCork(bool on) {
        if (!streamGood() || on == m_corked)
            return;
        waitFor(pa_stream_cork(m_stream, on ? 1 : 0, onSuccess, this));
        m_corked = on;
    }

    void drainLocked() {
        if (!streamGood())
            return;
        std::string error;
        flushPending(error);
        setCork(false);
        m_paused = false;
        // Draining takes as long as the buffer holds, plus the usual answer.
        waitFor(pa_stream_drain(m_stream, onSuccess, this), m_bufferLength * 4);
        m_written = 0;
    }

    // Waits (lock held) for an operation to finish, at most kServerTimeout
    // plus `extra`; a server that stops answering is given up on.
    void waitFor(pa_operation* op, milliseconds extra = {}) {
        if (!op)
            return;
        waitUntil([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; }, extra);
        if (pa_operation_get_state(op) == PA_OPERATION_RUNNING)
            pa_operation_cancel(op);
        pa_operation_unref(op);
    }

    // Waits (lock held) until `done` is true or the time is up; callbacks
    // and a timer event wake the wait.
    template <typename Done> bool waitUntil(Done done, milliseconds extra = {}) {
        if (done())
            return true;
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
        timeval when{};
        pa_timeval_add(
            pa_gettimeofday(&when),
            static_cast<pa_usec_t>(duration_cast<microseconds>(kServerTimeout + extra).count()));
        bool timedOut = false;
        struct Timer {
            pa_threaded_mainloop* loop;
            bool* flag;
        } timer{m_loop, &timedOut};
        pa_time_event* event = api->time_new(
            api, &when,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* userdata) {
                auto* t = static_cast<Timer*>(userdata);
                *t->flag = true;
                pa_threaded_mainloop_signal(t->loop, 0);
            },
            &timer);
        while (!done() && !timedOut)
            pa_threaded_mainloop_wait(m_loop);
        api->time_free(event);
        return done();
    }

    static void onContextState(pa_context*, void* self) { signal(self); }
    static void onStreamState(pa_stream*, void* self) { signal(self); }
    static void onWrite(pa_stream*, size_t, void* self) { signal(self); }
    static void onSuccess(pa_stream*, int, void* self) { signal(self); }
    static void signal(void* self) {
        pa_threaded_mainloop_signal(static_cast<PulseOutput*>(self)->m_loop, 0);
    }

    std::string m_sink; // empty: the server's default
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    pa_sample_spec m_spec{};
    AudioFormat m_format;
    size_t m_bufferFrames = 0;
    size_t m_chunkFrames = 0;
    std::vector<int16_t> m_pending; // written, held back until a chunk is full
    size_t m_written = 0; // frames written since the stream opened or was flushed (with m_pending)
    OutputVolume m_volume;
    pa_cvolume m_cvolume{};
    bool m_timedOut = false;
    bool m_connected = false; // the context is ready (awaitConnected())
    bool m_corked = false;    // the stream is corked (paused or idle)
    bool m_paused = false;    // by pause(): only resume() uncorks it
    bool m_filling = true;    // between a fall to a chunk below full and full again
};

} // namespace

std::unique_ptr<OutputSink> makePulseOutput(const std::string& sink) {
    return std::make_unique<PulseOutput>(sink);
}

} // namespace xaudio

namespace xaudio {

std::vector<std::pair<std::string, std::string>> listPulseSinks() {
    std::vector<std::pair<std::string, std::string>> sinks;
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop)
        return sinks;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Vardeck");
    pa_operation* op = nullptr;
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        const auto deadline = Clock::now() + kServerTimeout;
        bool done = false;
        while (!done && Clock::now() < deadline) {
            // Short iterations, so that a silent server is given up in time.
            if (pa_mainloop_prepare(loop, 50 * 1000) < 0 || pa_mainloop_poll(loop) < 0 ||
                pa_mainloop_dispatch(loop) < 0)
                break;
            const auto state = pa_context_get_state(context);
            if (!PA_CONTEXT_IS_GOOD(state))
                break;
            if (state == PA_CONTEXT_READY && !op) {
                op = pa_context_get_sink_info_list(
                    context,
                    [](pa_context*, const pa_sink_info* info, int eol, void* list) {
                        if (eol == 0 && info)
                            static_cast<decltype(sinks)*>(list)->emplace_back(
                                info->name, info->description ? info->description : info->name);
                    },
                    &sinks);
                if (!op)
                    break;
            }
            if (op && pa_operation_get_state(op) != PA_OPERATION_RUNNING)
                done = true;
        }
    }
    if (op)
        pa_operation_unref(op);
    if (context) {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    return sinks;
}

} // namespace xaudio
