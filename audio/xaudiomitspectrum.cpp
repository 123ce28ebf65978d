// Txaudiomitspectrum: loading the decoder library, starting the player, the
// command operations and the hidden notification receiver.
#include "xaudiomitspectrum.h"

#include "xaudioentrypoints.h"

#include "platform/filenametext.h"
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>

#include <dlfcn.h>
#include <utility>

namespace {

// The stored priority that leaves the library's own default alone.
constexpr quint32 LibraryDefaultPriority = 3;

// One notification as the library posted it.
class XaudioPostedMessage : public QEvent {
public:
    // The three values are copied as they are, so the event needs nothing from the posting
    // thread's stack. Inside this class type() means the static function below, which hides
    // QEvent::type(), so the base receives the registered id.
    XaudioPostedMessage(uint32_t message, uintptr_t wparam, intptr_t lparam)
        : QEvent(type()), message(message), wparam(wparam), lparam(lparam) {}

    // The id is registered on the first call and then reused. That first call may come from a
    // library thread through post(), which works because the language runs a function's static
    // initialiser exactly once even when threads race for it.
    static QEvent::Type type() {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }

    const uint32_t message;
    const uintptr_t wparam;
    const intptr_t lparam;
};

// File names keep their bytes, UTF-8 or not (platform/filenametext.h).
QByteArray toLibraryText(const QString& text) {
    // The view takes its length from size(), which counts UTF-16 units, so a character outside the
    // basic plane counts as two. The result owns its bytes, so a caller that passes constData()
    // must keep the returned array alive for the whole call.
    return QByteArray::fromStdString(vardeck::platform::fileNameFromUtf16(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()))));
}

} // namespace

// The component's hidden window: the library posts
// to `target` from its threads; the messages come back out of the Qt event
// loop on the thread that created the component.
class XaudioHiddenWindow : public QObject {
public:
    // Only the reference is stored here, because the owner is still inside its own constructor.
    // The target carries this object's address as context, which post() casts back, so the object
    // must stay at one address while anything can post.
    explicit XaudioHiddenWindow(Txaudiomitspectrum& owner) : m_owner(owner) {
        target.post = &post;
        target.context = this;
    }

    // Used in two ways: player_new() gets the address of `handle`, which points here, while an
    // adopted player gets this record through attach(). Both routes end in post().
    XA_NotificationTarget target{};
    // The "window handle" whose address player_new() receives.
    XA_NotificationTarget* handle = &target;

protected:
    // Qt calls this for events in the user range, on the thread this object lives in. That is how
    // a notification crosses from a library thread to the component's thread.
    void customEvent(QEvent* event) override {
        // The cast below holds only for our own event class, so every other user event is dropped
        // first.
        if (event->type() != XaudioPostedMessage::type())
            return;
        // The queue keeps ownership of the event and deletes it after delivery, so the pointer
        // must not be kept beyond this call.
        const auto* posted = static_cast<XaudioPostedMessage*>(event);
        m_owner.WndProc(posted->message, posted->wparam, posted->lparam);
    }

private:
    // Thread-safe: QCoreApplication::postEvent may be called from any thread.
    static void post(void* context, uint32_t message, uintptr_t wparam, intptr_t lparam) {
        // postEvent takes ownership, so the event has to come from new. The call returns at once
        // and the posting thread does not wait for the handler. Events still queued when the
        // receiver is destroyed are removed by Qt.
        QCoreApplication::postEvent(static_cast<XaudioHiddenWindow*>(context),
                                    new XaudioPostedMessage(message, wparam, lparam));
    }

    Txaudiomitspectrum& m_owner;
};

// The entry table object exists from here until destruction. loadLibrary() and unloadLibrary()
// only replace its contents, so m_entry is never null, though its functions may be called only
// while a library is loaded.
Txaudiomitspectrum::Txaudiomitspectrum(QObject* owner)
    : QObject(owner), m_entry(std::make_unique<XaudioEntryPoints>()) {
    // Without an application object no event loop could ever deliver a
    // notification.
    if (!QCoreApplication::instance())
        throw EXaudioException("Cannot Create Hidden Window");
    // A QObject belongs to the thread that creates it, so creating the receiver here fixes the
    // thread on which all events will fire.
    m_hiddenWindow = std::make_unique<XaudioHiddenWindow>(*this);
}

