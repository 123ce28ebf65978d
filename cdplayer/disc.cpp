// Audio CDs and CUE/BIN images through libcdio and libcdio-paranoia.
#include "cdplayer/disc.h"

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <cstring>
#include <stdexcept>

namespace vardeck::cdplayer {

namespace {

CdIo_t* cdio(void* handle) { return static_cast<CdIo_t*>(handle); }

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
    ParanoiaReader(cdrom_drive_t* drive, cdrom_paranoia_t* paranoia) : m_drive(drive), m_paranoia(paranoia) {}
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
    disc->m_cdio = image ? cdio_open_cue(source.c_str()) : cdio_open(source.c_str(), DRIVER_DEVICE);
    if (!disc->m_cdio) {
        error = image ? "Cannot read the disc image " + source + "." : "No disc in drive " + source + ".";
        return nullptr;
    }
    CdIo_t* p = cdio(disc->m_cdio);
    const track_t first = cdio_get_first_track_num(p);
    const track_t count = cdio_get_num_tracks(p);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK) {
        error = image ? "Cannot read the disc image " + source + "." : "No disc in drive " + source + ".";
        return nullptr;
    }
    const cdtext_t* cdtext = cdio_get_cdtext(p);
    disc->m_info.title = text(cdtext, CDTEXT_FIELD_TITLE, 0);
    disc->m_info.performer = text(cdtext, CDTEXT_FIELD_PERFORMER, 0);
    for (track_t t = first; t < first + count; ++t) {
        if (cdio_get_track_format(p, t) != TRACK_FORMAT_AUDIO)
            continue;
        DiscTrack track;
        track.number = t;
        track.firstSector = cdio_get_track_lsn(p, t);
        track.lastSector = cdio_get_track_last_lsn(p, t);
        track.title = text(cdtext, CDTEXT_FIELD_TITLE, t);
        track.performer = text(cdtext, CDTEXT_FIELD_PERFORMER, t);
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
