// The player thread: command dispatch, the playing loop, notifications.
#include "player.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <future>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace xaudio {

namespace {
using namespace std::chrono_literals;

int clampInt(int value, int low, int high) {
    return value < low ? low : value > high ? high : value;
}

// Environment names are stored and compared in upper case, so their spelling does not matter. The
// lambda takes unsigned char because toupper() is undefined for negative values.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Nice values of the decoding thread for priorities 0 (lowest) .. 4
// (highest); 3, the default, is a normal thread.
constexpr int kNice[] = {15, 10, 5, 0, -5};

// Asks the kernel for the effective capabilities of the calling thread (pid 0). Version 3 of the
// interface fills two 32-bit words, hence the array of two and the split of the capability number
// into word and bit. A failed call counts as not having the capability.
bool hasSysNice() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    return data[CAP_SYS_NICE / 32].effective & (1u << (CAP_SYS_NICE % 32));
}

// The lowest nice value (highest priority) this process may set.
int reachableNice() {
    if (hasSysNice())
        return -20;
    // The limit is stored as 20 minus the nice value: 25 allows down to -5, and 0 gives 20, which
    // no thread can have. A failed query also returns 20, so that applyPriority() then changes
    // nothing.
    rlimit limit{};
    if (getrlimit(RLIMIT_NICE, &limit) != 0)
        return 20;
    return limit.rlim_cur == RLIM_INFINITY
               ? -20
               : 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40));
}
} // namespace

// Starts the player thread and returns only when that thread has stored its kernel id, because
// setPriority() and priority() address it by that id from the first call on.
Player::Player(const XA_NotificationTarget* target) : m_notifier(this, target) {
    std::promise<void> started;
    auto ready = started.get_future();
    m_thread = std::thread([this, &started] {
        m_threadId = static_cast<pid_t>(syscall(SYS_gettid));
        started.set_value();
        run();
    });
    ready.wait();
}

// The flag is set before the queue is closed, so that the thread finds it when it next looks.
// run() tests it after each command, so commands still queued may never be executed. The join also
// waits for the device threads that run() joins on its way out.
Player::~Player() {
    m_quit = true;
    m_queue.close();
    if (m_thread.joinable())
        m_thread.join();
}

// Only queues the command. Success means it was accepted; its outcome comes later as an ack or
// nack from the player thread.
int Player::send(Command command) {
    return m_queue.push(std::move(command)) ? XA_SUCCESS : XA_ERROR_QUEUE_FULL;
}

// Success means that the level is in range, not that the nice value changed: applyPriority() may
// decline the move. priority() tells what is in force.
int Player::setPriority(int priority) {
    if (priority < 0 || priority > 4)
        return XA_ERROR_INVALID_PARAMETERS;
    applyPriority(priority);
    return XA_SUCCESS;
}

int Player::priority() const {
    // What is in force, whoever changed it: the level nearest to the
    // thread's nice value.
    errno = 0;
    // On Linux a thread id given to PRIO_PROCESS selects that one thread. Since -1 is also a valid
    // nice value, only errno, cleared before the call, tells a failure from it.
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(m_threadId.load()));
    if (nice == -1 && errno != 0)
        return kDefaultPriority;
    int level = 0;
    // A nice value of 3 is 3 away from level 3 (nice 0) and 2 away from level 2 (nice 5), so it
    // reads as level 2. Values beyond the table land on its ends: 19 reads as 0, -20 as 4.
    for (int i = 1; i < 5; ++i)
        if (std::abs(kNice[i] - nice) < std::abs(kNice[level] - nice))
            level = i;
    return level;
}

// Moves the player thread to the nice value of a level, which must be 0 to 4 as it indexes kNice
// unchecked. If the present value cannot be read, nothing is changed.
void Player::applyPriority(int priority) {
    const auto tid = static_cast<id_t>(m_threadId.load());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, tid);
    if (current == -1 && errno != 0)
        return;
    const int wanted = kNice[priority];
    // With a limit of 20 the floor is 0: going from nice 0 to 10 is allowed, since the way back is
    // open, while -5 is refused. With a limit of 0 the floor is 20 and every level is refused.
    const int floor = reachableNice();
    // Only moves the process may undo: a raise it is allowed, and a fall
    // only from where it could climb back (an unprivileged thread that gave
    // up priority could never take it back).
    if (wanted < floor || (wanted > current && current < floor))
        return;
    setpriority(PRIO_PROCESS, tid, wanted);
}

