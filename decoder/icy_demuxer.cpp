// ICY metadata demultiplexing.
#include "icy_demuxer.h"

#include <algorithm>

namespace xaudio {

void IcyDemuxer::feed(const uint8_t* data, size_t size, std::string& audio,
                      std::vector<std::string>& titles) {
    if (m_interval == 0) {
        audio.append(reinterpret_cast<const char*>(data), size);
        return;
    }
    size_t pos = 0;
    while (pos < size) {
        if (m_needLength) {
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
    if (end == std::string::npos || end < from)
        return std::nullopt;
    return metadata.substr(from, end - from);
}

} // namespace xaudio
