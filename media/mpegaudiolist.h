// TMPEGAudioList: the playlist model, an ordered list of song entries that
// it creates and owns, with M3U, PLS and song-data loading, M3U and PLS
// saving, and sorting.
#pragma once

#include "media/codepage.h"
#include "media/mpegaudio.h"
#include "media/playlistfiles.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vardeck::media {

// File types as GetFileType tells them.
enum TPlaylistFileType : int {
    FileTypeMissing = -1,
    FileTypeUnknown = 0,
    FileTypeM3U = 1,
    FileTypeSongData = 2,
    FileTypeMPEGAudio = 3,
    FileTypePLS = 4,
};

// Asked after each song added while loading: (item, list file name, number,
// total); false stops the load.
using AddProgressHandler =
    std::function<bool(TMPEGAudio& item, const std::string& listFileName, int number, int total)>;
// Asked when a list file cannot be read; returns a message-box answer
// (AnswerCancel, AnswerRetry, AnswerIgnore).
using ListOpenErrorHandler = std::function<int(const std::string& listFileName)>;
// Asked before each entry is written: (item, number); false stops the save.
using SaveProgressHandler = std::function<bool(TMPEGAudio& item, int number)>;
// Custom sort order: negative, zero or positive like a three-way compare.
using CompareHandler = std::function<int(const TMPEGAudio& a, const TMPEGAudio& b)>;
using SortProgressHandler = std::function<void(int position)>;

// The list handler new lists get: replaceable so that the windows can show
// "Error opening file: " + the list name with Cancel, Retry and Ignore. Until
// one is installed it answers AnswerIgnore.
void setStandardListOpenErrorHandler(ListOpenErrorHandler handler);
const ListOpenErrorHandler& standardListOpenErrorHandler();

class TMPEGAudioList {
public:
    TMPEGAudioList();
    ~TMPEGAudioList();
    TMPEGAudioList(const TMPEGAudioList&) = delete;
    TMPEGAudioList& operator=(const TMPEGAudioList&) = delete;
    TMPEGAudioList(TMPEGAudioList&&) noexcept;
    TMPEGAudioList& operator=(TMPEGAudioList&&) noexcept;

    AddProgressHandler OnAddProgress;
    ListOpenErrorHandler OnListOpenError;
    OpenErrorHandler OnFileOpenError;
    // Handed to every created item; empty, so that an entry without tag
    // shows "[notag]" as artist and its file name as title.
    ShortString<30> UnknownArtist{};
    ShortString<30> UnknownTitle{};
    SaveProgressHandler OnSaveProgress;
    uint8_t SortMode = 0; // 0 none, 1 by SortTemplate, 2 by OnCompare
    bool SortDescending = false;
    std::string SortTemplate;
    CompareHandler OnCompare;
    SortProgressHandler OnSortProgress;
    int32_t ScanLimit = 0;
    // The 8-bit code page of list lines that are not UTF-8.
    std::string CodePage = DefaultCodePage;
    // Handed to every created item; SetShownTag changes the items too.
    TagChoice ShownTag = TagChoice::Id3v2First;
    void SetShownTag(TagChoice choice);

    int Count() const { return static_cast<int>(m_items.size()); }
    // Entry i, 0 <= i < Count().
    TMPEGAudio& Items(int i) { return *m_items[static_cast<std::size_t>(i)]; }
    const TMPEGAudio& Items(int i) const { return *m_items[static_cast<std::size_t>(i)]; }
    TMPEGAudio& operator[](int i) { return Items(i); }
    const TMPEGAudio& operator[](int i) const { return Items(i); }

    // Analyses `name` into a new entry and appends it when the analysis
    // succeeds. The new index, -1 when skipped, -2 when the user stopped
    // (error handler answered Cancel, or OnAddProgress false; the entry then
    // stays).
    int AddFile(const std::string& name);
    // The name AddFile is working on, whole (the record a file error handler
    // gets keeps only its first 255 bytes); empty outside AddFile.
    const std::string& FileBeingAdded() const { return m_adding; }
    // Appends an internet entry for `address` with the title and length
    // (seconds, -1 unknown) its list gave; nothing is read or connected.
    // Its index; OnAddProgress is not asked (the caller reports).
    int AddAddress(const std::string& address, const std::string& title = {}, int seconds = -1);
    // Appends an entry holding `record` as it is; nothing is read from disk.
    void AddData(const TMPEGAudioRecord& record);
    // The same for an entry whose full file name may be longer than the
    // record holds (a copy of another list's entry).
    void AddData(const TMPEGAudioRecord& record, const std::string& fileName);

