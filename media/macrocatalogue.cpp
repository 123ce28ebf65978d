// The program's catalogue of template items and the handlers behind them.
#include "media/macros.h"
#include "media/mpegaudio.h"

#include "platform/filefacts.h"

#include <clocale>
#include <cstdlib>
#include <ctime>

namespace vardeck::media {

namespace {

// ---- number and date texts in the system's formats -----------------------

std::string thousandsSeparator() {
    // The separator is a string because a locale may use several bytes for it. The pointer belongs
    // to the C library and a later localeconv or setlocale call may change what it shows, so the
    // text is returned as a copy.
    const char* separator = std::localeconv()->thousands_sep;
    // The C locale has none; these items promise comma-delimited thousands.
    return separator && *separator ? separator : ",";
}

std::string decimalPoint() {
    // This follows the numeric locale the program has set, as the thousands separator does, so
    // both marks in one number come from the same source.
    const char* point = std::localeconv()->decimal_point;
    return point && *point ? point : ".";
}

// numerator / denominator rounded half away from zero to `decimals` places,
// with the system's decimal point and, when asked, thousands separators.
// Integer arithmetic, so that 0.25 shows as 0.3 as it is written.
std::string formatQuotient(long long numerator, long long denominator, int decimals,
                           bool thousands) {
    // Ten to the power of `decimals`: the quotient is worked out as a whole count of its last
    // shown place and split into whole and fraction afterwards. The callers below ask for 0 or 1
    // places, so this is 1 or 10.
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // The sign is set aside first, because unsigned division then rounds a half upwards in
    // magnitude, which is away from zero for negative values too.
    const bool negative = numerator < 0;
    const unsigned long long magnitude =
        static_cast<unsigned long long>(negative ? -numerator : numerator);
    // Adding half a denominator before dividing rounds to nearest; doubling both sides keeps that
    // half whole for odd denominators. For 15 / 60 to one place: (2 * 15 * 10 + 60) / 120 = 3,
    // shown as 0.3. The denominator must be above zero, and twice the magnitude times the scale
    // must fit in 64 bits.
    const unsigned long long scaled = (2 * magnitude * static_cast<unsigned long long>(scale) +
                                       static_cast<unsigned long long>(denominator)) /
                                      (2 * static_cast<unsigned long long>(denominator));
    std::string whole = std::to_string(scaled / static_cast<unsigned long long>(scale));
    if (thousands) {
        const std::string separator = thousandsSeparator();
        // Works from the right, so an insertion never shifts the digits still to be grouped,
        // whatever the separator's length. "1234567" gets one at 4, then one at 1, giving
        // 1,234,567; with three digits or fewer left the loop ends.
        for (std::size_t at = whole.size(); at > 3; at -= 3)
            whole.insert(at - 3, separator);
    }
    // The sign depends on the rounded value as well, so a small negative amount that rounds to
    // nothing shows as 0.0 and not -0.0.
    std::string text = (negative && scaled != 0 ? "-" : "") + whole;
    // The test is needed for more than the decimal point: with no places the remainder is still
    // the one-digit text "0", and the padding length below would wrap around to a huge size.
    if (decimals > 0) {
        std::string fraction = std::to_string(scaled % static_cast<unsigned long long>(scale));
        // The remainder loses its leading zeros as a number, so they are put back. 1 / 20 to two
        // places gives scaled = 5: whole 0, fraction "5", one zero in front, 0.05. The remainder
        // is below the scale, so its digits never exceed `decimals`.
        text += decimalPoint() +
                std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return text;
}

// The broken-down local time of `time`; 0 stands for the zero date-time,
// midnight of 30 December 1899.
std::tm localTime(std::time_t time) {
    std::tm parts{};
    if (time == 0) {
        // tm_year counts from 1900 and tm_mon from 0, so -1 and 11 mean December 1899. The hours,
        // minutes and seconds stay zero from the initialisation, and the sortable file date reads
        // 18991230000000.
        parts.tm_year = -1;
        parts.tm_mon = 11;
        parts.tm_mday = 30;
        return parts;
    }
    // The _r form fills our own struct, where localtime would hand out one shared by the whole
    // process.
    localtime_r(&time, &parts);
    return parts;
}

std::string formatTime(std::time_t time, const char* format) {
    const std::tm parts = localTime(time);
    char text[128];
    // strftime returns 0 when the text does not fit, and the buffer's content is then unspecified.
    // Building the string from the returned length gives an empty text in that case.
    const std::size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}

std::string shortDate(std::time_t time) {
    // %x and %X below are the date and time forms of the current time locale, so their length and
    // order of parts vary with the system's settings.
    return formatTime(time, "%x");
}
std::string timeOfDay(std::time_t time) {
    return formatTime(time, "%X");
}

// The character the system puts between hours, minutes and seconds.
std::string timeSeparator() {
    // A made-up time with two digits in each part; only the character between them matters, so it
    // need not be a real moment.
    std::tm sample{};
    sample.tm_hour = 10;
    sample.tm_min = 11;
    sample.tm_sec = 12;
    char text[64];
    // The view covers just the bytes strftime reports. If it reports none, both searches below
    // fail and the colon is used.
    const std::string_view shown(text, std::strftime(text, sizeof text, "%X", &sample));
    const auto digits = shown.find_first_of("0123456789");
    // Leading text that is not a digit is skipped first, then the first character behind the hour
    // is taken: for "10:11:12" digits is 0, after is 2, and the result is ":".
    const auto after =
        shown.find_first_not_of("0123456789", digits == std::string_view::npos ? 0 : digits);
    return after == std::string_view::npos ? ":" : std::string(1, shown[after]);
}

std::string yesNo(uint8_t flag) {
    // Any value other than zero counts as set, not just 1.
    return flag ? "Yes" : "No";
}
std::string star(uint8_t flag) {
    // An unset flag gives a blank and not an empty text, so the item is one character wide either
    // way.
    return flag ? "*" : " ";
}

std::string folderPart(const std::string& path) {
    const auto slash = path.rfind('/');
    // The slash stays on the folder, so folder and file name can be joined with nothing between
    // them, as the FilePathName template does. A bare name gives an empty folder, not "./", so the
    // joined text equals the name.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// ---- the catalogue --------------------------------------------------------

using SongValue = std::string (*)(const TMPEGAudio&);

// One row for each item that reads a single song. The texts are string literals and the lambdas
// capture nothing, so they convert to plain function pointers and the table owns nothing.
struct SongItem {
    const char* name;
    // The templates registered in addStandardMacros refer to items by this name, so renaming FP,
    // FN, GA or GT means changing those templates too.
    const char* shortName;
    int width;
    char align;
    // Must be set in every row: the handler made from it calls it without a check.
    SongValue value;
    const char* description;
};

const SongItem SongItems[] = {
    {"FileName", "FN", 40, 'L',
     [](const TMPEGAudio& s) { return platform::fileNamePart(s.FileName()); },
     "Mpeg audio file name"},
    {"FileNameShort", "FNS", 40, 'L',
     [](const TMPEGAudio& s) { return platform::fileNamePart(s.GetShortFileName()); },
     "Mpeg audio file name short (8+3)"},
    {"FilePath", "FP", 40, 'L', [](const TMPEGAudio& s) { return folderPart(s.FileName()); },
     "MPEG audio file path (without file name)"},
    {"VolumeLabel", "VL", 11, 'L', [](const TMPEGAudio& s) { return s.Data.VolumeLabel.str(); },
     "Volume label"},
    {"Title", "T", 30, 'L', [](const TMPEGAudio& s) { return s.GetTitle(); }, "Title"},
    {"ExtractedTitle", "ET", 30, 'L', [](const TMPEGAudio& s) { return s.GetExtractedTitle(); },
     "Title extracted from file name"},
    {"GuessedTitle", "GT", 30, 'L', [](const TMPEGAudio& s) { return s.GetGuessedTitle(); },
     "Title guessed from TAG or from file name"},
    {"FileDate", "FD", 10, 'L', [](const TMPEGAudio& s) { return shortDate(s.GetFileDateTime()); },
     "Date of last file change"},
    {"FileDateTimeForSort", "FDTFS", 14, 'L',
     [](const TMPEGAudio& s) { return formatTime(s.GetFileDateTime(), "%Y%m%d%H%M%S"); },
     "File Date time formated for sorting (yyyymmddhhmmss)."},
    {"FileTime", "FT", 11, 'L', [](const TMPEGAudio& s) { return timeOfDay(s.GetFileDateTime()); },
     "Time of last file change"},
    {"Artist", "A", 30, 'L', [](const TMPEGAudio& s) { return s.GetArtist(); }, "Artist"},
    {"ExtractedArtist", "EA", 30, 'L', [](const TMPEGAudio& s) { return s.GetExtractedArtist(); },
     "Artist extracted from file name"},
    {"GuessedArtist", "GA", 30, 'L', [](const TMPEGAudio& s) { return s.GetGuessedArtist(); },
     "Artist guessed from TAG or from file name"},
    {"Album", "ALB", 35, 'L', [](const TMPEGAudio& s) { return s.GetAlbum(); }, "Album"},
    {"Year", "Y", 4, 'L', [](const TMPEGAudio& s) { return s.GetYear(); }, "Year"},
    {"Comment", "CMNT", 30, 'L', [](const TMPEGAudio& s) { return s.GetComment(); }, "Comment"},
    {"Genre", "G", 25, 'L', [](const TMPEGAudio& s) { return s.GetGenreName(); },
     "Genre description"},
    {"GenreNr", "GNR", 3, 'R', [](const TMPEGAudio& s) { return std::to_string(s.GetGenre()); },
     "Genre code"},
    {"Track", "TR", 3, 'R', [](const TMPEGAudio& s) { return std::to_string(s.GetTrack()); },
     "Album track number"},
    {"Duration", "D", 8, 'R', [](const TMPEGAudio& s) { return std::to_string(s.Data.Duration); },
     "Duration (seconds)"},
    {"DurationComma", "DC", 10, 'R',
     [](const TMPEGAudio& s) { return formatQuotient(s.Data.Duration, 1, 0, true); },
     "Duration, thousands comma delimited (seconds)"},
    {"DurationMinutes", "DM", 7, 'R',
     [](const TMPEGAudio& s) { return formatQuotient(s.Data.Duration, 60, 1, true); },
     "Duration (minutes)"},
    {"DurationMinutesComma", "DMC", 9, 'R',
     [](const TMPEGAudio& s) { return formatQuotient(s.Data.Duration, 60, 1, true); },
     "Duration, thousands comma delimited (minutes)"},
    {"DurationForm", "DF", 8, 'R',
     [](const TMPEGAudio& s) {
         const int seconds = s.Data.Duration % 60;
         // Only the seconds are padded to two digits: 125 seconds give 2 and 5, shown as 2:05
         // where the system separates with a colon.
         return std::to_string(s.Data.Duration / 60 % 60) + timeSeparator() +
                (seconds < 10 ? "0" : "") + std::to_string(seconds);
     },
     "Duration (formated as MM:SS)"},
    {"Length", "L", 12, 'R', [](const TMPEGAudio& s) { return std::to_string(s.Data.FileLength); },
     "File length in bytes"},
    {"LengthComma", "LC", 15, 'R',
     [](const TMPEGAudio& s) { return formatQuotient(s.Data.FileLength, 1, 0, true); },
     "File length in bytes, thousands comma delimited"},
    {"LengthKB", "LK", 9, 'R',
     [](const TMPEGAudio& s) { return std::to_string(s.Data.FileLength / 1024); },
     "File length in kilobytes"},
    {"LengthKBComma", "LKC", 11, 'R',
     [](const TMPEGAudio& s) { return formatQuotient(s.Data.FileLength, 1024, 0, true); },
     "File length in kilobytes, thousands comma delimited"},
    {"LengthMB", "LM", 9, 'R',
     [](const TMPEGAudio& s) { return formatQuotient(s.Data.FileLength, 1048576, 1, false); },
     "File length in megabytes (one decimal place)"},
    {"Version", "V", 3, 'L', [](const TMPEGAudio& s) { return s.GetVersionName(); },
     "MPEG Audio version."},
    {"Layer", "LY", 3, 'L', [](const TMPEGAudio& s) { return s.GetLayerName(); },
     "MPEG Audio Layer Type (I, II, III or else for unknown)"},
    {"LayerNr", "LYN", 1, 'L', [](const TMPEGAudio& s) { return std::to_string(s.Data.Layer); },
     "MPEG Audio Layer Type (1, 2, 3 or else for unknown)"},
    {"SampleRate", "SR", 5, 'R',
     [](const TMPEGAudio& s) { return std::to_string(s.Data.SampleRate); }, "Sample rate"},
    {"SampleRateKHz", "SRK", 4, 'R',
     [](const TMPEGAudio& s) { return formatQuotient(s.Data.SampleRate, 1000, 1, false); },
     "Sample rate in kilobytes"},
    {"BitRate", "BR", 3, 'R',
     [](const TMPEGAudio& s) {
         // -1 in BitRate marks a variable bit rate and is shown as a word, so this right-aligned
         // column is not purely numeric.
         return s.Data.BitRate == -1 ? std::string("VBR") : std::to_string(s.Data.BitRate);
     },
     "BitRate in kilobytes"},
    {"ErrorProt", "EP", 3, 'L', [](const TMPEGAudio& s) { return yesNo(s.Data.ErrorProt); },
     "Error protection ('Yes'/'No')"},
    {"ErrorProt*", "EP*", 1, 'L', [](const TMPEGAudio& s) { return star(s.Data.ErrorProt); },
     "Error Protection ('*'/' ')"},
    {"Copyright", "C", 3, 'L', [](const TMPEGAudio& s) { return yesNo(s.Data.Copyright); },
     "Copyrighted ('Yes'/'No')"},
    {"Copyright*", "C*", 1, 'L', [](const TMPEGAudio& s) { return star(s.Data.Copyright); },
     "Copyrighted ('*'/' ')"},
    {"Original", "O", 3, 'L', [](const TMPEGAudio& s) { return yesNo(s.Data.Original); },
     "Original ('Yes'/'No')"},
    {"Original*", "O*", 3, 'L', [](const TMPEGAudio& s) { return star(s.Data.Original); },
     "Original ('*'/' ')"},
    {"Mode", "M", 12, 'L', [](const TMPEGAudio& s) { return s.GetModeName(); },
     "Channel mode ('Stereo'/'Joint-Stereo'/'Dual-Channel'/'Mono')"},
    {"Stereo", "S", 6, 'L',
     [](const TMPEGAudio& s) { return std::string(s.Data.Mode == 3 ? "Mono" : "Stereo"); },
     "Stereo mode ('Stereo'/'Mono')"},
};

// A row for a name that is only announced: unlike SongItem it has no function giving a value, and
// it carries its own category.
struct ListItem {
    const char* name;
    int width;
    char align;
    const char* category;
};

// Reserved list-, group- and document-level names: no handler here, so they
// pass through unchanged.
const ListItem ListItems[] = {
    {"FilePathRelative", 40, 'L', "List data"},
    {"No", 5, 'R', "List data"},
    {"FileCount", 5, 'R', "List data"},
    {"FileCountComma", 7, 'R', "List data"},
    {"GroupNo", 5, 'R', "Group Data"},
    {"GroupFileNo", 5, 'R', "Group Data"},
    {"GroupFileCount", 5, 'R', "Group Data"},
    {"GroupFileCountComma", 7, 'R', "Group Data"},
    {"ArtistCount", 5, 'R', "List data"},
    {"GroupCount", 5, 'R', "List data"},
    {"GroupDuration", 8, 'R', "Group Data"},
    {"GroupDurationComma", 10, 'R', "Group Data"},
    {"GroupDurationMinutes", 7, 'R', "Group Data"},
    {"GroupDurationMinutesComma", 9, 'R', "Group Data"},
    {"GroupDurationForm", 8, 'R', "Group Data"},
    {"GroupLength", 12, 'R', "Group Data"},
    {"GroupLengthComma", 15, 'R', "Group Data"},
    {"GroupLengthKB", 9, 'R', "Group Data"},
    {"GroupLengthKBComma", 11, 'R', "Group Data"},
    {"GroupLengthMB", 9, 'R', "Group Data"},
    {"DurationSum", 8, 'R', "List data"},
    {"DurationSumComma", 10, 'R', "List data"},
    {"DurationSumMinutes", 7, 'R', "List data"},
    {"DurationSumMinutesComma", 9, 'R', "List data"},
    {"DurationSumForm", 8, 'R', "List data"},
    {"LengthSum", 12, 'R', "List data"},
    {"LengthSumComma", 15, 'R', "List data"},
    {"LengthKBSum", 9, 'R', "List data"},
    {"LengthKBSumComma", 11, 'R', "List data"},
    {"LengthMBSum", 9, 'R', "List data"},
    {"OutputDoc", 40, 'L', "Output document"},
    {"OutputPath", 40, 'L', "Output document"},
    {"TemplateName", 40, 'L', "Output document"},
};

} // namespace

// Adds to whatever `definitions` already holds. The kind passed with each entry tells how it gets
// its text: song and system values bring a handler, templates bring a text made of other items,
// and special and list entries bring neither.
void addStandardMacros(TMacroDefinitions& definitions) {
    // Shared with the two templates further down, so they are listed under the same category as
    // the items they are built from.
    constexpr const char* SongCategory = "Mpeg audio file";
    for (const auto& item : SongItems) {
        // The handler captures this pointer by value, so it stays usable after the loop has ended.
        const SongValue value = item.value;
        // Add takes the short name before the long one, the reverse of the table's order. Both are
        // plain strings, so the compiler would not notice a swap. The handler dereferences its
        // song without a check and must be called with one.
        definitions.Add(
            item.shortName, item.name, item.width, item.align, 'N', item.description, SongCategory,
            MacroSongValue,
            [value](const TMPEGAudio* song, const TMacroContext*) { return value(*song); });
    }

    definitions.Add(
        "PV", "ProgramVersion", 12, 'L', 'N', "Program version number", "System", MacroSystemValue,
        [](const TMPEGAudio*, const TMacroContext*) { return std::string("Quillfen 1.8"); });
    // The clock is read inside the handler, so the date is that of the moment the item is
    // evaluated, not of the registration. Song and context are ignored, so no song is needed.
    definitions.Add(
        "CD", "CurrentDate", 10, 'R', 'N', "Current system date", "System", MacroSystemValue,
        [](const TMPEGAudio*, const TMacroContext*) { return shortDate(std::time(nullptr)); });
    definitions.Add(
        "CT", "CurrentTime", 8, 'R', 'N', "Current system time", "System", MacroSystemValue,
        [](const TMPEGAudio*, const TMacroContext*) { return timeOfDay(std::time(nullptr)); });

    // Special items are registered with their kind alone; the names and descriptions are catalogue
    // data, and nothing here produces the characters.
    definitions.Add("NL", "NewLine", 2, 'L', 'N', "New line (CRLF)", "Special", MacroSpecial);
    definitions.Add("#", "SoftNewLine", 2, 'L', 'N', "Soft Newline, not used in output document",
                    "Special", MacroSpecial);
    definitions.Add("TB", "Tab", 1, 'L', 'N', "Tabulator", "Special", MacroSpecial);
    definitions.Add("nnn", "nnn", 1, 'L', 'N', "Character ASCII code (enter decimal value)",
                    "Special", MacroSpecial);
    definitions.Add("", "", 1, 'L', 'N', "Percent sign (%)", "Special", MacroSpecial);

    // The empty braces leave the handler unset, and the last argument gives the text to expand.
    // The two items stand side by side because the folder already ends in its slash: "/music/" and
    // then the name.
    definitions.Add("FPN", "FilePathName", 80, 'L', 'N', "File path and name", SongCategory,
                    MacroTemplate, {}, "%FP,T%%FN,T%");
    definitions.Add("GAT", "GuessedArtistTitle", 80, 'L', 'N',
                    "Artist and title guessed from TAG or file name", SongCategory, MacroTemplate,
                    {}, "%GA,T% - %GT,T%");

    // These come last and take their category from the row, since they are spread over list, group
    // and output document data.
    for (const auto& item : ListItems)
        definitions.Add("", item.name, item.width, item.align, 'N', "", item.category,
                        MacroListValue);
}

} // namespace vardeck::media