// The order matters: the player goes first, through the entry table, then the object that forwards
// its notifications, then the library whose code both used, and last the receiver they posted to.
Txaudiomitspectrum::~Txaudiomitspectrum() {
    // player_delete stops the library's threads, so nothing posts to the
    // hidden window or calls the sample handler afterwards.
    if (XA_Player* player = std::exchange(m_player, nullptr))
        m_entry->player_delete(player);
    // An adopted player posts through this object, so it may go only after player_delete above. It
    // is empty when Init() started the player.
    m_startedPlayer.reset();
    unloadLibrary();
    // Notifications still waiting in the event queue vanish with their receiver, so none can reach
    // WndProc() on a destroyed component.
    m_hiddenWindow.reset();
}

// Returns the path in one of two ways. A name such as "libs/libxaudio.so" holds a slash and is
// returned unchanged, while a bare "libxaudio.so" is handed to shippedPath() to be placed in a
// folder.
QString Txaudiomitspectrum::resolvedXaudioPath() const {
    if (m_xaudioPath.contains(QLatin1Char('/')))
        return m_xaudioPath;
    // shippedPath() works on bytes, so the name is encoded for the file system on the way in and
    // decoded on the way out.
    return QFile::decodeName(QByteArray::fromStdString(
        vardeck::platform::shippedPath(QFile::encodeName(m_xaudioPath).toStdString())));
}

// Works in local variables and changes the members only after the library has opened and all its
// entry points were found. A throw therefore leaves the component as it was, and the next command
// can try again.
void Txaudiomitspectrum::loadLibrary() {
    const QString path = resolvedXaudioPath();
    // The path always holds a '/', so dlopen never searches other folders.
    XaudioLibraryHandle library(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL));
    // RTLD_NOW resolves the library's function references during dlopen, so an unresolved one ends
    // here as a load failure instead of surfacing in the middle of playback. RTLD_LOCAL keeps its
    // symbols from satisfying libraries loaded later.
    if (!library)
        throw EXaudioException("Cannot Load Xaudio DLL (" + path.toStdString() + ")");
    XaudioEntryPoints entries;
    // A missing entry point: `library` unloads on the way out.
    if (const char* missing = findXaudioEntryPoints(library.get(), entries))
        throw EXaudioException(std::string("Cannot Find Symbol ") + missing + " in Xaudio DLL");
    *m_entry = entries;
    m_library = std::move(library);

    // This state is shared by the whole program, not held per component, hence the mutex, which
    // stays locked until the function returns.
    XaudioSpectrumState& spectrum = xaudioSpectrumState();
    std::lock_guard lock(spectrum.mutex);
    // The component that loaded last is the owner. An earlier one then finds another owner in
    // unloadLibrary() and leaves the shared pointers alone.
    spectrum.owner = this;
    spectrum.setSamples = entries.fft_analyzer_set_samples;
    spectrum.getSpectrum = entries.fft_analyzer_get_spectrum;
}

// Undoes loadLibrary() in reverse: shared spectrum state first, then the entry table, then the
// library. It may be called when nothing was loaded, as happens when a component is destroyed
// before its first command.
void Txaudiomitspectrum::unloadLibrary() {
    if (!m_library)
        return;
    XaudioSpectrumState& spectrum = xaudioSpectrumState();
    {
        // The lock covers both releasing the analysers and clearing the pointers, so another
        // holder of the mutex sees either the complete set or none of it. It is released before
        // the library itself is let go.
        std::lock_guard lock(spectrum.mutex);
        if (spectrum.owner == this) {
            // Analysers live in the library's memory: release them before it goes.
            if (spectrum.left)
                m_entry->fft_analyzer_delete(&spectrum.left);
            if (spectrum.right)
                m_entry->fft_analyzer_delete(&spectrum.right);
            // Nulling both here does not depend on what the delete function writes through the
            // address it receives.
            spectrum.left = spectrum.right = nullptr;
            spectrum.setSamples = nullptr;
            spectrum.getSpectrum = nullptr;
            spectrum.owner = nullptr;
        }
    }
    *m_entry = XaudioEntryPoints{};
    // Comes last, because the analyser deletion above still runs the library's code, and the table
    // has been emptied so that no pointer into it remains.
    m_library.reset();
}

