// The head start: the command-line song handed to a decoder player before
// the user interface loads; the player's own thread plays it meanwhile, and
// its notifications are held until the interface takes them.
#include "entry/headstart.h"

#include "audio/xaudioentrypoints.h"
#include "entry/startuptrace.h"
#include "platform/asciicase.h"
#include "platform/inifile.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <tuple>
#include <utility>

namespace vardeck::core {

namespace {

bool isArgument(const std::string& argument, std::string_view word) {
    return platform::equalsIgnoringAsciiCase(argument, word);
}

bool hasMpegExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    const std::string extension = path.substr(dot);
    return isArgument(extension, ".mp1") || isArgument(extension, ".mp2") ||
           isArgument(extension, ".mp3");
}

bool isRegularFile(const std::string& path) {
    struct stat facts {};
    return stat(path.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
}

// The settings' commands sent straight to the library; a refused command
// marks the head start failed.
class LibraryCommands : public TDecoderCommands {
public:
    LibraryCommands(const XaudioEntryPoints& entries, XA_Player* player)
        : m_entries(entries), m_player(player) {}

    void setCodecEqualizer(const XA_EqualizerInfo* equalizer) override {
        check(m_entries.control_message_send_P(m_player, XA_MSG_SET_CODEC_EQUALIZER, equalizer));
    }
    void setOutputName(const std::string& name) override {
        check(m_entries.control_message_send_S(m_player, XA_MSG_SET_OUTPUT_NAME, name.c_str()));
    }
    void setCodecQuality(int quality) override {
        check(m_entries.control_message_send_I(m_player, XA_MSG_SET_CODEC_QUALITY, quality));
    }
    void setEnvironmentInteger(const char* name, int value) override {
        check(m_entries.control_message_send_SI(m_player, XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER,
                                                name, value));
    }
    void setPriority(int priority) override { m_entries.player_set_priority(m_player, priority); }
    void openAndPlay(const std::string& song) {
        check(m_entries.control_message_send_S(m_player, XA_MSG_COMMAND_INPUT_OPEN, song.c_str()));
        check(m_entries.control_message_send_N(m_player, XA_MSG_COMMAND_PLAY));
    }

    bool accepted() const { return m_accepted; }

private:
    void check(int result) { m_accepted = m_accepted && result == XA_SUCCESS; }

    const XaudioEntryPoints& m_entries;
    XA_Player* m_player;
    bool m_accepted = true;
};

class HeadStart : public TStartedPlayer {
public:
    HeadStart(std::string song, std::string iniPath, std::string libraryPath)
        : m_song(std::move(song)), m_libraryPath(std::move(libraryPath)) {
        m_target.post = &HeadStart::post;
        m_target.context = this;
        m_started = run(iniPath);
        startupMark(m_started ? "head start: song sent to the decoder" : "head start: not taken");
        if (m_started)
            loadWhatTheSongNeeds();
    }

    ~HeadStart() override {
        // Stops the player's threads: nothing posts to m_target afterwards.
        if (m_player)
            m_entries.player_delete(m_player);
    }

    const std::string& libraryPath() const override { return m_libraryPath; }
    const std::string& song() const override { return m_song; }
    const TDecoderSettings& settings() const override { return m_settings; }
    const std::string& outputOverride() const override { return m_outputOverride; }

    bool healthy() const override {
        std::lock_guard lock(m_mutex);
        return m_started && !m_refused;
    }

    XA_Player* adopt() override { return std::exchange(m_player, nullptr); }

    void attach(const XA_NotificationTarget& target) override {
        std::lock_guard lock(m_mutex);
        for (const auto& [message, wparam, lparam] : m_held)
            target.post(target.context, message, wparam, lparam);
        m_held.clear();
        m_attached = target;
    }

private:
    bool run(const std::string& iniPath) {
        m_settings = readDecoderSettings(platform::IniFile(iniPath));
        // The settings load sends the equalizer with the linear curve before
        // it reads the stored one: with another curve the first sound would
        // change once the load ran.
        TDecoderSettings linear = m_settings;
        linear.LinearEqualyzation = true;
        if (!sameDecoderStep(TDecoderStep::Equalizer, linear, m_settings))
            return false;
        if (const char* output = std::getenv(OutputOverrideVariable))
            m_outputOverride = output;

        m_library.reset(dlopen(m_libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL));
        if (!m_library || findXaudioEntryPoints(m_library.get(), m_entries))
            return false;
        const uint32_t version = m_entries.xaudio_get_version(XA_API_ID_SYNC);
        if (XA_VERSION_MAJOR(version) != XaudioApiMajor ||
            XA_VERSION_MINOR(version) != XaudioApiMinor)
            return false;
        XA_NotificationTarget* target = &m_target;
        XA_Player* player = nullptr;
        if (m_entries.player_new(&player, &target) != XA_SUCCESS)
            return false;
        m_player = player;

        LibraryCommands commands(m_entries, player);
        for (const TDecoderStep step : DecoderStepsInLoadOrder)
            sendDecoderStep(step, m_settings, commands);
        if (!m_outputOverride.empty())
            commands.setOutputName(m_outputOverride);
        commands.openAndPlay(m_song);
        return commands.accepted();
    }

    // Returns once the sound outputs are loaded, the player has opened the
    // song (which loads the codecs) and its output (the sound server's
    // stream and its threads), or refused either, at most a moment later.
    // A library load holds the loader's locks, which a new thread needs
    // too: begun behind the user interface's (Qt, some ten milliseconds),
    // these would hold the first sound back by all of that.
    void loadWhatTheSongNeeds() {
        const std::string folder = m_libraryPath.substr(0, m_libraryPath.rfind('/') + 1);
        // Left loaded: the player takes this same load when it opens the
        // device, and the sound libraries keep global state.
        dlopen((folder + XA_DEVICE_LIBRARY_NAME).c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        std::unique_lock lock(m_mutex);
        m_opening.wait_until(lock, deadline, [this] { return m_openedOrRefused; });
        startupMark("head start: song opened");
        m_opening.wait_until(lock, deadline, [this] { return m_outputOpen || m_refused; });
        startupMark("head start: output opened");
    }

    // The player's notification target: held until attach(), then passed on.
    static void post(void* context, uint32_t message, uintptr_t wparam, intptr_t lparam) {
        auto* self = static_cast<HeadStart*>(context);
        std::lock_guard lock(self->m_mutex);
        if (self->m_attached.post) {
            self->m_attached.post(self->m_attached.context, message, wparam, lparam);
            return;
        }
        const bool refused = message == XA_NOTIFY_MESSAGE_BASE + XA_MSG_NOTIFY_NACK ||
                             message == XA_NOTIFY_MESSAGE_BASE + XA_MSG_NOTIFY_ERROR;
        if (refused)
            self->m_refused = true;
        if (refused || message == XA_NOTIFY_MESSAGE_BASE + XA_MSG_NOTIFY_INPUT_STATE) {
            self->m_openedOrRefused = true;
            self->m_opening.notify_all();
        }
        if (message == XA_NOTIFY_MESSAGE_BASE + XA_MSG_NOTIFY_OUTPUT_STATE) {
            self->m_outputOpen = true;
            self->m_opening.notify_all();
        }
        self->m_held.emplace_back(message, wparam, lparam);
    }

    const std::string m_song;
    const std::string m_libraryPath;
    TDecoderSettings m_settings;
    std::string m_outputOverride;
    XaudioLibraryHandle m_library;
    XaudioEntryPoints m_entries;
    XA_Player* m_player = nullptr;
    bool m_started = false;

    XA_NotificationTarget m_target{};
    mutable std::mutex m_mutex;
    bool m_refused = false;
    bool m_openedOrRefused = false;
    bool m_outputOpen = false;
    std::condition_variable m_opening;
    std::vector<std::tuple<uint32_t, uintptr_t, intptr_t>> m_held;
    XA_NotificationTarget m_attached{};
};

} // namespace

std::optional<std::string> headStartSong(const std::vector<std::string>& arguments) {
    if (arguments.empty() || isArgument(arguments.front(), "/ADD"))
        return std::nullopt;
    for (const std::string& argument : arguments)
        if (isArgument(argument, "/INSTALL"))
            return std::nullopt;
    const std::string& path = arguments.front();
    if (!hasMpegExtension(path) || !isRegularFile(path))
        return std::nullopt;
    return path;
}

std::unique_ptr<TStartedPlayer> startHeadStart(const std::string& song, const std::string& iniPath,
                                               const std::string& libraryPath) {
    return std::make_unique<HeadStart>(song, iniPath, libraryPath);
}

} // namespace vardeck::core
