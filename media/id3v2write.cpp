// ID3v2 writing through TagLib, in place or through a replacing copy.
#include "media/id3v2write.h"

#include "media/mpegscan.h"
#include "platform/filefacts.h"
#include "platform/fileio.h"

#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vardeck::media {

namespace {

// The folder of `path` with its trailing slash; "./" for a bare name.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

TagLib::String unicode(const std::string& text) {
    return TagLib::String(text, TagLib::String::UTF8);
}

// Sets the frames whose values differ; an unchanged frame stays as written
// (a track "3/12" or a date "2021-03-04" keeps its detail).
void setFields(TagLib::ID3v2::Tag& tag, const Id3v2Values& v) {
    if (tag.title() != unicode(v.title))
        tag.setTitle(unicode(v.title));
    if (tag.artist() != unicode(v.artist))
        tag.setArtist(unicode(v.artist));
    if (tag.album() != unicode(v.album))
        tag.setAlbum(unicode(v.album));
    if (tag.genre() != unicode(v.genre))
        tag.setGenre(unicode(v.genre));
    if (tag.comment() != unicode(v.comment))
        tag.setComment(unicode(v.comment));
    if (tag.track() != v.track)
        tag.setTrack(v.track);
    unsigned year = 0;
    std::from_chars(v.year.data(), v.year.data() + v.year.size(), year);
    if (tag.year() != year)
        tag.setYear(year);
}

TagLib::ID3v2::Version versionOf(const TagLib::ID3v2::Tag& tag) {
    return tag.header()->majorVersion() == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4;
}

bool save(TagLib::MPEG::File& file, TagLib::ID3v2::Version version) {
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, version,
                     TagLib::File::DoNotDuplicate);
}

// The rendered tag (header, frames, padding) stretched with zero bytes to
// `size`, the old tag's room; empty when its frames do not fit in it.
TagLib::ByteVector fittedTo(const TagLib::ByteVector& rendered, long size) {
    long used = long(rendered.size());
    while (used > long(Id3v2HeaderSize) && rendered[uint(used - 1)] == 0)
        --used; // padding (zero bytes, of which a frame's own last bytes may be some)
    if (used > size)
        return {};
    TagLib::ByteVector fitted = rendered.mid(0, uint(used));
    fitted.resize(uint(size), '\0');
    const uint32_t body = uint32_t(size - Id3v2HeaderSize);
    fitted[6] = char(body >> 21 & 0x7F);
    fitted[7] = char(body >> 14 & 0x7F);
    fitted[8] = char(body >> 7 & 0x7F);
    fitted[9] = char(body & 0x7F);
    return fitted;
}

// Writes `tag` over the first bytes of the file and waits for the disk.
int writeInPlace(const std::string& path, const TagLib::ByteVector& tag) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int result = platform::writeFullyAt(fd, tag.data(), tag.size(), 0) ? 0 : (errno ? errno : EIO);
    if (result == 0 && fdatasync(fd) != 0)
        result = errno;
    close(fd);
    return result;
}

int syncFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = fsync(fd) == 0 ? 0 : errno;
    close(fd);
    return result;
}

// A copy of `path` beside it, with its permissions; the copy's name in
// `copy`. With `front`, the copy is `front` and then the file's bytes from
// `from` on.
int copyBeside(const std::string& path, const struct stat& st, std::string& copy,
               const TagLib::ByteVector& front = {}, off_t from = 0) {
    copy = folderOf(path) + "." + platform::fileNamePart(path) + ".XXXXXX";
    const int out = mkostemp(copy.data(), O_CLOEXEC);
    if (out < 0)
        return errno;
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int result = in < 0 ? errno : 0;
    if (result == 0 && !platform::writeFully(out, front.data(), front.size()))
        result = errno ? errno : EIO;
    if (result == 0 && lseek(in, from, SEEK_SET) != from)
        result = errno ? errno : EIO;
    char buffer[1 << 16];
    while (result == 0) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0) {
            result = errno;
        } else if (n == 0) {
            break;
        } else if (!platform::writeFully(out, buffer, std::size_t(n))) {
            result = errno ? errno : EIO;
        }
    }
    if (in >= 0)
        close(in);
    if (result == 0 && fchmod(out, st.st_mode & 07777) != 0)
        result = errno;
    if (fchown(out, st.st_uid, st.st_gid) != 0) {
        // Only root may give a file away: a copy of another's file stays ours.
    }
    close(out);
    if (result != 0)
        unlink(copy.c_str());
    return result;
}

