// Ini file access with the classic profile-file reading rules.
#include "inifile.h"

#include "platform/asciicase.h"
#include "platform/fileio.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace vardeck::platform {

namespace {

// Reads and changes ini text, either a file that is read afresh for each call (IniFile) or a
// string held in memory (IniDocument). Both go through parse, which classifies the lines and keeps
// those it does not recognise, so that comments survive a change elsewhere. Lookups fold ASCII
// case and take the first match. IniFile's writers hand the joined lines to replaceFileAtomically,
// which follows links, fills a temporary file beside the target and renames it, or falls back to
// rewriteInPlace; when it returns false they throw IniWriteError.
std::string lowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = lowerAscii(c);
    return out;
}

// The result is a view into the caller's text, empty when there is nothing but blanks.
std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// One line of the file, classified once.
struct Line {
    std::string text; // as in the file, without the line end
    enum Kind { Other, Section, Key } kind = Other;
    // Both views point into this Line's own `text`. Moving, inserting or erasing lines can leave
    // them dangling, so names and values must be read before the vector is changed; afterwards
    // only `text` may be used.
    std::string_view name;  // section or key name (into text)
    std::string_view value; // key value, trimmed (into text)
};

std::vector<Line> parse(const std::string& content) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // A line end at the very end of the content adds no empty line after it, so repeated rewriting
    // does not make the file grow.
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        Line line;
        line.text = content.substr(start, end - start);
        if (!line.text.empty() && line.text.back() == '\r')
            line.text.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    // Classified in a second pass, once the vector has stopped growing: a short string keeps its
    // characters inside the object, so a move would break views taken earlier.
    for (auto& line : lines) {
        const std::string_view t = trim(line.text);
        if (t.empty() || t.front() == ';' || t.front() == '#')
            continue;
        if (t.front() == '[') {
            const auto close = t.find(']');
            // A line that opens a bracket without closing it stays Other, even if it holds a '='.
            // Text after the ']' is ignored.
            if (close != std::string_view::npos) {
                line.kind = Line::Section;
                line.name = trim(t.substr(1, close - 1));
            }
            continue;
        }
        // The first '=' divides the line, so "a=b=c" is key "a" with value "b=c".
        const auto eq = t.find('=');
        if (eq == std::string_view::npos)
            continue;
        line.kind = Line::Key;
        line.name = trim(t.substr(0, eq));
        line.value = trim(t.substr(eq + 1));
    }
    return lines;
}

bool readWholeFile(const std::string& path, std::string& content) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    // An empty file still counts as read, with empty content; false means that it could not be
    // opened, and `content` is then untouched.
    buffer << in.rdbuf();
    content = buffer.str();
    return true;
}

// Finds the first key line of `key` inside `section`; returns lines.size()
// when absent. `sectionEnd` receives the index after the section's last
// key line (lines.size() when the section is missing).
std::size_t findKey(const std::vector<Line>& lines, std::string_view section, std::string_view key,
                    std::size_t* sectionEnd = nullptr) {
    // Keys above the first section header belong to no section and are never found.
    bool inSection = false;
    std::size_t lastInSection = lines.size();
    std::size_t found = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == Line::Section) {
            inSection = equalsIgnoringAsciiCase(line.name, section);
            // The header stands in as the last line until a key turns up, so a section without
            // keys takes new ones right below its header.
            if (inSection && lastInSection == lines.size())
                lastInSection = i;
        } else if (inSection && line.kind == Line::Key) {
            // Follows the last key, not the last line: with "[a]", "x=1", an empty line and "[b]"
            // it ends at 1, so a new key goes in at index 2, above the empty line. A repeated
            // section of the same name moves it further down.
            lastInSection = i;
            if (found == lines.size() && equalsIgnoringAsciiCase(line.name, key))
                found = i;
        }
    }
    if (sectionEnd)
        *sectionEnd = lastInSection == lines.size() ? lines.size() : lastInSection + 1;
    return found;
}