// The thread's loop: execute the queued commands, look at the network stream, do one step of
// playing or following, then sleep in the queue for as long as that step allows. Playing goes on
// in small steps so that commands get their turn between them.
void Player::run() {
    m_notifier.postSimple(XA_MSG_NOTIFY_READY);
    while (!m_quit) {
        // All waiting commands go first, so the playing step below sees their combined result. The
        // flag is tested after each, so that quitting does not wait for the rest of the queue.
        while (auto command = m_queue.tryPop()) {
            execute(*command);
            if (m_quit)
                break;
        }
        if (m_quit)
            break;
        if (m_stream)
            pollStream();
        // Idle (stopped, paused, nothing arriving) the thread sleeps until a
        // command comes; a network stream wakes it with data, and is looked
        // at a few times a second besides.
        std::chrono::steady_clock::duration wait =
            m_stream ? std::chrono::steady_clock::duration(250ms) : kIdleWait;
        if (m_state == XA_PLAYER_STATE_PLAYING && m_endPending) {
            // Decoded to the end: the device plays what it holds; positions
            // and the tap follow it until the end is reported.
            followHeard();
            // Until the end is reported the loop comes back every kTailStep; once it is, the
            // longer wait chosen above stands.
            if (!announceEnd())
                wait = kTailStep;
        } else if (m_state == XA_PLAYER_STATE_PLAYING && m_input == InputState::Open) {
            // The device is topped up when it has room for a chunk; in
            // between, the thread wakes only to follow what is heard.
            wait = m_output ? m_output->pacingDelay() : std::chrono::steady_clock::duration{};
            // Zero means that the output takes data now, or that there is no output yet; both lead
            // to a playing step.
            if (wait <= std::chrono::steady_clock::duration{}) {
                const Step step = playStep();
                if (step == Step::Continue) {
                    wait =
                        m_output ? m_output->pacingDelay() : std::chrono::steady_clock::duration{};
                    // Still room in the device: go round again without sleeping. The way back to
                    // the top passes the command queue, so filling the device does not hold up a
                    // pause or a stop.
                    if (wait <= std::chrono::steady_clock::duration{})
                        continue;
                } else if (step == Step::Starved) {
                    // Nothing to decode for the moment, so it tries again soon.
                    wait = 50ms;
                } else {
                    wait = 250ms;
                }
            } else {
                // The device has enough for now, so only the reports of what is heard move on.
                followHeard();
            }
            // The state is read again because the step above may have changed it. While playing,
            // the sleep is also kept short enough for followDelay(), even if the device could wait
            // longer.
            if (m_state == XA_PLAYER_STATE_PLAYING)
                wait = std::min(wait, followDelay());
        } else if (m_input == InputState::Opening) {
            wait = 50ms;
        }
        // After playing has ended or paused, a tail may still be pending. followTail() can finish
        // it, so the flag is tested again before the wait is shortened.
        if (m_tailPending && m_state != XA_PLAYER_STATE_PLAYING) {
            followTail();
            if (m_tailPending)
                wait = std::min<std::chrono::steady_clock::duration>(wait, kTailStep);
        }
        // Commands are waited for here, so an idle player uses no processor time between its
        // wake-ups.
        m_queue.waitFor(wait);
    }
    // Both helper threads must end before the player goes: destroying a std::thread that is still
    // joinable terminates the program. Closing a player can therefore take as long as a device
    // listing still under way.
    if (m_deviceLister.joinable())
        m_deviceLister.join();
    if (m_devicePreload.joinable())
        m_devicePreload.join();
    // Released here, on the player thread that works with them, before the destructor's join
    // returns.
    m_stream.reset();
    m_decoder.close();
    m_output.reset();
}

void Player::ack(int command) {
    auto n = std::make_unique<Notification>(XA_MSG_NOTIFY_ACK);
    n->message.data.ack.command = static_cast<uint8_t>(command);
    m_notifier.post(std::move(n));
}

// The refusal carries only the code. A text, if there is one, follows as a separate error
// notification with the same code.
void Player::nack(int command, int code, const std::string& text) {
    auto n = std::make_unique<Notification>(XA_MSG_NOTIFY_NACK);
    n->message.data.nack.command = static_cast<uint8_t>(command);
    n->message.data.nack.code = static_cast<int16_t>(code);
    m_notifier.post(std::move(n));
    if (!text.empty())
        m_notifier.postError(XA_ERROR_SOURCE_PLAYER, code, text);
}