// Reads the packed interface version and compares two of its parts. For example, 0x00030207 gives
// major 3 and minor 2, and the patch part 7 is ignored.
void Txaudiomitspectrum::checkVersion() const {
    const quint32 version = m_entry->xaudio_get_version(XA_API_ID_SYNC);
    const quint32 major = XA_VERSION_MAJOR(version);
    const quint32 minor = XA_VERSION_MINOR(version);
    // Both parts must be equal, so a library with a higher minor number is refused just like an
    // older one.
    if (major != XaudioApiMajor || minor != XaudioApiMinor) {
        // The library stays loaded; the next command checks again.
        throw EXaudioException("Xaudio DLL API Mismatch\nExpected " +
                               std::to_string(XaudioApiMajor) + "." +
                               std::to_string(XaudioApiMinor) + ", Got " + std::to_string(major) +
                               "." + std::to_string(minor));
    }
}

// Each step runs only if its result is still missing, which makes the call cheap once a player
// runs and lets a later command resume after a failure. Every command passes through here by way
// of send().
bool Txaudiomitspectrum::Init() {
    if (m_player)
        return true;
    // The library may still be loaded from an earlier attempt that failed at the version check or
    // at player_new(). It is then reused and not opened again.
    if (!m_library)
        loadLibrary();
    if (!m_library)
        return false;
    checkVersion();

    // A local variable receives the player, so a failed start leaves m_player null and the next
    // command tries again.
    XA_Player* player = nullptr;
    // The library gets the address of the `handle` field, not its value, so the hidden window must
    // outlive the player.
    if (m_entry->player_new(&player, &m_hiddenWindow->handle) != 0)
        throw EXaudioException("Cannot Start Xaudio Player");
    m_player = player;
    // A stored 3 sends nothing, while a stored 1, for instance, is sent once here. Whatever the
    // call reports does not affect the success of Init().
    if (m_storedPriority != LibraryDefaultPriority)
        m_entry->player_set_priority(m_player, static_cast<int>(m_storedPriority));
    return true;
}

// `started` is held by value, so each early return destroys it. Start-up exceptions become a plain
// false, and the caller can still let a later command run Init(), which raises the error with its
// text.
bool Txaudiomitspectrum::adoptPlayer(std::unique_ptr<TStartedPlayer> started) {
    // The order of the tests matters: the null check must come before healthy() is called.
    if (m_player || !started || !started->healthy())
        return false;
    // The paths are compared byte for byte, so two spellings of one file, such as "./a.so" and
    // "a.so", count as different and the player is not taken over.
    try {
        // Only the file the player runs in: dlopen hands back its handle.
        if (QFile::encodeName(resolvedXaudioPath()).toStdString() != started->libraryPath())
            return false;
        if (!m_library)
            loadLibrary();
        checkVersion();
    } catch (const EXaudioException&) {
        // A library loaded above stays loaded after a failed version check, and a later Init()
        // goes on from there.
        return false;
    }
    // adopt() has to be called before the pointer moves into the member on the next line, which
    // leaves `started` empty.
    m_player = started->adopt();
    m_startedPlayer = std::move(started);
    // adopt() may yield null. The component then has no player, and the next command starts one
    // through Init().
    return m_player != nullptr;
}

// Hands over the hidden window's target, so that the adopted player's notifications take the same
// route through the event loop as those of a player started by Init().
void Txaudiomitspectrum::releaseStartedNotifications() {
    if (m_startedPlayer)
        m_startedPlayer->attach(m_hiddenWindow->target);
}

