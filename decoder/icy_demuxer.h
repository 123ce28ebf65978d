// Splits an ICY (SHOUTcast) stream into audio bytes and metadata blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xaudio {

// The stream is `interval` audio bytes, then one length byte L, then L * 16
// bytes of metadata text (NUL padded), again and again:
//
//   | audio x interval | L | meta x 16L | audio x interval | L | ...
//
// With interval 0 everything is audio. No I/O: bytes in, audio and titles out.
class IcyDemuxer {
public:
    explicit IcyDemuxer(size_t interval = 0) : m_interval(interval), m_audioLeft(interval) {}

    // Appends the audio part of `data` to `audio` and the StreamTitle of every
    // metadata block completed in it to `titles`.
    void feed(const uint8_t* data, size_t size, std::string& audio,
              std::vector<std::string>& titles);

private:
    size_t m_interval;
    size_t m_audioLeft;
    size_t m_metaLeft = 0;
    bool m_inMeta = false;
    bool m_needLength = false;
    std::string m_meta;
};

// The value of StreamTitle='...'; in a metadata block, if present, as UTF-8.
std::optional<std::string> parseStreamTitle(const std::string& metadata);
// `text` itself if it is valid UTF-8, else read as Windows-1252 and
// converted to UTF-8.
std::string textToUtf8(const std::string& text);

} // namespace xaudio