// Setting the state it already has posts nothing, so listeners hear only of changes.
void Player::setState(int state) {
    if (state == m_state)
        return;
    m_state = state;
    m_notifier.postState(XA_MSG_NOTIFY_PLAYER_STATE, static_cast<uint8_t>(state));
}

// Runs one command on the player thread and answers it. A case that succeeds breaks out to the ack
// at the end; one that fails returns through nack(), so that no command gets both. The device
// listing is the exception, as it sends its own answer.
void Player::execute(const Command& c) {
    switch (c.code) {
    case XA_MSG_COMMAND_SYNC:
        break;
    case XA_MSG_COMMAND_PING: {
        auto n = std::make_unique<Notification>(XA_MSG_NOTIFY_PONG);
        n->message.data.tag = static_cast<uint32_t>(c.ints[0]);
        m_notifier.post(std::move(n));
        break;
    }
    case XA_MSG_COMMAND_PLAY:
        if (const int rc = play(); rc != XA_SUCCESS)
            return nack(c.code, rc);
        break;
    case XA_MSG_COMMAND_PAUSE:
        pause();
        break;
    case XA_MSG_COMMAND_STOP:
        stop();
        break;
    case XA_MSG_COMMAND_INPUT_SEEK:
        // With an input open, a failed seek means that this input cannot do it; without one, the
        // command came at the wrong time.
        if (!seek(c.ints[0], c.ints[1]))
            return nack(c.code, m_input == InputState::Open ? XA_ERROR_NOT_SUPPORTED
                                                            : XA_ERROR_INVALID_STATE);
        break;
    case XA_MSG_COMMAND_INPUT_OPEN:
    case XA_MSG_SET_INPUT_NAME:
        if (const int rc = openInput(c.text1, false); rc != XA_SUCCESS)
            return nack(c.code, rc);
        break;
    // Playing stops before its input is taken away. The name is cleared too, so a later query
    // reports an empty one.
    case XA_MSG_COMMAND_INPUT_CLOSE:
        stop();
        closeInput();
        m_inputName.clear();
        m_notifier.postState(XA_MSG_NOTIFY_INPUT_STATE, XA_INPUT_STATE_CLOSED);
        break;
    case XA_MSG_GET_INPUT_NAME:
        m_notifier.postText(XA_MSG_NOTIFY_INPUT_NAME, m_inputName);
        break;
    case XA_MSG_COMMAND_OUTPUT_OPEN:
    case XA_MSG_SET_OUTPUT_NAME: {
        // Checks only the form of the name: /dev/wave/99 passes even if there is no such device,
        // and that shows only when the output is made. A malformed name is refused before the
        // current output is touched.
        if (!isOutputName(c.text1))
            return nack(c.code, XA_ERROR_INVALID_PARAMETERS, "Unknown output name " + c.text1);
        // The old output is closed, but the new one is not opened here; just its name is kept.
        closeOutput();
        m_outputName = c.text1;
        m_notifier.postText(XA_MSG_NOTIFY_OUTPUT_NAME, m_outputName);
        break;
    }
    case XA_MSG_GET_OUTPUT_NAME:
        m_notifier.postText(XA_MSG_NOTIFY_OUTPUT_NAME, m_outputName);
        break;
    case XA_MSG_COMMAND_OUTPUT_CLOSE:
        closeOutput();
        break;
    case XA_MSG_COMMAND_OUTPUT_MUTE:
        // Muting is a flag beside the levels, not a volume of zero, so unmuting brings back the
        // volume as it was, including changes made meanwhile.
        m_levels.muted = true;
        applyDeviceVolume();
        break;
    case XA_MSG_COMMAND_OUTPUT_UNMUTE:
        m_levels.muted = false;
        applyDeviceVolume();
        break;
    case XA_MSG_COMMAND_OUTPUT_RESET:
        // Without an output there is nothing to drop, and the command is still acknowledged.
        if (m_output)
            m_output->drop();
        break;
    case XA_MSG_COMMAND_OUTPUT_DRAIN:
        if (m_output)
            m_output->drain();
        break;
    case XA_MSG_SET_OUTPUT_VOLUME:
        setVolume(c.ints[0], c.ints[1], c.ints[2]);
        break;
    case XA_MSG_GET_OUTPUT_VOLUME:
        postVolume(XA_MSG_NOTIFY_OUTPUT_VOLUME);
        break;
    case XA_MSG_COMMAND_FEEDBACK_MODULE_REGISTER: {
        std::string error;
        if (const int rc = m_tap.registerModule(c.text1, error); rc != XA_SUCCESS)
            return nack(c.code, rc, error);
        break;
    }
    case XA_MSG_SET_FEEDBACK_MODULE:
        if (m_tap.selectModule(c.text1) != XA_SUCCESS)
            return nack(c.code, XA_ERROR_INVALID_PARAMETERS, "No feedback module " + c.text1);
        break;
    case XA_MSG_SET_FEEDBACK_RATE:
        m_tap.setRate(c.ints[0]);
        break;
    case XA_MSG_COMMAND_FEEDBACK_START:
        if (m_tap.start() != XA_SUCCESS)
            return nack(c.code, XA_ERROR_INVALID_STATE);
        break;
    case XA_MSG_COMMAND_OUTPUT_MODULES_LIST:
    case XA_MSG_COMMAND_OUTPUT_MODULE_QUERY:
        // Acknowledged by the listing, after the devices.
        return reportOutputDevices(c.code);
    default:
        // The two handlers are tried in turn. They return false for an unknown code and also for a
        // value they refuse, so codec quality 3 is answered with XA_ERROR_NOT_SUPPORTED, not with
        // a parameter error.
        if (!executeSettings(c) && !executeModules(c))
            return nack(c.code, XA_ERROR_NOT_SUPPORTED);
        break;
    }
    ack(c.code);
}

