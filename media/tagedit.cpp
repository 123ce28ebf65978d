// Typed tag texts into code-page fields; tag writes over many files.
#include "media/tagedit.h"

#include <cstring>

namespace vardeck::media {

namespace {

// Length of the UTF-8 sequence beginning `text`, 1 for a stray byte (the
// conversion then turns it into '?').
std::size_t sequenceLength(std::string_view text) {
    const auto lead = uint8_t(text[0]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 1;
    if (length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((uint8_t(text[i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace

std::string tagFieldBytes(std::string_view text, std::size_t room, const char* codepage) {
    std::string bytes;
    // Character by character, so that a code page with several bytes per
    // character is cut between characters too.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text.substr(i));
        const auto lead = uint8_t(text[i]);
        // A zero byte would end the field early when it is read back.
        const std::string character = lead < 0x20 || lead == 0x7F
                                          ? std::string("?")
                                          : fromUtf8(text.substr(i, length), codepage);
        if (bytes.size() + character.size() > room)
            break;
        bytes += character;
        i += length;
    }
    return bytes;
}

void applyTagEdits(TMPEGAudio& song, const TagEdits& edits, const char* codepage) {
    auto& data = song.Data;
    if (edits.title)
        song.SetTitle(tagFieldBytes(*edits.title, data.Title.capacity(), codepage));
    if (edits.artist)
        song.SetArtist(tagFieldBytes(*edits.artist, data.Artist.capacity(), codepage));
    if (edits.album)
        song.SetAlbum(tagFieldBytes(*edits.album, data.Album.capacity(), codepage));
    if (edits.year)
        song.SetYear(tagFieldBytes(*edits.year, data.Year.capacity(), codepage));
    if (edits.comment)
        song.SetComment(tagFieldBytes(*edits.comment, data.Comment.capacity(), codepage));
    if (edits.genre)
        song.SetGenre(*edits.genre);
    if (edits.track)
        song.SetTrack(*edits.track);

    // ID3v2 holds the texts uncut and in Unicode. The stand-ins that the
    // fields show for a song without ID3v1 tag ("[notag]", the unknown
    // texts) are no values to write there.
    const bool untagged = !song.HasTag();
    const auto unicode = [&](const std::optional<std::string>& text, std::string& field,
                             std::string_view standIn) {
        if (!text)
            return;
        field = sanitizeUtf8(*text);
        if (untagged && (field == "[notag]" || (!standIn.empty() && field == standIn)))
            field.clear();
    };
    Id3v2Values& id3v2 = song.Id3v2.edit();
    unicode(edits.title, id3v2.title, song.UnknownTitle.view());
    unicode(edits.artist, id3v2.artist, song.UnknownArtist.view());
    unicode(edits.album, id3v2.album, {});
    unicode(edits.comment, id3v2.comment, {});
    if (edits.year) {
        id3v2.year = sanitizeUtf8(*edits.year);
        if (id3v2.year.find_first_not_of(' ') == std::string::npos)
            id3v2.year.clear();
    }
}

std::vector<TagFileResult> writeTags(TMPEGAudio& song, const std::vector<std::string>& paths,
                                     const TagEdits& edits, const char* codepage) {
    std::vector<TagFileResult> failures;
    for (const std::string& path : paths) {
        song.SetFileName(path);
        applyTagEdits(song, edits, codepage);
        if (const int result = song.WriteTag(); result != 0)
            failures.push_back({path, result});
    }
    return failures;
}

std::vector<TagFileResult> removeTags(TMPEGAudio& song, const std::vector<std::string>& paths) {
    std::vector<TagFileResult> failures;
    for (const std::string& path : paths) {
        song.SetFileName(path);
        if (const int result = song.RemoveTag(); result != 0)
            failures.push_back({path, result});
    }
    return failures;
}

std::string tagResultText(int result) {
    if (result == -1)
        return "File not found";
    return result > 0 ? std::strerror(result) : std::string();
}

} // namespace vardeck::media
