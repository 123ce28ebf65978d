// A small HTTP server on 127.0.0.1 for stream tests: serves one body as an
// ICY stream (its title changing where asked, at a paced rate) or endless
// zeros, can cut the connection or never answer. Bounded in time.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vardeck::test {

class HttpTestServer {
public:
    struct Options {
        std::vector<uint8_t> body;  // the audio
        size_t metaInterval = 8192; // 0: no ICY metadata
        std::string title = "Vardeck Test Title";
        // When not empty: metadata block k carries titles[k] (an empty text
        // gives an empty block, the title unchanged); `title` is not sent.
        std::vector<std::string> titles{};
        size_t bytesPerSecond = 0;      // pace the body at this rate; 0 as fast as it goes
        size_t cutAfter = SIZE_MAX;     // close the connection after this many body bytes
        int cutConnections = INT32_MAX; // how many connections are cut; later ones get everything
        bool silent = false;            // accept, read the request, never answer
        std::string statusLine = "HTTP/1.0 200 OK"; // "ICY 200 OK" as Shoutcast servers answer
        size_t zeros = 0; // after the body: this many zero bytes (no length, no metadata)
    };

    explicit HttpTestServer(Options options);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/stream.mp3"; }
    std::string request() const;
    // Body bytes sent so far, over all connections.
    size_t sentBytes() const { return m_sent; }

    // A port on 127.0.0.1 where nothing listens.
    static int closedPort();

private:
    void serve();
    void answer(int client);

    Options m_options;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_sent{0};
    mutable std::mutex m_mutex;
    std::string m_request;
    int m_connections = 0; // answered so far (server thread only)
    std::thread m_thread;
};

} // namespace vardeck::test
