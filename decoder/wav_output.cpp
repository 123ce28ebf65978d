// WAV file output: no pacing, the file is complete after every drain.
#include "output.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace xaudio {

namespace {

void putLe(uint8_t* p, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// 44-byte canonical RIFF/WAVE header for 16-bit PCM:
//   "RIFF" size-8 "WAVE" | "fmt " 16 1 ch rate byterate align 16 | "data" n
class WavOutput : public OutputSink {
public:
    explicit WavOutput(std::string path) : m_path(std::move(path)) {}
    ~WavOutput() override { closeFile(); }

    bool start(const AudioFormat& format, std::string& error) override {
        if (m_file && format == m_format)
            return true;
        // A new format starts the file anew: one WAV file holds one format.
        closeFile();
        m_file = std::fopen(m_path.c_str(), "wb");
        if (!m_file) {
            error = "Cannot write " + m_path + ": " + std::strerror(errno);
            return false;
        }
        // Large writes: a song is tens of megabytes, and per-frame system
        // calls would cost more than decoding it. The buffer is our own:
        // without one the C library ignores the size and uses 4 KiB.
        m_buffer.resize(kBufferSize);
        std::setvbuf(m_file, m_buffer.data(), _IOFBF, m_buffer.size());
        m_format = format;
        m_dataBytes = 0;
        writeHeader();
        return !std::ferror(m_file);
    }

    bool write(const int16_t* samples, size_t frames, std::string& error) override {
        const size_t count = frames * static_cast<size_t>(m_format.channels);
        // WAV data is little-endian like the machines we build for.
        if (std::fwrite(samples, sizeof(int16_t), count, m_file) != count) {
            error = "Cannot write " + m_path + ": " + std::strerror(errno);
            return false;
        }
        m_dataBytes += count * sizeof(int16_t);
        return true;
    }

    void drain() override { finishHeader(); }
    void endOfData() override { finishHeader(); }
    void drop() override { finishHeader(); }
    void pause() override { finishHeader(); }

private:
    void writeHeader() {
        uint8_t h[44];
        std::memcpy(h, "RIFF", 4);
        putLe(h + 4, static_cast<uint32_t>(36 + m_dataBytes), 4);
        std::memcpy(h + 8, "WAVEfmt ", 8);
        putLe(h + 16, 16, 4);
        putLe(h + 20, 1, 2);
        putLe(h + 22, static_cast<uint32_t>(m_format.channels), 2);
        putLe(h + 24, static_cast<uint32_t>(m_format.rate), 4);
        putLe(h + 28, static_cast<uint32_t>(m_format.rate * m_format.channels * 2), 4);
        putLe(h + 32, static_cast<uint32_t>(m_format.channels * 2), 2);
        putLe(h + 34, 16, 2);
        std::memcpy(h + 36, "data", 4);
        putLe(h + 40, static_cast<uint32_t>(m_dataBytes), 4);
        std::fwrite(h, 1, sizeof h, m_file);
    }

    void finishHeader() {
        if (!m_file)
            return;
        const long end = std::ftell(m_file);
        std::fseek(m_file, 0, SEEK_SET);
        writeHeader();
        std::fseek(m_file, end, SEEK_SET);
        std::fflush(m_file);
    }

    void closeFile() {
        if (!m_file)
            return;
        finishHeader();
        std::fclose(m_file);
        m_file = nullptr;
    }

    static constexpr size_t kBufferSize = 1 << 20;

    std::string m_path;
    std::vector<char> m_buffer; // outlives m_file: closeFile() runs first
    std::FILE* m_file = nullptr;
    AudioFormat m_format;
    size_t m_dataBytes = 0;
};

} // namespace

std::unique_ptr<OutputSink> makeWavOutput(const std::string& path) {
    return std::make_unique<WavOutput>(path);
}

} // namespace xaudio
