// ID3v2 writing through TagLib (in its module, id3v2library.h), in place or
// through a replacing copy.
#include "media/id3v2write.h"

#include "media/id3v2library.h"
#include "media/mpegscan.h"
#include "platform/filefacts.h"
#include "platform/fileio.h"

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

// Writes `tag` over the first bytes of the file and waits for the disk.
int writeInPlace(const std::string& path, const std::string& tag) {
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
               const std::string& front = {}, off_t from = 0) {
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
    // Without the tag library nothing is written, and the caller hears so.
    const Id3v2Entries* library = id3v2Entries();
    if (!library)
        return ELIBACC;
    Id3v2WritePlan plan;
    if (const int error = library->planWrite(
            path, values, int64_t(st.st_size), beginsWithTag(path),
            [&] { return int64_t(audioBehindDamagedTag(path, st)); }, plan))
        return error;
    // The new tag fits the old one's room: its bytes are overwritten and
    // nothing behind them moves.
    if (!plan.inPlace.empty())
        return writeInPlace(path, plan.inPlace);
    std::string copy;
    if (const int error = plan.audioAt >= 0
                              ? copyBeside(path, st, copy, plan.beforeAudio, off_t(plan.audioAt))
                              : copyBeside(path, st, copy))
        return error;
    int result = plan.audioAt < 0 ? library->saveFields(copy, values) : 0;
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
