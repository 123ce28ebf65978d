// The instance link's client: socket naming and the POSIX client of a
// second start. No toolkit here: a second start must stay light.
#include "entry/instanceclient.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace vardeck::core {

namespace {

// FNV-1a: a stable hash, the same in every build and process.
std::uint64_t stableHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    // Reading the bytes as unsigned keeps those above 127 from being sign-extended, so the hash
    // does not depend on the signedness of char.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Falls back to the numeric user id when there is no account entry, so the socket name still
// differs between users.
std::string userName() {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return entry->pw_name;
    return std::to_string(getuid());
}

// Splits the milliseconds, so 1250 becomes 1 s and 250000 µs. A zero time would mean waiting
// without limit. The setting stays on the socket until the next call, so activate() and status()
// wait under whichever was set last.
void setReceiveTimeout(int fd, int timeoutMs) {
    timeval tv{};
    tv.tv_sec = timeoutMs / 1000;
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

// The system's temporary folder: $TMPDIR, else /tmp, with links resolved.
std::string temporaryFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    // An empty TMPDIR is treated like an unset one.
    const std::filesystem::path folder = tmpdir && *tmpdir ? tmpdir : "/tmp";
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(folder, error);
    return (error ? folder.lexically_normal() : canonical).string();
}

} // namespace

// The instance and a second start must arrive at the same path, so a change to the folder choice,
// the user name or the hash has to reach both.
std::string instanceSocketPath(const std::string& programFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = runtime ? runtime : "";
    if (folder.empty() || access(folder.c_str(), W_OK) != 0)
        folder = temporaryFolder();
    // Sixteen hexadecimal digits and the terminating zero.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(stableHash(programFolder)));
    return folder + "/_TVardeckClass-" + userName() + "-" + hash;
}

// ---- client --------------------------------------------------------------

std::optional<InstanceClient> InstanceClient::find(const std::string& path, int timeoutMs) {
    sockaddr_un address{};
    // A path that exactly fills sun_path is refused too, as the copy below needs one more byte for
    // the terminating zero.
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    // From here the client owns the descriptor, and each early return below closes it.
    InstanceClient client(fd);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return std::nullopt;
    // Command lines name the user's files: hand them only to the same user.
    if (!peerIsSameUser(fd))
        return std::nullopt;
    // Set before the query, so a process that accepts the connection but stays silent cannot block
    // this start for good.
    setReceiveTimeout(fd, timeoutMs);
    if (!client.sendLine("QUERY"))
        return std::nullopt;
    const auto reply = client.readLine();
    if (!reply || *reply != std::to_string(InstanceQueryAnswer))
        return std::nullopt;
    return client;
}

// The source is left with -1, so its destructor closes nothing. find() depends on this when it
// returns its local client.
InstanceClient::InstanceClient(InstanceClient&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_buffer(std::move(other.m_buffer)) {}

InstanceClient& InstanceClient::operator=(InstanceClient&& other) noexcept {
    // Without this test a self-assignment would close the very socket it is meant to keep.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_buffer = std::move(other.m_buffer);
    }
    return *this;
}

InstanceClient::~InstanceClient() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstanceClient::sendLine(const std::string& line) {
    return sendBytes(line + "\n");
}

