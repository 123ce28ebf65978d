// The value of one hexadecimal digit, for the readers of escaped text
// (percent-encoded playlist lines, udev names, RTF's \'hh).
#pragma once

namespace vardeck::platform {

// 0-15, or -1 when `c` is no hexadecimal digit.
constexpr int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace vardeck::platform
