// The second start's side of the instance link: the socket name and the
// client that asks a running instance to take over. Plain POSIX and the C++
// library only, so a second start loads no toolkit at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vardeck::core {

inline constexpr int InstanceQueryAnswer = 123456;
inline constexpr int MaxCommandBytes = 4096;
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
    // Hands over a command text (UTF-8) and waits, without a time limit,
    // until the instance has executed it. False when the link broke or the
    // text is longer than MaxCommandBytes.
    bool command(const std::string& utf8Text);
    // A status value (see the protocol in instancelink.h); nullopt when the
    // link broke.
    std::optional<int> status(int code);

private:
    explicit InstanceClient(int fd) : m_fd(fd) {}
    bool sendLine(const std::string& line);
    bool sendBytes(const std::string& data);
    std::optional<std::string> readLine();

    int m_fd = -1;
    std::string m_buffer;
};

} // namespace vardeck::core
