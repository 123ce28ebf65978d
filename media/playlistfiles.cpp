// M3U and PLS playlist text: splitting, path resolution, formatting.
#include "media/playlistfiles.h"

#include "platform/asciicase.h"
#include "platform/hexdigit.h"
#include "platform/inifile.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>

namespace vardeck::media {

namespace {

// Turns M3U and PLS text into lines or numbered entries, finds the path an entry names, and writes
// both formats back. M3U text is cut by splitPlaylistLines, and the caller then hands single lines
// to parseExtInf, isInternetAddress and resolvePlaylistEntry. PLS text passes through an
// IniDocument in both directions, with the entry number as the link between file, title and length
// keys. Both writers send paths through playlistLineFor, whose escapes percentDecoded must be able
// to undo on reading. Nothing is remembered between calls, but returned views are valid only as
// long as the caller's text.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view PlsSection = "playlist";

std::string_view withoutByteOrderMark(std::string_view content) {
    if (content.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        content.remove_prefix(ByteOrderMark.size());
    return content;
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// k when `key` is `prefix` followed by k in plain decimal (as "File" + k
// is spelled when looked up), else -1.
long long numberedKey(std::string_view key, std::string_view prefix) {
    if (key.size() <= prefix.size() ||
        !platform::equalsIgnoringAsciiCase(key.substr(0, prefix.size()), prefix))
        return -1;
    const std::string_view digits = key.substr(prefix.size());
    // Refuses leading zeros, so "File01" cannot pass for "File1"; the single digit in "File0" is
    // still accepted.
    if (digits.size() > 1 && digits.front() == '0')
        return -1;
    long long number = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // from_chars stops at the first character that does not fit, so "File1a" parses as 1 and only
    // the end check rejects it. A number too large for long long is reported through ec.
    if (ec != std::errc() || end != digits.data() + digits.size() || number < 0)
        return -1;
    return number;
}

// A whole signed decimal number; `fallback` for anything else.
int integerOr(std::string_view text, int fallback) {
    int value = fallback;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The fallback has to be chosen again here: for "12x" from_chars has already stored 12 in
    // value. A leading blank or '+' is not skipped either and gives the fallback.
    return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks alone leaves here, because substr would throw for a start of npos.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "%XX" sequences as the bytes they stand for; a '%' not followed by two
// hexadecimal digits stays as it is.
std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound keeps both digits inside the text: in "a%4" the '%' is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size() && platform::hexDigitValue(text[i + 1]) >= 0 &&
            platform::hexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(platform::hexDigitValue(text[i + 1]) * 16 +
                                     platform::hexDigitValue(text[i + 2]));
            // Skips the two digits so that output is never decoded again: "%2541" becomes "%41",
            // not "A".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The local path of a "file://" address ("file:///a/b" or
// "file://localhost/a/b"), percent-decoded; false for anything else.
bool localFileUrl(std::string_view line, std::string& path) {
    constexpr std::string_view Scheme = "file://";
    if (line.size() <= Scheme.size() ||
        !platform::equalsIgnoringAsciiCase(line.substr(0, Scheme.size()), Scheme))
        return false;
    std::string_view rest = line.substr(Scheme.size());
    constexpr std::string_view Localhost = "localhost/";
    // Drops the host but keeps its slash, so "localhost/a/b" becomes "/a/b" and passes the
    // absolute-path check below, just as an empty host does.
    if (rest.size() >= Localhost.size() &&
        platform::equalsIgnoringAsciiCase(rest.substr(0, Localhost.size()), Localhost))
        rest.remove_prefix(Localhost.size() - 1);
    if (rest.empty() || rest.front() != '/')
        return false; // another machine's file
    path = percentDecoded(rest);
    return true;
}

} // namespace

bool isInternetAddress(std::string_view text) {
    for (const std::string_view scheme : {"http://", "https://", "ftp://", "icy://"})
        if (text.size() > scheme.size() &&
            platform::equalsIgnoringAsciiCase(text.substr(0, scheme.size()), scheme))
            return true;
    return false;
}

bool parseExtInf(std::string_view line, ExtInf& info) {
    constexpr std::string_view Tag = "#EXTINF:";
    if (line.size() < Tag.size() ||
        !platform::equalsIgnoringAsciiCase(line.substr(0, Tag.size()), Tag))
        return false;
    // From here on info is overwritten; a line without the tag leaves it untouched.
    line.remove_prefix(Tag.size());
    // Attributes (key="value") may stand between the length and the comma,
    // and a quoted value may hold commas of its own.
    std::size_t comma = 0;
    // Finds the first comma outside quotes. In "-1 group="a,b",News" the comma between a and b is
    // passed over and the title is "News". Without such a comma the index ends at line.size(),
    // which means no title.
    for (bool quoted = false; comma < line.size() && (quoted || line[comma] != ','); ++comma)
        if (line[comma] == '"')
            quoted = !quoted;
    const std::string_view head = line.substr(0, comma);
    const std::string_view length = trimmed(head.substr(0, head.find_first_of(" \t")));
    // Lengths below -1 are raised to -1, so callers meet one negative value only.
    info.seconds = std::max(-1, integerOr(length, -1));
    info.title = comma < line.size() ? std::string(trimmed(line.substr(comma + 1))) : std::string();
    return true;
}

std::vector<std::string_view> splitPlaylistLines(std::string_view content) {
    content = withoutByteOrderMark(content);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // The loop ends when the text does, so a final line end adds no empty line: "a\r\n" gives one
    // line, while "a\n\nb" gives three.
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
        // CR LF is taken as one line end; otherwise each Windows line would be followed by an
        // empty one.
        if (content[end] == '\r' && start < content.size() && content[start] == '\n')
            ++start;
    }
    return lines;
}

std::string resolvePlaylistEntry(std::string_view line, std::string_view listFolder) {
    // Must come before the relative case, which would put the list's folder in front of the whole
    // address. Internet addresses are not recognised here and would get that prefix, so callers
    // test isInternetAddress first.
    if (std::string path; localFileUrl(line, path))
        return path;
    if ((!line.empty() && line.front() == '/') ||
        (line.size() >= 2 && isAsciiLetter(line[0]) && line[1] == ':'))
        return std::string(line);
    std::string path(listFolder);
    const std::size_t folderLength = path.size();
    for (const char c : line) {
        const char separatorRead = c == '\\' ? '/' : c;
        // An unchanged length means that nothing of the line has been added yet. With folder
        // "/lists/", the line "\rock\a.mp3" loses its first separator and becomes
        // "/lists/rock/a.mp3".
        if (separatorRead == '/' && path.size() == folderLength)
            continue; // a leading separator adds nothing to the folder
        path += separatorRead;
    }
    return path;
}

std::vector<PlsEntry> parsePls(std::string_view content, int* numberOfEntries) {
    const platform::IniDocument ini{std::string(withoutByteOrderMark(content))};
    int count = 0;
    bool counted = false;
    std::map<long long, std::string> files;
    std::map<long long, std::string> titles;
    std::map<long long, int> lengths;
    // Keys may come in any order, so files, titles and lengths are collected by number first and
    // joined afterwards. A key that fits none of the branches is ignored.
    for (auto& [key, value] : ini.readSectionValues(PlsSection)) {
        if (platform::equalsIgnoringAsciiCase(key, "NumberOfEntries")) {
            counted = true;
            // An unreadable count still counts as present: it becomes 0 and does not fall back to
            // the highest file number, so at most entry 0 is listed.
            if (!platform::parseIniInteger(value, count))
                count = 0;
        } else if (const long long number = numberedKey(key, "file");
                   number >= 0 && number < std::numeric_limits<int>::max() && !value.empty()) {
            // The number was checked to be below the int maximum, which the later casts to int
            // rely on. emplace keeps the value already stored when a number comes twice.
            files.emplace(number, std::move(value));
        } else if (const long long titled = numberedKey(key, "title"); titled >= 0) {
            titles.emplace(titled, std::move(value));
        } else if (const long long timed = numberedKey(key, "length"); timed >= 0) {
            lengths.emplace(timed, std::max(-1, integerOr(value, -1)));
        }
    }
    // Lists written without the count (some players leave it out) hold
    // what they hold.
    if (!counted && !files.empty())
        count = static_cast<int>(files.rbegin()->first);
    if (numberOfEntries)
        *numberOfEntries = count;
    std::vector<PlsEntry> entries;
    for (auto& [number, value] : files) {
        // The map is sorted by number, so the first one above the count ends the list. With a
        // count of 3 and keys 1, 3 and 7, entries 1 and 3 are returned.
        if (number > count)
            break;
        PlsEntry& entry =
            entries.emplace_back(PlsEntry{static_cast<int>(number), std::move(value)});
        // Titles and lengths are looked up from the file side, so those without a matching file
        // key are dropped.
        if (const auto title = titles.find(number); title != titles.end())
            entry.title = std::move(title->second);
        if (const auto length = lengths.find(number); length != lengths.end())
            entry.seconds = length->second;
    }
    return entries;
}

bool holdsLineBreak(std::string_view path) {
    return path.find_first_of("\r\n") != std::string_view::npos;
}

std::string playlistLineFor(const std::string& path) {
    if (!holdsLineBreak(path) || path.empty() || path.front() != '/')
        return path;
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string line = "file://";
    // The bytes must be unsigned: a negative char, such as a UTF-8 byte, would index outside Hex
    // below.
    for (const unsigned char c : path) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~' || c == '/';
        if (unreserved) {
            line += static_cast<char>(c);
        } else {
            line += '%';
            line += Hex[c >> 4];
            line += Hex[c & 0x0F];
        }
    }
    return line;
}

std::string formatM3U(const std::vector<PlsSaveEntry>& entries, bool header) {
    // One titled entry makes the whole text extended, but entries without a title still get no
    // "#EXTINF" line.
    const bool extended =
        std::any_of(entries.begin(), entries.end(), [](const auto& e) { return !e.title.empty(); });
    std::string text = extended && header ? "#EXTM3U\r\n" : "";
    for (const auto& entry : entries) {
        if (extended && !entry.title.empty())
            text += "#EXTINF:" + std::to_string(entry.seconds) + "," + entry.title + "\r\n";
        text += playlistLineFor(entry.path);
        text += "\r\n";
    }
    return text;
}

std::string formatPls(std::string_view existing, bool append,
                      const std::vector<PlsSaveEntry>& entries, int count) {
    // The old text is parsed even when not appending, since its other sections have to survive the
    // save.
    platform::IniDocument ini{std::string(withoutByteOrderMark(existing))};
    long long base = 1;
    if (append)
        base = static_cast<long long>(ini.readInteger(PlsSection, "NumberOfEntries", 0)) + 1;
    else
        ini.eraseSection(PlsSection);
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(entries.size() + 1);
    for (const auto& entry : entries) {
        // Numbers follow the playlist position, not the place in the vector: with base 1, indexes
        // 0 and 2 become file1 and file3.
        const std::string number = std::to_string(base + entry.index);
        values.emplace_back("file" + number, playlistLineFor(entry.path));
        if (!entry.title.empty()) {
            values.emplace_back("Title" + number, entry.title);
            values.emplace_back("Length" + number, std::to_string(entry.seconds));
        }
    }
    // base - 1 is the number of entries there before. Appending 2 entries to a list of 3 gives
    // base 4, keys file4 and file5, and a count of 2 + 4 - 1 = 5.
    values.emplace_back("NumberOfEntries", std::to_string(count + base - 1));
    ini.writeStrings(PlsSection, values);
    return ini.text();
}

} // namespace vardeck::media
