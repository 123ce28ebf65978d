// Cover pictures: the tag's APIC frames through TagLib, then the folder's image.
#include "media/cover.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace vardeck::media {

namespace {

// Finds the picture bytes for a song, trying the folder only when the tag yields none. Both
// helpers report "none" as an empty string, so a song file that cannot be opened simply leads on
// to the folder.
constexpr off_t MaxFolderPicture = 16 << 20;

std::string tagPicture(const std::string& path) {
    using TagLib::ID3v2::AttachedPictureFrame;
    // The false skips reading the audio properties, which the picture does not need.
    TagLib::MPEG::File file(path.c_str(), false);
    if (!file.isOpen() || !file.hasID3v2Tag())
        return {};
    const AttachedPictureFrame* chosen = nullptr;
    for (const TagLib::ID3v2::Frame* frame : file.ID3v2Tag()->frameList("APIC")) {
        const auto* picture = dynamic_cast<const AttachedPictureFrame*>(frame);
        if (!picture || picture->picture().isEmpty())
            continue;
        if (picture->type() == AttachedPictureFrame::FrontCover)
            return std::string(picture->picture().data(), picture->picture().size());
        // Kept as the fallback while later frames may still hold a front cover; the pointer
        // belongs to file, so the bytes are copied before returning.
        if (!chosen)
            chosen = picture;
    }
    return chosen ? std::string(chosen->picture().data(), chosen->picture().size()) : std::string();
}

std::string folderPicture(const std::string& path) {
    const auto slash = path.rfind('/');
    // The slash is kept: "/a/b.mp3" gives "/a/". A bare file name gives an empty folder, and the
    // names are then looked up in the working directory.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    for (const char* name : {"cover.jpg", "Cover.jpg", "folder.jpg", "Folder.jpg"}) {
        const std::string candidate = folder + name;
        struct stat st;
        if (stat(candidate.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MaxFolderPicture)
            continue;
        std::ifstream in(candidate, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return {};
}

} // namespace

std::string readFrontCover(const std::string& path) {
    std::string picture = tagPicture(path);
    return picture.empty() ? folderPicture(path) : picture;
}

} // namespace vardeck::media
