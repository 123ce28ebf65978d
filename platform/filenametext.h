// File names are the file system's bytes; the windows hold them as UTF-16
// text. These two convert between the forms without losing a byte, so a
// name that is not UTF-8 (a Latin-1 name from an old disk) still opens.
#pragma once

#include <string>
#include <string_view>

namespace vardeck::platform {

// Valid UTF-8 becomes its characters; every byte that is not part of valid
// UTF-8 becomes the lone surrogate U+DC00 + byte (U+DC80..U+DCFF), which no
// valid text holds (Python's "surrogateescape").
std::u16string fileNameToUtf16(std::string_view bytes);

// The reverse: the escaped surrogates give their bytes back, everything else
// is written as UTF-8 (any other lone surrogate as U+FFFD).
std::string fileNameFromUtf16(std::u16string_view text);

} // namespace vardeck::platform