// Each line gets CR LF, whatever line end it had when read, and so does a last line that had none.
std::string join(const std::vector<Line>& lines) {
    std::string out;
    for (const auto& line : lines) {
        out += line.text;
        out += "\r\n";
    }
    return out;
}

// Strips one matching pair around the whole value; a lone quote or two different ones stay.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

IniWriteError::IniWriteError(const std::string& path)
    : std::runtime_error("Unable to write to " + path), m_path(path) {}

IniFile::IniFile(std::string path) : m_path(std::move(path)) {}

// A file that cannot be opened and a key that is missing both give `fallback`, which is cut to
// MaxValueLength as a stored value is.
std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    std::string content;
    std::string value(fallback);
    if (readWholeFile(m_path, content)) {
        const auto lines = parse(content);
        const auto at = findKey(lines, section, key);
        if (at < lines.size())
            value = std::string(unquote(lines[at].value));
    }
    if (value.size() > MaxValueLength)
        value.resize(MaxValueLength);
    return value;
}

// Accepts an optional sign, then decimal digits or hexadecimal ones after "$" or "0x": "-12",
// "$1F" and "0x1F" give -12, 31 and 31. `value` is assigned only on success, so callers can preset
// it.
bool parseIniInteger(std::string_view text, int& value) {
    text = trim(text);
    if (text.empty())
        return false;
    int base = 10;
    bool negative = false;
    std::string_view digits = text;
    if (digits.front() == '-' || digits.front() == '+') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (!digits.empty() && digits.front() == '$') {
        base = 16;
        digits.remove_prefix(1);
    } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        // A bare "0x" is too short for this branch and then fails as a decimal number at the 'x'.
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty())
        return false;
    unsigned long long magnitude = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    // The digits must reach the end of the text: "12px" is refused rather than read as 12.
    if (ec != std::errc() || end != digits.data() + digits.size())
        return false;
    // Hexadecimal values cover the full 32 bits ($FFFFFFFF is -1), as
    // colours and masks are often written that way.
    if (base == 16 && magnitude <= 0xFFFFFFFFull) {
        const auto bits = static_cast<uint32_t>(magnitude);
        value = negative ? -static_cast<int>(bits) : static_cast<int>(bits);
        return true;
    }
    const long long signedValue =
        negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const {
    int value = fallback;
    if (!parseIniInteger(readString(section, key, ""), value))
        return fallback;
    return value;
}

// Any number other than 0 is true. Words such as "yes" do not parse as numbers and so give
// `fallback`.
bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

bool IniFile::sectionExists(std::string_view section) const {
    std::string content;
    if (!readWholeFile(m_path, content))
        return false;
    const auto lines = parse(content);
    // The header alone is enough; a section without keys exists too.
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
        return l.kind == Line::Section && equalsIgnoringAsciiCase(l.name, section);
    });
}

std::vector<std::string> IniFile::readSection(std::string_view section) const {
    std::vector<std::string> keys;
    std::string content;
    if (!readWholeFile(m_path, content))
        return keys;
    // Sections that repeat a name are read as one. Of keys differing only in case the first
    // spelling is kept, matching the line that findKey would pick.
    bool inSection = false;
    for (const auto& line : parse(content)) {
        if (line.kind == Line::Section)
            inSection = equalsIgnoringAsciiCase(line.name, section);
        else if (inSection && line.kind == Line::Key &&
                 std::none_of(keys.begin(), keys.end(), [&](const std::string& k) {
                     return equalsIgnoringAsciiCase(k, line.name);
                 }))
            keys.emplace_back(line.name);
    }
    return keys;
}

