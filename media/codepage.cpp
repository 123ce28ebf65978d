// Code page conversions through glibc iconv, converters kept per thread.
#include "media/codepage.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <map>
#include <memory>

namespace vardeck::media {

namespace {

// Converts text between an 8-bit code page and UTF-8, and checks or repairs UTF-8 without iconv.
// The two conversion functions take a cached descriptor from converter(), fall back to the default
// code page when the name is unknown, and run it through convert(), which puts a replacement
// wherever iconv stops. utf8SequenceLength() is the shared rule for valid UTF-8: validation,
// repair and the skipping of unconvertible characters all rest on it. The descriptors stay owned
// by the cache, so callers must not close them.
struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using Converter = std::unique_ptr<void, IconvCloser>;

// Opening a converter loads a gconv module: worth keeping.
iconv_t converter(const std::string& to, const std::string& from) {
    // An iconv descriptor carries conversion state, so two threads must not use one at the same
    // time; each thread keeps its own map.
    thread_local std::map<std::pair<std::string, std::string>, Converter> cache;
    auto& slot = cache[{to, from}];
    if (!slot) {
        iconv_t cd = iconv_open(to.c_str(), from.c_str());
        // The slot stays empty after a failed open, so the same name is tried again on the next
        // call.
        if (cd == iconv_t(-1))
            return iconv_t(-1);
        slot.reset(cd);
    }
    iconv_t cd = static_cast<iconv_t>(slot.get());
    // Returns the descriptor to its initial state, as an earlier conversion may have left it in
    // the middle of one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return cd;
}

// Length of the UTF-8 sequence at `text` if it is valid, else 0.
std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return uint8_t(text[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length;
    uint32_t code;
    // C0 and C1 could only start overlong two-byte forms, so the range begins at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    // E0 80 80 decodes to 0 and is overlong for three bytes; ED A0 80 decodes to 0xD800, a
    // surrogate. Both give 0.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

// Runs `cd` over `input`; at each byte it cannot convert, appends
// `replacement` and skips `skip(rest)` bytes.
template <typename Skip>
std::string convert(iconv_t cd, std::string_view input, std::string_view replacement, Skip skip) {
    std::string output;
    output.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, std::size_t(out - buffer));
        // E2BIG only means that the buffer is full: its bytes are already appended and the loop
        // goes on from the advanced input.
        if (done == std::size_t(-1) && errno != E2BIG) {
            // At least one byte goes even when skip gives 0, or the loop would never end; the
            // upper bound keeps inLeft from wrapping.
            const std::size_t count =
                std::min(inLeft, std::max<std::size_t>(1, skip({in, inLeft})));
            output.append(replacement);
            in += count;
            inLeft -= count;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return output;
}

} // namespace

std::string toUtf8(std::string_view bytes, const char* codepage) {
    iconv_t cd = converter("UTF-8", codepage);
    if (cd == iconv_t(-1))
        cd = converter("UTF-8", DefaultCodePage);
    return convert(cd, bytes, "\xEF\xBF\xBD", [](std::string_view) { return std::size_t(1); });
}

std::string fromUtf8(std::string_view text, const char* codepage) {
    iconv_t cd = converter(codepage, "UTF-8");
    if (cd == iconv_t(-1))
        cd = converter(DefaultCodePage, "UTF-8");
    // A valid character the code page lacks is skipped whole, so a three-byte one gives a single
    // '?', while invalid bytes give one each.
    return convert(cd, text, "?", [](std::string_view rest) { return utf8SequenceLength(rest); });
}

std::string tagTextUtf8(std::string_view bytes, const char* codepage) {
    const bool multiByte =
        std::any_of(bytes.begin(), bytes.end(), [](char c) { return uint8_t(c) >= 0x80; });
    if (!multiByte)
        return std::string(bytes); // ASCII reads the same in every code page we offer
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return toUtf8(bytes, codepage);
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string sanitizeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = utf8SequenceLength(bytes.substr(i));
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            // Moves one byte only, so that a good character after a cut sequence survives: E2 82
            // 41 gives two U+FFFD and then "A".
            ++i;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

} // namespace vardeck::media
