// A private PulseAudio server with a null sink, and a recorder of its monitor.
#include "pulseserver.h"

#include "testhome.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vardeck::test {

namespace {

using namespace std::chrono_literals;

// Tells whether a server accepts connections at the path. An existing socket file would not prove
// that; a successful connect() does.
bool canConnect(const std::filesystem::path& socketPath) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    // A path that fills the whole array would leave no room for the closing zero. Shorter ones are
    // ended by the zeroed structure.
    if (path.size() >= sizeof addr.sun_path) {
        close(fd);
        return false;
    }
    std::copy(path.begin(), path.end(), addr.sun_path);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

} // namespace

// Starts the server in a folder of its own, waits until it accepts connections and only then
// points this process at it. A failure at any step leaves its reason in `m_failure` and
// PULSE_SERVER unchanged.
PulseServer::PulseServer() {
    // A short folder name: a Unix socket path has room for 107 bytes.
    std::string pattern = (std::filesystem::temp_directory_path() / "vdpa-XXXXXX").string();
    // mkdtemp() writes the real name over the X characters, so `pattern` then holds the folder
    // that was made.
    if (!mkdtemp(pattern.data())) {
        m_failure = "cannot create a runtime folder for pulseaudio";
        return;
    }
    // Set only after success, so the destructor removes nothing but a folder created here.
    m_dir = pattern;
    const auto socketPath = m_dir / "native";
    m_address = "unix:" + socketPath.string();

    // Rate, channels and sample format are the same as those SinkRecorder::run() asks for, so the
    // samples need no conversion; change them together.
    const std::string sink = std::string("module-null-sink sink_name=") + kSinkName +
                             " rate=" + std::to_string(kRate) +
                             " channels=" + std::to_string(kChannels) + " format=s16le norewinds=1";
    const std::string protocol =
        "module-native-protocol-unix auth-anonymous=1 socket=" + socketPath.string();
    const std::string log = (m_dir / "pulseaudio.log").string();
    const std::string dir = m_dir.string();

    m_pid = fork();
    if (m_pid == 0) {
        // Its own folders: no user's configuration, cookie or runtime files.
        setenv("HOME", dir.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", dir.c_str(), 1);
        setenv("PULSE_STATE_PATH", dir.c_str(), 1);
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // An inherited address names some other server and has no place in the environment of this
        // one.
        unsetenv("PULSE_SERVER");
        // If the log cannot be opened, the server still starts and writes to the inherited
        // outputs.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        // -n: no default script, only the two modules; --system=false lets
        // root run a user-mode server.
        execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--system=false",
               "--exit-idle-time=-1", "--use-pid-file=no", "--realtime=no", "--high-priority=no",
               "--log-target=stderr", "--log-level=error", "-L", sink.c_str(), "-L",
               protocol.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp() failed; the parent reads status 127 as "not installed".
        // _exit() keeps the child from running the exit handlers it copied from the test process.
        _exit(127);
    }
    if (m_pid < 0) {
        m_failure = "cannot start pulseaudio";
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!canConnect(socketPath)) {
        int status = 0;
        // A child that ended early is noticed here instead of after the full 10 seconds. This call
        // also reaps it, so the pid is cleared to keep the destructor from signalling a number
        // that may be in use again.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_failure = WIFEXITED(status) && WEXITSTATUS(status) == 127
                            ? "pulseaudio is not installed"
                            : "pulseaudio exited at start (see its log " + log + ")";
            return;
        }
        // `m_pid` stays set in this case, so the destructor still ends the slow server.
        if (std::chrono::steady_clock::now() > deadline) {
            m_failure = "pulseaudio did not open its socket within 10 s";
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
    // The old value is copied before setenv() below, which may invalidate the pointer from
    // getenv().
    if (const char* old = std::getenv("PULSE_SERVER")) {
        m_hadServer = true;
        m_savedServer = old;
    }
    // From here on PulseAudio clients in this process, and children that inherit its environment,
    // reach the private server by default.
    setenv("PULSE_SERVER", m_address.c_str(), 1);
}

PulseServer::~PulseServer() {
    if (m_pid > 0) {
        // The server gets 5 seconds to end by itself before it is killed.
        kill(m_pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // waitpid() gives 0 while the child runs; the call that ends the loop also reaps it, so no
        // zombie remains.
        while (waitpid(m_pid, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, nullptr, 0);
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
    }
    if (m_hadServer)
        setenv("PULSE_SERVER", m_savedServer.c_str(), 1);
    else if (!m_address.empty())
        unsetenv("PULSE_SERVER");
    if (!m_dir.empty()) {
        // With an error code, remove_all() reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
}

std::vector<std::string> PulseServer::environment() const {
    return {"PULSE_SERVER=" + m_address};
}

// Returns once the first block is stored, so sound played afterwards falls into the recording. The
// wait also ends when run() cannot connect and sets `m_stop`, or after 5 seconds.
SinkRecorder::SinkRecorder(const PulseServer& server) : m_server(server) {
    m_thread = std::thread([this] { run(); });
    // The first block tells that the recording runs.
    const auto deadline = Clock::now() + 5s;
    while (!m_ok && !m_stop && Clock::now() < deadline)
        std::this_thread::sleep_for(2ms);
}

SinkRecorder::~SinkRecorder() {
    stop();
}

// May be called again, as the destructor does: a joined thread is not joined twice. The recorded
// samples stay readable afterwards.
void SinkRecorder::stop() {
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void SinkRecorder::run() {
    pa_sample_spec format{PA_SAMPLE_S16LE, PulseServer::kRate, PulseServer::kChannels};
    // Small fragments: each block's arrival time dates its samples closely.
    constexpr size_t kBlockFrames = 128;
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    // The size is in bytes: 128 frames times the channels times 2 bytes a sample.
    attr.fragsize = kBlockFrames * PulseServer::kChannels * sizeof(int16_t);
    int error = 0;
    // PulseAudio offers what is played into a sink as a source with this suffix.
    const std::string monitor = std::string(PulseServer::kSinkName) + ".monitor";
    pa_simple* s = pa_simple_new(m_server.address().c_str(), "vardeck-test", PA_STREAM_RECORD,
                                 monitor.c_str(), "monitor", &format, nullptr, &attr, &error);
    if (!s) {
        // Releases the constructor from its wait; `m_ok` stays false.
        m_stop = true;
        return;
    }
    std::vector<int16_t> block(kBlockFrames * PulseServer::kChannels);
    while (!m_stop) {
        // Blocks until the whole block is filled, so `m_stop` is seen between blocks. The lock is
        // taken only afterwards, so readers need not wait for sound.
        if (pa_simple_read(s, block.data(), block.size() * sizeof(int16_t), &error) < 0)
            break;
        // Taken before the lock, so a reader holding it does not make the block look late.
        const auto now = Clock::now();
        std::lock_guard lock(m_mutex);
        m_samples.insert(m_samples.end(), block.begin(), block.end());
        // The count includes this block, so a mark dates the end of its block, not the start.
        m_marks.emplace_back(m_samples.size() / PulseServer::kChannels, now);
        m_ok = true;
    }
    pa_simple_free(s);
}

std::vector<int16_t> SinkRecorder::samples() const {
    std::lock_guard lock(m_mutex);
    return m_samples;
}

size_t SinkRecorder::frames() const {
    std::lock_guard lock(m_mutex);
    return m_samples.size() / PulseServer::kChannels;
}

// Each mark estimates the position at `time` by going back from its arrival: at 48000 frames a
// second, a mark of 4800 frames that arrived 0.05 s after `time` gives 4800 - 2400 = 2400. An
// arrival 1 ms later would give 48 less, so the largest estimate wins. The result can be negative
// for a time before the recording, and is -1e18 when nothing was recorded.
double SinkRecorder::frameAt(Clock::time_point time) const {
    std::lock_guard lock(m_mutex);
    // A block arrives late by a scheduling delay that varies: the
    // earliest-looking arrival dates best.
    double best = -1e18;
    for (const auto& [frames, arrival] : m_marks) {
        const double seconds = std::chrono::duration<double>(arrival - time).count();
        best = std::max(best, double(frames) - seconds * PulseServer::kRate);
    }
    return best;
}

// The first mark whose count exceeds `frame` belongs to the block holding it: with blocks of 128,
// frame 127 is in the first and frame 128 in the second. A frame beyond the end gets the last
// arrival, an empty recording the default time point.
SinkRecorder::Clock::time_point SinkRecorder::arrivalOf(size_t frame) const {
    std::lock_guard lock(m_mutex);
    for (const auto& [frames, arrival] : m_marks)
        if (frames > frame)
            return arrival;
    return m_marks.empty() ? Clock::time_point{} : m_marks.back().second;
}

// Returns a frame index, not a sample index: in stereo, 0 0 0 5 gives 1. Any non-zero sample in
// any channel counts as sound. Without sound from `from` on, the result is the number of frames,
// so callers can compare with that.
size_t firstSoundFrame(const std::vector<int16_t>& samples, size_t from, int channels) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    for (size_t f = from; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            if (samples[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] != 0)
                return f;
    return frames;
}

} // namespace vardeck::test
