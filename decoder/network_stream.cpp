// libcurl reader for internet streams with ICY metadata, stall and connect
// timeouts and an abortable transfer.
#include "network_stream.h"

#include "curl_library.h"
#include "stream_headers.h"
#include "xaudio.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace xaudio {

namespace {

// Bytes pass through unsigned char because std::tolower is undefined for negative values. The
// length never changes, so an offset found in the original also fits the lowered copy.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

bool NetworkStream::handles(const std::string& name) {
    const std::string l = lower(name.substr(0, 8));
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0 || l.rfind("ftp://", 0) == 0 ||
           l.rfind("icy://", 0) == 0;
}

// The thread starts last, once the address, the curl table and the multi handle are set. These
// don't change again until the destructor has joined the thread, so both threads read them without
// the mutex. The thread starts even without libcurl, so that run() can report the failure through
// finish() like any other.
NetworkStream::NetworkStream(std::string url, std::function<void()> wake, Timeouts timeouts)
    : m_url(std::move(url)), m_wake(std::move(wake)), m_timeouts(timeouts) {
    if (lower(m_url.substr(0, 6)) == "icy://")
        m_url = "http://" + m_url.substr(6);
    m_curl = curlLibrary(&m_curlError);
    if (m_curl)
        m_multi = m_curl->multi_init();
    m_thread = std::thread([this] { run(); });
}

// The order matters: the flag is set before the wake-up, so a reader leaving its poll sees it, and
// the multi handle is freed only after the join, because run() uses it to the end.
NetworkStream::~NetworkStream() {
    m_abort = true;
    if (m_multi)
        m_curl->multi_wakeup(static_cast<CURLM*>(m_multi));
    if (m_thread.joinable())
        m_thread.join();
    if (m_multi)
        m_curl->multi_cleanup(static_cast<CURLM*>(m_multi));
}

// Returns 0 when the buffer is empty, which says nothing about the end of the stream; status()
// tells that.
size_t NetworkStream::read(uint8_t* out, size_t max) {
    size_t n;
    bool hadNoRoom;
    {
        std::lock_guard lock(m_mutex);
        // m_paused belongs to the reader thread, so a possible pause is inferred from the fill
        // level before the erase. With 250000 bytes buffered and curl's usual 16384-byte block,
        // the sum 266384 exceeds 262144, so the reader is woken to check for room.
        hadNoRoom = m_buffer.size() + CURL_MAX_WRITE_SIZE > kBufferBytes;
        n = std::min(max, m_buffer.size());
        std::memcpy(out, m_buffer.data(), n);
        m_buffer.erase(0, n);
    }
    // A reader paused on a full buffer can go on now.
    if (n && hadNoRoom && m_multi)
        m_curl->multi_wakeup(static_cast<CURLM*>(m_multi));
    return n;
}

NetworkStream::Events NetworkStream::poll() {
    std::lock_guard lock(m_mutex);
    Events e = std::move(m_events);
    // Moving leaves the reconnect count as it was, so without this reset the next poll would
    // report the same reconnects again.
    m_events = {};
    return e;
}

NetworkStream::Status NetworkStream::status() const {
    std::lock_guard lock(m_mutex);
    // Finished or failed only counts once the buffered audio has been read.
    return m_buffer.empty() ? m_status : Status::Running;
}

std::string NetworkStream::errorText() const {
    std::lock_guard lock(m_mutex);
    return m_errorText;
}

int NetworkStream::errorCode() const {
    std::lock_guard lock(m_mutex);
    return m_errorCode;
}

// Status, code and text change under one lock, so a reader that sees Failed also finds its reason.
void NetworkStream::finish(Status status, int code, const std::string& text) {
    {
        std::lock_guard lock(m_mutex);
        m_status = status;
        m_errorCode = code;
        m_errorText = text;
    }
    // Called after the lock is released: the mutex isn't recursive, and a callback that asked for
    // status() or read() would deadlock.
    m_wake();
}

size_t NetworkStream::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* s = static_cast<NetworkStream*>(self);
    const StreamHeaderLine header = readStreamHeaderLine(std::string_view(data, size * count));
    if (header.kind == StreamHeaderLine::Status) {
        // A new response (after a redirect): forget what the previous one said.
        s->m_metaInterval = 0;
        s->m_hasLength = false;
        s->m_isIcy = header.icy;
        return size * count;
    }
    if (header.kind != StreamHeaderLine::Field)
        return size * count;
    const std::string& key = header.key;
    const std::string& value = header.value;
    std::lock_guard lock(s->m_mutex);
    if (key == "icy-metaint") {
        s->m_metaInterval = icyMetaInterval(value);
        s->m_isIcy = true;
    } else if (key == "icy-name") {
        s->m_events.stationName = textToUtf8(value);
        s->m_isIcy = true;
    } else if (key == "content-length") {
        s->m_hasLength = true;
    } else if (key == "content-type") {
        s->m_events.mimeType = value;
    }
    return size * count;
}

// Runs on the reader thread inside curl's calls. A block is either taken whole, by returning its
// full size, or refused whole by pausing, before the demuxer has seen a byte of it. Otherwise the
// block offered again would be counted twice in the metadata interval.
size_t NetworkStream::onWrite(char* data, size_t size, size_t count, void* self) {
    auto* s = static_cast<NetworkStream*>(self);
    const size_t bytes = size * count;
    if (s->m_abort)
        return 0; // makes curl fail the transfer at once
    std::string audio;
    std::vector<std::string> titles;
    {
        std::lock_guard lock(s->m_mutex);
        if (s->m_buffer.size() + bytes > kBufferBytes) {
            s->m_paused = true;
            return CURL_WRITEFUNC_PAUSE; // curl keeps the data and offers it again
        }
        if (!s->m_receiving) {
            // The headers are complete now: the metadata interval is known.
            s->m_receiving = true;
            s->m_demuxer = IcyDemuxer(s->m_metaInterval);
        }
        s->m_demuxer.feed(reinterpret_cast<const uint8_t*>(data), bytes, audio, titles);
        s->m_buffer += audio;
        for (auto& t : titles)
            s->m_events.titles.push_back(std::move(t));
    }
    // Restarts the stall clock, and after the first block also ends the longer first-byte limit in
    // run().
    s->m_lastData = std::chrono::steady_clock::now();
    s->m_wake();
    return bytes;
}

