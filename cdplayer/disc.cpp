// Audio CDs and CUE/BIN images through libcdio and libcdio-paranoia.
#include "cdplayer/disc.h"

#include "cdplayer/cuesheet.h"

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace vardeck::cdplayer {

namespace {

CdIo_t* cdio(void* handle) {
    return static_cast<CdIo_t*>(handle);
}

bool endsWithCue(const std::string& path) {
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".cue";
}

std::string text(const cdtext_t* cdtext, cdtext_field_t field, track_t track) {
    const char* value = cdtext ? cdtext_get_const(cdtext, field, track) : nullptr;
    return value ? value : "";
}

namespace fs = std::filesystem;

// The data file `cue`'s FILE line names, against the sheet's folder; empty
// when it names none or the sheet cannot be read.
fs::path sheetDataFile(const fs::path& cue) {
    std::ifstream in(cue, std::ios::binary);
    const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string named = cueSheetDataFile(sheet);
    return named.empty() ? fs::path() : cue.parent_path() / named;
}

// The data file libcdio reads for `cue`: the sheet's name with "cue" (or
// "CUE") replaced by "bin" ("BIN"), whatever the sheet's FILE line says.
fs::path libcdioDataFile(const std::string& cue) {
    const std::string tail = cue.substr(cue.size() - 3);
    if (tail != "cue" && tail != "CUE")
        return {};
    return cue.substr(0, cue.size() - 3) + (tail == "cue" ? "bin" : "BIN");
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return !b.empty() && fs::equivalent(a, b, error) && !error;
}

// A private folder holding "image.cue", a link to `cue`, and "image.bin", a
// link to `data`: opened there, libcdio reads the file the sheet names.
// Empty when the folder cannot be made.
fs::path imageFolderFor(const fs::path& cue, const fs::path& data) {
    const char* tmpdir = std::getenv("TMPDIR");
    std::string pattern = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/vardeck-cue-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return {};
    const fs::path folder = pattern;
    std::error_code error;
    fs::create_symlink(fs::absolute(cue, error), folder / "image.cue", error);
    if (!error)
        fs::create_symlink(fs::absolute(data, error), folder / "image.bin", error);
    if (error) {
        fs::remove_all(folder, error);
        return {};
    }
    return folder;
}

// Paranoia reports read errors through a callback without a user pointer;
// one rip runs on one thread, so a counter of that thread does.
thread_local int readErrors = 0;

void paranoiaCallback(long, paranoia_cb_mode_t mode) {
    if (mode == PARANOIA_CB_READERR)
        ++readErrors;
}

// Error correction through libcdio-paranoia (overlapped reads, verification,
// retries) on a drive or an image.
class ParanoiaReader : public Disc::Reader {
public:
    ParanoiaReader(cdrom_drive_t* drive, cdrom_paranoia_t* paranoia)
        : m_drive(drive), m_paranoia(paranoia) {}
    ~ParanoiaReader() override {
        cdio_paranoia_free(m_paranoia);
        cdio_cddap_close_no_free_cdio(m_drive); // the Disc owns the CdIo handle
    }
    void seek(long sector) override { cdio_paranoia_seek(m_paranoia, int32_t(sector), SEEK_SET); }
    const short* next() override {
        readErrors = 0;
        const int16_t* samples = cdio_paranoia_read_limited(m_paranoia, paranoiaCallback, 20);
        if (!samples || readErrors > 0)
            throw std::runtime_error("read error");
        return samples;
    }

private:
    cdrom_drive_t* m_drive;
    cdrom_paranoia_t* m_paranoia;
};

// libcdio's own log handler ends the whole process on an error message (a
// file that is no CUE sheet, for one); ours drops them: every failure comes
// back as a result as well.
void quietLog(cdio_log_level_t, const char*) {}

void installLogHandler() {
    static const bool installed = (cdio_log_set_handler(quietLog), true);
    (void)installed;
}

} // namespace

std::vector<std::string> cdDrives() {
    installLogHandler();
    std::vector<std::string> drives;
    if (char** devices = cdio_get_devices(DRIVER_DEVICE)) {
        for (char** d = devices; *d; ++d)
            drives.emplace_back(*d);
        cdio_free_device_list(devices);
    }
    return drives;
}

std::unique_ptr<Disc> Disc::open(const std::string& source, std::string& error) {
    installLogHandler();
    std::unique_ptr<Disc> disc(new Disc);
    disc->m_source = source;
    const bool image = endsWithCue(source);
    std::string opened = source;
    if (image) {
        // libcdio reads the data from the file named like the sheet, not from
        // the one the sheet names ("Tone Disc (Disc 1).bin" beside "Tone
        // Disc.cue"): such a sheet is opened through links of matching names.
        const fs::path data = sheetDataFile(source);
        std::error_code error;
        if (!data.empty() && fs::is_regular_file(data, error) &&
            !sameFile(data, libcdioDataFile(source))) {
            disc->m_imageFolder = imageFolderFor(source, data).string();
            if (!disc->m_imageFolder.empty())
                opened = disc->m_imageFolder + "/image.cue";
        }
    }
    disc->m_cdio = image ? cdio_open_cue(opened.c_str()) : cdio_open(source.c_str(), DRIVER_DEVICE);
    if (!disc->m_cdio) {
        error = image ? "Cannot read the disc image " + source + "."
                      : "No disc in drive " + source + ".";
        return nullptr;
    }
    CdIo_t* p = cdio(disc->m_cdio);
    const track_t first = cdio_get_first_track_num(p);
    const track_t count = cdio_get_num_tracks(p);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK) {
        error = image ? "Cannot read the disc image " + source + "."
                      : "No disc in drive " + source + ".";
        return nullptr;
    }
    const cdtext_t* cdtext = cdio_get_cdtext(p);
    // libcdio reads a sheet's CD-Text as ISO-8859-1; a sheet in UTF-8 gets
    // its own bytes back.
    const auto cdText = [&](cdtext_field_t field, track_t track) {
        const std::string value = text(cdtext, field, track);
        return image ? cueSheetText(value) : value;
    };
    disc->m_info.title = cdText(CDTEXT_FIELD_TITLE, 0);
    disc->m_info.performer = cdText(CDTEXT_FIELD_PERFORMER, 0);
    for (track_t t = first; t < first + count; ++t) {
        if (cdio_get_track_format(p, t) != TRACK_FORMAT_AUDIO)
            continue;
        DiscTrack track;
        track.number = t;
        track.firstSector = cdio_get_track_lsn(p, t);
        track.lastSector = cdio_get_track_last_lsn(p, t);
        track.title = cdText(CDTEXT_FIELD_TITLE, t);
        track.performer = cdText(CDTEXT_FIELD_PERFORMER, t);
        // A sheet's damaged INDEX gives no sector (a negative one): no track to rip.
        if (track.firstSector >= 0 && track.lastSector >= track.firstSector)
            disc->m_info.tracks.push_back(std::move(track));
    }
    if (disc->m_info.tracks.empty()) {
        error = "The disc holds no audio tracks.";
        return nullptr;
    }
    return disc;
}

Disc::~Disc() {
    m_reader.reset();
    if (m_cdio)
        cdio_destroy(cdio(m_cdio));
    if (!m_imageFolder.empty()) {
        std::error_code error;
        fs::remove_all(m_imageFolder, error);
    }
}

Disc::Reader& Disc::reader() {
    if (m_reader)
        return *m_reader;
    cdrom_drive_t* drive = cdio_cddap_identify_cdio(cdio(m_cdio), CDDA_MESSAGE_FORGETIT, nullptr);
    if (!drive)
        throw std::runtime_error("cannot read audio from " + m_source);
    if (cdio_cddap_open(drive) != 0) {
        cdio_cddap_close_no_free_cdio(drive);
        throw std::runtime_error("cannot read audio from " + m_source);
    }
    // CD audio is little-endian on the disc; guessing the order from the
    // sound itself can go wrong on quiet tracks.
    drive->bigendianp = 0;
    cdrom_paranoia_t* paranoia = cdio_paranoia_init(drive);
    cdio_paranoia_modeset(paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    m_reader = std::make_unique<ParanoiaReader>(drive, paranoia);
    return *m_reader;
}

} // namespace vardeck::cdplayer
