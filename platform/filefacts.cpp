// File facts: DOS date packing, attribute bits, file existence, paths.
#include "platform/filefacts.h"

#include "platform/asciicase.h"

#include <dirent.h>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unistd.h>

namespace vardeck::platform {

// Turns time stamps, stat results and path strings into compact facts about a file, and packed
// dates back into times. The two date functions share one bit layout, so a change to one must be
// matched in the other; dates from 2044 on set the top bit and make the packed value negative.
// findIgnoringCase walks a path part by part and confirms its result through regularFileExists,
// while fileAttributes takes the name from fileNamePart. No state is kept between calls, and
// failures come back as 0, false, an empty string or the unchanged path.
int32_t toDosDateTime(std::time_t time) {
    std::tm local{};
    if (!localtime_r(&time, &local))
        return 0;
    const int year = local.tm_year + 1900;
    if (year < 1980)
        return (1 << 5 | 1) << 16; // 1980-01-01 00:00:00
    if (year > 2107)
        return int32_t(uint32_t((127u << 9 | 12u << 5 | 31u) << 16 | (23u << 11 | 59u << 5 | 29u)));
    // 2024-03-15 packs as 44 << 9 | 3 << 5 | 15 = 0x586F; tm_mon counts from 0, hence the + 1.
    const uint32_t date =
        uint32_t(year - 1980) << 9 | uint32_t(local.tm_mon + 1) << 5 | uint32_t(local.tm_mday);
    // A leap second (tm_sec 60) is kept inside the minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // Five bits hold the seconds halved, so an odd second is lost: 12:30:45 comes back as
    // 12:30:44.
    const uint32_t clock =
        uint32_t(local.tm_hour) << 11 | uint32_t(local.tm_min) << 5 | uint32_t(second / 2);
    return int32_t(date << 16 | clock);
}

std::time_t fromDosDateTime(int32_t dos) {
    if (dos == 0)
        return 0;
    // Unsigned, so that the shift for the year brings in no sign bits from a negative value.
    const uint32_t value = uint32_t(dos);
    const int year = int(value >> 25) + 1980;
    const int month = int(value >> 21 & 0x0f);
    const int day = int(value >> 16 & 0x1f);
    const int hour = int(value >> 11 & 0x1f);
    const int minute = int(value >> 5 & 0x3f);
    const int second = int(value & 0x1f) * 2;
    static constexpr int daysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth[month - 1] || hour > 23 ||
        minute > 59 || second > 59)
        return 0;
    // The table allows 29 days in February; the leap rule then refuses them in other years, as in
    // 2100.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap)
        return 0;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime work out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    const std::time_t result = std::mktime(&local);
    return result == std::time_t(-1) ? 0 : result;
}

uint16_t fileAttributes(const std::string& path, const struct stat& st) {
    uint16_t attributes = 0;
    // Any failure of access sets the bit, a missing file included.
    if (access(path.c_str(), W_OK) != 0)
        attributes |= AttrReadOnly;
    const std::string name = fileNamePart(path);
    if (!name.empty() && name.front() == '.')
        attributes |= AttrHidden;
    if (S_ISDIR(st.st_mode))
        attributes |= AttrDirectory;
    else if (S_ISREG(st.st_mode))
        attributes |= AttrArchive;
    return attributes;
}

bool regularFileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string findIgnoringCase(const std::string& path) {
    if (path.empty() || path.front() != '/')
        return {};
    std::string found;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view part(path.data() + start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        std::string exact = found + '/';
        exact.append(part);
        struct stat st;
        // A part that exists as written wins at once, even if its folder holds other spellings
        // too; the folder is listed only when this fails.
        if (::stat(exact.c_str(), &st) == 0) {
            found = std::move(exact);
            continue;
        }
        const std::unique_ptr<DIR, int (*)(DIR*)> folder(
            ::opendir(found.empty() ? "/" : found.c_str()), ::closedir);
        if (!folder)
            return {};
        std::string match;
        int matches = 0;
        while (const dirent* entry = ::readdir(folder.get()))
            if (equalsIgnoringAsciiCase(entry->d_name, part) && ++matches == 1)
                match = entry->d_name;
        if (matches != 1)
            return {};
        found += '/' + match;
    }
    // The walk accepts folders and devices as parts, so the last one still has to prove a regular
    // file.
    return regularFileExists(found) ? found : std::string();
}

std::string expandFileName(const std::string& path) {
    if (path.empty())
        return path;
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    if (ec)
        return path;
    // Purely textual: "/a/link/../b" becomes "/a/b" without looking where the link leads.
    std::string result = full.lexically_normal().string();
    // lexically_normal keeps a trailing separator as an empty last part;
    // a file name never ends in one.
    if (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result;
}

std::string fileNamePart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace vardeck::platform
