// The response header lines of an internet stream, as libcurl hands them
// over one at a time (each with its line end).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace xaudio {

struct StreamHeaderLine {
    enum Kind {
        Other,  // neither: a blank line, or text without a colon
        Status, // "HTTP/1.1 200 OK", "ICY 200 OK": a response begins (again, after a redirect)
        Field,  // "key: value"
    };
    Kind kind = Other;
    bool icy = false;  // a status line of a Shoutcast server ("ICY ...")
    std::string key;   // lower case, without blanks around it
    std::string value; // without blanks and line ends around it

    bool operator==(const StreamHeaderLine&) const = default;
};

StreamHeaderLine readStreamHeaderLine(std::string_view line);

// The metadata interval an "icy-metaint" value gives, in bytes; 0 (no
// metadata) when the value is no plain decimal number that fits.
std::size_t icyMetaInterval(const std::string& value);

} // namespace xaudio
