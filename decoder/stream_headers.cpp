// Reading a stream's response header lines.
#include "stream_headers.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace xaudio {

namespace {

std::string lower(std::string s) {
    // Taking each byte as unsigned char keeps bytes from 0x80 up non-negative, as std::tolower
    // requires.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Without this exit, substr(npos) would throw on an empty or all-blank text.
    if (b == std::string_view::npos)
        return {};
    return std::string(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
}

} // namespace

StreamHeaderLine readStreamHeaderLine(std::string_view line) {
    StreamHeaderLine header;
    const std::string start = lower(std::string(line.substr(0, 5)));
    // Tested before the colon search, so a status text containing a colon stays a status; the
    // blank in "icy " keeps "icy-name:" a field.
    if (start.rfind("http/", 0) == 0 || start.rfind("icy ", 0) == 0) {
        header.kind = StreamHeaderLine::Status;
        header.icy = start.rfind("icy ", 0) == 0;
        return header;
    }
    // Splits at the first colon only, so later ones stay in the value.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return header;
    header.kind = StreamHeaderLine::Field;
    header.key = lower(trim(line.substr(0, colon)));
    header.value = trim(line.substr(colon + 1));
    return header;
}

std::size_t icyMetaInterval(const std::string& value) {
    std::size_t interval = 0;
    const char* end = value.data() + value.size();
    const auto [last, error] = std::from_chars(value.data(), end, interval);
    // The whole text must be digits: "16000" gives 16000, while "16k", "-1", an empty or an
    // overflowing value gives 0.
    return error == std::errc() && last == end ? interval : 0;
}

} // namespace xaudio