void NetworkStream::run() {
    if (!m_curl) {
        finish(Status::Failed, XA_ERROR_NETWORK, "Cannot read " + m_url + ": " + m_curlError);
        return;
    }
    const CurlLibrary& curl = *m_curl;
    CURLM* multi = static_cast<CURLM*>(m_multi);
    CURL* easy = curl.easy_init();
    if (!multi || !easy) {
        if (easy)
            curl.easy_cleanup(easy);
        finish(Status::Failed, XA_ERROR_OUT_OF_MEMORY, "Cannot start the network reader");
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = "";
    curl_slist* headers = curl.slist_append(nullptr, "Icy-MetaData: 1");
    // Shoutcast servers answer with the status line "ICY 200 OK", which
    // libcurl would take for an HTTP/0.9 answer (refused, and its headers
    // read as audio): read it as HTTP's 200 and its headers as headers.
    curl_slist* statusAliases = curl.slist_append(nullptr, "ICY 200");
    curl.easy_setopt(easy, CURLOPT_URL, m_url.c_str());
    // Only network protocols, also after a redirect: an address must never
    // make the reader open local files or run other protocols.
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,ftp");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl.easy_setopt(easy, CURLOPT_HTTP200ALIASES, statusAliases);
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "Vardeck/1.0");
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A name lookup that hangs must not hold up the end of the transfer:
    // without this, cleaning up waits for the resolver thread.
    curl.easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl.easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(m_timeouts.connect.count()));
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &NetworkStream::onWrite);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &NetworkStream::onHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl.multi_add_handle(multi, easy);
    auto started = std::chrono::steady_clock::now();
    int failedTries = 0;
    bool done = false;
    while (!m_abort && !done) {
        if (m_paused) {
            bool room;
            {
                std::lock_guard lock(m_mutex);
                room = m_buffer.size() + CURL_MAX_WRITE_SIZE <= kBufferBytes;
            }
            if (room) {
                m_paused = false;
                m_lastData = std::chrono::steady_clock::now();
                curl.easy_pause(easy, CURLPAUSE_CONT);
            }
        }
        int running = 0;
        curl.multi_perform(multi, &running);
        int left = 0;
        bool reconnect = false;
        while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            done = true;
            const CURLcode rc = msg->data.result;
            // A radio stream never ends by itself: without a length, its end is a cut.
            const bool complete = rc == CURLE_OK && (m_hasLength || !m_isIcy);
            const bool cut =
                !complete && (rc == CURLE_OK || rc == CURLE_PARTIAL_FILE || rc == CURLE_RECV_ERROR);
            if (cut && m_receiving) {
                // A connection that held for a while starts the count anew.
                if (std::chrono::steady_clock::now() - started >= kSteadyConnection)
                    failedTries = 0;
                if (failedTries < kReconnectTries) {
                    reconnect = true;
                    done = false;
                    continue;
                }
            }
            if (complete) {
                finish(Status::Finished, 0, {});
            } else if (cut) {
                finish(Status::Failed, XA_ERROR_STREAM_CUT, "Stream cut off: " + m_url);
            } else {
                const std::string why = errorBuffer[0] ? errorBuffer : curl.easy_strerror(rc);
                const int code =
                    rc == CURLE_OPERATION_TIMEDOUT ? XA_ERROR_TIMEOUT : XA_ERROR_NETWORK;
                finish(Status::Failed, code, "Cannot read " + m_url + ": " + why);
            }
        }
        if (done || m_abort)
            break;
        if (reconnect) {
            // Back off 0.5 s, 1 s, 2 s: the listener hears a short gap.
            curl.multi_remove_handle(multi, easy);
            const auto until =
                std::chrono::steady_clock::now() + kReconnectBackoff * (1 << failedTries);
            ++failedTries;
            while (!m_abort && std::chrono::steady_clock::now() < until)
                curl.multi_poll(multi, nullptr, 0, 50, nullptr);
            if (m_abort)
                break;
            m_receiving = false;
            m_paused = false;
            m_lastData = {};
            started = std::chrono::steady_clock::now();
            {
                std::lock_guard lock(m_mutex);
                ++m_events.reconnects;
            }
            m_wake();
            curl.multi_add_handle(multi, easy);
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        const bool waitingForFirstByte = m_lastData == std::chrono::steady_clock::time_point{};
        // Before the first byte the connect timeout rules; a response that
        // never starts after connecting counts as a stall too.
        const auto since = waitingForFirstByte ? started : m_lastData;
        const auto limit =
            waitingForFirstByte ? m_timeouts.connect + m_timeouts.stall : m_timeouts.stall;
        if (!m_paused && now - since > limit) {
            finish(Status::Failed, XA_ERROR_TIMEOUT, "Stream stalled: " + m_url);
            break;
        }
        curl.multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    curl.multi_remove_handle(multi, easy);
    curl.easy_cleanup(easy);
    curl.slist_free_all(headers);
    curl.slist_free_all(statusAliases);
    if (m_abort) {
        std::lock_guard lock(m_mutex);
        if (m_status == Status::Running)
            m_status = Status::Failed;
    }
}

} // namespace xaudio
