// vardeck-info: prints what the player knows about song files, one JSON
// object per line and file.
//
//   vardeck-info [--codepage NAME] FILE...
//   vardeck-info [--codepage NAME] --list FILE...
//   vardeck-info [--codepage NAME] --tags FILE...
//
// Every field of the song record (texts of tags converted from the code
// page, Windows-1252 unless --codepage says otherwise; file names and volume
// labels as the file system's UTF-8), then FirstFramePos, IsValid, HasTag and
// Analyze (0 success, -1 no MPEG audio or not found, >0 system error code).
// With --list each FILE is loaded as the playlist loads it (M3U, PLS,
// song-data file or a single song) and every entry is printed; entries are
// the songs that analysed (Analyze 0) or the records stored in a song-data
// file. A FILE that cannot be read as a list makes the exit status 1.
// With --tags each FILE's tag is printed as the player shows it with the
// default setting (ID3v2 where present, else ID3v1; "Unknown Title" and
// "Unknown Artist" for a song without either): title, artist, album, year,
// genre, comment, track, source ("id3v2.2", "id3v2.3", "id3v2.4", "id3v1" or
// "none"), replaygain_track_gain and replaygain_album_gain (dB or null) and
// cover (the front cover's size in bytes, 0 without one).
#include "media/codepage.h"
#include "media/cover.h"
#include "media/mpegaudio.h"
#include "media/mpegaudiolist.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

