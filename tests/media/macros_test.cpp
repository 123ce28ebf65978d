// Template expansion: items, parameters, the catalogue's values.
#include "media/macros.h"
#include "media/mpegaudio.h"
#include "platform/filefacts.h"

#include <gtest/gtest.h>

using namespace vardeck::media;

namespace {

// The text that stands in for an opening delimiter with no closing one. What comes before it is
// kept, so "50%" expands to "50" followed by this.
constexpr std::string_view NoEnd = "<<<ERROR!!! No end of item definition!>>>";

// A song as analysis would leave it, without touching any file.
TMPEGAudio taggedSong() {
    // AutoAnalyze is off so that nothing looks for "/Music/a.mp3". ResetData has to run before the
    // assignments: it fills the record with its own values, such as TagId "BAD", and would wipe
    // them if called later.
    TMPEGAudio song;
    song.AutoAnalyze = false;
    song.ResetData();
    auto& d = song.Data;
    d.TagId = "TAG";
    d.Title = "abc";
    d.Artist = "the rolling stones";
    d.Album = "Album";
    d.Year = "1999";
    d.Comment = "Comment";
    d.Genre = 17;
    d.Track = 7;
    // Chosen so that rounding shows in the expansions: 3725 s is 62.08 minutes, printed as 62.1,
    // and 1234567 bytes is 1205.6 KiB, which %LK% cuts to 1205 while %LKC% rounds it to 1,206.
    d.Duration = 3725;
    d.FileLength = 1234567;
    d.Version = 1;
    d.Layer = 3;
    d.SampleRate = 44100;
    d.BitRate = 128;
    d.Mode = 1;
    d.Original = 1;
    d.FileName = "/Music/a.mp3";
    d.VolumeLabel = "DISK";
    return song;
}

struct ExpandCase {
    const char* templateText;
    std::string expected;
};

} // namespace

