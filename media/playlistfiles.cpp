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

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view PlsSection = "playlist";

std::string_view withoutByteOrderMark(std::string_view content) {
    if (content.substr(0, ByteOrderMark.size()) == ByteOrderMark)
        content.remove_prefix(ByteOrderMark.size());
    return content;
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// k when `key` is "File" followed by k in plain decimal (as "File" + k is
// spelled when looked up), else -1.
long long fileKeyNumber(std::string_view key) {
    if (key.size() < 5 || !platform::equalsIgnoringAsciiCase(key.substr(0, 4), "file"))
        return -1;
    const std::string_view digits = key.substr(4);
    if (digits.size() > 1 && digits.front() == '0')
        return -1;
    long long number = -1;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc() || end != digits.data() + digits.size() || number < 0)
        return -1;
    return number;
}

// "%XX" sequences as the bytes they stand for; a '%' not followed by two
// hexadecimal digits stays as it is.
std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && platform::hexDigitValue(text[i + 1]) >= 0 && platform::hexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(platform::hexDigitValue(text[i + 1]) * 16 + platform::hexDigitValue(text[i + 2]));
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
    if (line.size() <= Scheme.size() || !platform::equalsIgnoringAsciiCase(line.substr(0, Scheme.size()), Scheme))
        return false;
    std::string_view rest = line.substr(Scheme.size());
    constexpr std::string_view Localhost = "localhost/";
    if (rest.size() >= Localhost.size() && platform::equalsIgnoringAsciiCase(rest.substr(0, Localhost.size()), Localhost))
        rest.remove_prefix(Localhost.size() - 1);
    if (rest.empty() || rest.front() != '/')
        return false; // another machine's file
    path = percentDecoded(rest);
    return true;
}

} // namespace

std::vector<std::string_view> splitPlaylistLines(std::string_view content) {
    content = withoutByteOrderMark(content);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 1;
        if (content[end] == '\r' && start < content.size() && content[start] == '\n')
            ++start;
    }
    return lines;
}

std::string resolvePlaylistEntry(std::string_view line, std::string_view listFolder) {
    if (std::string path; localFileUrl(line, path))
        return path;
    if ((!line.empty() && line.front() == '/') || (line.size() >= 2 && isAsciiLetter(line[0]) && line[1] == ':'))
        return std::string(line);
    std::string path(listFolder);
    const std::size_t folderLength = path.size();
    for (const char c : line) {
        const char separatorRead = c == '\\' ? '/' : c;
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
    for (auto& [key, value] : ini.readSectionValues(PlsSection)) {
        if (platform::equalsIgnoringAsciiCase(key, "NumberOfEntries")) {
            counted = true;
            if (!platform::parseIniInteger(value, count))
                count = 0;
        } else if (const long long number = fileKeyNumber(key);
                   number >= 0 && number < std::numeric_limits<int>::max() && !value.empty()) {
            files.emplace(number, std::move(value));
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
        if (number > count)
            break;
        entries.push_back({static_cast<int>(number), std::move(value)});
    }
    return entries;
}

std::string formatM3U(const std::vector<std::string>& paths) {
    std::string text;
    for (const auto& path : paths) {
        text += path;
        text += "\r\n";
    }
    return text;
}

std::string formatPls(std::string_view existing, bool append, const std::vector<PlsSaveEntry>& entries,
                      int count) {
    platform::IniDocument ini{std::string(withoutByteOrderMark(existing))};
    long long base = 1;
    if (append)
        base = static_cast<long long>(ini.readInteger(PlsSection, "NumberOfEntries", 0)) + 1;
    else
        ini.eraseSection(PlsSection);
    std::vector<std::pair<std::string, std::string>> values;
    values.reserve(entries.size() + 1);
    for (const auto& entry : entries)
        values.emplace_back("file" + std::to_string(base + entry.index), entry.path);
    values.emplace_back("NumberOfEntries", std::to_string(count + base - 1));
    ini.writeStrings(PlsSection, values);
    return ini.text();
}

} // namespace vardeck::media
