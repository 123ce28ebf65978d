// TMPEGAudio: analysing a song file, its texts and names, file-name parsing
// and re-location by volume label. Tags are written in id3v1.cpp.
#include "media/mpegaudio.h"

#include "media/codepage.h"
#include "media/frameheader.h"
#include "media/genres.h"
#include "media/mpegscan.h"
#include "media/playlistfiles.h"
#include "platform/filefacts.h"
#include "platform/volumes.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardeck::media {

namespace {

// The record's version, layer and mode bytes index these tables directly, so the order of the
// names must match the stored values.
constexpr std::array<const char*, 4> versionNames = {"Unknown", "1.0", "2.0", "2.5"};
constexpr std::array<const char*, 4> layerNames = {"Unknown", "I", "II", "III"};
constexpr std::array<const char*, 4> modeNames = {"Stereo", "Joint-Stereo", "Dual-Channel",
                                                  "Single-Channel"};

// Records loaded from song-data files may hold any byte here.
std::string nameOf(const std::array<const char*, 4>& names, uint8_t index) {
    return index < names.size() ? names[index] : "Unknown";
}

std::string trimmed(const std::string& text) {
    // Counts control characters and zeros as blanks too. The cast matters where char is signed:
    // bytes from 0x80 up would otherwise be negative and be trimmed away.
    const auto isBlank = [](char c) { return uint8_t(c) <= ' '; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

TMPEGAudio::TMPEGAudio() {
    // Fills the record as raw bytes, so it must stay free of members such as std::string that
    // manage their own state.
    std::memset(&Data, 0, sizeof Data);
    UnknownArtist = "Unknown Artist";
    UnknownTitle = "Unknown Title";
    // Asks whatever standard handler is installed at the time of the error,
    // so songs made before the windows install theirs still use it.
    OnOpenError = [](TMPEGAudioRecord& record) { return standardOpenErrorHandler()(record); };
}

// A name longer than the record's field is also kept whole in m_longFileName. A shorter one clears
// that copy, so the previous song's long name cannot linger.
void TMPEGAudio::storeFileName(const std::string& name) {
    Data.FileName = name;
    if (name.size() > decltype(Data.FileName)::capacity())
        m_longFileName = name;
    else
        m_longFileName.clear();
}

void TMPEGAudio::SetFileName(const std::string& name) {
    storeFileName(name);
    // Without AutoAnalyze the other fields keep what they held until Analyze is called. The result
    // of the analysis is not reported here.
    if (AutoAnalyze)
        Analyze();
}

bool TMPEGAudio::IsInternet() const {
    return isInternetAddress(FileName());
}

// Returns 0 on success and -1 at once for an internet address, leaving the record untouched. On
// failure the answer from OnOpenError becomes the result, and AnswerRetry starts again from a
// reset record, as often as it is given.
int TMPEGAudio::Analyze() {
    if (IsInternet())
        return -1;
    // Copied before the loop because ResetData drops the long name; every round has to store it
    // again.
    const std::string fullName = platform::expandFileName(FileName());
    for (;;) {
        ResetData();
        storeFileName(fullName);
        FirstFramePos = 0;
        int result = analyzeOnce();
        if (result == 0 || !OnOpenError)
            return result;
        result = OnOpenError(Data);
        if (result != AnswerRetry)
            return result;
    }
}

// One attempt at the file: -1 when it is not found, the errno value when opening fails for another
// reason, otherwise what scanSong returns.
int TMPEGAudio::analyzeOnce() {
    const std::string path = FileName();
    const auto notFound = [&] {
        Data.Title = "[not found: " + platform::fileNamePart(path) + "]";
        return -1;
    };
    // Opening first and asking the descriptor saves a look-up per song; non-
    // blocking, so that a FIFO cannot hang us before it is found to be one.
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // An empty path never reached open(), so errno would hold an older error; ENOENT sends it
        // to the not-found case. Errors such as EACCES are returned as they are, without the "[not
        // found: ...]" title.
        const int error = path.empty() ? ENOENT : errno;
        if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP)
            return notFound();
        return error;
    }
    FileSource file(fd);
    struct stat st;
    if (fstat(fd, &st) != 0)
        return -1;
    // Opening a directory or a FIFO for reading can succeed, so the file type is checked on the
    // descriptor before anything is read.
    if (!S_ISREG(st.st_mode))
        return notFound();

    SongFileFacts facts;
    facts.size = st.st_size;
    // Smaller files reach scanSong with only their size filled in, without the date, attribute and
    // label look-ups.
    if (facts.size > 5) {
        facts.date = platform::toDosDateTime(st.st_mtime);
        facts.attributes = platform::fileAttributes(path, st);
        facts.volumeLabel = platform::systemLabelOf(path, st.st_dev);
    }
    Id3v2Values id3v2;
    const int result = scanSong(file, facts, ScanLimit, Data, FirstFramePos, &id3v2, &Lame);
    Id3v2 = std::move(id3v2);
    return result;
}

// Clears all that an analysis fills in except FirstFramePos, which Analyze sets to 0 itself. The
// file name has to be stored again afterwards.
void TMPEGAudio::ResetData() {
    resetRecord(Data);
    Id3v2.reset();
    Lame = {};
    m_longFileName.clear();
}

bool TMPEGAudio::IsValid() const {
    return isValidRecord(Data);
}

bool TMPEGAudio::HasTag() const {
    return Data.TagId == "TAG";
}

// Needs both the setting and a tag that was read; version 0 stands for no ID3v2 tag.
bool TMPEGAudio::ShowsId3v2() const {
    return ShownTag == TagChoice::Id3v2First && Id3v2->version != 0;
}

bool TMPEGAudio::HasShownTag() const {
    return HasTag() || ShowsId3v2();
}

// Tries the ID3v2 title, then the record's. Without an ID3v1 tag, UnknownTitle replaces the
// record's title; emptying UnknownTitle lets the record's own text through, such as the not-found
// message.
std::string TMPEGAudio::GetTitle() const {
    if (ShowsId3v2() && !Id3v2->title.empty())
        return Id3v2->title;
    return !HasTag() && !UnknownTitle.empty() ? UnknownTitle.str() : Data.Title.str();
}

std::string TMPEGAudio::GetArtist() const {
    if (ShowsId3v2() && !Id3v2->artist.empty())
        return Id3v2->artist;
    return !HasTag() && !UnknownArtist.empty() ? UnknownArtist.str() : Data.Artist.str();
}

// An ID3v2 field left empty is filled in from an ID3v1 tag, never from the
// stand-ins ("[notag]", blanks) that an untagged record holds.
std::string TMPEGAudio::GetAlbum() const {
    return ShowsId3v2() && (!Id3v2->album.empty() || !HasTag()) ? Id3v2->album : Data.Album.str();
}

std::string TMPEGAudio::GetYear() const {
    return ShowsId3v2() && (!Id3v2->year.empty() || !HasTag()) ? Id3v2->year : Data.Year.str();
}

std::string TMPEGAudio::GetComment() const {
    return ShowsId3v2() && (!Id3v2->comment.empty() || !HasTag()) ? Id3v2->comment
                                                                  : Data.Comment.str();
}

uint8_t TMPEGAudio::GetGenre() const {
    // ID3v2 holds the genre as text, which is turned into a number here. An empty one falls back
    // to the record's byte even when there is no ID3v1 tag, unlike album, year and comment.
    return ShowsId3v2() && !Id3v2->genre.empty() ? genreNumber(Id3v2->genre) : Data.Genre;
}

namespace {
std::optional<double> wider(const std::optional<float>& value) {
    return value ? std::optional<double>(*value) : std::nullopt;
}
} // namespace

std::optional<double> TMPEGAudio::GetTrackGain() const {
    // The gain and peak getters do not consult ShownTag: an ID3v2 value comes first whichever tag
    // is shown, and the LAME value fills in when it is absent.
    return Id3v2->trackGain ? Id3v2->trackGain : wider(Lame.trackGain);
}
// The peak goes with the gain it was measured with.
std::optional<double> TMPEGAudio::GetTrackPeak() const {
    // With an ID3v2 gain but no ID3v2 peak the result is empty; LAME's peak would belong to
    // another measurement.
    return Id3v2->trackGain || Id3v2->trackPeak ? Id3v2->trackPeak : wider(Lame.trackPeak);
}
std::optional<double> TMPEGAudio::GetAlbumGain() const {
    return Id3v2->albumGain ? Id3v2->albumGain : wider(Lame.albumGain);
}
std::optional<double> TMPEGAudio::GetAlbumPeak() const {
    return Id3v2->albumPeak;
}

unsigned TMPEGAudio::GetTrack() const {
    return ShowsId3v2() && Id3v2->track != 0 ? Id3v2->track : Data.Track;
}

// The record's bytes as the ID3v2 text they show.
void TMPEGAudio::SetTitle(const std::string& text) {
    Data.Title = text;
    Id3v2.edit().title = tagTextUtf8(Data.Title.view());
}
void TMPEGAudio::SetArtist(const std::string& text) {
    Data.Artist = text;
    Id3v2.edit().artist = tagTextUtf8(Data.Artist.view());
}
void TMPEGAudio::SetAlbum(const std::string& text) {
    Data.Album = text;
    Id3v2.edit().album = tagTextUtf8(Data.Album.view());
}
void TMPEGAudio::SetComment(const std::string& text) {
    Data.Comment = text;
    Id3v2.edit().comment = tagTextUtf8(Data.Comment.view());
}
void TMPEGAudio::SetYear(const std::string& text) {
    Data.Year = text;
    Id3v2.edit().year = tagTextUtf8(Data.Year.view());
}
void TMPEGAudio::SetGenre(uint8_t genre) {
    Data.Genre = genre;
    // A number past the end of the table has no name to write, so the ID3v2 genre is left alone.
    if (genre < GenreNames.size())
        Id3v2.edit().genre = GenreNames[genre];
}
void TMPEGAudio::SetTrack(uint8_t track) {
    Data.Track = track;
    Id3v2.edit().track = track;
}

std::string TMPEGAudio::GetVersionName() const {
    return nameOf(versionNames, Data.Version);
}
std::string TMPEGAudio::GetLayerName() const {
    return nameOf(layerNames, Data.Layer);
}
std::string TMPEGAudio::GetModeName() const {
    return nameOf(modeNames, Data.Mode);
}

// Returns null for modes above 3, so callers must check before using the caption.
const char* channelModeCaption(uint8_t mode) {
    static constexpr std::array<const char*, 4> captions = {"Stereo", "Joint Stereo",
                                                            "Dual Channel", "Mono"};
    return mode < captions.size() ? captions[mode] : nullptr;
}

std::string TMPEGAudio::GetShortFileName() const {
    // Linux has no 8.3 names: the short form is the full path itself.
    if (Data.FileName.empty())
        return "Error converting long filename to short.";
    return platform::expandFileName(FileName());
}

std::string TMPEGAudio::GetFullPath() const {
    return GetFullPath(platform::systemVolumes());
}

// Addresses are not paths and come back unchanged. File names are made absolute before the look-up
// by volume label; passing the table in lets a caller supply volumes other than the system's.
std::string TMPEGAudio::GetFullPath(const platform::VolumeTable& volumes) const {
    if (IsInternet())
        return FileName();
    return platform::relocateByLabel(platform::expandFileName(FileName()), Data.VolumeLabel.str(),
                                     DriveTypeMask, volumes);
}

std::time_t TMPEGAudio::GetFileDateTime() const {
    return platform::fromDosDateTime(Data.FileDate);
}

// Splits at the first dash of the name without its folder: "Artist - Title.mp3" gives "Artist",
// but "A-ha - Song.mp3" gives "A". A name without a dash gives an empty text.
std::string TMPEGAudio::GetExtractedArtist() const {
    const std::string name = platform::fileNamePart(FileName());
    const auto dash = name.find('-');
    return dash == std::string::npos ? std::string() : trimmed(name.substr(0, dash));
}

std::string TMPEGAudio::GetExtractedTitle() const {
    const std::string name = platform::fileNamePart(FileName());
    const auto dash = name.find('-');
    if (dash == std::string::npos)
        return {};
    std::string title = trimmed(name.substr(dash + 1));
    // Only the last dot starts the extension, so "Band - Mr. Blue.mp3" gives "Mr. Blue".
    const auto dot = title.rfind('.');
    if (dot != std::string::npos)
        title.erase(dot);
    return title;
}

std::string TMPEGAudio::GetGuessedArtist() const {
    // A shown tag settles the matter even if its artist is empty; the file name is used only for
    // untagged songs, and UnknownArtist when the name yields nothing.
    if (HasShownTag())
        return GetArtist();
    const std::string artist = GetExtractedArtist();
    return artist.empty() ? UnknownArtist.str() : artist;
}

std::string TMPEGAudio::GetGuessedTitle() const {
    if (HasShownTag())
        return GetTitle();
    const std::string title = GetExtractedTitle();
    return title.empty() ? UnknownTitle.str() : title;
}

} // namespace vardeck::media
