// The FILE line and the CD-Text encoding of CUE sheets.
#include "cdplayer/cuesheet.h"

#include "media/codepage.h"

namespace vardeck::cdplayer {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
} // namespace

std::string cueSheetDataFile(std::string_view sheet) {
    while (!sheet.empty()) {
        // Either character ends a line, so a CRLF pair yields an extra empty line, which the
        // length test below skips.
        const std::size_t end = sheet.find_first_of("\r\n");
        std::string_view line = sheet.substr(0, end);
        sheet = end == std::string_view::npos ? std::string_view() : sheet.substr(end + 1);
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        // Four letters and a blank are the least a FILE line has. The test also keeps the reads of
        // line[4] and the keyword within bounds.
        if (line.size() < 5 || !isBlank(line[4]))
            continue;
        const std::string_view keyword = line.substr(0, 4);
        bool isFile = true;
        // Setting bit 0x20 turns an ASCII capital into its small letter: 'F' (0x46) becomes 'f'
        // (0x66).
        for (std::size_t i = 0; i < 4; ++i)
            isFile = isFile && (keyword[i] | 0x20) == "file"[i];
        if (!isFile)
            continue;
        line.remove_prefix(5);
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        // In "a b.bin" the quotes stand at 0 and 8, so the 7 characters from 1 are the name.
        // Without a closing quote the result is empty, and later FILE lines are not tried.
        if (!line.empty() && line.front() == '"') {
            const std::size_t close = line.find('"', 1);
            return close == std::string_view::npos ? std::string()
                                                   : std::string(line.substr(1, close - 1));
        }
        std::size_t stop = 0;
        while (stop < line.size() && !isBlank(line[stop]))
            ++stop;
        return std::string(line.substr(0, stop));
    }
    return {};
}

std::string cueSheetText(const std::string& latin1AsUtf8) {
    // Back to the sheet's bytes: every character below U+0100 is one byte.
    std::string bytes;
    bool beyondAscii = false;
    for (std::size_t i = 0; i < latin1AsUtf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(latin1AsUtf8[i]);
        if (c < 0x80) {
            bytes += char(c);
            continue;
        }
        const auto next =
            i + 1 < latin1AsUtf8.size() ? static_cast<unsigned char>(latin1AsUtf8[i + 1]) : 0;
        // Lead bytes C2 and C3 cover exactly U+0080 to U+00FF, the characters that stand for one
        // byte.
        if ((c != 0xC2 && c != 0xC3) || (next & 0xC0) != 0x80)
            return latin1AsUtf8; // not a text that came from ISO-8859-1
        // C3 83 gives C3 and C2 A9 gives A9; together they are the UTF-8 "é".
        bytes += char(((c & 0x03) << 6) | (next & 0x3F));
        beyondAscii = true;
        ++i;
    }
    // A sheet truly in ISO-8859-1 has a lone E9 for "é", which is not valid UTF-8, so its text
    // stays as handed over.
    return beyondAscii && media::isValidUtf8(bytes) ? bytes : latin1AsUtf8;
}

} // namespace vardeck::cdplayer
