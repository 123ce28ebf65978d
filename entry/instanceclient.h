// The second start's side of the instance link: the socket name and the
// client that asks a running instance to take over. Plain POSIX and the C++
// library only, so a second start loads no toolkit at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vardeck::core {

inline constexpr int InstanceQueryAnswer = 123456;
inline constexpr int MaxCommandBytes = 4096;
// How long a start waits for the instance to carry out what it handed over.
// A modal box of the instance holds its answer back for as long as the box is
// open; the start then ends, and the instance still carries the request out
// when the box closes.
inline constexpr int HandOffWaitMs = 3000;
// The longest answer line of the instance (the NOWPLAYING line).
inline constexpr int MaxAnswerBytes = 4096;
// The longest activation token handed over (XDG_ACTIVATION_TOKEN).
inline constexpr int MaxActivationTokenBytes = 200;
// True for a token that may travel on the ACTIVATE line: 1 to
// MaxActivationTokenBytes printable ASCII characters without spaces.
bool isActivationToken(std::string_view token);

// The socket path of the instance for `programFolder` and the current user.
std::string instanceSocketPath(const std::string& programFolder);

// Whether the process at the other end of the connected socket `fd` runs as
// the current user. Both ends of the link check it.
bool peerIsSameUser(int fd);

// The client side, used by a second start before any window exists. Plain
// POSIX sockets: no event loop is needed, so a hand-off is quick.
class InstanceClient {
public:
    // Connects to the socket at `path` and sends QUERY. Returns a client
    // only when a process of the same user answered 123456 within
    // `timeoutMs`.
    static std::optional<InstanceClient> find(const std::string& path, int timeoutMs = 3000);

    InstanceClient(InstanceClient&& other) noexcept;
    InstanceClient& operator=(InstanceClient&& other) noexcept;
    ~InstanceClient();

    // Asks the instance to come to the front, with the activation token the
    // desktop gave this start (empty: none; a token with spaces, control
    // characters or more than MaxActivationTokenBytes is not sent). False
    // when the link broke.
    bool activate(const std::string& token = {});
    // What became of requests handed over.
    enum class Outcome {
        Done,    // carried out, all of them
        Pending, // sent, but not all answered within the wait: the instance
                 // carries them out later (a modal box of its own is open)
        Refused, // the instance answered that it cannot carry one out
        Broken,  // the link broke, or a text was too long to send
    };
    // Hands over command texts (UTF-8), all at once and in order, and waits
    // until the instance has executed them, at most `waitMs` in all. A text
    // longer than MaxCommandBytes is not sent (Broken).
    Outcome commands(const std::vector<std::string>& utf8Texts, int waitMs = HandOffWaitMs);
    // One command text; true when it was carried out within `waitMs`.
    bool command(const std::string& utf8Text, int waitMs = HandOffWaitMs);
    // A remote-control request (see CONTROL in instancelink.h): `word` with
    // an optional argument, carried out as the window's own control does.
    Outcome control(const std::string& word, const std::string& argument = {},
                    int waitMs = HandOffWaitMs);
    // The NOWPLAYING line (state, title, position, length, tab-separated);
    // nullopt when the link broke or no answer came in time.
    std::optional<std::string> nowPlaying(int waitMs = HandOffWaitMs);
    // A status value (see the protocol in instancelink.h); nullopt when the
    // link broke.
    std::optional<int> status(int code);

private:
    explicit InstanceClient(int fd) : m_fd(fd) {}
    bool sendLine(const std::string& line);
    bool sendBytes(const std::string& data);
    // The next answer line, of at most `maxBytes`; nullopt when the link
    // broke or, with a receive time-out set, none came in time (m_timedOut).
    std::optional<std::string> readLine(std::size_t maxBytes = 256);
    // Reads `count` answers within `waitMs`, each DONE, or says why not.
    Outcome awaitDone(std::size_t count, int waitMs);

    int m_fd = -1;
    std::string m_buffer;
    bool m_timedOut = false;
};

} // namespace vardeck::core
