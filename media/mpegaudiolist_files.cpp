// TMPEGAudioList: recognising, loading and saving playlist and song-data
// files.
#include "media/mpegaudiolist.h"

#include "media/bytesource.h"
#include "media/frameheader.h"
#include "media/songdata.h"
#include "platform/asciicase.h"
#include "platform/filefacts.h"
#include "platform/fileio.h"
#include "platform/inifile.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vardeck::media {

namespace {

// Opens a regular file for reading (never a FIFO or device, which could
// block). -1 when it cannot. `size` gets its size.
int openRegularFile(const std::string& path, int64_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = st.st_size;
    return fd;
}

bool readWholeFile(const std::string& path, std::string& content) {
    int64_t size = 0;
    const int fd = openRegularFile(path, size);
    if (fd < 0)
        return false;
    const FileSource closer(fd);
    content.resize(static_cast<std::size_t>(size));
    std::size_t got = 0;
    const bool ok = platform::readFullyAt(fd, content.data(), content.size(), 0, got);
    content.resize(got);
    return ok;
}

bool endsWithLineBreak(const std::string& path) {
    int64_t size = 0;
    const int fd = openRegularFile(path, size);
    if (fd < 0)
        return true;
    const FileSource closer(fd);
    char last = '\n';
    std::size_t got = 0;
    return size == 0 || !platform::readFullyAt(fd, &last, 1, off_t(size - 1), got) ||
           last == '\n' || last == '\r';
}

bool appendToFile(const std::string& path, std::string_view text) {
    // A file marked read-only stays as it is, even for a user who may write
    // anything.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 &&
        (::access(path.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0))
        return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = platform::writeFully(fd, text.data(), text.size());
    return (::close(fd) == 0) && ok;
}

std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

// Whether something is at `path`; a name too long or a folder we may not
// search counts as nothing there (the write that follows then fails).
bool pathExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool hasExtension(const std::string& name, std::string_view extension) {
    return name.size() >= extension.size() &&
           platform::equalsIgnoringAsciiCase(
               std::string_view(name).substr(name.size() - extension.size()), extension);
}

// `path` relative to `folder` (ending in '/') when it lies inside it. A
// prefix that differs only in case counts when it names the same folder (a
// case-insensitive file system); elsewhere it is another folder.
std::string relativeTo(const std::string& path, const std::string& folder) {
    if (path.size() <= folder.size())
        return path;
    const std::string_view prefix(path.data(), folder.size());
    if (prefix == folder)
        return path.substr(folder.size());
    std::error_code error;
    if (platform::equalsIgnoringAsciiCase(prefix, folder) &&
        std::filesystem::equivalent(std::filesystem::path(folder), std::filesystem::path(prefix),
                                    error))
        return path.substr(folder.size());
    return path;
}

} // namespace

