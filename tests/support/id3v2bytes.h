// Test helpers: ID3v2 tags built byte by byte, for what no tagger installed
// here writes.
#pragma once

#include <cstdint>
#include <string>

namespace vardeck::test {

// A 28-bit size as the four 7-bit bytes of an ID3v2 header.
inline std::string syncSafe(uint32_t n) {
    return {char(n >> 21 & 0x7F), char(n >> 14 & 0x7F), char(n >> 7 & 0x7F), char(n & 0x7F)};
}

// A text frame's payload in ISO-8859-1 (encoding byte 0).
inline std::string latin1(const std::string& text) {
    return std::string(1, '\0') + text;
}

// A whole tag of version 2.`version` with the header flags `flags`.
inline std::string tag(uint8_t version, uint8_t flags, const std::string& body) {
    return std::string("ID3") + char(version) + '\0' + char(flags) +
           syncSafe(uint32_t(body.size())) + body;
}

} // namespace vardeck::test
