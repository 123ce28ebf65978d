// ICY metadata demultiplexing.
#include "icy_demuxer.h"

#include <algorithm>

namespace xaudio {

// A state machine over three states: audio, length byte, metadata. What is left of the current
// part lives in members, so `data` may be cut anywhere, even inside a title, and the next call
// carries on. The two outputs do not record where in the audio a title arrived.
void IcyDemuxer::feed(const uint8_t* data, size_t size, std::string& audio,
                      std::vector<std::string>& titles) {
    // Without this case the zero audio count would make the loop take audio bytes for length
    // bytes.
    if (m_interval == 0) {
        audio.append(reinterpret_cast<const char*>(data), size);
        return;
    }
    size_t pos = 0;
    while (pos < size) {
        if (m_needLength) {
            // The length counts units of 16 bytes: 3 announces 48 bytes, and the largest value,
            // 255, gives 4080, which bounds m_meta. A 0 means no metadata, so audio follows at
            // once.
            m_metaLeft = static_cast<size_t>(data[pos++]) * 16;
            m_needLength = false;
            m_inMeta = m_metaLeft > 0;
            m_meta.clear();
            if (!m_inMeta)
                m_audioLeft = m_interval;
        } else if (m_inMeta) {
            const size_t n = std::min(m_metaLeft, size - pos);
            m_meta.append(reinterpret_cast<const char*>(data + pos), n);
            pos += n;
            m_metaLeft -= n;
            if (m_metaLeft == 0) {
                m_inMeta = false;
                m_audioLeft = m_interval;
                // Parsed only once the last byte is in, so a block spread over several calls gives
                // at most one title.
                if (auto title = parseStreamTitle(m_meta))
                    titles.push_back(*title);
            }
        } else {
            const size_t n = std::min(m_audioLeft, size - pos);
            audio.append(reinterpret_cast<const char*>(data + pos), n);
            pos += n;
            m_audioLeft -= n;
            if (m_audioLeft == 0)
                m_needLength = true;
        }
    }
}

// An example: "StreamTitle='Don't Stop';StreamUrl='';" gives "Don't Stop", because the quote in
// the middle is not followed by a semicolon. An empty value gives an empty string, not nullopt, so
// a caller can tell a cleared title from an absent one.
std::optional<std::string> parseStreamTitle(const std::string& metadata) {
    static const std::string key = "StreamTitle='";
    const size_t start = metadata.find(key);
    if (start == std::string::npos)
        return std::nullopt;
    const size_t from = start + key.size();
    // Titles may contain quotes; the value ends at "';" (or the last quote).
    size_t end = metadata.find("';", from);
    if (end == std::string::npos)
        end = metadata.rfind('\'');
    // When the value has no closing quote, the last quote found is the opening one, just before
    // `from`; the length would wrap around if it were used.
    if (end == std::string::npos || end < from)
        return std::nullopt;
    return textToUtf8(metadata.substr(from, end - from));
}

namespace {

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or
// code points past U+10FFFF).
bool isUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned c = *p;
        int more = 0;
        unsigned min = 0, cp = 0;
        if (c < 0x80) {
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // `min` is the smallest code point that needs this many bytes. The pair C0 80 decodes
            // to 0, below 0x80, and is refused as overlong.
            more = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its bytes are read.
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

// Three bytes are enough for the values passed here, as the table below ends at 0x2122 at most.
// 0xE9 becomes C3 A9.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252 bytes 0x80-0x9F; the five unassigned ones keep their C1
// code points, as web browsers read them.
constexpr unsigned short kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

std::string textToUtf8(const std::string& text) {
    // Stations send UTF-8 or, mostly older ones, Windows-1252; text that is
    // not valid UTF-8 is read as the latter.
    if (isUtf8(text))
        return text;
    std::string out;
    out.reserve(text.size() * 2);
    // Bytes from 0xA0 up equal their code points, so only 0x80-0x9F need the table: 0x93 is entry
    // 19, 0x201C. The unsigned type keeps the index from going negative.
    for (const unsigned char c : text)
        appendUtf8(out, c >= 0x80 && c < 0xA0 ? kCp1252High[c - 0x80] : c);
    return out;
}

} // namespace xaudio
