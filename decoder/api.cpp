// The library's C entry points: thin wrappers over Player and FftAnalyzer.
#include "fft_analyzer.h"
#include "player.h"
#include "xaudio.h"

#include <mutex>
#include <new>
#include <set>

using xaudio::Command;
using xaudio::FftAnalyzer;
using xaudio::Player;

// The type behind the opaque handle of the C interface. It holds the Player by value, so creating
// and deleting the handle creates and destroys the player with it.
struct XA_Player {
    Player player;
    explicit XA_Player(const XA_NotificationTarget* target) : player(target) {}
};

// Checked only where pointers have 8 bytes; on other builds the first operand is true and the
// assertion passes whatever the size.
static_assert(sizeof(void*) != 8 || sizeof(XA_Message) == 32, "xaudio.h documents 32 bytes");

namespace {

// Two separate numbers: the interface version follows the header this was compiled against, the
// library version is set here as 1.0.0.
constexpr uint32_t kInterfaceVersion = XA_API_VERSION;
constexpr uint32_t kLibraryVersion = XA_VERSION_PACK(1, 0, 0);

// Live players, so that a stale or made-up handle is refused rather than used.
std::mutex g_playersMutex;
// Holds addresses only and owns nothing: player_new() adds an entry, player_delete() removes it
// and frees the player. Access it only with g_playersMutex held.
std::set<const XA_Player*> g_players;

// Compares the address without dereferencing it, so it can be asked about a pointer that no longer
// refers to a player. Null is never live.
bool isLive(const XA_Player* p) {
    std::lock_guard lock(g_playersMutex);
    return p && g_players.count(p);
}

// The ranges are inclusive and rely on the numeric order of the codes in xaudio.h: a code added
// there is refused by send() until it falls inside a range or is named here.
bool isKnownCommand(int code) {
    return (code >= XA_MSG_COMMAND_SYNC && code <= XA_MSG_GET_OUTPUT_MODULE) ||
           (code >= XA_MSG_SET_OUTPUT_VOLUME && code <= XA_MSG_GET_CODEC_EQUALIZER) ||
           (code >= XA_MSG_SET_NOTIFICATION_MASK && code <= XA_MSG_GET_DEBUG_LEVEL) ||
           code == XA_MSG_COMMAND_FEEDBACK_MODULE_REGISTER ||
           code == XA_MSG_COMMAND_FEEDBACK_START || code == XA_MSG_SET_FEEDBACK_RATE ||
           code == XA_MSG_SET_FEEDBACK_MODULE;
}

// The common end of all control_message_send_* functions. The handle is checked first, so a bad
// handle is reported even when the code is bad too, and the player is not touched before that
// check.
int send(XA_Player* player, Command command) {
    if (!isLive(player))
        return XA_ERROR_INVALID_HANDLE;
    if (!isKnownCommand(command.code))
        return XA_ERROR_INVALID_PARAMETERS;
    return player->player.send(std::move(command));
}

// Arguments left out become 0, and the texts, pointer and equalizer keep their empty defaults for
// the caller to fill in.
Command make(int code, int a = 0, int b = 0, int c = 0, int d = 0) {
    Command command;
    command.code = code;
    command.ints[0] = a;
    command.ints[1] = b;
    command.ints[2] = c;
    command.ints[3] = d;
    return command;
}

} // namespace