// Settings kept by the player: each Set reports the new value, each Get the
// current one. Returns false for codes it does not handle.
bool Player::executeSettings(const Command& c) {
    // Builds a notification of the given code, lets the setter fill in its one field, and posts
    // it.
    auto postInt = [&](int code, auto setter) {
        auto n = std::make_unique<Notification>(code);
        setter(n->message);
        m_notifier.post(std::move(n));
    };
    switch (c.code) {
    // The Set cases below mostly store the value and fall through to their Get, so both report
    // through the same code and the value reported is the one now in force.
    case XA_MSG_SET_PLAYER_MODE:
        m_mode = c.ints[0];
        [[fallthrough]];
    case XA_MSG_GET_PLAYER_MODE:
        postInt(XA_MSG_NOTIFY_PLAYER_MODE, [&](XA_Message& m) { m.data.mode = m_mode; });
        return true;
    case XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER:
        // The value is kept as given, while the pitch shifter clamps its own copy: a pitch of 5000
        // is reported back as 5000 and played as 2000.
        m_envIntegers[upper(c.text1)] = c.ints[0];
        if (upper(c.text1) == XA_ENV_PITCH)
            m_pitch.setPitch(c.ints[0]);
        // Called for every name; setReplayGain() ignores those that are not its own.
        setReplayGain(upper(c.text1), c.ints[0]);
        return true;
    case XA_MSG_GET_PLAYER_ENVIRONMENT_INTEGER: {
        const auto it = m_envIntegers.find(upper(c.text1));
        // A variable that was never set has no default to report, so the query is refused.
        if (it == m_envIntegers.end())
            return false;
        auto n = std::make_unique<Notification>(XA_MSG_NOTIFY_PLAYER_ENVIRONMENT_INTEGER);
        // The name goes back in the caller's spelling, not in the upper case it is stored under.
        n->message.data.environment_integer.name = n->keep(c.text1);
        n->message.data.environment_integer.value = it->second;
        m_notifier.post(std::move(n));
        return true;
    }
    case XA_MSG_SET_PLAYER_ENVIRONMENT_STRING:
        m_envStrings[upper(c.text1)] = c.text2;
        return true;
    case XA_MSG_GET_PLAYER_ENVIRONMENT_STRING: {
        const auto it = m_envStrings.find(upper(c.text1));
        if (it == m_envStrings.end())
            return false;
        auto n = std::make_unique<Notification>(XA_MSG_NOTIFY_PLAYER_ENVIRONMENT_STRING);
        n->message.data.environment_string.name = n->keep(c.text1);
        n->message.data.environment_string.value = n->keep(it->second);
        m_notifier.post(std::move(n));
        return true;
    }
    case XA_MSG_UNSET_PLAYER_ENVIRONMENT:
        // Integers and strings live in separate maps, so one name may be in both; unsetting
        // removes it from each. Unsetting a name that is in neither still succeeds.
        m_envIntegers.erase(upper(c.text1));
        m_envStrings.erase(upper(c.text1));
        if (upper(c.text1) == XA_ENV_PITCH)
            m_pitch.setPitch(PitchShifter::kNormal);
        // Removing the variable alone would leave the decoder at the old setting, so the value 0
        // is applied as well.
        setReplayGain(upper(c.text1), 0);
        return true;
    case XA_MSG_SET_INPUT_POSITION_RANGE:
        // Zero and negative ranges are refused before anything is stored, so the old range stays.
        if (c.ints[0] <= 0)
            return false;
        m_range = c.ints[0];
        // The last offset was counted in the old range and cannot be compared with one in the new.
        m_lastOffset = -1;
        [[fallthrough]];
    case XA_MSG_GET_INPUT_POSITION_RANGE:
        postInt(XA_MSG_NOTIFY_INPUT_POSITION_RANGE, [&](XA_Message& m) { m.data.range = m_range; });
        return true;
    case XA_MSG_SET_INPUT_TIMECODE_GRANULARITY:
        if (c.ints[0] <= 0)
            return false;
        m_granularity = c.ints[0];
        [[fallthrough]];
    case XA_MSG_GET_INPUT_TIMECODE_GRANULARITY:
        postInt(XA_MSG_NOTIFY_INPUT_TIMECODE_GRANULARITY,
                [&](XA_Message& m) { m.data.granularity = static_cast<uint32_t>(m_granularity); });
        return true;
    case XA_MSG_SET_OUTPUT_CHANNELS:
        if (c.ints[0] < XA_OUTPUT_CHANNELS_STEREO || c.ints[0] > XA_OUTPUT_CHANNELS_MONO_MIX)
            return false;
        // An unchanged setting returns early: it is acknowledged, but no channel notification is
        // posted.
        if (c.ints[0] == m_levels.channels)
            return true;
        m_levels.channels = c.ints[0];
        [[fallthrough]];
    case XA_MSG_GET_OUTPUT_CHANNELS:
        postInt(XA_MSG_NOTIFY_OUTPUT_CHANNELS,
                [&](XA_Message& m) { m.data.channels = static_cast<uint8_t>(m_levels.channels); });
        return true;
    case XA_MSG_SET_OUTPUT_PORTS:
        // Only remembered and reported, as its low 8 bits; nothing is switched here.
        m_ports = c.ints[0];
        [[fallthrough]];
    case XA_MSG_GET_OUTPUT_PORTS:
        postInt(XA_MSG_NOTIFY_OUTPUT_PORTS,
                [&](XA_Message& m) { m.data.ports = static_cast<uint8_t>(m_ports); });
        return true;
    case XA_MSG_SET_CODEC_QUALITY:
        if (c.ints[0] < 0 || c.ints[0] > 2)
            return false;
        setQuality(c.ints[0]);
        [[fallthrough]];
    case XA_MSG_GET_CODEC_QUALITY:
        // Read back from the decoder, which holds the setting, not from a copy in the player.
        postInt(XA_MSG_NOTIFY_CODEC_QUALITY,
                [&](XA_Message& m) { m.data.quality = static_cast<uint8_t>(m_decoder.quality()); });
        return true;
    case XA_MSG_SET_CODEC_EQUALIZER:
        // A command without an equalizer empties the optional, and the null pointer then tells the
        // decoder to do without one.
        m_equalizer = c.equalizer;
        m_decoder.setEqualizer(m_equalizer ? &*m_equalizer : nullptr);
        [[fallthrough]];
    case XA_MSG_GET_CODEC_EQUALIZER: {
        auto n = std::make_unique<Notification>(XA_MSG_NOTIFY_CODEC_EQUALIZER);
        if (m_equalizer) {
            // The notification owns a copy, because its message holds only a pointer: the
            // equalizer may be replaced by the next command before the message is read.
            n->equalizer = std::make_unique<XA_EqualizerInfo>(*m_equalizer);
            n->message.data.equalizer = n->equalizer.get();
        }
        m_notifier.post(std::move(n));
        return true;
    }
    case XA_MSG_SET_NOTIFICATION_MASK:
        m_notifier.setMask(static_cast<uint32_t>(c.ints[0]));
        [[fallthrough]];
    case XA_MSG_GET_NOTIFICATION_MASK:
        postInt(XA_MSG_NOTIFY_NOTIFICATION_MASK,
                [&](XA_Message& m) { m.data.mask = m_notifier.mask(); });
        return true;
    case XA_MSG_SET_DEBUG_LEVEL:
        m_debugLevel = c.ints[0];
        [[fallthrough]];
    case XA_MSG_GET_DEBUG_LEVEL:
        postInt(XA_MSG_NOTIFY_DEBUG_LEVEL,
                [&](XA_Message& m) { m.data.debug_level = static_cast<uint8_t>(m_debugLevel); });
        return true;
    default:
        return false;
    }
}