// Where the audio starts in a file whose front tag claims more bytes than
// the file has: the first frame the analysis finds, searching from the
// start; -1 when it finds none. The library would take the whole file for
// the tag and write the new one over the audio.
off_t audioBehindDamagedTag(const std::string& path, const struct stat& st) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    FileSource source(fd);
    TMPEGAudioRecord record;
    resetRecord(record);
    record.FileName = path;
    SongFileFacts facts;
    facts.size = st.st_size;
    facts.date = 1; // any: the search only needs a dated song
    int32_t firstFrame = 0;
    Id3v2Values ignored;
    if (scanSong(source, facts, 0, record, firstFrame, &ignored) != 0 || firstFrame < 0 ||
        firstFrame > st.st_size)
        return -1;
    return off_t(firstFrame);
}

// Whether the file begins with an ID3v2 tag, the only one the player reads.
// The library also takes a tag that follows junk or a first frame it does
// not believe in, and would write the new one there, inside the audio.
bool beginsWithTag(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    FileSource source(fd);
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    BufferedReader in(source, st.st_size);
    return findFrontId3v2(in).has_value();
}

} // namespace

int writeId3v2Fields(const std::string& path, const Id3v2Values& values) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    if (access(path.c_str(), W_OK) != 0)
        return errno;
    TagLib::ByteVector beforeAudio; // the new tag of a file whose tag is damaged
    off_t audioAt = -1;
    {
        TagLib::ByteVector fitted;
        {
            TagLib::MPEG::File file(path.c_str(), false);
            if (!file.isOpen() || file.readOnly())
                return EACCES;
            if (file.hasID3v2Tag() && !beginsWithTag(path)) {
                // A new tag goes in front of the whole file.
                TagLib::ID3v2::Tag tag;
                setFields(tag, values);
                beforeAudio = tag.render(TagLib::ID3v2::v4);
                audioAt = 0;
            } else if (file.hasID3v2Tag() && file.ID3v2Tag()->header() &&
                       off_t(file.ID3v2Tag()->header()->completeTagSize()) > st.st_size) {
                // The new tag goes in front of the audio the analysis finds;
                // what lies between the old tag's frames and the audio is
                // of the damaged tag.
                audioAt = audioBehindDamagedTag(path, st);
                if (audioAt >= 0) {
                    TagLib::ID3v2::Tag& tag = *file.ID3v2Tag();
                    const TagLib::ID3v2::Version version = versionOf(tag);
                    setFields(tag, values);
                    beforeAudio = tag.render(version);
                }
            } else if (file.hasID3v2Tag() && file.ID3v2Tag()->header() &&
                       !file.ID3v2Tag()->header()->footerPresent()) {
                // The library reads front tags only; one without footer has a known room.
                TagLib::ID3v2::Tag& tag = *file.ID3v2Tag();
                const long oldSize = long(tag.header()->completeTagSize());
                const TagLib::ID3v2::Version version = versionOf(tag);
                setFields(tag, values);
                fitted = fittedTo(tag.render(version), oldSize);
            }
        }
        // The new tag fits the old one's room: its bytes are overwritten and
        // nothing behind them moves.
        if (!fitted.isEmpty())
            return writeInPlace(path, fitted);
    }
    std::string copy;
    if (const int error = audioAt >= 0 ? copyBeside(path, st, copy, beforeAudio, audioAt)
                                       : copyBeside(path, st, copy))
        return error;
    int result = 0;
    if (audioAt < 0) {
        TagLib::MPEG::File file(copy.c_str(), false);
        TagLib::ID3v2::Tag& tag = *file.ID3v2Tag(true);
        const TagLib::ID3v2::Version version =
            file.hasID3v2Tag() ? versionOf(tag) : TagLib::ID3v2::v4;
        setFields(tag, values);
        result = file.isOpen() && save(file, version) ? 0 : EIO;
    }
    if (result == 0)
        result = syncFile(copy);
    if (result == 0 && rename(copy.c_str(), path.c_str()) != 0)
        result = errno;
    if (result != 0) {
        unlink(copy.c_str());
        return result;
    }
    // The rename itself reaches the disk with the folder.
    return syncFile(folderOf(path));
}

} // namespace vardeck::media