// Asks the library whenever a player runs, because setPriority() does not update the stored value
// in that state.
quint32 Txaudiomitspectrum::Priority() const {
    if (m_player)
        return static_cast<quint32>(m_entry->player_get_priority(m_player));
    return m_storedPriority;
}

void Txaudiomitspectrum::setPriority(quint32 value) {
    if (m_player)
        m_entry->player_set_priority(m_player, static_cast<int>(value));
    else
        m_storedPriority = value;
}

// Tests for a player, not for a library, so it returns 0 even when a failed start has left the
// library loaded.
quint32 Txaudiomitspectrum::GetVersion(quint8 Which) {
    if (!m_player)
        return 0;
    return m_entry->xaudio_get_version(Which);
}

// The text comes from the library, so looking up a code may load it and start a player, and may
// throw like any command.
QString Txaudiomitspectrum::ErrorString(int Code) {
    if (!Init())
        return {};
    const char* text = m_entry->xaudio_error_string(Code);
    // fromUtf8 makes a copy, so the result does not depend on the library's memory. A null text
    // gives an empty string.
    return text ? QString::fromUtf8(text) : QString();
}

// Turns one raw triple into a typed message, offers it to OnNotifyMessage and then lets dispatch()
// handle it. The conversion needs the player, so a notification delivered while there is none is
// dropped.
void Txaudiomitspectrum::WndProc(uint32_t message, uintptr_t wparam, intptr_t lparam) {
    // A window would hand messages below XA_NOTIFY_MESSAGE_BASE to its default
    // procedure first; only the library posts here, so there is no such step.
    if (!m_player)
        return;
    // Zeroed first, so fields the conversion does not fill read as 0 and not as leftover stack
    // bytes.
    XA_Message msg{};
    // A non-zero result means the triple could not be converted, and no event fires for it.
    if (m_entry->control_win32_params_to_message(m_player, &msg, message, wparam, lparam) != 0)
        return;
    // An empty std::function throws when called, hence the test. The handler gets the message by
    // reference, so changes it makes are seen by dispatch() below.
    if (OnNotifyMessage)
        OnNotifyMessage(this, msg);
    dispatch(msg);
}

// ---- command operations -------------------------------------------------

template <typename Send, typename... Args>
int Txaudiomitspectrum::send(Send XaudioEntryPoints::*entry, int code, Args... args) {
    // Init() must come before the table is read, since the function pointers are filled in only
    // when the library loads. Its exceptions pass through to the caller of the command.
    if (!Init())
        return XA_FAILURE;
    // `entry` names a field of the table, and the function stored there is called with the player,
    // the code and the arguments in the given order. Each caller must pick the entry whose
    // signature fits its arguments, as in _SI for a string followed by an integer.
    return ((*m_entry).*entry)(m_player, code, args...);
}

namespace {
using E = XaudioEntryPoints;
}