    // FileTypeMissing, FileTypeUnknown, FileTypeM3U, FileTypeSongData,
    // FileTypeMPEGAudio or FileTypePLS. Content first: a song-data magic (any
    // case), then a pair of MPEG frame headers; then the extension (".m3u"
    // and ".m3u8" are M3U lists).
    int GetFileType(const std::string& name) const;
    // Loads `name` by its type; that operation's result, -1 for others.
    int LoadFromFile(const std::string& name);
    // Append the listed songs. Result of the last AddFile (index or -1), -2
    // when stopped, -1 when the list could not be read (after OnListOpenError).
    // An ".m3u8" list is an M3U list in UTF-8; "file://" lines name local
    // files. Internet addresses become internet entries (AddAddress), with
    // the title and length of the "#EXTINF" line before them or of the PLS
    // keys "Title<k>" and "Length<k>". An M3U line beginning with "#" names a
    // file only when that file exists; otherwise it is a directive, skipped
    // without asking anyone.
    int LoadM3U(const std::string& name);
    int LoadPLS(const std::string& name);
    // Appends the records of a song-data file without opening the songs.
    // 0; -1 not such a file, unknown version or read error; -2 stopped by
    // OnAddProgress; -3 the size does not fit whole records. The header's
    // text, flag and block are handed out.
    int LoadDataFile(const std::string& name, std::string& headerText, uint8_t& headerFlag,
                     uint16_t& blockLength, std::vector<uint8_t>& block);

    // Write the entries: 0, -2 when stopped by OnSaveProgress (what was
    // written before stays), -1 when the file cannot be written. Internet
    // entries are written as their addresses (never made relative, kept by
    // `validOnly`) with the titles their lists gave them. An empty
    // list writes nothing and returns 0. A save that replaces the file
    // writes a new file beside it and renames it over the old one once
    // complete, so a failure leaves the old file whole.
    int SaveM3U(const std::string& name, bool append, bool relative, bool validOnly,
                bool selectedOnly);
    int SavePLS(const std::string& name, bool append, bool relative, bool validOnly,
                bool selectedOnly);

    // Frees entry i and closes the gap.
    void Delete(int i);
    // Frees every entry.
    void Clear();

    // Sorts in place by OnCompare (SortMode 2) or by the expansion of
    // SortTemplate, in SortDescending direction. Not stable.
    void Sort();

    // Takes the entries in a random order (each order equally likely): each
    // is analysed again into a fresh list with default settings, which then
    // replaces this one's entries and settings; files that no longer analyse
    // are dropped; internet entries move as they are. `randomIndex(n)`
    // returns a uniform index below n; by default a generator seeded from
    // the system.
    void RandomSort(const std::function<int(int)>& randomIndex = {});

private:
    std::unique_ptr<TMPEGAudio> createItem() const;
    // Reads `listName` whole, asking OnListOpenError on failure (again on
    // Retry). False with the load's result in `failure` when it gave up.
    bool readListFile(const std::string& listName, std::string& content, int& failure) const;
    // The file a list line names: as written, else in the code page (not in
    // a `utf8List`), else the one file that differs only in letter case.
    std::string entryPath(std::string_view line, const std::string& listFolder,
                          bool utf8List) const;
    int addListedFile(const std::string& path, const std::string& listName, int number, int total);
    int addListedAddress(const std::string& address, const ExtInf& info,
                         const std::string& listName, int number, int total);
    // The entries a save writes, in order, with their paths (relative to
    // `listFolder` when asked); `stopped` when OnSaveProgress said so.
    std::vector<PlsSaveEntry> entriesToSave(const std::string& listFolder, bool relative,
                                            bool validOnly, bool selectedOnly, bool& stopped);
    void quickSort(int lo, int hi, const CompareHandler& compare);

    std::vector<std::unique_ptr<TMPEGAudio>> m_items;
    std::string m_adding; // FileBeingAdded()
};

} // namespace vardeck::media