std::vector<std::string> IniFile::readSections() const {
    std::vector<std::string> sections;
    std::string content;
    if (!readWholeFile(m_path, content))
        return sections;
    for (const auto& line : parse(content))
        if (line.kind == Line::Section &&
            std::none_of(sections.begin(), sections.end(), [&](const std::string& s) {
                return equalsIgnoringAsciiCase(s, line.name);
            }))
            sections.emplace_back(line.name);
    return sections;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    std::string content;
    // The result is not checked, so that a first write to a file that does not exist yet starts
    // from empty content and creates it.
    readWholeFile(m_path, content);
    auto lines = parse(content);
    std::size_t sectionEnd = 0;
    const auto at = findKey(lines, section, key, &sectionEnd);
    Line entry;
    // Written as given, without quotes: parse and unquote drop outer blanks and one pair of quotes
    // on reading, so a value that needs them must bring its own quotes.
    entry.text = std::string(key) + "=" + std::string(value);
    if (at < lines.size()) {
        // Replaces the first match, the line that readers take; a later duplicate stays as it is.
        lines[at] = std::move(entry);
    } else if (sectionEnd < lines.size() ||
               std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
                   return l.kind == Line::Section && equalsIgnoringAsciiCase(l.name, section);
               })) {
        // sectionEnd equals lines.size() both for a missing section and for one whose last key
        // ends the file, which is why the header is searched for before this insert. In the second
        // case the insert appends.
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), std::move(entry));
    } else {
        // Sets a new section apart with one empty line, unless the file is empty or already ends
        // in one.
        if (!lines.empty() && !trim(lines.back().text).empty()) {
            lines.emplace_back();
        }
        Line header;
        header.text = "[" + std::string(section) + "]";
        lines.push_back(std::move(header));
        lines.push_back(std::move(entry));
    }
    if (!replaceFileAtomically(m_path, join(lines), Durability::Unflushed))
        throw IniWriteError(m_path);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    std::string content;
    if (!readWholeFile(m_path, content))
        return;
    auto lines = parse(content);
    const auto at = findKey(lines, section, key);
    // With no such key the file is not rewritten, so its line ends and time stamp stay as they
    // are.
    if (at == lines.size())
        return;
    // Shifts the later lines and so spoils their name and value views; join reads only their text.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    if (!replaceFileAtomically(m_path, join(lines), Durability::Unflushed))
        throw IniWriteError(m_path);
}

void IniFile::eraseSection(std::string_view section) {
    std::string content;
    if (!readWholeFile(m_path, content))
        return;
    auto lines = parse(content);
    std::vector<Line> kept;
    bool inSection = false;
    bool changed = false;
    for (auto& line : lines) {
        // The name is read before the line is moved into `kept`. Everything from a matching header
        // to the next header goes, comments and empty lines included, in each section of that
        // name.
        if (line.kind == Line::Section)
            inSection = equalsIgnoringAsciiCase(line.name, section);
        if (inSection)
            changed = true;
        else
            kept.push_back(std::move(line));
    }
    // Nothing is written when no header matched.
    if (changed && !replaceFileAtomically(m_path, join(kept), Durability::Unflushed))
        throw IniWriteError(m_path);
}

IniDocument::IniDocument(std::string text) : m_text(std::move(text)) {}

std::string IniDocument::readString(std::string_view section, std::string_view key,
                                    std::string_view fallback) const {
    const auto lines = parse(m_text);
    const auto at = findKey(lines, section, key);
    // Both branches are views, one of them into `lines`; the copy into `value` makes the result
    // independent of them.
    std::string value(at < lines.size() ? unquote(lines[at].value) : fallback);
    if (value.size() > IniFile::MaxValueLength)
        value.resize(IniFile::MaxValueLength);
    return value;
}

int IniDocument::readInteger(std::string_view section, std::string_view key, int fallback) const {
    int value = fallback;
    if (!parseIniInteger(readString(section, key, ""), value))
        return fallback;
    return value;
}

std::vector<std::pair<std::string, std::string>>
IniDocument::readSectionValues(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> values;
    // Lower-cased names in a set find repeats without comparing each key with all earlier ones.
    // The first line of a key wins, as in readString.
    std::unordered_set<std::string> seen;
    bool inSection = false;
    for (const auto& line : parse(m_text)) {
        if (line.kind == Line::Section) {
            inSection = equalsIgnoringAsciiCase(line.name, section);
        } else if (inSection && line.kind == Line::Key &&
                   seen.insert(lowerCase(line.name)).second) {
            std::string value(unquote(line.value));
            if (value.size() > IniFile::MaxValueLength)
                value.resize(IniFile::MaxValueLength);
            values.emplace_back(std::string(line.name), std::move(value));
        }
    }
    return values;
}