// The built-in modules: input 0 files, 1 network streams; codec 0 libmpg123;
// output 0 libout123 with its device list. Registering outside modules is
// accepted and has no effect.
bool Player::executeModules(const Command& c) {
    // Posts one module description; the strings go through the notification's keep(), as the
    // message itself has only pointers.
    auto moduleInfo = [&](int code, int id, int devices, const char* name,
                          const char* description) {
        auto n = std::make_unique<Notification>(code);
        n->message.data.module_info.id = static_cast<uint8_t>(id);
        n->message.data.module_info.nb_devices = static_cast<uint8_t>(devices);
        n->message.data.module_info.name = n->keep(name);
        n->message.data.module_info.description = n->keep(description);
        m_notifier.post(std::move(n));
    };
    auto moduleId = [&](int code, int id) {
        auto n = std::make_unique<Notification>(code);
        n->message.data.module_id = static_cast<int16_t>(id);
        m_notifier.post(std::move(n));
    };
    switch (c.code) {
    case XA_MSG_COMMAND_INPUT_MODULE_REGISTER:
    case XA_MSG_COMMAND_OUTPUT_MODULE_REGISTER:
    case XA_MSG_COMMAND_CODEC_MODULE_REGISTER:
    case XA_MSG_COMMAND_INPUT_FILTERS_LIST:
    case XA_MSG_COMMAND_OUTPUT_FILTERS_LIST:
        return true;
    case XA_MSG_COMMAND_INPUT_MODULES_LIST:
        moduleInfo(XA_MSG_NOTIFY_INPUT_MODULE_INFO, 0, 0, "file", "Local MPEG audio files");
        moduleInfo(XA_MSG_NOTIFY_INPUT_MODULE_INFO, 1, 0, "network",
                   "http, https, ftp and icy streams");
        return true;
    case XA_MSG_COMMAND_INPUT_MODULE_QUERY:
        // Only ids 0 and 1 exist. Any other makes the query fail, and execute() answers with a
        // nack.
        if (c.ints[0] == 0)
            moduleInfo(XA_MSG_NOTIFY_INPUT_MODULE_INFO, 0, 0, "file", "Local MPEG audio files");
        else if (c.ints[0] == 1)
            moduleInfo(XA_MSG_NOTIFY_INPUT_MODULE_INFO, 1, 0, "network",
                       "http, https, ftp and icy streams");
        else
            return false;
        return true;
    // The id in a Set is not looked at: the input decides the module, and both commands report the
    // one in use, 1 for a stream and 0 otherwise.
    case XA_MSG_SET_INPUT_MODULE:
    case XA_MSG_GET_INPUT_MODULE:
        moduleId(XA_MSG_NOTIFY_INPUT_MODULE, m_isStream ? 1 : 0);
        return true;
    // With a single codec module, listing and querying give the same answer, whatever id was asked
    // for.
    case XA_MSG_COMMAND_CODEC_MODULES_LIST:
    case XA_MSG_COMMAND_CODEC_MODULE_QUERY:
        moduleInfo(XA_MSG_NOTIFY_CODEC_MODULE_INFO, 0, 0, "mpg123",
                   "MPEG 1, 2, 2.5 audio, layers I, II, III");
        return true;
    case XA_MSG_SET_OUTPUT_MODULE:
    case XA_MSG_GET_OUTPUT_MODULE:
        // Always 0, for a Set as well, since there is just one output module.
        moduleId(XA_MSG_NOTIFY_OUTPUT_MODULE, 0);
        return true;
    default:
        return false;
    }
}

// Takes the decoder's whole setting, changes one field and hands it back, so that mode and preamp
// can be set in either order without losing each other. Values out of range are clamped, a preamp
// of 20 to 15 for example. Any other name returns before the decoder is touched.
void Player::setReplayGain(const std::string& name, int value) {
    ReplayGainSetting setting = m_decoder.replayGain();
    if (name == XA_ENV_REPLAYGAIN)
        setting.mode = clampInt(value, XA_REPLAYGAIN_OFF, XA_REPLAYGAIN_ALBUM);
    else if (name == XA_ENV_REPLAYGAIN_PREAMP)
        setting.preampDb = clampInt(value, -15, 15);
    else
        return;
    m_decoder.setReplayGain(setting);
}

} // namespace xaudio