TEST(MacroExpand, SpecialItemsAndDelimiters) {
    const TMPEGAudio song = taggedSong();
    // A numeric item gives the character with that code, counted modulo 256: 321 - 256 = 65 gives
    // "A". Codes that come to 0 (0 and 256) and a number that is not whole (6.5) give "\x01"
    // instead. An empty name gives the delimiter itself, and its width is ignored.
    const ExpandCase cases[] = {
        {"%%", "%"},
        {"100%%", "100%"},
        {"50%", "50" + std::string(NoEnd)},
        {"a %T,T% b %", "a abc b " + std::string(NoEnd)},
        {"%65%", "A"},
        {"%0%", "\x01"},
        {"%256%", "\x01"},
        {"%321%", "A"},
        {"%6.5%", "\x01"},
        {"%13%%10%", "\r\n"},
        {"%65,R,3%", "  A"},
        {"%NL%", "\r\n"},
        {"%NewLine%", "\r\n"},
        {"%#%", ""},
        {"%SoftNewLine%", ""},
        {"%TB,R,4%", "   \t"},
        {"%tab%", "\t"},
        {"%,R,5%", "%"},
        {"%nnn%", "NNNis NoExec Item!"},
        {"%nnn,R,20%", "  NNNis NoExec Item!"},
        {"plain text", "plain text"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacroDefinitions().Expand(c.templateText, &song), c.expected) << c.templateText;
}

TEST(MacroExpand, WidthAlignmentFillAndCase) {
    TMPEGAudio song = taggedSong();
    // Parameters come in the order alignment, width, fill, case. Centring "abc" in 9 leaves 6
    // places, 3 on each side. Names and parameter letters match in either letter case, and blanks
    // around them are dropped, even around the fill character.
    const ExpandCase cases[] = {
        {"%Title,C,9,-%", "---abc---"},
        {"%title,L,3%", "abc"},
        {"%Title,,10%", "abc" + std::string(27, ' ')}, // empty alignment: width ignored, default 30
        {"%Title%", "abc" + std::string(27, ' ')},
        {"%Title,X,10%",
         "abc" + std::string(27, ' ')}, // unknown alignment: the default and its width
        {"%Title,L%", "abc"},           // no width: as it is
        {"%Title,L,-4%", "abc"},
        {"%Title,R,6,*%", "***abc"},
        {"%Title,L,6, * %", "abc***"},
        {"%Title,T,20%", "abc"},
        {"%Title,T,,,U%", "ABC"},
        {"%Title,T,,,f%", "Abc"},
        {"%Title,T,,,Q%", "abc"}, // unknown case: the default (unchanged)
        {"%artist,T,,,C%", "The Rolling Stones"},
        {"%Duration%", "    3725"},
        {"%D,L,6%", "3725  "},
        {" %  title  ,  r , 5 %", "   abc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacroDefinitions().Expand(c.templateText, &song), c.expected) << c.templateText;

    // With an odd number of places left over, the extra one goes to the right: 9 - 4 = 5, so 2 on
    // the left and 3 on the right.
    song.Data.Title = "abcd";
    EXPECT_EQ(MacroDefinitions().Expand("%Title,C,9,-%", &song), "--abcd---");
    // Text wider than its field loses its end, even when it is aligned to the right.
    song.Data.Title = "abcdef";
    EXPECT_EQ(MacroDefinitions().Expand("%title,R,3%", &song), "abc");
    // A blank, a bracket or a full stop starts a new word for case "C", an apostrophe does not:
    // "it's" becomes "It's", not "It'S".
    song.Data.Title = "it's a (new) day.ok";
    EXPECT_EQ(MacroDefinitions().Expand("%T,T,,,C%", &song), "It's A (New) Day.Ok");
    song.Data.Title = "MiXeD";
    EXPECT_EQ(MacroDefinitions().Expand("%T,T,,,L%", &song), "mixed");
}

TEST(MacroExpand, UnknownItemsListItemsAndMissingSongPassThrough) {
    const TMPEGAudio song = taggedSong();
    // Without a context, list items such as FileCount come back exactly as unknown names do,
    // parameters included.
    for (const char* item : {"%FileCount%", "%XYZ,R,5%", "%GLK%", "%OutputDoc,L,3%", "%No%"})
        EXPECT_EQ(MacroDefinitions().Expand(item, &song), item);
    // Song items without a song stay as written, with their parameters.
    EXPECT_EQ(MacroDefinitions().Expand("%Title,R,40% - %PV,T%", nullptr),
              "%Title,R,40% - Quillfen 1.8");
    // A list item given a context has no handler here.
    int anyContext = 0;
    // A non-null address is all this needs: it moves a list item from being left as written to
    // being looked up, which ends in the error text with the item's name in capitals.
    const auto* context = reinterpret_cast<const TMacroContext*>(&anyContext);
    EXPECT_EQ(MacroDefinitions().Expand("[%FileCount%]", &song, context),
              "[FILECOUNT association error!!! ]");
}

TEST(MacroExpand, CatalogueValuesOfASong) {
    TMPEGAudio song = taggedSong();
    // Items without parameters show their default widths: "a.mp3" plus 35 blanks is 40, the full
    // path of 12 characters plus 68 is 80. The names ending in "*" give a star for a set flag and
    // blanks for a clear one, padded to 3, so with "T" a clear flag leaves nothing.
    const ExpandCase cases[] = {
        {"%FileName,T%", "a.mp3"},
        {"%FN%", "a.mp3" + std::string(35, ' ')},
        {"%FilePath,T%", "/Music/"},
        {"%FPN,T%", "/Music/a.mp3"},
        {"%FPN%", "/Music/a.mp3" + std::string(68, ' ')},
        {"%FNS,T%", "a.mp3"},
        {"%VL,T%", "DISK"},
        {"%GA,T% / %GT,T%", "the rolling stones / abc"},
        {"%GAT,T%", "the rolling stones - abc"},
        {"%ALB%", "Album" + std::string(30, ' ')},
        {"%Y%|%CMNT,T%", "1999|Comment"},
        {"%G,T%|%GNR%|%TR%", "Rock| 17|  7"},
        {"%DC,T%|%DM,T%|%DMC,T%|%DF,T%", "3,725|62.1|62.1|2:05"},
        {"%L,T%|%LC,T%|%LK,T%|%LKC,T%|%LM,T%", "1234567|1,234,567|1205|1,206|1.2"},
        {"%V,T%|%LY,T%|%LYN%|%SR%|%SRK%|%BR%", "1.0|III|3|44100|44.1|128"},
        {"%M,T%|%S,T%", "Joint-Stereo|Stereo"},
        {"%EP%|%EP*%|%C%|%C*%|%O%|%O*%", "No | |No | |Yes|*  "},
        {"%EP*,T%|%O*,T%", "|*"},
        {"%PV%", "Quillfen 1.8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MacroDefinitions().Expand(c.templateText, &song), c.expected) << c.templateText;

    // Values with texts of their own: bit rate -1 reads "VBR", mode 3 "Mono" and genre 255
    // "Unknown". 1572864 bytes is exactly 1.5 MiB.
    song.Data.BitRate = -1;
    song.Data.Mode = 3;
    song.Data.Genre = 255;
    song.Data.Duration = 15; // 0.25 minutes: halves round away from zero
    song.Data.FileLength = 1572864;
    EXPECT_EQ(MacroDefinitions().Expand("%BR,T%|%S,T%|%G,T%|%DM,T%|%DF,T%|%LM,T%", &song),
              "VBR|Mono|Unknown|0.3|0:15|1.5");
}

TEST(MacroExpand, DatesAndFileNameGuesses) {
    TMPEGAudio song = taggedSong();
    // tm counts years from 1900 and months from 0, so month 2 prints as "03". The seconds are even
    // because DOS times count in steps of 2 s; an odd value would not come back the same.
    std::tm when{};
    when.tm_year = 2024 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 14;
    when.tm_hour = 15;
    when.tm_min = 30;
    when.tm_sec = 44;
    when.tm_isdst = -1;
    song.Data.FileDate = vardeck::platform::toDosDateTime(std::mktime(&when));
    EXPECT_EQ(MacroDefinitions().Expand("%FDTFS%", &song), "20240314153044");
    EXPECT_FALSE(MacroDefinitions().Expand("%FD,T%", &song).empty());
    EXPECT_EQ(MacroDefinitions().Expand("%FD%", &song).size(), 10u);
    // No date: the zero date-time sorts before every real one.
    song.Data.FileDate = 0;
    EXPECT_EQ(MacroDefinitions().Expand("%FDTFS%", &song), "18991230000000");

    // TagId stays "BAD" from ResetData, so the guessed items fall back to the two halves of the
    // file name, while %A% does not guess and gives the unknown-artist text.
    TMPEGAudio untagged;
    untagged.AutoAnalyze = false;
    untagged.ResetData();
    untagged.Data.FileName = "/x/Some Artist - Some Title.mp3";
    untagged.Data.Title = "Some Artist - Some Title.mp3";
    EXPECT_EQ(MacroDefinitions().Expand("%EA,T%|%ET,T%|%GAT,T%", &untagged),
              "Some Artist|Some Title|Some Artist - Some Title");
    EXPECT_EQ(MacroDefinitions().Expand("%A,T%", &untagged), "Unknown Artist");
}

TEST(MacroDefinitions, CatalogueOrderAndLookup) {
    const auto& macros = MacroDefinitions();
    // Pins the size and order of the catalogue: an entry added or moved changes this count or the
    // positions checked below.
    ASSERT_EQ(macros.Count(), 86);
    EXPECT_EQ(macros.Items(0).Name, "FileName");
    EXPECT_EQ(macros.Items(43).Name, "ProgramVersion");
    EXPECT_EQ(macros.Items(macros.Count() - 1).Name, "TemplateName");
    // Find gives an index, so equal results mean that the short and the long name reach the same
    // entry, whatever their letter case.
    EXPECT_EQ(macros.Find("GA"), macros.Find("guessedartist"));
    EXPECT_EQ(macros.Items(macros.Find("gat")).Template, "%GA,T% - %GT,T%");
    EXPECT_EQ(macros.Items(macros.Find("FilePathName")).Kind, MacroTemplate);
    EXPECT_EQ(macros.Items(macros.Find("FileCount")).Kind, MacroListValue);
    EXPECT_EQ(macros.Items(macros.Find("Original*")).Width, 3);
    EXPECT_EQ(macros.Items(macros.Find("Duration")).Align, 'R');
    EXPECT_EQ(macros.Find("zzz"), -1);
    for (int i = 0; i < macros.Count(); ++i)
        EXPECT_EQ(macros.Items(i).Case, 'N') << macros.Items(i).Name;
}

TEST(MacroDefinitions, LaterEntriesWinAndChangesReachKeptTemplates) {
    // A set of its own, because the test adds entries and changes the delimiter. It starts empty:
    // the second entry added is found at index 1.
    TMacroDefinitions macros;
    const auto fixed = [](std::string text) {
        return [text](const TMPEGAudio*, const TMacroContext*) { return text; };
    };
    // The length is passed because a plain literal would end at the NUL. The value itself is cut
    // there, so "junk" does not show.
    macros.Add("X", "Ex", 5, 'R', 'N', "", "", MacroSystemValue,
               fixed(std::string("  one\0junk", 10)));
    EXPECT_EQ(macros.Expand("[%x%]", nullptr), "[  one]");
    // This entry shares its long name with the first, in another letter case. Lookup by that name
    // now finds this one.
    macros.Add("", "ex", 3, 'L', 'U', "", "", MacroSystemValue, fixed("two  "));
    EXPECT_EQ(macros.Find("EX"), 1);
    EXPECT_EQ(macros.Expand("[%x%]", nullptr), "[  one]"); // the short name still reaches the first
    EXPECT_EQ(macros.Expand("[%ex%]", nullptr), "[TWO]");
    // From here on '%' is ordinary text, so "%ex%" passes through, while entries added earlier
    // answer to '$'.
    macros.Delimiter = '$';
    EXPECT_EQ(macros.Expand("[$ex,T$] %ex%", nullptr), "[TWO] %ex%");
    EXPECT_EQ(macros.ExpandItem("$ex,R,6,.$", nullptr), "...TWO");
    // A template entry that names itself ends instead of recursing forever.
    macros.Add("", "Loop", 0, 'T', 'N', "", "", MacroTemplate, {}, "<$Loop$>");
    // The nested "<" show that the template was expanded several times, and the "$Loop$" left in
    // the text shows where it stopped. The exact depth is not pinned.
    const std::string looped = macros.Expand("$Loop$", nullptr);
    EXPECT_NE(looped.find("<<<<"), std::string::npos);
    EXPECT_NE(looped.find("$Loop$"), std::string::npos);
}

TEST(MacroDefinitions, ExpandItemMatchesExpand) {
    const TMPEGAudio song = taggedSong();
    // ExpandItem takes one whole item, delimiters included, and follows the same rules: 10 - 3 = 7
    // fill characters before "ABC".
    EXPECT_EQ(MacroDefinitions().ExpandItem("%Title,R,10,.,U%", &song), ".......ABC");
    EXPECT_EQ(MacroDefinitions().ExpandItem("%%", &song), "%");
    EXPECT_EQ(MacroDefinitions().ExpandItem("%Nope,R,3%", &song), "%Nope,R,3%");
}
