// Ripping a track to MP3.
#include "cdplayer/trackripper.h"

#include "media/codepage.h"
#include "media/id3v1.h"

#include <lame/lame.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vardeck::cdplayer {

namespace {

// Turns the sectors of one CD track into a finished MP3 file. ripTrack derives the tag and the
// file name, opens a temporary file and has Disc::read push one sector after another through a
// LAME encoder into it. The encoder's tail, the Info frame and the ID3v1 block follow in that
// order, and the rename to the target name comes last. The helpers report failure by throwing, and
// ripTrack turns those exceptions into a Failed outcome.
constexpr int FramesPerSector = 588; // stereo frames of 16-bit samples
constexpr int BitRate = 192;

struct LameDeleter {
    void operator()(lame_global_flags* gf) const { lame_close(gf); }
};
using Lame = std::unique_ptr<lame_global_flags, LameDeleter>;

// The setters have to come before lame_init_params, which fixes the configuration. A throw after
// lame_init still closes the encoder, because gf already owns it.
Lame makeEncoder() {
    Lame gf(lame_init());
    if (!gf)
        throw std::runtime_error("cannot start the MP3 encoder");
    lame_set_in_samplerate(gf.get(), 44100);
    lame_set_num_channels(gf.get(), 2);
    lame_set_brate(gf.get(), BitRate);
    lame_set_quality(gf.get(), 5);
    // The Info frame lets decoders drop the encoder's delay and padding.
    lame_set_bWriteVbrTag(gf.get(), 1);
    if (lame_init_params(gf.get()) < 0)
        throw std::runtime_error("cannot start the MP3 encoder");
    return gf;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A size of zero is normal: an MP3 frame holds 1152 samples per channel and a sector only 588, so
// many sectors yield no output yet.
void writeAll(std::FILE* file, const unsigned char* bytes, std::size_t size) {
    if (size && std::fwrite(bytes, 1, size, file) != size)
        throw std::runtime_error("cannot write the MP3 file");
}

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

} // namespace

TrackTag tagFor(const DiscInfo& disc, const DiscTrack& track) {
    TrackTag tag;
    tag.title = track.title.empty() ? "Track " + twoDigits(track.number) : track.title;
    tag.artist = track.performer.empty() ? disc.performer : track.performer;
    tag.album = disc.title;
    tag.track = track.number;
    return tag;
}

// Recognises the fallback title of tagFor by building it again: track 3 without a title gives
// "Track 03.mp3", while the title "A/B" gives "03 - A_B.mp3".
std::string mp3FileName(const TrackTag& tag) {
    std::string name = tag.title == "Track " + twoDigits(tag.track)
                           ? tag.title
                           : twoDigits(tag.track) + " - " + tag.title;
    for (char& c : name)
        if (c == '/' || c == '\0')
            c = '_';
    if (name.front() == '.')
        name.front() = '_';
    return name + ".mp3";
}

RipOutcome ripTrack(Disc& disc, const DiscTrack& track, const std::string& folder,
                    const std::function<void(int percent)>& progress,
                    const std::atomic<bool>& cancel) {
    namespace fs = std::filesystem;
    const TrackTag tag = tagFor(disc.info(), track);
    const std::string target = folder + mp3FileName(tag);
    std::string temporary = folder + ".rip-XXXXXX";
    // mkstemp replaces the X's in `temporary` with the name it created. The file lies in the
    // target folder so that the final rename stays within one file system.
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return {RipOutcome::Failed, {}, "Cannot create a file in " + folder + "."};
    std::unique_ptr<std::FILE, FileCloser> file(fdopen(fd, "w+b"));
    // Whatever ends the rip before the rename removes the temporary file.
    struct Remover {
        // Empty once there is nothing left to remove.
        std::string path;
        ~Remover() {
            if (!path.empty())
                ::unlink(path.c_str());
        }
    } remover{temporary};

    try {
        if (!file) {
            ::close(fd);
            throw std::runtime_error("cannot write the MP3 file");
        }
        Lame gf = makeEncoder();
        // LAME's worst case is 1.25 bytes per sample plus 7200, so 7935 bytes for 588 samples;
        // this buffer has 13080.
        std::vector<unsigned char> mp3(std::size_t(1.25 * FramesPerSector * 8 + 7200));
        const long total = track.sectors();
        long done = 0;
        // Starts at -1 so that 0 percent is reported too. With 20000 sectors the callback then
        // runs once per 200 sectors.
        int lastPercent = -1;
        // Disc::read returns nothing, so this flag is what tells a cancelled read from a complete
        // one.
        bool cancelled = false;
        disc.read(track.firstSector, total, [&](const short* samples) {
            if (cancel.load()) {
                cancelled = true;
                return false;
            }
            const int bytes =
                lame_encode_buffer_interleaved(gf.get(), const_cast<short*>(samples),
                                               FramesPerSector, mp3.data(), int(mp3.size()));
            if (bytes < 0)
                throw std::runtime_error("the MP3 encoder failed");
            writeAll(file.get(), mp3.data(), std::size_t(bytes));
            const int percent = int(++done * 100 / total);
            if (percent != lastPercent && progress)
                progress(lastPercent = percent);
            return true;
        });
        if (cancelled)
            return {RipOutcome::Cancelled, {}, {}};
        const int tail = lame_encode_flush(gf.get(), mp3.data(), int(mp3.size()));
        if (tail < 0)
            throw std::runtime_error("the MP3 encoder failed");
        writeAll(file.get(), mp3.data(), std::size_t(tail));
        // The Info frame goes over the silent first frame lame left for it.
        const std::size_t infoSize = lame_get_lametag_frame(gf.get(), mp3.data(), mp3.size());
        // A size above the buffer's means that LAME wrote nothing and is asking for more room.
        // After the overwrite the position must return to the end, where the ID3v1 block belongs.
        if (infoSize > 0 && infoSize <= mp3.size()) {
            std::fseek(file.get(), 0, SEEK_SET);
            writeAll(file.get(), mp3.data(), infoSize);
            std::fseek(file.get(), 0, SEEK_END);
        }
        media::TMPEGAudioRecord record{};
        record.Title.assign(media::fromUtf8(tag.title));
        record.Artist.assign(media::fromUtf8(tag.artist));
        record.Album.assign(media::fromUtf8(tag.album));
        record.Genre = 255;
        record.Track = static_cast<uint8_t>(tag.track);
        const media::TagBlock block = media::buildTagBlock(record);
        writeAll(file.get(), block.data(), block.size());
        // fflush hands the stdio buffer to the system and fsync puts it on the disk, so the final
        // name is not given to data that is still unwritten.
        if (std::fflush(file.get()) != 0 || fsync(fileno(file.get())) != 0)
            throw std::runtime_error("cannot write the MP3 file");
        file.reset();
        ::chmod(temporary.c_str(), 0644);
        std::error_code ec;
        fs::rename(temporary, target, ec);
        if (ec)
            throw std::runtime_error("cannot create " + target);
        // The temporary name is gone after the rename, so the remover is disarmed.
        remover.path.clear();
        return {RipOutcome::Done, target, {}};
    } catch (const std::exception& error) {
        return {
            RipOutcome::Failed, {}, "Track " + twoDigits(track.number) + ": " + error.what() + "."};
    }
}

} // namespace vardeck::cdplayer
