// ShortString<N>: a length-prefixed string of at most N bytes, as stored in
// song records (one length byte, then N bytes of the 8-bit code page).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vardeck::media {

template <std::size_t N> struct ShortString {
    static_assert(N < 256, "the length must fit one byte");
    uint8_t length;
    char bytes[N];

    // The stored bytes; a length byte beyond N (a damaged record) reads as N.
    std::string str() const { return std::string(bytes, std::min<std::size_t>(length, N)); }
    std::string_view view() const {
        return std::string_view(bytes, std::min<std::size_t>(length, N));
    }

    // Stores `text`, cut to N bytes.
    void assign(std::string_view text) {
        length = static_cast<uint8_t>(std::min(text.size(), N));
        if (length > 0) // an empty view may carry a null pointer, which memcpy must not get
            std::memcpy(bytes, text.data(), length);
    }
    ShortString& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    bool operator==(std::string_view text) const { return view() == text; }
    bool empty() const { return length == 0; }
    static constexpr std::size_t capacity() { return N; }
};

} // namespace vardeck::media