void IniDocument::writeStrings(std::string_view section,
                               const std::vector<std::pair<std::string, std::string>>& values) {
    auto lines = parse(m_text);
    // The first line of each key of the section, and where new keys go: after
    // the section's last key line (as findKey computes it).
    std::unordered_map<std::string, std::size_t> keyLine;
    bool inSection = false;
    bool sectionFound = false;
    std::size_t sectionEnd = lines.size();
    // One pass collects what findKey would otherwise search for anew with each value, so storing
    // many values needs a single parse.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == Line::Section) {
            inSection = equalsIgnoringAsciiCase(line.name, section);
            if (inSection && !sectionFound) {
                sectionFound = true;
                sectionEnd = i + 1;
            }
        } else if (inSection && line.kind == Line::Key) {
            sectionEnd = i + 1;
            // emplace leaves an existing entry alone, so a repeated key keeps the index of its
            // first line.
            keyLine.emplace(lowerCase(line.name), i);
        }
    }
    std::vector<std::string> added;
    // Remembers where a new key stands in `added`, so that a key given twice yields one line with
    // the last value: {b,3} and {B,4} leave just "B=4".
    std::unordered_map<std::string, std::size_t> addedIndex;
    for (const auto& [key, value] : values) {
        std::string text = key + "=" + value;
        const std::string lower = lowerCase(key);
        // Changing `text` may break this line's views, but the names are no longer needed: keyLine
        // holds its own lower-cased copies.
        if (const auto at = keyLine.find(lower); at != keyLine.end())
            lines[at->second].text = std::move(text);
        else if (const auto again = addedIndex.find(lower); again != addedIndex.end())
            added[again->second] = std::move(text);
        else {
            addedIndex.emplace(lower, added.size());
            added.push_back(std::move(text));
        }
    }
    std::string out;
    const auto put = [&out](const std::string& text) {
        out += text;
        out += "\r\n";
    };
    // For a missing section sectionEnd is lines.size(), so this copies the whole text and the last
    // loop has nothing left to do.
    for (std::size_t i = 0; i < sectionEnd; ++i)
        put(lines[i].text);
    // No header is written when there are no values to put below it.
    if (!sectionFound && !added.empty()) {
        if (!lines.empty() && !trim(lines.back().text).empty())
            put("");
        put("[" + std::string(section) + "]");
    }
    for (const auto& text : added)
        put(text);
    for (std::size_t i = sectionEnd; i < lines.size(); ++i)
        put(lines[i].text);
    m_text = std::move(out);
}

void IniDocument::eraseSection(std::string_view section) {
    std::string out;
    bool inSection = false;
    for (const auto& line : parse(m_text)) {
        if (line.kind == Line::Section)
            inSection = equalsIgnoringAsciiCase(line.name, section);
        // The header that turns inSection on is dropped as well, and the next header of another
        // name ends the gap. m_text is replaced even without a match, so its line ends become CR
        // LF in any case.
        if (!inSection) {
            out += line.text;
            out += "\r\n";
        }
    }
    m_text = std::move(out);
}