using vardeck::media::TMPEGAudio;

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (uint8_t(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(uint8_t(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

class JsonObject {
public:
    void add(const char* name, const std::string& jsonValue) {
        m_text += m_text.empty() ? "{" : ",";
        m_text += jsonString(name) + ":" + jsonValue;
    }
    void addNumber(const char* name, long long value) { add(name, std::to_string(value)); }
    void addBool(const char* name, bool value) { add(name, value ? "true" : "false"); }
    std::string text() const { return m_text.empty() ? "{}" : m_text + "}"; }

private:
    std::string m_text;
};

std::string songJson(const TMPEGAudio& song, int result, const char* codepage) {
    const auto& d = song.Data;
    // Without a tag, Title holds the file name (file system bytes), not tag text.
    const auto tagText = [&](std::string_view bytes) {
        return jsonString(vardeck::media::toUtf8(bytes, codepage));
    };
    const auto systemText = [](std::string_view bytes) {
        return jsonString(vardeck::media::sanitizeUtf8(bytes));
    };
    JsonObject o;
    o.add("TagId", tagText(d.TagId.view()));
    o.add("Title", song.HasTag() ? tagText(d.Title.view()) : systemText(d.Title.view()));
    o.add("Artist", tagText(d.Artist.view()));
    o.add("Album", tagText(d.Album.view()));
    o.add("Year", tagText(d.Year.view()));
    o.add("Comment", tagText(d.Comment.view()));
    o.addNumber("Genre", d.Genre);
    o.addNumber("Track", d.Track);
    o.addNumber("Duration", d.Duration);
    o.addNumber("FileLength", d.FileLength);
    o.addNumber("Version", d.Version);
    o.addNumber("Layer", d.Layer);
    o.addNumber("SampleRate", d.SampleRate);
    o.addNumber("BitRate", d.BitRate);
    o.addNumber("Reserved1", d.Reserved1);
    o.addNumber("Mode", d.Mode);
    o.addBool("Copyright", d.Copyright);
    o.addBool("Original", d.Original);
    o.addBool("ErrorProt", d.ErrorProt);
    o.addBool("Padding", d.Padding);
    o.addNumber("FrameLength", d.FrameLength);
    o.addNumber("Crc", d.Crc);
    o.add("FileName", systemText(d.FileName.view()));
    o.addNumber("FileDate", d.FileDate);
    o.addNumber("FileAttr", d.FileAttr);
    o.add("VolumeLabel", systemText(d.VolumeLabel.view()));
    o.addNumber("Selected", d.Selected);
    o.addNumber("FirstFramePos", song.FirstFramePos);
    o.addBool("IsValid", song.IsValid());
    o.addBool("HasTag", song.HasTag());
    o.addNumber("Analyze", result);
    return o.text();
}

std::string tagsJson(const TMPEGAudio& song, const char* codepage) {
    const auto text = [&](const std::string& bytes) {
        return jsonString(vardeck::media::tagTextUtf8(bytes, codepage));
    };
    const auto decibels = [](const std::optional<double>& gain) {
        if (!gain)
            return std::string("null");
        char number[32];
        std::snprintf(number, sizeof number, "%.2f", *gain);
        return std::string(number);
    };
    JsonObject o;
    o.add("title", text(song.GetTitle()));
    o.add("artist", text(song.GetArtist()));
    o.add("album", text(song.GetAlbum()));
    o.add("year", text(song.GetYear()));
    o.add("genre", text(song.GetGenreName()));
    o.add("comment", text(song.GetComment()));
    o.addNumber("track", song.GetTrack());
    const std::string source = song.ShowsId3v2() ? "id3v2." + std::to_string(song.Id3v2->version)
                               : song.HasTag()   ? "id3v1"
                                                 : "none";
    o.add("source", jsonString(source));
    o.add("replaygain_track_gain", decibels(song.GetTrackGain()));
    o.add("replaygain_album_gain", decibels(song.GetAlbumGain()));
    o.addNumber("cover", (long long)vardeck::media::readFrontCover(song.FileName()).size());
    return o.text();
}

// Loads each list and prints its entries; 1 when a list could not be read.
int printLists(char** names, int count, const char* codepage) {
    int status = 0;
    for (int i = 0; i < count; ++i) {
        vardeck::media::TMPEGAudioList playlist;
        playlist.OnFileOpenError = nullptr; // skip songs that fail, ask nobody
        playlist.OnListOpenError = nullptr;
        const int type = playlist.GetFileType(names[i]);
        if (type == vardeck::media::FileTypeMissing || type == vardeck::media::FileTypeUnknown) {
            std::fprintf(stderr, "%s: %s\n", names[i],
                         type == vardeck::media::FileTypeMissing
                             ? "cannot read"
                             : "not a playlist, song-data file or MPEG audio file");
            status = 1;
            continue;
        }
        playlist.LoadFromFile(names[i]);
        for (int k = 0; k < playlist.Count(); ++k)
            std::printf("%s\n", songJson(playlist[k], 0, codepage).c_str());
    }
    return status;
}

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--codepage NAME] [--list | --tags] FILE...\n", program);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const char* codepage = vardeck::media::DefaultCodePage;
    bool asList = false;
    bool tagsOnly = false;
    int first = 1;
    while (first < argc && std::strncmp(argv[first], "--", 2) == 0) {
        const std::string_view option = argv[first];
        if (option == "--")
            break;
        if (option == "--codepage" && first + 1 < argc) {
            codepage = argv[first + 1];
            first += 2;
        } else if (option == "--list") {
            asList = true;
            ++first;
        } else if (option == "--tags") {
            tagsOnly = true;
            ++first;
        } else {
            return usage(argv[0]);
        }
    }
    if (first < argc && std::string_view(argv[first]) == "--")
        ++first;
    if (first >= argc)
        return usage(argv[0]);

    if (asList)
        return printLists(argv + first, argc - first, codepage);

    for (int i = first; i < argc; ++i) {
        TMPEGAudio song;
        song.OnOpenError = nullptr; // report the raw result, ask nobody
        song.AutoAnalyze = false;
        song.SetFileName(argv[i]);
        const int result = song.Analyze();
        std::printf(
            "%s\n",
            (tagsOnly ? tagsJson(song, codepage) : songJson(song, result, codepage)).c_str());
    }
    return 0;
}
