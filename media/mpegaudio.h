// TMPEGAudio: one MPEG audio file with everything known about it without
// decoding: first frame header, Xing header, ID3v1 tag, file facts.
#pragma once

#include "media/id3v2.h"
#include "media/lameheader.h"
#include "media/shortstring.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

namespace vardeck::platform {
class VolumeTable;
}

namespace vardeck::media {

#pragma pack(push, 1)
// The song record, stored and loaded as one block (newest song-data form).
//
//   0 TagId[4]        4 Title[31]      35 Artist[31]    66 Album[31]
//  97 Year[5]       102 Comment[31]   133 Genre        134 Track
// 135 Duration u16  137 FileLength i32 141 Version      142 Layer
// 143 SampleRate i32 147 BitRate i32  151 Reserved1 u16 153 Mode
// 154 Copyright     155 Original      156 ErrorProt    157 Padding
// 158 FrameLength u16 160 Crc u16     162 FileName[256]
// 418 FileDate i32  422 FileAttr u16  424 VolumeLabel[21]
// 445 Selected u16  447 reserved[45]                    = 492 bytes
//
// Strings are length-prefixed (one length byte, then the bytes in the
// 8-bit code page); integers little-endian.
struct TMPEGAudioRecord {
    ShortString<3> TagId;
    ShortString<30> Title;
    ShortString<30> Artist;
    ShortString<30> Album;
    ShortString<4> Year;
    ShortString<30> Comment;
    uint8_t Genre;
    uint8_t Track;
    uint16_t Duration;
    int32_t FileLength;
    uint8_t Version;
    uint8_t Layer;
    int32_t SampleRate;
    int32_t BitRate;
    uint16_t Reserved1;
    uint8_t Mode;
    uint8_t Copyright;
    uint8_t Original;
    uint8_t ErrorProt;
    uint8_t Padding;
    uint16_t FrameLength;
    uint16_t Crc;
    ShortString<255> FileName;
    int32_t FileDate;
    uint16_t FileAttr;
    ShortString<20> VolumeLabel;
    uint16_t Selected;
    uint8_t Reserved[45];
};
#pragma pack(pop)

static_assert(sizeof(TMPEGAudioRecord) == 492, "song record must be 492 bytes");

// Error codes returned by handlers (message-box buttons).
enum ErrorAnswer : int { AnswerCancel = 2, AnswerRetry = 4, AnswerIgnore = 5 };

// Called when a file cannot be analysed; returns AnswerCancel, AnswerRetry
// or AnswerIgnore (or any other code, which becomes Analyze's result).
using OpenErrorHandler = std::function<int(TMPEGAudioRecord&)>;

// The handler new objects get: replaceable so that the windows can show a
// Cancel/Retry/Ignore box ("Error openning file: " + FileName). Until one
// is installed it answers AnswerIgnore.
void setStandardOpenErrorHandler(OpenErrorHandler handler);
const OpenErrorHandler& standardOpenErrorHandler();

// Runs pending user-interface events during long file operations. The core
// calls it; the windows install a function that processes Qt events.
void setMessagePump(std::function<void()> pump);
void runMessagePump();

// Which tag the getters show: the ID3v2 value where the file has one (each
// field falling back to ID3v1 when the ID3v2 tag leaves it empty), or the
// ID3v1 tag only, as if the file had no other.
enum class TagChoice : uint8_t { Id3v2First = 0, Id3v1Only = 1 };

class TMPEGAudio {
public:
    TMPEGAudio();

    TMPEGAudioRecord Data;
    int32_t ScanLimit = 0;
    ShortString<30> UnknownArtist;
    ShortString<30> UnknownTitle;
    bool AutoAnalyze = true;
    OpenErrorHandler OnOpenError;
    int32_t FirstFramePos = 0;
    uint8_t DriveTypeMask = 30;
    // The ID3v2 tag as analysed (UTF-8 texts); the record keeps the ID3v1
    // tag only, as the song-data files fix its form.
    Id3v2Slot Id3v2;
    // The ReplayGain LAME measured into its header, as analysed.
    LameLoudness Lame;
    TagChoice ShownTag = TagChoice::Id3v2First;
    // WriteTag writes an ID3v2 tag too where the file has none yet (where it
    // has one, it is always kept up to date).
    bool WriteId3v2 = false;

