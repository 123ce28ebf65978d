// Case-insensitive comparison of ASCII letters only: names in files, keys
// and extensions compare the same whatever the user's locale is.
#pragma once

#include <string_view>

namespace vardeck::platform {

// `c` in lower case when it is an ASCII capital; any other byte as it is.
constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// True when `a` and `b` are equal once ASCII letters are folded; other bytes
// (UTF-8 sequences among them) must match exactly.
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

} // namespace vardeck::platform
