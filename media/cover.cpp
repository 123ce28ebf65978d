// Cover pictures: the tag's APIC frames through TagLib (in its module,
// id3v2library.h), then the folder's image.
#include "media/cover.h"

#include "media/id3v2.h"
#include "media/id3v2frames.h"
#include "media/id3v2library.h"

#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <new>
#include <sys/stat.h>

namespace vardeck::media {

namespace {

// Finds the picture for a song, preferring the one in its tag to an image file beside it. The tag
// path opens the song, locates the ID3v2 tag, keeps its picture frames alone and lets the tag
// library choose and decode. An empty string means no picture at each stage, and is what makes
// readFrontCover() turn to the folder.
constexpr off_t MaxFolderPicture = 16 << 20;

// ID3v2.2 uses three-letter frame names, hence PIC beside APIC.
bool isPicture(std::string_view id) {
    return id == "APIC" || id == "PIC";
}

std::string tagPicture(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    // Owns the descriptor from here on, so the early return below closes it too.
    FileSource file(fd);
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return readTagPicture(file, int64_t(st.st_size));
}

std::string folderPicture(const std::string& path) {
    const auto slash = path.rfind('/');
    // Keeps the slash; a bare file name gives an empty folder, which means the working directory.
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    for (const char* name : {"cover.jpg", "Cover.jpg", "folder.jpg", "Folder.jpg"}) {
        const std::string candidate = folder + name;
        struct stat st;
        if (stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_size > MaxFolderPicture)
            continue;
        std::ifstream in(candidate, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return {};
}

} // namespace

std::string readTagPicture(ByteSource& source, int64_t size) {
    BufferedReader in(source, size);
    const auto place = findId3v2(in);
    const auto kept = place ? keptId3v2Frames(in, *place, isPicture) : std::nullopt;
    // Without the tag library the tag reads as one without a picture.
    const Id3v2Entries* library = kept ? id3v2Entries() : nullptr;
    std::string chosen;
    // A failed decode leaves as an exception, so readFrontCover() does not go on to the folder
    // image.
    if (library && !library->decodePicture(*kept, chosen))
        throw std::bad_alloc();
    return chosen;
}

std::string readFrontCover(const std::string& path) {
    std::string picture = tagPicture(path);
    return picture.empty() ? folderPicture(path) : picture;
}

} // namespace vardeck::media
