// Ini files read and written key by key: vardeck.ini, mixer.ini, skin files
// and PLS playlists share these reading rules.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vardeck::platform {

// Raised when a write is refused; what() is "Unable to write to <path>".
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::string& path);
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// One ini file on disk. Every call reads the file afresh and every write
// changes exactly one key, keeping all other lines, so several objects (or
// programs) may share a file as with the classic profile functions.
//
// Reading rules: section and key names compare ignoring ASCII case; blanks
// around names and values are ignored; a value in matching double or single
// quotes loses them; the first of duplicate keys wins; lines starting with
// ';' or '#' are comments; a read returns at most 1023 bytes.
//
// Writes replace the file through a temporary file renamed over it, so a
// failed write (full disk, no permission) leaves the previous file whole.
class IniFile {
public:
    static constexpr std::size_t MaxValueLength = 1023;

    explicit IniFile(std::string path);

    const std::string& path() const { return m_path; }

    // The value, cut to 1023 bytes; `fallback` when the file, the section or
    // the key is missing.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // Decimal, or hexadecimal behind "0x"/"0X" (longer than two characters)
    // or "$"; `fallback` when missing, empty or not a number.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // An integer read with default 0/1; any non-zero value is true.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    bool sectionExists(std::string_view section) const;
    // Key names of a section in file order (duplicates once).
    std::vector<std::string> readSection(std::string_view section) const;
    std::vector<std::string> readSections() const;

    // Set one key, creating the file and the section when missing.
    // Throws IniWriteError.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);
    void deleteKey(std::string_view section, std::string_view key);
    void eraseSection(std::string_view section);

private:
    std::string m_path;
};

// Ini text held in memory, read and changed with the rules of IniFile; for
// files read or written as a whole (PLS playlists), where a key-by-key
// IniFile would read the file again for every key.
class IniDocument {
public:
    explicit IniDocument(std::string text = {});

    // The text with CR LF line ends as written back by the changes below.
    const std::string& text() const { return m_text; }

    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // The keys of a section in file order with their values as readString
    // returns them (the first of duplicate keys only).
    std::vector<std::pair<std::string, std::string>>
    readSectionValues(std::string_view section) const;

    // Sets every key of `values` as IniFile::writeString would, in one pass:
    // an existing key keeps its line, a new one goes to the section's end,
    // a missing section is added at the end of the text.
    void writeStrings(std::string_view section,
                      const std::vector<std::pair<std::string, std::string>>& values);
    void eraseSection(std::string_view section);

private:
    std::string m_text;
};

// Integer parsing with the ini rules above; false when `text` is no number.
bool parseIniInteger(std::string_view text, int& value);

// Replaces `path` with `content` through a temporary file in the same
// folder, renamed over the target once complete. False on any failure, and
// then the previous file is untouched. A symbolic link is followed: its
// target is replaced and the link stays. A new file gets the permissions
// the user's file-creation mask allows, a replaced one keeps its own. When
// the folder takes no new file but the file itself may be written, the file
// is rewritten in place once the room for the whole text is secured. With `durable` the content is
// forced to disk before the rename (a crash right after leaves the new file, not an empty one); ini
// keys skip that, as a settings save writes some seventy keys one by one and each flush costs
// milliseconds.
enum class Durability { Flushed, Unflushed };
// `path` with its symbolic links followed to the file they name, which may
// not exist yet; `path` itself when it is no link.
std::string resolveLinks(const std::string& path);
bool replaceFileAtomically(const std::string& path, std::string_view content,
                           Durability durability = Durability::Flushed);

} // namespace vardeck::platform