extern "C" {

XA_EXPORT uint32_t xaudio_get_version(int which) {
    // Any value other than XA_LIBRARY_ID yields the interface version; there is no error result.
    return which == XA_LIBRARY_ID ? kLibraryVersion : kInterfaceVersion;
}

// Returns string literals, so the caller must not free them and they stay valid while the library
// is loaded. The result is never null: an unlisted code gives "Unknown error".
XA_EXPORT const char* xaudio_error_string(int code) {
    switch (code) {
    case XA_SUCCESS:
        return "Success";
    case XA_FAILURE:
        return "Failure";
    case XA_ERROR_OUT_OF_MEMORY:
        return "Out of memory";
    case XA_ERROR_INVALID_PARAMETERS:
        return "Invalid parameters";
    case XA_ERROR_INVALID_HANDLE:
        return "Invalid player handle";
    case XA_ERROR_NOT_SUPPORTED:
        return "Not supported";
    case XA_ERROR_OPEN_FAILED:
        return "Cannot open the input";
    case XA_ERROR_NO_SUCH_FILE:
        return "No such file";
    case XA_ERROR_UNSUPPORTED_SCHEME:
        return "Unsupported address scheme";
    case XA_ERROR_NETWORK:
        return "Network error";
    case XA_ERROR_TIMEOUT:
        return "Timed out";
    case XA_ERROR_STREAM_CUT:
        return "Stream cut off";
    case XA_ERROR_DECODE:
        return "No MPEG audio could be decoded";
    case XA_ERROR_OUTPUT_OPEN_FAILED:
        return "Cannot open the output";
    case XA_ERROR_NO_OUTPUT_DEVICE:
        return "No output device";
    case XA_ERROR_QUEUE_FULL:
        return "Command queue full";
    case XA_ERROR_INVALID_STATE:
        return "Not possible in this state";
    default:
        return "Unknown error";
    }
}

// On success the caller owns the handle and must end it with player_delete().
XA_EXPORT int player_new(XA_Player** player, XA_NotificationTarget* const* target) {
    if (!player)
        return XA_ERROR_INVALID_PARAMETERS;
    try {
        // `target` points to a pointer, and either level may be null: both cases hand the player a
        // null target.
        auto* p = new XA_Player(target ? *target : nullptr);
        std::lock_guard lock(g_playersMutex);
        // Registered before the handle is returned, since every call made with it looks it up in
        // this set.
        g_players.insert(p);
        *player = p;
        return XA_SUCCESS;
    } catch (const std::bad_alloc&) {
        // Exceptions are turned into codes here because they must not escape into a C caller.
        return XA_ERROR_OUT_OF_MEMORY;
    } catch (...) {
        return XA_FAILURE;
    }
}

XA_EXPORT int player_delete(XA_Player* player) {
    {
        std::lock_guard lock(g_playersMutex);
        // Looking up and removing are one step under the lock, so of two deletions of the same
        // handle only one gets past this point.
        if (!player || !g_players.erase(player))
            return XA_ERROR_INVALID_HANDLE;
    }
    // Runs after the lock is released: the mutex is not recursive, and calls on other players need
    // not wait for this destructor.
    delete player;
    return XA_SUCCESS;
}

XA_EXPORT int player_set_priority(XA_Player* player, int priority) {
    return isLive(player) ? player->player.setPriority(priority) : XA_ERROR_INVALID_HANDLE;
}

XA_EXPORT int player_get_priority(XA_Player* player) {
    return isLive(player) ? player->player.priority() : XA_ERROR_INVALID_HANDLE;
}

// The send functions differ only in which Command fields they fill. Integers go into ints[] from
// index 0 in argument order, and the result is that of send().
XA_EXPORT int control_message_send_N(XA_Player* player, int code) {
    return send(player, make(code));
}

XA_EXPORT int control_message_send_I(XA_Player* player, int code, int value) {
    return send(player, make(code, value));
}

XA_EXPORT int control_message_send_II(XA_Player* player, int code, int value1, int value2) {
    return send(player, make(code, value1, value2));
}

XA_EXPORT int control_message_send_III(XA_Player* player, int code, int value1, int value2,
                                       int value3) {
    return send(player, make(code, value1, value2, value3));
}

XA_EXPORT int control_message_send_IIII(XA_Player* player, int code, int value1, int value2,
                                        int value3, int value4) {
    return send(player, make(code, value1, value2, value3, value4));
}

XA_EXPORT int control_message_send_P(XA_Player* player, int code, const void* pointer) {
    Command command = make(code);
    // The cast only fits the field's type. Apart from the equalizer record, just the address is
    // queued, so what it points to must outlive this call if the player is to use it.
    command.pointer = const_cast<void*>(pointer);
    // The caller's record is temporary: keep a copy.
    if (code == XA_MSG_SET_CODEC_EQUALIZER && pointer)
        command.equalizer = *static_cast<const XA_EqualizerInfo*>(pointer);
    // With a null pointer, SET_CODEC_EQUALIZER goes out with `equalizer` unset, which keeps it
    // distinct from a record of zeros.
    return send(player, std::move(command));
}

XA_EXPORT int control_message_send_S(XA_Player* player, int code, const char* text) {
    Command command = make(code);
    // A std::string must not be built from null, so a null text is sent as an empty one and the
    // player cannot tell the two apart.
    command.text1 = text ? text : "";
    return send(player, std::move(command));
}

XA_EXPORT int control_message_send_SS(XA_Player* player, int code, const char* text1,
                                      const char* text2) {
    Command command = make(code);
    command.text1 = text1 ? text1 : "";
    command.text2 = text2 ? text2 : "";
    return send(player, std::move(command));
}

XA_EXPORT int control_message_send_SI(XA_Player* player, int code, const char* text, int value) {
    Command command = make(code, value);
    command.text1 = text ? text : "";
    return send(player, std::move(command));
}

XA_EXPORT int control_message_send_IPI(XA_Player* player, int code, int value1, void* pointer,
                                       int value2) {
    // The integers on either side of the pointer end up next to each other: value1 in ints[0],
    // value2 in ints[1].
    Command command = make(code, value1, value2);
    command.pointer = pointer;
    return send(player, std::move(command));
}

XA_EXPORT int control_win32_params_to_message(XA_Player* player, XA_Message* msg, uint32_t message,
                                              uintptr_t wparam, intptr_t lparam) {
    if (!isLive(player))
        return XA_ERROR_INVALID_HANDLE;
    // The conversion is the player's own, so a live handle is needed even though no command is
    // queued here.
    return player->player.convert(msg, message, wparam, lparam) ? XA_SUCCESS : XA_FAILURE;
}

// Returns 0 on success and 1 on failure. When construction throws, the caller's handle is set to
// null.
XA_EXPORT int fft_analyzer_new(XA_FftAnalyzer** analyzer) {
    if (!analyzer)
        return 1;
    try {
        *analyzer = reinterpret_cast<XA_FftAnalyzer*>(new FftAnalyzer());
        return 0;
    } catch (...) {
        *analyzer = nullptr;
        return 1;
    }
}

// Here 1 means that an analyser was deleted and 0 that there was none, the other way round from
// fft_analyzer_new(). The handle is nulled, so a second call through the same variable returns 0.
XA_EXPORT int fft_analyzer_delete(XA_FftAnalyzer** analyzer) {
    if (!analyzer || !*analyzer)
        return 0;
    // The handle is the FftAnalyzer's address under an opaque type; it must be cast back for the
    // right destructor to run.
    delete reinterpret_cast<FftAnalyzer*>(*analyzer);
    *analyzer = nullptr;
    return 1;
}

XA_EXPORT int fft_analyzer_set_samples(XA_FftAnalyzer* analyzer, const int16_t* samples,
                                       int count) {
    // A negative count has to be refused before the cast to size_t, which would turn -1 into the
    // largest size.
    if (!analyzer || count < 0)
        return XA_ERROR_INVALID_PARAMETERS;
    reinterpret_cast<FftAnalyzer*>(analyzer)->setSamples(samples, static_cast<size_t>(count));
    return XA_SUCCESS;
}

XA_EXPORT int fft_analyzer_get_spectrum(XA_FftAnalyzer* analyzer, uint8_t* bands, int count) {
    if (!analyzer || !bands || count < 0)
        return XA_ERROR_INVALID_PARAMETERS;
    reinterpret_cast<FftAnalyzer*>(analyzer)->spectrum(bands, static_cast<size_t>(count));
    return XA_SUCCESS;
}

// Widens signed 8-bit samples to 16 bits by scaling with 256: -128 becomes -32768, 0 stays 0 and
// 127 becomes 32512, so the result always fits. Returns the number of samples written. `out` needs
// twice the bytes of `in` and must not share its memory, as each write would cover input not yet
// read.
XA_EXPORT int fft_analyzer_interpolate_samples_signed(const void* in, int count, int16_t* out) {
    if (!in || !out || count < 0)
        return XA_ERROR_INVALID_PARAMETERS;
    const auto* bytes = static_cast<const int8_t*>(in);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(bytes[i] * 256);
    return count;
}

// As the signed version, but silence lies at 128 and is moved to 0 first: 0 becomes -32768, 128
// becomes 0 and 255 becomes 32512.
XA_EXPORT int fft_analyzer_interpolate_samples_unsigned(const void* in, int count, int16_t* out) {
    if (!in || !out || count < 0)
        return XA_ERROR_INVALID_PARAMETERS;
    const auto* bytes = static_cast<const uint8_t*>(in);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>((bytes[i] - 128) * 256);
    return count;
}

} // extern "C"
