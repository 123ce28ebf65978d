// Loopback HTTP/ICY test server.
#include "http_test_server.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vardeck::test {

namespace {

using Clock = std::chrono::steady_clock;
// After this time the accept loop takes no further client, even if the server object is still
// alive.
constexpr auto kLifetime = std::chrono::seconds(30);

// Returns a listening socket that the caller must close and sets `port` to its number; on failure
// returns -1 and leaves `port` as it was.
int listenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so tests running side by side do not collide;
    // getsockname() then reads the number back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 4) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The descriptor is still -1 when socket() itself failed.
        if (fd >= 0)
            close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

// True only once all `size` bytes are handed to the kernel; false after an error or when `stop` is
// set first. `sent` grows with each accepted piece, so it is right even for a transfer that breaks
// off.
bool sendAll(int fd, const void* data, size_t size, const std::atomic<bool>& stop,
             std::atomic<size_t>* sent = nullptr) {
    const auto* p = static_cast<const char*>(data);
    while (size && !stop) {
        // The short timeout lets the loop notice `stop` within about a tenth of a second, even
        // when the client has stopped reading.
        pollfd pfd{fd, POLLOUT, 0};
        if (poll(&pfd, 1, 100) <= 0)
            continue;
        // Without MSG_NOSIGNAL, a client that hangs up would raise SIGPIPE and end the whole test
        // process.
        const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
        if (sent)
            *sent += static_cast<size_t>(n);
    }
    return size == 0;
}

} // namespace

HttpTestServer::HttpTestServer(Options options) : m_options(std::move(options)) {
    // The socket listens before the thread starts, so the port is known when the constructor
    // returns and an early client waits in the backlog.
    m_listener = listenOnLoopback(m_port);
    m_thread = std::thread([this] { serve(); });
}

HttpTestServer::~HttpTestServer() {
    // The order matters: the flag ends the loops, the join waits for the thread, and only then is
    // the socket it polls closed.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
}

std::string HttpTestServer::request() const {
    std::lock_guard lock(m_mutex);
    return m_request;
}

// Opens a listener to get a free number and closes it at once; gives 0 when no listener could be
// opened.
int HttpTestServer::closedPort() {
    int port = 0;
    const int fd = listenOnLoopback(port);
    if (fd >= 0)
        close(fd);
    return port;
}

void HttpTestServer::serve() {
    const auto end = Clock::now() + kLifetime;
    // Clients are served one after another, so a second one waits until answer() returns. Without
    // a listener the loop ends at once.
    while (!m_stop && Clock::now() < end && m_listener >= 0) {
        pollfd pfd{m_listener, POLLIN, 0};
        if (poll(&pfd, 1, 100) <= 0)
            continue;
        const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        // answer() returns early in many places; closing the client here covers them all.
        answer(client);
        close(client);
    }
}

void HttpTestServer::answer(int client) {
    std::string request;
    char buffer[1024];
    const auto end = Clock::now() + std::chrono::seconds(5);
    // The headers may arrive in several pieces, so reading goes on to the blank line. After 5
    // seconds the answer proceeds with what has come.
    while (request.find("\r\n\r\n") == std::string::npos && !m_stop && Clock::now() < end) {
        pollfd pfd{client, POLLIN, 0};
        if (poll(&pfd, 1, 100) <= 0)
            continue;
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, static_cast<size_t>(n));
    }
    {
        std::lock_guard lock(m_mutex);
        // Stored before anything is sent, so a test that has received part of the answer can
        // already read the request.
        m_request = request;
    }
    if (m_options.silent) {
        while (!m_stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return;
    }
    // No length is announced in this mode, so the client learns of the end by the close. Pacing,
    // cuts and the connection count do not apply.
    if (m_options.zeros) {
        const std::string head = m_options.statusLine + "\r\nContent-Type: audio/mpeg\r\n\r\n";
        const std::vector<char> zeros(64 * 1024, '\0');
        if (!sendAll(client, head.data(), head.size(), m_stop) ||
            !sendAll(client, m_options.body.data(), m_options.body.size(), m_stop, &m_sent))
            return;
        for (size_t left = m_options.zeros; left && !m_stop;) {
            // One 64 KiB buffer is sent repeatedly: 150000 zeros go out as 65536, 65536 and 18928.
            const size_t n = std::min(left, zeros.size());
            if (!sendAll(client, zeros.data(), n, m_stop, &m_sent))
                break;
            left -= n;
        }
        shutdown(client, SHUT_RDWR);
        return;
    }
    // The body with a metadata block after every metaInterval audio bytes:
    // the first carries the title (or each the one of `titles`), the others
    // are empty (length byte 0).
    std::string body;
    const auto& audio = m_options.body;
    const std::vector<std::string> titles =
        m_options.titles.empty() ? std::vector<std::string>{m_options.title} : m_options.titles;
    size_t block = 0;
    for (size_t pos = 0; pos < audio.size();) {
        const size_t n = m_options.metaInterval
                             ? std::min(m_options.metaInterval, audio.size() - pos)
                             : audio.size();
        body.append(reinterpret_cast<const char*>(audio.data() + pos), n);
        pos += n;
        // Only a full interval is followed by a block: 20000 bytes at interval 8192 give pieces of
        // 8192, 8192 and 3616 with two blocks, none after the short tail.
        if (m_options.metaInterval && n == m_options.metaInterval) {
            if (block < titles.size() && !titles[block].empty()) {
                std::string meta = "StreamTitle='" + titles[block] + "';";
                // The length byte counts units of 16 bytes, so the text is padded with zeros: the
                // default title makes 33 characters, padded to 48, length byte 3.
                meta.resize((meta.size() + 15) / 16 * 16, '\0');
                body += static_cast<char>(meta.size() / 16);
                body += meta;
            } else {
                body += '\0';
            }
            ++block;
        }
    }
    std::string head =
        m_options.statusLine + "\r\nContent-Type: audio/mpeg\r\nicy-name: Vardeck Test Radio\r\n";
    if (m_options.metaInterval)
        head += "icy-metaint: " + std::to_string(m_options.metaInterval) + "\r\n";
    // The length is that of the whole body even when the connection will be cut, so the client can
    // tell that bytes are missing.
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    if (!sendAll(client, head.data(), head.size(), m_stop))
        return;
    // With `cutConnections` at 1 only the first connection is cut. By default every one counts as
    // cut, but `cutAfter` is then so large that the whole body goes out.
    const bool cut = m_connections++ < m_options.cutConnections;
    const size_t total = cut ? std::min(body.size(), m_options.cutAfter) : body.size();
    if (!m_options.bytesPerSecond) {
        sendAll(client, body.data(), total, m_stop, &m_sent);
    } else {
        // In pieces of a tenth of a second, each when its time has come.
        const size_t piece = std::max<size_t>(1, m_options.bytesPerSecond / 10);
        // Each piece is due at a time counted from this start, so delays do not add up: at 16000
        // bytes a second, pieces of 1600 are due every 100 ms. The minimum of 1 keeps the loop
        // advancing at rates below 10.
        const auto start = Clock::now();
        for (size_t sent = 0; sent < total && !m_stop; sent += piece) {
            std::this_thread::sleep_until(
                start + std::chrono::microseconds(sent * 1000000 / m_options.bytesPerSecond));
            if (!sendAll(client, body.data() + sent, std::min(piece, total - sent), m_stop,
                         &m_sent))
                break;
        }
    }
    shutdown(client, SHUT_RDWR);
}

} // namespace vardeck::test