    // Stores `name` (the record keeps its first 255 bytes) and analyses the
    // file when AutoAnalyze is set.
    void SetFileName(const std::string& name);
    // The file's full name. The record holds at most 255 bytes; a longer
    // path (deep folders, multi-byte names) is kept whole beside it, so such
    // a song still opens, plays and is saved in playlists. A record filled
    // from outside (song-data files, AddData) has only the record's name.
    std::string FileName() const {
        return m_longFileName.empty() ? Data.FileName.str() : m_longFileName;
    }

    // An internet entry (FileName is an http, https, ftp or icy address) is
    // not analysed: Analyze returns -1 at once, asks no handler and keeps
    // the record as it is.
    int Analyze();
    void ResetData();
    bool IsInternet() const;
    // The title a playlist file gave an internet entry ("#EXTINF", PLS
    // "Title<k>"), as the list spelled it (UTF-8); empty when none.
    std::string ListedTitle;
    bool IsValid() const;
    bool HasTag() const;
    // True when the getters show a tag: ID3v1, or ID3v2 by ShownTag.
    bool HasShownTag() const;
    // True when the getters show ID3v2 values.
    bool ShowsId3v2() const;

    // The shown tag's texts. ID3v1 values are bytes of the code page, ID3v2
    // values UTF-8; tagTextUtf8 (codepage.h) turns either into what is shown.
    std::string GetTitle() const;
    std::string GetArtist() const;
    std::string GetAlbum() const;
    std::string GetYear() const;
    std::string GetComment() const;
    // The genre number of the table (255 for an ID3v2 genre not in it) and
    // the track number (0 = none; ID3v2 numbers may pass 255).
    uint8_t GetGenre() const;
    unsigned GetTrack() const;
    // The song's ReplayGain (dB) and peak (1.0 = full scale): the ID3v2
    // tag's values, else what LAME measured into its header; none without.
    std::optional<double> GetTrackGain() const;
    std::optional<double> GetTrackPeak() const;
    std::optional<double> GetAlbumGain() const;
    std::optional<double> GetAlbumPeak() const;
    // Store into the record (texts cut to 30 bytes, the year to 4) and into
    // the ID3v2 values, so that WriteTag writes the same to both tags; the
    // file changes only by WriteTag. applyTagEdits (tagedit.h) then gives
    // the ID3v2 values the uncut Unicode texts. Genre 255 keeps the ID3v2
    // genre as it is.
    void SetTitle(const std::string& text);
    void SetArtist(const std::string& text);
    void SetAlbum(const std::string& text);
    void SetComment(const std::string& text);
    void SetYear(const std::string& text);
    void SetGenre(uint8_t genre);
    void SetTrack(uint8_t track);

    // Writes the ID3v1 tag, and the ID3v2 tag where the file has one or
    // WriteId3v2 is set (that one first: it may replace the file).
    int WriteTag();
    int RemoveTag();
    std::string GetGenreName() const;

    std::string GetVersionName() const;
    std::string GetLayerName() const;
    std::string GetModeName() const;
    // The full path itself (Linux has no 8.3 names); the error text when
    // there is no file name.
    std::string GetShortFileName() const;
    // The expanded FileName; when no file exists there, re-located by
    // VolumeLabel over the mounted volumes of this machine or of `volumes`.
    // An internet entry's address as it is.
    std::string GetFullPath() const;
    std::string GetFullPath(const platform::VolumeTable& volumes) const;
    // FileDate as local time; 0 when FileDate is 0 or not a valid date.
    std::time_t GetFileDateTime() const;

    std::string GetExtractedArtist() const;
    std::string GetExtractedTitle() const;
    std::string GetGuessedArtist() const;
    std::string GetGuessedTitle() const;

private:
    void storeFileName(const std::string& name);
    std::string m_longFileName; // only when the name does not fit the record
    // One attempt of Analyze, without the error handler.
    int analyzeOnce();
};

// The windows' caption for a record's channel `mode` ("Joint Stereo",
// "Mono", ...; GetModeName is the macros' spelling); nullptr when the byte
// is no channel mode (a damaged song-data record).
const char* channelModeCaption(uint8_t mode);

} // namespace vardeck::media
