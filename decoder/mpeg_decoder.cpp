// libmpg123 decoding.
#include "mpeg_decoder.h"

#include "codec_library.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace xaudio {

// The decoding libraries load with the first song (prepare).
MpegDecoder::MpegDecoder() = default;

// The song is closed before the handle that reads it is deleted. m_lib is set whenever m_handle
// is.
MpegDecoder::~MpegDecoder() {
    close();
    if (m_handle)
        m_lib->mpg123_delete(m_handle);
}

bool MpegDecoder::prepare(std::string& error) {
    close();
    if (!m_handle) {
        m_lib = codecLibrary(&error);
        if (!m_lib)
            return false;
        m_handle = m_lib->mpg123_new(nullptr, nullptr);
        if (!m_handle) {
            error = "Cannot create the MPEG decoder";
            return false;
        }
        m_lib->mpg123_replace_reader_handle(m_handle, FileReader::readCallback,
                                            FileReader::seekCallback, nullptr);
    }
    m_lib->mpg123_param(m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    m_lib->mpg123_param(m_handle, MPG123_DOWN_SAMPLE, m_quality, 0.0);
    m_lib->mpg123_param(m_handle, MPG123_RESYNC_LIMIT, 1024, 0.0);
    // Every rate, channels as the stream has them, in floating point: the
    // limiter works above full scale. Rounded to 16 bits by deliver(), the
    // samples are exactly what libmpg123's own 16-bit output gives.
    m_lib->mpg123_format_none(m_handle);
    const long* rates = nullptr;
    size_t count = 0;
    m_lib->mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i)
        m_lib->mpg123_format(m_handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    setEqualizer(m_eqOn ? &m_eq : nullptr);
    prepareReplayGain(m_handle, m_replayGain);
    return true;
}

// m_decoded is what the library delivers now, m_format what the output is to use. Only a song's
// first format is copied across here; a later change has to pass acceptFrame().
bool MpegDecoder::readFormat() {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (m_lib->mpg123_getformat(m_handle, &rate, &channels, &encoding) != MPG123_OK)
        return false;
    m_decoded = {rate, channels};
    if (!m_formatKnown)
        settleReplayGain(m_handle, m_replayGain);
    if (!m_formatKnown)
        m_format = m_decoded;
    m_formatKnown = true;
    // Once the stream is known to be MPEG audio, damage of any length in it
    // is skipped rather than ending the song at the first bad kilobyte.
    m_lib->mpg123_param(m_handle, MPG123_RESYNC_LIMIT, -1, 0.0);
    return true;
}

bool MpegDecoder::openFile(const std::string& path, std::string& error) {
    if (!prepare(error))
        return false;
    if (!m_file.open(path)) {
        error = std::strerror(errno);
        return false;
    }
    // The library keeps the address of m_file as its reader handle, so m_file must stay open until
    // mpg123_close.
    if (m_lib->mpg123_open_handle(m_handle, &m_file) != MPG123_OK) {
        error = m_lib->mpg123_strerror(m_handle);
        // m_open is still false here, so only the file needs closing.
        m_file.close();
        return false;
    }
    m_open = true;
    m_seekable = true;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A size of 0 stands for unknown and keeps info() from averaging the bitrate.
    m_fileBytes = ec ? 0 : static_cast<off_t>(size);
    // A file can be tested for its format at once. A feed has no data yet, so there decode() finds
    // the format later.
    if (!readFormat()) {
        error = "No MPEG audio found";
        close();
        return false;
    }
    return true;
}

bool MpegDecoder::openFeed(std::string& error) {
    if (!prepare(error))
        return false;
    if (m_lib->mpg123_open_feed(m_handle) != MPG123_OK) {
        error = m_lib->mpg123_strerror(m_handle);
        return false;
    }
    m_open = true;
    m_seekable = false;
    return true;
}

void MpegDecoder::feed(const uint8_t* data, size_t size) {
    if (m_open && size)
        m_lib->mpg123_feed(m_handle, data, size);
}

void MpegDecoder::close() {
    if (m_open)
        m_lib->mpg123_close(m_handle);
    m_file.close();
    m_open = false;
    m_seekable = false;
    m_formatKnown = false;
    m_format = m_decoded = {};
    m_strangeFrames = 0;
    updateLimiter(true);
}

MpegDecoder::Result MpegDecoder::decode(const int16_t*& samples, size_t& frames) {
    frames = 0;
    if (!m_open)
        return Result::Done;
    for (int attempts = 0; attempts < 100000; ++attempts) {
        off_t num = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        const int rc = m_lib->mpg123_decode_frame(m_handle, &num, &audio, &bytes);
        switch (rc) {
        case MPG123_NEW_FORMAT:
            readFormat();
            continue;
        case MPG123_OK:
            if (!m_formatKnown && !readFormat())
                continue;
            if (bytes == 0 || !acceptFrame())
                continue;
            if (deliver(reinterpret_cast<const float*>(audio), bytes / sizeof(float), samples,
                        frames) == Result::NeedMore)
                continue; // the limiter's delay took it all
            return Result::Frame;
        case MPG123_NEED_MORE:
            return Result::NeedMore;
        case MPG123_DONE:
            return finish(samples, frames);
        default:
            return Result::Error;
        }
    }
    return Result::Error;
}

MpegDecoder::Result MpegDecoder::finish(const int16_t*& samples, size_t& frames) {
    frames = 0;
    if (!m_limiting || m_limiter.heldFrames() == 0)
        return Result::Done;
    m_limiter.flush(m_limited);
    return deliver(nullptr, 0, samples, frames) == Result::Frame ? Result::Frame : Result::Done;
}

MpegDecoder::Result MpegDecoder::deliver(const float* audio, size_t count, const int16_t*& samples,
                                         size_t& frames) {
    const int channels = m_format.channels;
    if (audio && m_limiting) {
        if (!m_limiter.configuredFor(m_format.rate, channels))
            m_limiter.configure(m_format.rate, channels);
        m_limiter.process(audio, count / static_cast<size_t>(channels), m_limited);
    }
    if (audio && !m_limiting)
        m_limited.assign(audio, audio + count);
    // lrint rounds as libmpg123's 16-bit synthesis does (to nearest, ties
    // to even), and the clamp is its saturation.
    m_pcm.resize(m_limited.size());
    std::transform(m_limited.begin(), m_limited.end(), m_pcm.begin(), [](float x) {
        return static_cast<int16_t>(std::clamp(std::lrint(x * 32768.0f), -32768L, 32767L));
    });
    samples = m_pcm.data();
    frames = m_pcm.size() / static_cast<size_t>(channels);
    return frames ? Result::Frame : Result::NeedMore;
}

bool MpegDecoder::acceptFrame() {
    // Damaged data can look like a few frames of another format. A change
    // counts only once it lasts; until then its frames are dropped, so the
    // output is not reopened for noise.
    if (m_decoded == m_format) {
        m_strangeFrames = 0;
        return true;
    }
    // Counts frames in a row that differ from m_format, even if they differ from one another; a
    // single frame in the current format starts the count again. The frame that reaches the limit
    // is itself played.
    if (++m_strangeFrames < kFramesToChangeFormat)
        return false;
    m_format = m_decoded;
    m_strangeFrames = 0;
    return true;
}

StreamInfo MpegDecoder::info() {
    StreamInfo i;
    mpg123_frameinfo fi{};
    if (m_open && m_lib->mpg123_info(m_handle, &fi) == MPG123_OK) {
        i.sourceRate = fi.rate;
        i.channels = fi.mode == MPG123_M_MONO ? 1 : 2;
        i.bitrate = fi.vbr == MPG123_ABR ? fi.abr_rate : fi.bitrate;
    }
    if (m_seekable) {
        const off_t length = m_lib->mpg123_length(m_handle);
        i.length = length < 0 ? -1 : length;
        // A VBR frame's own rate says little: use the average over the file.
        if (fi.vbr == MPG123_VBR && i.length > 0 && m_format.rate > 0 && m_fileBytes > 0) {
            // The length counts output samples, after any down-sampling, so it is divided by the
            // output rate and not by fi.rate. For 4,000,000 bytes and 8,820,000 samples at 44100
            // Hz that is 200 seconds and 160 kbit/s.
            const double seconds = double(i.length) / double(m_format.rate);
            i.bitrate = static_cast<int>(std::lround(double(m_fileBytes) * 8.0 / seconds / 1000.0));
        }
    }
    return i;
}

off_t MpegDecoder::tell() {
    return m_open ? m_lib->mpg123_tell(m_handle) : 0;
}

bool MpegDecoder::seek(off_t sample) {
    if (!m_open || !m_seekable)
        return false;
    if (m_lib->mpg123_seek(m_handle, sample, SEEK_SET) < 0)
        return false;
    updateLimiter(true);
    return true;
}

bool MpegDecoder::boosts() const {
    return m_eqOn && (*std::max_element(std::begin(m_eq.left), std::end(m_eq.left)) > 0 ||
                      *std::max_element(std::begin(m_eq.right), std::end(m_eq.right)) > 0);
}

void MpegDecoder::updateLimiter(bool restart) {
    const bool wanted = boosts();
    if (restart) {
        m_limiting = wanted;
    } else if (wanted && !m_limiting) {
        m_limiting = true; // the delay fills from the next frame on
    } else {
        return;
    }
    if (m_limiting && m_limiter.configuredFor(m_format.rate, m_format.channels))
        m_limiter.reset();
}

void MpegDecoder::setQuality(int quality) {
    m_quality = quality < 0 ? 0 : quality > 2 ? 2 : quality;
}

void MpegDecoder::setEqualizer(const XA_EqualizerInfo* eq) {
    m_eqOn = eq != nullptr;
    if (eq && eq != &m_eq)
        m_eq = *eq;
    updateLimiter(false);
    if (!m_handle)
        return;
    if (!eq) {
        m_lib->mpg123_reset_eq(m_handle);
        return;
    }
    // v/4 dB as an amplitude factor: 10^(v/4/20). The limiter keeps boosts
    // from clipping.
    for (int band = 0; band < 32; ++band) {
        m_lib->mpg123_eq(m_handle, MPG123_LEFT, band, std::pow(10.0, m_eq.left[band] / 80.0));
        m_lib->mpg123_eq(m_handle, MPG123_RIGHT, band, std::pow(10.0, m_eq.right[band] / 80.0));
    }
}

} // namespace xaudio