int TMPEGAudioList::GetFileType(const std::string& name) const {
    int64_t size = 0;
    if (!platform::regularFileExists(name))
        return FileTypeMissing;
    const int fd = openRegularFile(name, size);
    if (fd < 0)
        return FileTypeMissing;
    FileSource source(fd);
    int result = FileTypeUnknown;

    if (size > 11) {
        char magic[11];
        std::size_t got = 0;
        if (!platform::readFullyAt(fd, magic, sizeof magic, 0, got) || got != sizeof magic)
            return FileTypeMissing;
        std::transform(magic, magic + 7, magic, [](char c) {
            return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        });
        if (std::string_view(magic, 7) == "MP3DATA")
            result = FileTypeSongData;
    }

    if (result == FileTypeUnknown && size > 4) {
        // The header search of Analyze: a valid header whose successor one
        // frame further is valid too. File dates play no part here.
        TMPEGAudioRecord record{};
        record.FileLength = static_cast<int32_t>(std::min<int64_t>(size, INT32_MAX));
        BufferedReader reader(source, size);
        const auto beyondLimit = [&] { return ScanLimit > 0 && reader.position() > ScanLimit; };
        int64_t start = 0;
        while (start + 4 <= size && !(ScanLimit > 0 && start > ScanLimit)) {
            reader.seek(start);
            uint32_t candidate = 0;
            if (!reader.readBigEndian32(candidate))
                return FileTypeMissing;
            const auto decode = [&](uint32_t header) {
                record.FileDate = 1;
                return decodeFrameHeader(header, size, record);
            };
            bool valid = decode(candidate);
            while (!valid && !reader.atEnd() && !beyondLimit()) {
                uint8_t next = 0;
                if (!reader.readByte(next))
                    return FileTypeMissing;
                candidate = (candidate << 8) | next;
                valid = decode(candidate);
                if (reader.position() % 300 == 0)
                    runMessagePump();
            }
            if (!valid)
                break;
            const int64_t at = reader.position() - 4;
            const int64_t room = size - at - record.FrameLength + (record.ErrorProt ? 2 : 0);
            if (room <= 0)
                break;
            reader.seek(at + record.FrameLength);
            uint32_t successor = 0;
            // A successor cut off by the end of the file is no successor.
            if (reader.readBigEndian32(successor) && decode(successor)) {
                result = FileTypeMPEGAudio;
                break;
            }
            start = at + 1;
        }
    }

    if (result == FileTypeUnknown) {
        const auto dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
        if (platform::equalsIgnoringAsciiCase(extension, ".M3U") ||
            platform::equalsIgnoringAsciiCase(extension, ".M3U8"))
            result = FileTypeM3U;
        else if (platform::equalsIgnoringAsciiCase(extension, ".PLS"))
            result = FileTypePLS;
    }
    return result;
}

int TMPEGAudioList::LoadFromFile(const std::string& name) {
    switch (GetFileType(name)) {
    case FileTypeM3U:
        return LoadM3U(name);
    case FileTypeSongData: {
        std::string text;
        uint8_t flag = 0;
        uint16_t blockLength = 0;
        std::vector<uint8_t> block;
        return LoadDataFile(name, text, flag, blockLength, block);
    }
    case FileTypeMPEGAudio:
        return AddFile(name);
    case FileTypePLS:
        return LoadPLS(name);
    default:
        return -1;
    }
}

bool TMPEGAudioList::readListFile(const std::string& listName, std::string& content,
                                  int& failure) const {
    for (;;) {
        if (readWholeFile(listName, content))
            return true;
        const int answer = OnListOpenError ? OnListOpenError(listName) : -1;
        if (answer == AnswerRetry)
            continue;
        failure = answer == AnswerCancel ? -2 : answer > 0 ? -1 : answer;
        return false;
    }
}

std::string TMPEGAudioList::entryPath(std::string_view line, const std::string& listFolder,
                                      bool utf8List) const {
    std::string path = resolvePlaylistEntry(line, listFolder);
    // A line that is not UTF-8 is in the code page, unless it names a file
    // as it is (names are the file system's bytes, and we write them so).
    // An ".m3u8" list is UTF-8 by its name: its lines are never recoded.
    if (!utf8List && !isValidUtf8(line) && !platform::regularFileExists(path))
        path = resolvePlaylistEntry(toUtf8(line, CodePage.c_str()), listFolder);
    // A list made where file names ignore case may spell them otherwise.
    if (!platform::regularFileExists(path))
        if (std::string found = platform::findIgnoringCase(path); !found.empty())
            return found;
    return path;
}

int TMPEGAudioList::addListedFile(const std::string& path, const std::string& listName, int number,
                                  int total) {
    int result = AddFile(path);
    if (result >= 0 && OnAddProgress && !OnAddProgress(Items(result), listName, number, total))
        result = -2;
    return result;
}

int TMPEGAudioList::addListedAddress(const std::string& address, const ExtInf& info,
                                     const std::string& listName, int number, int total) {
    const int index = AddAddress(address, info.title, info.seconds);
    if (OnAddProgress && !OnAddProgress(Items(index), listName, number, total))
        return -2;
    return index;
}