namespace {

// The process's file-creation mask, read without changing it.
mode_t currentUmask() {
    // The kernel shows the mask here in octal, as in "Umask: 0022"; strtoul skips the blank after
    // the colon.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
    // umask() can only tell the old mask by setting a new one, which holds for the whole process
    // until it is put back. Hence this is just the way out when the status file has no such line.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Rewrites `path` in place, for a file we may write in a folder where no
// new file may be created. The room for the whole text is claimed first, so
// a full disk leaves the old text as it was.
bool rewriteInPlace(const std::string& path, std::string_view content, Durability durability) {
    // Opened without O_TRUNC, so the old text survives until the room is secured. O_NOFOLLOW
    // refuses a link that has taken the file's place since the path was resolved.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // Only growth needs room: from 100 to 150 bytes the file is extended first, and a failure cuts
    // it back to 100. posix_fallocate returns its error instead of setting errno.
    if (ok && off_t(content.size()) > st.st_size) {
        int error;
        do
            error = ::posix_fallocate(fd, 0, off_t(content.size()));
        while (error == EINTR);
        if (error != 0) {
            ok = false;
            (void)::ftruncate(fd, st.st_size); // drop whatever room was claimed
        }
    }
    // The cut comes after the write, so that a shorter text leaves no tail of the old one behind.
    ok = ok && writeFullyAt(fd, content.data(), content.size(), 0) &&
         ::ftruncate(fd, off_t(content.size())) == 0;
    if (durability == Durability::Flushed)
        ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failure; its own error counts too, since a
    // delayed write error may show up there.
    return (::close(fd) == 0) && ok;
}

} // namespace

std::string resolveLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path resolved = path;
    // The system's own limit on links in a row; a loop fails there as well.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        // A path that does not exist is no link either and comes back unchanged, so a new file can
        // be created there, also at the end of a dangling link.
        if (!fs::is_symlink(fs::symlink_status(resolved, error)))
            return resolved.string();
        const fs::path target = fs::read_symlink(resolved, error);
        if (error)
            return resolved.string();
        // A relative target counts from the link's folder, not the current one: "/a/list" pointing
        // to "../b/x" gives "/a/../b/x".
        resolved = target.is_absolute() ? target : resolved.parent_path() / target;
    }
    // Reached after 40 links; the result may still be a link, which replaceFileAtomically checks
    // for.
    return resolved.string();
}

bool replaceFileAtomically(const std::string& linkOrPath, std::string_view content,
                           Durability durability) {
    // A symbolic link stays a link: what it points to gets the new text.
    const std::string path = resolveLinks(linkOrPath);
    // Still a link: a loop or a chain too long to follow. Replacing it would
    // turn the link into a file.
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
        return false;
    // A target we may not write stays untouched even though its folder
    // would let us replace it: a read-only file means "do not change".
    // (Checked on the mode bits too: root may write anything, but a file
    // marked read-only is still meant to stay as it is.)
    struct stat target {};
    const bool exists = ::stat(path.c_str(), &target) == 0;
    if (exists && (::access(path.c_str(), W_OK) != 0 || (target.st_mode & 0222) == 0))
        return false;
    // A short temporary name: the target's own name may already be as long
    // as a name can be.
    const std::size_t slash = path.rfind('/');
    // In the target's folder, because rename cannot cross file systems. A path without '/' puts it
    // in the current folder.
    std::string temp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
                       ".vardeck-XXXXXX";
    // mkstemp writes the chosen name into `temp` and creates the file for its owner alone (0600),
    // so the mode has to be set before the rename. errno must be looked at before any other call
    // can change it.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        // A folder that takes no new files may still hold a file we may
        // write (a list kept in a shared, read-only folder).
        if (exists && S_ISREG(target.st_mode) && (errno == EACCES || errno == EPERM))
            return rewriteInPlace(path, content, durability);
        return false;
    }
    bool ok = writeFullyAt(fd, content.data(), content.size(), 0);
    // Keep the permissions of the file being replaced; a new file gets what
    // the user's mask allows, as any newly created file does.
    if (ok)
        ::fchmod(fd, exists ? (target.st_mode & 07777) : (0666 & ~currentUmask()));
    // Flushed before the rename, so that after a crash the name does not lead to data that never
    // reached the disk.
    if (durability == Durability::Flushed)
        ok = ok && ::fsync(fd) == 0;
    // Closed on every path, and before the rename, so that an error reported by close still
    // prevents the replacement.
    ok = (::close(fd) == 0) && ok;
    // The switch is one step: another reader opens either the whole old text or the whole new one.
    // If it fails, for instance because the path names a folder, the temporary file is removed and
    // the target stays.
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

} // namespace vardeck::platform
