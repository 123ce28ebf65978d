// Fuzz target: the response headers of an internet stream, as any server
// may send them: lines as libcurl hands them over, each read as the stream
// reader reads it. A line reads the same with or without its line end; keys
// are lower case without blanks around them or a colon in them; the station
// name comes out in UTF-8; the metadata interval is a plain number.
#include "icy_demuxer.h"
#include "stream_headers.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool trimmed(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    return s.empty() || (!blank(s.front()) && !blank(s.back()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace xaudio;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = std::min(all.find('\n', at), all.size());
        const std::string_view bare = all.substr(at, end - at);
        const std::string line = std::string(bare) + "\r\n";
        at = end + 1;
        const StreamHeaderLine header = readStreamHeaderLine(line);
        if (!(readStreamHeaderLine(bare) == header))
            std::abort();
        if (header.kind != StreamHeaderLine::Field)
            continue;
        if (!trimmed(header.key) || !trimmed(header.value) ||
            header.key.find(':') != std::string::npos)
            std::abort();
        for (const char c : header.key)
            if (std::isupper(static_cast<unsigned char>(c)))
                std::abort();
        if (header.key == "icy-name" &&
            textToUtf8(textToUtf8(header.value)) != textToUtf8(header.value))
            std::abort();
        if (header.key == "icy-metaint" && icyMetaInterval(header.value) != 0)
            for (const char c : header.value)
                if (!std::isdigit(static_cast<unsigned char>(c)))
                    std::abort();
    }
    return 0;
}