int TMPEGAudioList::LoadM3U(const std::string& name) {
    const std::string listName = platform::expandFileName(name);
    std::string content;
    int failure = -1;
    if (!readListFile(listName, content, failure))
        return failure;
    const std::string folder = folderOf(listName);
    const bool utf8List = hasExtension(listName, ".M3U8");
    const auto lines = splitPlaylistLines(content);
    const int total = static_cast<int>(lines.size());
    int result = -1;
    ExtInf info; // of the "#EXTINF" line before the entry
    for (int i = 0; i < total; ++i) {
        const std::string_view line = lines[static_cast<std::size_t>(i)];
        if (line.empty())
            continue;
        if (isInternetAddress(line)) {
            result = addListedAddress(std::string(line), info, listName, i + 1, total);
            info = ExtInf();
        } else {
            std::string path = entryPath(line, folder, utf8List);
            // Extended lists ("#EXTM3U", "#EXTINF:...") and comments: a "#"
            // line is a file name only when there is such a file.
            if (line.front() == '#' && !platform::regularFileExists(path)) {
                if (ExtInf read; parseExtInf(line, read))
                    info = std::move(read);
                continue;
            }
            result = addListedFile(path, listName, i + 1, total);
            info = ExtInf();
        }
        if (result == -2)
            return result;
        if (i % 30 == 0)
            runMessagePump();
    }
    return result;
}

int TMPEGAudioList::LoadPLS(const std::string& name) {
    const std::string listName = platform::expandFileName(name);
    std::string content;
    int failure = -1;
    if (!readListFile(listName, content, failure))
        return failure;
    const std::string folder = folderOf(listName);
    int total = 0;
    int result = -1;
    for (const auto& entry : parsePls(content, &total)) {
        if (isInternetAddress(entry.value))
            result = addListedAddress(entry.value, ExtInf{entry.seconds, entry.title}, listName,
                                      entry.number + 1, total);
        else
            result = addListedFile(entryPath(entry.value, folder, false), listName,
                                   entry.number + 1, total);
        if (result == -2)
            return result;
        if (entry.number % 30 == 0)
            runMessagePump();
    }
    return result;
}

int TMPEGAudioList::LoadDataFile(const std::string& name, std::string& headerText,
                                 uint8_t& headerFlag, uint16_t& blockLength,
                                 std::vector<uint8_t>& block) {
    int64_t size = 0;
    const int fd = openRegularFile(name, size);
    if (fd < 0)
        return -1;
    const FileSource closer(fd);

    std::vector<uint8_t> start(
        static_cast<std::size_t>(std::min<int64_t>(size, SongDataMaxHeaderSize)));
    std::size_t got = 0;
    if (!platform::readFullyAt(fd, start.data(), start.size(), 0, got))
        return -1;
    start.resize(got);
    SongDataHeader header;
    if (parseSongDataHeader(start, header) != SongDataHeaderResult::Ok)
        return -1;
    headerText = header.text;
    headerFlag = header.flag;
    blockLength = static_cast<uint16_t>(header.block.size());
    block = std::move(header.block);

    const int64_t recordBytes = size - int64_t(header.size);
    if (recordBytes % int64_t(header.recordSize) != 0)
        return -3;
    const int64_t total = recordBytes / int64_t(header.recordSize);
    if (total == 0)
        return 0;
    if (!isKnownSongDataVersion(header.version))
        return -1;

    auto working = createItem();
    // Records are read a batch at a time; each is still added, reported and
    // stopped on one by one.
    constexpr int64_t Batch = 64;
    std::vector<uint8_t> buffer(static_cast<std::size_t>(Batch) * header.recordSize);
    int64_t offset = int64_t(header.size);
    for (int64_t k = 1; k <= total;) {
        const int64_t count = std::min(Batch, total - k + 1);
        const std::size_t bytes = static_cast<std::size_t>(count) * header.recordSize;
        if (!platform::readFullyAt(fd, buffer.data(), bytes, off_t(offset), got))
            return -1;
        offset += int64_t(bytes);
        for (int64_t i = 0; i < count; ++i, ++k) {
            // A file that shrank while being read ends here like a read error.
            if ((i + 1) * int64_t(header.recordSize) > int64_t(got))
                return -1;
            working->ResetData();
            decodeSongDataRecord(
                header.version,
                std::span<const uint8_t>(buffer.data() + i * int64_t(header.recordSize),
                                         header.recordSize),
                working->Data);
            AddData(working->Data);
            if (OnAddProgress &&
                !OnAddProgress(*working, name, static_cast<int>(k), static_cast<int>(total)))
                return -2;
            if (k % 30 == 0)
                runMessagePump();
        }
    }
    return 0;
}

