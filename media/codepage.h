// Conversions between the 8-bit code page of song records and tags and the
// UTF-8 the windows show (glibc iconv).
#pragma once

#include <string>
#include <string_view>

namespace vardeck::media {

// The code page tags and records are read in unless a setting chooses another.
inline constexpr const char* DefaultCodePage = "WINDOWS-1252";

// `bytes` of `codepage` as UTF-8. Bytes the code page leaves undefined (0x81
// in Windows-1252, for one) become U+FFFD. An unknown code page name is
// treated as the default one.
std::string toUtf8(std::string_view bytes, const char* codepage = DefaultCodePage);

// `text` (UTF-8) as bytes of `codepage`; characters the code page cannot
// hold, and invalid UTF-8, become '?'. The byte count may then differ from
// the character count, and record fields cut by bytes.
std::string fromUtf8(std::string_view text, const char* codepage = DefaultCodePage);

// A tag text as shown: `bytes` as they are when they are valid UTF-8 with at
// least one multi-byte sequence (ID3v2 values, and ID3v1 fields that taggers
// wrote in UTF-8: a text of an 8-bit code page almost never forms such
// sequences), otherwise `bytes` of `codepage` as UTF-8.
std::string tagTextUtf8(std::string_view bytes, const char* codepage = DefaultCodePage);

// True when `bytes` are valid UTF-8.
bool isValidUtf8(std::string_view bytes);

// `bytes` with every invalid UTF-8 sequence replaced by U+FFFD (file names
// are the file system's bytes and may be cut in the middle of a character).
std::string sanitizeUtf8(std::string_view bytes);

} // namespace vardeck::media
