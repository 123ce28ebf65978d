// libmpg123 behind a small interface: local files (seekable) or a fed
// stream, 16-bit output, quality (down-sampling) and the 32-band equalizer
// with its peak limiter.
#pragma once

#include "file_reader.h"
#include "peak_limiter.h"
#include "replaygain.h"
#include "xaudio.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct mpg123_handle_struct;

namespace xaudio {

struct CodecLibrary;

struct AudioFormat {
    long rate = 0;
    int channels = 0;
    bool operator==(const AudioFormat&) const = default;
};

// Facts of the stream, read from the first frame (and the Xing/LAME header).
struct StreamInfo {
    long sourceRate = 0; // before down-sampling
    int channels = 0;
    int bitrate = 0;   // kbit/s; the average for a VBR file
    off_t length = -1; // output samples per channel, -1 unknown
};

class MpegDecoder {
public:
    enum class Result { Frame, NeedMore, Done, Error };

    MpegDecoder();
    ~MpegDecoder();
    MpegDecoder(const MpegDecoder&) = delete;
    MpegDecoder& operator=(const MpegDecoder&) = delete;

    // Opens a local file and reads up to its first frame. On failure returns
    // false with a reason in `error`.
    bool openFile(const std::string& path, std::string& error);
    // Prepares for bytes given with feed(); the format is known after the
    // first decode() that returns a Frame.
    bool openFeed(std::string& error);
    void feed(const uint8_t* data, size_t size);
    void close();
    bool isOpen() const { return m_open; }
    bool seekable() const { return m_seekable; }

    // Decodes the next frame. Frame: `samples` points to `frames` frames of
    // interleaved 16-bit samples in format(), valid until the next call.
    // At the end of a file the limiter's last frames come out before Done.
    Result decode(const int16_t*& samples, size_t& frames);
    // The input has ended (a stream): Frame with what the limiter still
    // holds, else Done.
    Result finish(const int16_t*& samples, size_t& frames);
    AudioFormat format() const { return m_format; }
    // Stream facts; call after the first frame (files: after openFile).
    StreamInfo info();

    // Sample positions in output samples per channel.
    off_t tell();
    bool seek(off_t sample);

    // 0 full, 1 half, 2 quarter sample rate; used from the next open.
    void setQuality(int quality);
    int quality() const { return m_quality; }
    // Band value v is v/4 dB; null turns the equalizer off (flat, exact).
    // A boost brings in the peak limiter, which then stays until the next
    // open or seek (taking it out would skip its delay); a flat or cut-only
    // equalizer leaves every sample as libmpg123 decodes it.
    void setEqualizer(const XA_EqualizerInfo* eq);
    bool limiting() const { return m_limiting; }
    // Used from the next open.
    void setReplayGain(const ReplayGainSetting& setting) { m_replayGain = setting; }
    const ReplayGainSetting& replayGain() const { return m_replayGain; }

private:
    bool prepare(std::string& error);
    bool readFormat();
    bool acceptFrame();
    bool boosts() const;
    // The limiter for the frames handed out from now on (after open, seek
    // or a new boost).
    void updateLimiter(bool restart);
    // Limits (when in use) and converts the float frames to 16 bits.
    Result deliver(const float* audio, size_t count, const int16_t*& samples, size_t& frames);

    static constexpr int kFramesToChangeFormat = 8;

    const CodecLibrary* m_lib = nullptr; // loaded with the first m_handle
    mpg123_handle_struct* m_handle = nullptr;
    FileReader m_file;     // input of openFile()
    AudioFormat m_format;  // of the frames decode() hands out
    AudioFormat m_decoded; // of the frames libmpg123 makes now
    int m_strangeFrames = 0;
    int m_quality = 0;
    bool m_open = false;
    bool m_seekable = false;
    bool m_formatKnown = false;
    XA_EqualizerInfo m_eq{};
    bool m_eqOn = false;
    off_t m_fileBytes = 0;
    ReplayGainSetting m_replayGain;
    PeakLimiter m_limiter;
    bool m_limiting = false;
    std::vector<float> m_limited;
    std::vector<int16_t> m_pcm; // what decode() hands out
};

} // namespace xaudio