int Txaudiomitspectrum::Synchronize() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_SYNC);
}
int Txaudiomitspectrum::Ping(int Tag) {
    return send(&E::control_message_send_I, XA_MSG_COMMAND_PING, Tag);
}
int Txaudiomitspectrum::Play() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_PLAY);
}
int Txaudiomitspectrum::Pause() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_PAUSE);
}
int Txaudiomitspectrum::Stop() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_STOP);
}
// Both numbers are passed on as given. Nothing is scaled or clamped here.
int Txaudiomitspectrum::InputSeek(int Offset, int Range) {
    return send(&E::control_message_send_II, XA_MSG_COMMAND_INPUT_SEEK, Offset, Range);
}
// The converted name is a temporary that lives until the whole return expression ends, so the
// pointer stays valid through Init() and the send, but no longer. The other commands that take
// text rely on the same rule, so the conversion must stay inside the call.
int Txaudiomitspectrum::InputOpen(const QString& Name) {
    return send(&E::control_message_send_S, XA_MSG_COMMAND_INPUT_OPEN,
                toLibraryText(Name).constData());
}
int Txaudiomitspectrum::InputClose() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_INPUT_CLOSE);
}
// Data is passed as a bare pointer and is neither copied nor freed here, so its memory remains the
// caller's business. Type is widened to the int the entry takes and keeps its value from 0 to
// 65535.
int Txaudiomitspectrum::InputSendMessage(quint16 Type, void* Data, int Size) {
    return send(&E::control_message_send_IPI, XA_MSG_COMMAND_INPUT_SEND_MESSAGE, int(Type), Data,
                Size);
}
int Txaudiomitspectrum::InputAddFilter(const QString& Name, int Where) {
    return send(&E::control_message_send_SI, XA_MSG_COMMAND_INPUT_ADD_FILTER,
                toLibraryText(Name).constData(), Where);
}
int Txaudiomitspectrum::InputRemoveFilter(const QString& Name, int Where) {
    return send(&E::control_message_send_SI, XA_MSG_COMMAND_INPUT_REMOVE_FILTER,
                toLibraryText(Name).constData(), Where);
}
int Txaudiomitspectrum::InputFilterList() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_INPUT_FILTERS_LIST);
}
int Txaudiomitspectrum::InputModuleRegister(const QString& Name) {
    return send(&E::control_message_send_S, XA_MSG_COMMAND_INPUT_MODULE_REGISTER,
                toLibraryText(Name).constData());
}
int Txaudiomitspectrum::InputModuleQuery(int Module) {
    return send(&E::control_message_send_I, XA_MSG_COMMAND_INPUT_MODULE_QUERY, Module);
}
int Txaudiomitspectrum::InputModulesList() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_INPUT_MODULES_LIST);
}
int Txaudiomitspectrum::OutputOpen(const QString& Name) {
    return send(&E::control_message_send_S, XA_MSG_COMMAND_OUTPUT_OPEN,
                toLibraryText(Name).constData());
}
int Txaudiomitspectrum::OutputClose() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_OUTPUT_CLOSE);
}
int Txaudiomitspectrum::OutputSendMessage(quint16 Type, void* Data, int Size) {
    return send(&E::control_message_send_IPI, XA_MSG_COMMAND_OUTPUT_SEND_MESSAGE, int(Type), Data,
                Size);
}
// No mute flag is kept in the component. Muting and unmuting are separate commands, and sending
// one does not look at whether the other came before.
int Txaudiomitspectrum::OutputMute() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_OUTPUT_MUTE);
}
int Txaudiomitspectrum::OutputUnmute() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_OUTPUT_UNMUTE);
}
int Txaudiomitspectrum::OutputReset() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_OUTPUT_RESET);
}
int Txaudiomitspectrum::OutputDrain() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_OUTPUT_DRAIN);
}
int Txaudiomitspectrum::OutputAddFilter(const QString& Name, int Where) {
    return send(&E::control_message_send_SI, XA_MSG_COMMAND_OUTPUT_ADD_FILTER,
                toLibraryText(Name).constData(), Where);
}
int Txaudiomitspectrum::OutputRemoveFilter(const QString& Name, int Where) {
    return send(&E::control_message_send_SI, XA_MSG_COMMAND_OUTPUT_REMOVE_FILTER,
                toLibraryText(Name).constData(), Where);
}
int Txaudiomitspectrum::OutputFilterList() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_OUTPUT_FILTERS_LIST);
}
int Txaudiomitspectrum::OutputModuleRegister(const QString& Name) {
    return send(&E::control_message_send_S, XA_MSG_COMMAND_OUTPUT_MODULE_REGISTER,
                toLibraryText(Name).constData());
}
int Txaudiomitspectrum::OutputModuleQuery(int Module) {
    return send(&E::control_message_send_I, XA_MSG_COMMAND_OUTPUT_MODULE_QUERY, Module);
}
int Txaudiomitspectrum::OutputModulesList() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_OUTPUT_MODULES_LIST);
}
int Txaudiomitspectrum::CodecSendMessage(quint16 Type, void* Data, int Size) {
    return send(&E::control_message_send_IPI, XA_MSG_COMMAND_CODEC_SEND_MESSAGE, int(Type), Data,
                Size);
}
int Txaudiomitspectrum::CodecModuleRegister(const QString& Name) {
    return send(&E::control_message_send_S, XA_MSG_COMMAND_CODEC_MODULE_REGISTER,
                toLibraryText(Name).constData());
}
int Txaudiomitspectrum::CodecModuleQuery(int Module) {
    return send(&E::control_message_send_I, XA_MSG_COMMAND_CODEC_MODULE_QUERY, Module);
}
int Txaudiomitspectrum::CodecModulesList() {
    return send(&E::control_message_send_N, XA_MSG_COMMAND_CODEC_MODULES_LIST);
}
int Txaudiomitspectrum::SetPlayerMode(int Mode) {
    return send(&E::control_message_send_I, XA_MSG_SET_PLAYER_MODE, Mode);
}
// The return value only tells whether the request was accepted and is not the mode itself. The
// other Get commands return in the same way.
int Txaudiomitspectrum::GetPlayerMode() {
    return send(&E::control_message_send_N, XA_MSG_GET_PLAYER_MODE);
}
int Txaudiomitspectrum::SetPlayerEnvironmentInteger(const QString& Name, int Value) {
    return send(&E::control_message_send_SI, XA_MSG_SET_PLAYER_ENVIRONMENT_INTEGER,
                toLibraryText(Name).constData(), Value);
}
// A return of 0 means that the library accepted the request, not that the variable holds 0.
int Txaudiomitspectrum::GetPlayerEnvironmentInteger(const QString& Name) {
    return send(&E::control_message_send_S, XA_MSG_GET_PLAYER_ENVIRONMENT_INTEGER,
                toLibraryText(Name).constData());
}
// Both converted texts are temporaries of the same expression, so both pointers are valid until
// send() has returned.
int Txaudiomitspectrum::SetPlayerEnvironmentString(const QString& Name, const QString& Value) {
    return send(&E::control_message_send_SS, XA_MSG_SET_PLAYER_ENVIRONMENT_STRING,
                toLibraryText(Name).constData(), toLibraryText(Value).constData());
}
int Txaudiomitspectrum::GetPlayerEnvironmentString(const QString& Name) {
    return send(&E::control_message_send_S, XA_MSG_GET_PLAYER_ENVIRONMENT_STRING,
                toLibraryText(Name).constData());
}
int Txaudiomitspectrum::UnsetPlayerEnvironment(const QString& Name) {
    return send(&E::control_message_send_S, XA_MSG_UNSET_PLAYER_ENVIRONMENT,
                toLibraryText(Name).constData());
}
int Txaudiomitspectrum::SetInputName(const QString& Name) {
    return send(&E::control_message_send_S, XA_MSG_SET_INPUT_NAME, toLibraryText(Name).constData());
}
int Txaudiomitspectrum::GetInputName() {
    return send(&E::control_message_send_N, XA_MSG_GET_INPUT_NAME);
}
int Txaudiomitspectrum::SetInputModule(int Module) {
    return send(&E::control_message_send_I, XA_MSG_SET_INPUT_MODULE, Module);
}
int Txaudiomitspectrum::GetInputModule() {
    return send(&E::control_message_send_N, XA_MSG_GET_INPUT_MODULE);
}
int Txaudiomitspectrum::SetInputPositionRange(int Range) {
    return send(&E::control_message_send_I, XA_MSG_SET_INPUT_POSITION_RANGE, Range);
}
int Txaudiomitspectrum::GetInputPositionRange() {
    return send(&E::control_message_send_N, XA_MSG_GET_INPUT_POSITION_RANGE);
}
int Txaudiomitspectrum::SetInputTimecodeGranularity(int Granularity) {
    return send(&E::control_message_send_I, XA_MSG_SET_INPUT_TIMECODE_GRANULARITY, Granularity);
}
int Txaudiomitspectrum::GetInputTimecodeGranularity() {
    return send(&E::control_message_send_N, XA_MSG_GET_INPUT_TIMECODE_GRANULARITY);
}
int Txaudiomitspectrum::SetOutputName(const QString& Name) {
    return send(&E::control_message_send_S, XA_MSG_SET_OUTPUT_NAME,
                toLibraryText(Name).constData());
}
int Txaudiomitspectrum::GetOutputName() {
    return send(&E::control_message_send_N, XA_MSG_GET_OUTPUT_NAME);
}
int Txaudiomitspectrum::SetOutputModule(int Module) {
    return send(&E::control_message_send_I, XA_MSG_SET_OUTPUT_MODULE, Module);
}
int Txaudiomitspectrum::GetOutputModule() {
    return send(&E::control_message_send_N, XA_MSG_GET_OUTPUT_MODULE);
}
// The order is balance, PCM, master, the reverse of the order in OnNotifyOutputVolume, so values
// from that event must be swapped round before they are sent back. For example, (-1, 80, -1)
// changes only the PCM level.
int Txaudiomitspectrum::SetOutputVolume(int Balance, int PcmLevel, int MasterLevel) {
    return send(&E::control_message_send_III, XA_MSG_SET_OUTPUT_VOLUME, Balance, PcmLevel,
                MasterLevel);
}
int Txaudiomitspectrum::GetOutputVolume() {
    return send(&E::control_message_send_N, XA_MSG_GET_OUTPUT_VOLUME);
}
int Txaudiomitspectrum::SetOutputChannels(int Channels) {
    return send(&E::control_message_send_I, XA_MSG_SET_OUTPUT_CHANNELS, Channels);
}
int Txaudiomitspectrum::GetOutputChannels() {
    return send(&E::control_message_send_N, XA_MSG_GET_OUTPUT_CHANNELS);
}
int Txaudiomitspectrum::SetOutputPorts(int Ports) {
    return send(&E::control_message_send_I, XA_MSG_SET_OUTPUT_PORTS, Ports);
}
int Txaudiomitspectrum::GetOutputPorts() {
    return send(&E::control_message_send_N, XA_MSG_GET_OUTPUT_PORTS);
}
// The explicit int fixes the argument type the template deduces, so the entry receives an integer
// from 0 to 255.
int Txaudiomitspectrum::SetCodecQuality(quint8 Quality) {
    return send(&E::control_message_send_I, XA_MSG_SET_CODEC_QUALITY, int(Quality));
}
int Txaudiomitspectrum::GetCodecQuality() {
    return send(&E::control_message_send_N, XA_MSG_GET_CODEC_QUALITY);
}
// The cast gives the generic pointer type used by the _P entry. A null pointer passes through
// unchanged, which is how the equalizer is switched off.
int Txaudiomitspectrum::SetCodecEqualizer(const XA_EqualizerInfo* Equalizer) {
    return send(&E::control_message_send_P, XA_MSG_SET_CODEC_EQUALIZER,
                static_cast<const void*>(Equalizer));
}
int Txaudiomitspectrum::GetCodecEqualizer() {
    return send(&E::control_message_send_N, XA_MSG_GET_CODEC_EQUALIZER);
}
// The mask travels as a signed int, whereas OnNotifyNotificationMask reports a quint32, so a mask
// with its top bit set is negative here.
int Txaudiomitspectrum::SetNotificationMask(int Mask) {
    return send(&E::control_message_send_I, XA_MSG_SET_NOTIFICATION_MASK, Mask);
}
int Txaudiomitspectrum::GetNotificationMask() {
    return send(&E::control_message_send_N, XA_MSG_GET_NOTIFICATION_MASK);
}
int Txaudiomitspectrum::SetDebugLevel(int Level) {
    return send(&E::control_message_send_I, XA_MSG_SET_DEBUG_LEVEL, Level);
}
int Txaudiomitspectrum::GetDebugLevel() {
    return send(&E::control_message_send_N, XA_MSG_GET_DEBUG_LEVEL);
}