bool InstanceClient::sendBytes(const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // end the process. A send may take only part of the data, so the loop goes on from what
        // was sent.
        const ssize_t n = ::send(m_fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Serves a line from the buffer before it receives more. Bytes behind the line break stay for the
// next call: "DONE\nDONE\n" arriving at once answers two calls with one recv.
std::optional<std::string> InstanceClient::readLine(std::size_t maxBytes) {
    m_timedOut = false;
    for (;;) {
        if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        if (m_buffer.size() > maxBytes)
            return std::nullopt;
        char chunk[512];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        // An expired receive time-out shows up as EAGAIN. The flag lets awaitDone() tell a late
        // answer (Pending) from a closed link (Broken).
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            m_timedOut = true;
        if (n <= 0)
            return std::nullopt;
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

bool isActivationToken(std::string_view token) {
    if (token.empty() || token.size() > std::size_t(MaxActivationTokenBytes))
        return false;
    for (const char c : token)
        if (c <= ' ' || c > '~')
            return false;
    return true;
}

bool InstanceClient::activate(const std::string& token) {
    // An unsuitable token is dropped, but the request still goes out without it.
    if (!sendLine(isActivationToken(token) ? "ACTIVATE " + token : std::string("ACTIVATE")))
        return false;
    return readLine().has_value();
}

// One deadline covers all the answers: with 3000 ms and a first answer after 1200, the second has
// 1800 left.
InstanceClient::Outcome InstanceClient::awaitDone(std::size_t count, int waitMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(waitMs, 1));
    Outcome outcome = Outcome::Done;
    for (std::size_t answered = 0; answered < count; ++answered) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // Leaving here also keeps a zero from reaching setReceiveTimeout(), where it would lift
        // the limit.
        if (left <= 0)
            return Outcome::Pending;
        setReceiveTimeout(m_fd, int(left));
        const auto reply = readLine();
        if (!reply)
            return m_timedOut ? Outcome::Pending : Outcome::Broken;
        // Reading goes on after a refusal, so the remaining answers are not left for the next
        // request. A later DONE does not clear it.
        if (*reply != "DONE")
            outcome = Outcome::Refused;
    }
    return outcome;
}

InstanceClient::Outcome InstanceClient::commands(const std::vector<std::string>& utf8Texts,
                                                 int waitMs) {
    // Sent all at once: the instance carries out what arrived even when this
    // start has stopped waiting, in the order given.
    std::string requests;
    // The byte count marks where each text ends, so a text may contain line breaks: "/ADD a.mp3"
    // travels as "COMMAND 10", a line break and the text. One that is too long stops the whole
    // batch before anything is sent.
    for (const std::string& text : utf8Texts) {
        if (text.size() > std::size_t(MaxCommandBytes))
            return Outcome::Broken;
        requests += "COMMAND " + std::to_string(text.size()) + "\n" + text;
    }
    if (!sendBytes(requests))
        return Outcome::Broken;
    return awaitDone(utf8Texts.size(), waitMs);
}

// False includes Pending, where the text was sent and may still be carried out.
bool InstanceClient::command(const std::string& utf8Text, int waitMs) {
    return commands({utf8Text}, waitMs) == Outcome::Done;
}

InstanceClient::Outcome InstanceClient::control(const std::string& word,
                                                const std::string& argument, int waitMs) {
    // CONTROL carries no byte count, so a line break inside either part would end the request
    // early.
    const auto fitsOnTheLine = [](const std::string& text) {
        return text.size() <= 64 && text.find_first_of("\r\n") == std::string::npos;
    };
    if (!fitsOnTheLine(word) || !fitsOnTheLine(argument))
        return Outcome::Broken;
    if (!sendLine("CONTROL " + word + (argument.empty() ? std::string() : " " + argument)))
        return Outcome::Broken;
    return awaitDone(1, waitMs);
}

std::optional<std::string> InstanceClient::nowPlaying(int waitMs) {
    if (!sendLine("NOWPLAYING"))
        return std::nullopt;
    setReceiveTimeout(m_fd, waitMs);
    return readLine(MaxAnswerBytes);
}

std::optional<int> InstanceClient::status(int code) {
    if (!sendLine("STATUS " + std::to_string(code)))
        return std::nullopt;
    const auto reply = readLine();
    if (!reply)
        return std::nullopt;
    try {
        // stoi throws on text without a leading number and on values beyond int; both end as
        // nullopt.
        return std::stoi(*reply);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool peerIsSameUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // The kernel supplies these credentials, not the peer itself. If they cannot be read, the peer
    // counts as another user.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

} // namespace vardeck::core