std::vector<PlsSaveEntry> TMPEGAudioList::entriesToSave(const std::string& listFolder,
                                                        bool relative, bool validOnly,
                                                        bool selectedOnly, bool& stopped) {
    std::vector<PlsSaveEntry> entries;
    stopped = false;
    // Count() is read again each time: the message pump may run commands.
    for (int i = 0; i < Count(); ++i) {
        if (selectedOnly && Items(i).Data.Selected == 0)
            continue;
        if (i % 10 == 0) {
            runMessagePump();
            if (i >= Count())
                break;
        }
        TMPEGAudio& item = Items(i);
        const bool internet = item.IsInternet();
        std::string path = item.GetFullPath();
        // An internet entry is never analysed, so it is not invalid either.
        if (validOnly && !internet && !item.IsValid())
            continue;
        // A name with a line break is saved as an absolute "file://" address:
        // as a plain line it would read back as two.
        if (relative && !internet && !holdsLineBreak(path))
            path = relativeTo(path, listFolder);
        if (OnSaveProgress && !OnSaveProgress(item, i + 1)) {
            stopped = true;
            break;
        }
        PlsSaveEntry& entry = entries.emplace_back(PlsSaveEntry{i, std::move(path)});
        if (internet && !item.ListedTitle.empty()) {
            entry.title = item.ListedTitle;
            entry.seconds = item.Data.Duration > 0 ? item.Data.Duration : -1;
        }
    }
    return entries;
}

int TMPEGAudioList::SaveM3U(const std::string& name, bool append, bool relative, bool validOnly,
                            bool selectedOnly) {
    if (m_items.empty())
        return 0;
    const std::string listName = platform::expandFileName(name);
    bool stopped = false;
    const auto entries =
        entriesToSave(folderOf(listName), relative, validOnly, selectedOnly, stopped);
    const bool appending = append && pathExists(listName);
    std::string text = formatM3U(entries, !appending);
    bool written;
    if (appending) {
        // A last line without its line end would run into our first one.
        if (!endsWithLineBreak(listName))
            text.insert(0, "\r\n");
        written = appendToFile(listName, text);
    } else {
        written = platform::replaceFileAtomically(listName, text);
    }
    if (!written)
        return -1;
    return stopped ? -2 : 0;
}

int TMPEGAudioList::SavePLS(const std::string& name, bool append, bool relative, bool validOnly,
                            bool selectedOnly) {
    if (m_items.empty())
        return 0;
    const std::string listName = platform::expandFileName(name);
    // The other sections of an existing file stay; one we cannot read we do
    // not overwrite.
    std::string existing;
    if (pathExists(listName) && !readWholeFile(listName, existing))
        return -1;
    bool stopped = false;
    const auto entries =
        entriesToSave(folderOf(listName), relative, validOnly, selectedOnly, stopped);
    if (!platform::replaceFileAtomically(listName, formatPls(existing, append, entries, Count())))
        return -1;
    return stopped ? -2 : 0;
}

} // namespace vardeck::media
