// The RTF reader: one pass over the bytes with a stack of group states; text
// goes to the document in runs of equal character formatting.
#include "browser/rtfreader.h"

#include "media/codepage.h"
#include "platform/hexdigit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vardeck::browser {

// Rebuilds a QTextDocument from RTF bytes in a single pass. run splits the input into braces,
// control words, symbols and text bytes, which change the top group state or add text. Text waits
// first as bytes in one code page, then as a run in one formatting, until flushRun inserts it at
// the cursor. A \par finishes the current block but only announces the next, so beginText has to
// run before text is stored. Code pages are kept as numbers and named here when bytes are decoded.
const char* codePageName(int codePage) {
    switch (codePage) {
    case 437:
        return "CP437";
    case 850:
        return "CP850";
    case 852:
        return "CP852";
    case 866:
        return "CP866";
    case 874:
        return "CP874";
    case 932:
        return "CP932";
    case 936:
        return "CP936";
    case 949:
        return "CP949";
    case 950:
        return "CP950";
    case 1250:
        return "CP1250";
    case 1251:
        return "CP1251";
    case 1253:
        return "CP1253";
    case 1254:
        return "CP1254";
    case 1255:
        return "CP1255";
    case 1256:
        return "CP1256";
    case 1257:
        return "CP1257";
    case 1258:
        return "CP1258";
    case 10000:
        return "MACINTOSH";
    case 20127:
        return "ASCII";
    case 28591:
        return "ISO-8859-1";
    case 65001:
        return "UTF-8";
    default:
        return "CP1252";
    }
}

namespace {

// The code page a font's \fcharset stands for; 0 for "the document's".
int charsetCodePage(int charset) {
    // A zero, as for \fcharset0, makes currentCodePage fall back to the document's. \fcharset204
    // gives 1251, so bytes in that font read as Cyrillic even in a 1252 document.
    switch (charset) {
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

// What a group's content is used for: document text, nothing, font names and code pages, or just
// the check for a bullet. Nested groups inherit it, so whatever lies inside a skipped group is
// skipped too.
enum class Destination : uint8_t { Text, Skip, FontTable, Bullet };

// The comparison decides where a run ends, so a property kept anywhere else would not split runs.
struct CharProps {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // No font chosen. The font table stores entries under numbers from 0 up, so -1 finds none: no
    // family is set and the document's code page applies.
    int font = -1;
    int halfPoints = 24; // RTF's default size, 12 points
    bool operator==(const CharProps&) const = default;
};

// State that an opening brace saves and its partner restores. Opening copies the top entry, so in
// {\b x} y the y is as bold or plain as the text before the brace.
struct Group {
    CharProps chars;
    Destination destination = Destination::Text;
    int uc = 1; // fallback characters after \uN
};

struct FontEntry {
    std::string name; // bytes in the font's code page, up to the ';'
    // 0 when the font names no code page of its own and the document's applies.
    int codePage = 0;
    // The name as text, decoded in `familyCodePage` (0: not decoded yet);
    // runs reuse it instead of decoding the name again.
    QString family;
    int familyCodePage = 0;
};

struct ParagraphProps {
    Qt::Alignment alignment = Qt::AlignLeft;
    bool bullet = false;
};

// Destinations whose content is never text of the document.
bool isSkippedDestination(std::string_view word) {
    static constexpr std::string_view skipped[] = {"annotation",
                                                   "atnid",
                                                   "atnauthor",
                                                   "author",
                                                   "bkmkend",
                                                   "bkmkstart",
                                                   "buptim",
                                                   "colorschememapping",
                                                   "colortbl",
                                                   "comment",
                                                   "company",
                                                   "creatim",
                                                   "datastore",
                                                   "docvar",
                                                   "doccomm",
                                                   "fchars",
                                                   "filetbl",
                                                   "fldinst",
                                                   "footer",
                                                   "footerf",
                                                   "footerl",
                                                   "footerr",
                                                   "footnote",
                                                   "generator",
                                                   "header",
                                                   "headerf",
                                                   "headerl",
                                                   "headerr",
                                                   "info",
                                                   "keywords",
                                                   "latentstyles",
                                                   "lchars",
                                                   "listoverridetable",
                                                   "listtable",
                                                   "listtext",
                                                   "manager",
                                                   "mmathPr",
                                                   "nonshppict",
                                                   "object",
                                                   "operator",
                                                   "panose",
                                                   "password",
                                                   "pgdsctbl",
                                                   "pict",
                                                   "pntext",
                                                   "pntxta",
                                                   "pntxtb",
                                                   "printim",
                                                   "private",
                                                   "revtbl",
                                                   "revtim",
                                                   "rsidtbl",
                                                   "shp",
                                                   "shpinst",
                                                   "stylesheet",
                                                   "subject",
                                                   "template",
                                                   "themedata",
                                                   "title",
                                                   "userprops",
                                                   "wgrffmtfilter",
                                                   "xmlnstbl"};
    return std::find(std::begin(skipped), std::end(skipped), word) != std::end(skipped);
}

class Reader {
public:
    // The input is a view and not a copy, so its bytes must stay alive until run returns.
    Reader(std::string_view input, QTextDocument& document) : m_in(input), m_cursor(&document) {}

    void run();

private:
    std::string_view m_in;
    std::size_t m_pos = 0;
    QTextCursor m_cursor;

    // Never empty: closeGroup does not pop the base group, so group() is valid before the first
    // brace and after stray closing ones.
    std::vector<Group> m_groups{Group{}};
    std::size_t m_overflowDepth = 0; // groups deeper than the stack keeps
    bool m_groupStart = false;       // the last token opened a group
    bool m_starred = false;          // "{\*" seen, waiting for its word
    int m_skipFallback = 0;          // characters still to drop after \uN

    // Holds until \ansicpg, \mac, \pc or \pca says otherwise.
    int m_documentCodePage = 1252;
    std::map<int, FontEntry> m_fonts;
    // The font table entry being read, negative between entries; name bytes and code pages are
    // stored only while it is 0 or more.
    int m_fontTableEntry = -1;

    // Not part of Group, so a closing brace does not undo it: the bullet set inside
    // {\*\pn\pnlvlblt} must outlast that group. It stays in force across \par until a \pard.
    ParagraphProps m_paragraph;
    bool m_pendingBlock = false; // a \par was read; the next text starts a new block

    // Text waiting to go to the document, and its formatting.
    std::string m_bytes; // in m_bytesCodePage
    // May differ from the current code page until beginText has decoded the waiting bytes.
    int m_bytesCodePage = 1252;
    QString m_run;
    CharProps m_runProps;

    Group& group() { return m_groups.back(); }

    void openGroup();
    void closeGroup();
    void controlWord(std::string_view word, bool hasParam, int param);
    void controlSymbol(char symbol);
    void textByte(char byte);
    void unicodeChar(char16_t code);
    void special(QChar c);
    void paragraph();

    int currentCodePage() const;
    const QString& familyOf(FontEntry& font);
    void decodeBytes();
    void flushRun();
    void beginText();
    void finishBlock();
};

int Reader::currentCodePage() const {
    const int font = m_groups.back().chars.font;
    const auto it = m_fonts.find(font);
    if (it != m_fonts.end() && it->second.codePage != 0)
        return it->second.codePage;
    return m_documentCodePage;
}

const QString& Reader::familyOf(FontEntry& font) {
    const int codePage = font.codePage ? font.codePage : m_documentCodePage;
    // The cached name is good only for the code page it was decoded in. A later \ansicpg changes
    // that for fonts without their own, and textByte sets it to 0 whenever the name grows.
    if (font.familyCodePage != codePage) {
        font.family = QString::fromStdString(media::toUtf8(font.name, codePageName(codePage)));
        font.familyCodePage = codePage;
    }
    return font.family;
}

void Reader::decodeBytes() {
    if (m_bytes.empty())
        return;
    // The whole stretch is converted at once: in a code page such as 932 a character may take two
    // bytes, and one of them alone means nothing.
    m_run += QString::fromStdString(media::toUtf8(m_bytes, codePageName(m_bytesCodePage)));
    m_bytes.clear();
}

void Reader::flushRun() {
    decodeBytes();
    if (m_run.isEmpty())
        return;
    // A lone half of a surrogate pair (a cut \u pair) is no character;
    // control characters other than the tab (DEL too) are no text.
    for (qsizetype i = 0; i < m_run.size(); ++i) {
        const QChar c = m_run[i];
        // A complete pair is stepped over as one character, so that its low half is not taken for
        // a lone one.
        if (c.isHighSurrogate() && i + 1 < m_run.size() && m_run[i + 1].isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            m_run[i] = QChar::ReplacementCharacter;
        }
    }
    // U+FDD0 and U+FDD1 mark frames inside a QTextDocument.
    m_run.removeIf([](QChar c) {
        return (c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F ||
               c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
    });
    QTextCharFormat format;
    format.setFontWeight(m_runProps.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(m_runProps.italic);
    format.setFontUnderline(m_runProps.underline);
    if (const auto it = m_fonts.find(m_runProps.font);
        it != m_fonts.end() && !it->second.name.empty())
        format.setFontFamilies({familyOf(it->second)});
    // Half points become points, 24 giving 12.0; the limits keep the size between 1 and 1638
    // points.
    format.setFontPointSize(std::clamp(m_runProps.halfPoints, 2, 3276) / 2.0);
    m_cursor.insertText(m_run, format);
    m_run.clear();
}

// Called before any text: starts the block a \par announced, and a new run
// when the formatting changed.
void Reader::beginText() {
    if (m_pendingBlock) {
        // The run is empty while a block is pending, since paragraph has flushed it, so no old
        // text can slip into the new block. The empty format keeps the previous block's list and
        // alignment out.
        m_cursor.insertBlock(QTextBlockFormat());
        m_pendingBlock = false;
    }
    const CharProps& props = group().chars;
    // The old run must go out under the properties it was collected with, before the new ones
    // replace them.
    if (!(props == m_runProps)) {
        flushRun();
        m_runProps = props;
    }
    const int codePage = currentCodePage();
    // A new code page alone does not end the run; the bytes gathered so far are only decoded under
    // the old one.
    if (codePage != m_bytesCodePage) {
        decodeBytes();
        m_bytesCodePage = codePage;
    }
}

// Gives the current block the paragraph's alignment and bullet.
void Reader::finishBlock() {
    QTextBlockFormat format;
    format.setAlignment(m_paragraph.alignment);
    m_cursor.setBlockFormat(format);
    if (!m_paragraph.bullet)
        return;
    // Neighbouring bullet paragraphs share one list. Blocks are finished in order, so the previous
    // one already has its list; a bullet after a plain paragraph starts a new list.
    const QTextBlock previous = m_cursor.block().previous();
    QTextList* list = previous.isValid() ? previous.textList() : nullptr;
    if (list && list->format().style() == QTextListFormat::ListDisc)
        list->add(m_cursor.block());
    else
        m_cursor.createList(QTextListFormat::ListDisc);
}

void Reader::textByte(char byte) {
    if (m_skipFallback > 0) {
        --m_skipFallback;
        return;
    }
    switch (group().destination) {
    case Destination::Text:
        // Has to come before the byte is added, as it may flush or decode what m_bytes holds under
        // the old state.
        beginText();
        m_bytes += byte;
        break;
    case Destination::FontTable:
        if (m_fontTableEntry >= 0) {
            if (byte == ';')
                m_fontTableEntry = -1;
            else if (FontEntry& font = m_fonts[m_fontTableEntry]; font.name.size() < 255) {
                // Names stop growing at 255 bytes, so a missing ';' cannot pull a long stretch of
                // input into one.
                font.name += byte;
                font.familyCodePage = 0;
            }
        }
        break;
    default:
        break;
    }
}

void Reader::unicodeChar(char16_t code) {
    m_skipFallback = group().uc;
    if (group().destination != Destination::Text || code == 0)
        return;
    beginText();
    // Bytes read earlier must enter the run first, or this character would overtake them.
    decodeBytes();
    m_run += QChar(code);
}

void Reader::special(QChar c) {
    if (m_skipFallback > 0) {
        --m_skipFallback;
        return;
    }
    if (group().destination != Destination::Text)
        return;
    beginText();
    decodeBytes();
    m_run += c;
}

void Reader::paragraph() {
    // This matters for a backslash before a line end; a \par word within a fallback has already
    // been counted in controlWord.
    if (m_skipFallback > 0) {
        --m_skipFallback;
        return;
    }
    if (group().destination != Destination::Text)
        return;
    // The paragraph takes the properties in force at its \par. The next
    // block starts with the next text, so a closing \par adds no empty line;
    // "a\par\par b" still has one between.
    if (m_pendingBlock)
        m_cursor.insertBlock(QTextBlockFormat());
    flushRun();
    finishBlock();
    m_pendingBlock = true;
}

void Reader::openGroup() {
    // A brace ends the fallback, so one that is too short cannot eat text beyond its group.
    m_skipFallback = 0;
    if (m_groups.size() >= 4096) {
        // Deeper groups share the state of the last one kept. They are counted so that their
        // closing braces do not pop groups that are still open.
        ++m_overflowDepth;
        return;
    }
    m_groups.push_back(group());
    m_groupStart = true;
}

void Reader::closeGroup() {
    m_skipFallback = 0;
    m_starred = false;
    m_groupStart = false;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_groups.size() > 1) {
        // Only leaving the table itself ends the entry. Groups inside it do not, so a name can go
        // on after a nested {\*\panose ...}.
        if (group().destination == Destination::FontTable &&
            m_groups[m_groups.size() - 2].destination != Destination::FontTable)
            m_fontTableEntry = -1;
        m_groups.pop_back();
    }
}

void Reader::controlSymbol(char symbol) {
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        textByte(symbol);
        break;
    case '~':
        special(QChar(0x00A0));
        break;
    case '_':
        special(QChar(0x2011));
        break;
    case '\n':
    case '\r':
        // A backslash before a line end means \par. With CR LF the CR makes the paragraph and run
        // ignores the LF.
        paragraph();
        break;
    case '*':
        if (m_groupStart)
            m_starred = true;
        return; // keeps the group's start for the word that follows
    default:
        break; // \- (optional hyphen), \| and the like show nothing
    }
    m_groupStart = false;
}

void Reader::controlWord(std::string_view word, bool hasParam, int param) {
    // Both flags are taken and cleared up front, since a destination counts only as the first word
    // of its group.
    const bool atGroupStart = m_groupStart;
    const bool starred = m_starred;
    m_groupStart = false;
    m_starred = false;
    Group& g = group();

    if (atGroupStart && g.destination != Destination::Skip) {
        if (word == "fonttbl") {
            g.destination = Destination::FontTable;
            return;
        }
        // Has to be tested before the starred rule: \pn comes as {\*\pn ...} and would otherwise
        // be skipped like an unknown destination.
        if (word == "pn") {
            g.destination = Destination::Bullet;
            return;
        }
        // The star marks a group that readers may ignore, so one not handled here is dropped
        // whole. Without the star an unknown word is passed over and the group's text still shows.
        if (isSkippedDestination(word) || (starred && word != "fldrslt")) {
            g.destination = Destination::Skip;
            return;
        }
    }
    if (g.destination == Destination::Skip)
        return;
    if (g.destination == Destination::FontTable) {
        // \fN chooses the entry that the following words and name bytes fill. \fcharset and \cpg
        // write the same field, so the later one wins.
        if (word == "f" && hasParam)
            m_fontTableEntry = param;
        else if (word == "fcharset" && m_fontTableEntry >= 0)
            m_fonts[m_fontTableEntry].codePage = charsetCodePage(param);
        else if (word == "cpg" && m_fontTableEntry >= 0 && param > 0)
            m_fonts[m_fontTableEntry].codePage = param;
        return;
    }
    if (g.destination == Destination::Bullet) {
        if (word == "pnlvlblt")
            m_paragraph.bullet = true;
        return;
    }

    // A control word is one character of a \u fallback.
    if (m_skipFallback > 0 && word != "u") {
        --m_skipFallback;
        return;
    }
    if (word == "u" && hasParam) {
        // N is a signed 16-bit number, so codes above 32767 come as negatives: -10179 + 65536 =
        // 55357, the high surrogate 0xD83D.
        unicodeChar(char16_t(param < 0 ? param + 65536 : param));
    } else if (word == "uc") {
        g.uc = std::clamp(param, 0, 255);
    } else if (word == "ansicpg") {
        if (param > 0)
            m_documentCodePage = param;
    } else if (word == "mac") {
        m_documentCodePage = 10000;
    } else if (word == "pc") {
        m_documentCodePage = 437;
    } else if (word == "pca") {
        m_documentCodePage = 850;
    } else if (word == "b") {
        g.chars.bold = !hasParam || param != 0;
    } else if (word == "i") {
        g.chars.italic = !hasParam || param != 0;
    } else if (word == "ul") {
        g.chars.underline = !hasParam || param != 0;
    } else if (word == "ulnone") {
        g.chars.underline = false;
    } else if (word == "f") {
        g.chars.font = hasParam ? param : -1;
    } else if (word == "fs") {
        if (hasParam && param > 0)
            g.chars.halfPoints = param;
    } else if (word == "plain") {
        g.chars = CharProps{};
    } else if (word == "par") {
        paragraph();
    } else if (word == "pard") {
        m_paragraph = ParagraphProps{};
    } else if (word == "ql") {
        m_paragraph.alignment = Qt::AlignLeft;
    } else if (word == "qr") {
        m_paragraph.alignment = Qt::AlignRight;
    } else if (word == "qc") {
        m_paragraph.alignment = Qt::AlignHCenter;
    } else if (word == "qj") {
        m_paragraph.alignment = Qt::AlignJustify;
    } else if (word == "ls") {
        // The list tables are skipped, so the kind of list is not known here and numbered ones
        // become bullets too.
        m_paragraph.bullet = true;
    } else if (word == "line") {
        special(QChar::LineSeparator);
    } else if (word == "tab") {
        special(QChar('\t'));
    } else if (word == "emdash") {
        special(QChar(0x2014));
    } else if (word == "endash") {
        special(QChar(0x2013));
    } else if (word == "bullet") {
        special(QChar(0x2022));
    } else if (word == "lquote") {
        special(QChar(0x2018));
    } else if (word == "rquote") {
        special(QChar(0x2019));
    } else if (word == "ldblquote") {
        special(QChar(0x201C));
    } else if (word == "rdblquote") {
        special(QChar(0x201D));
    }
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

void Reader::run() {
    const std::size_t end = m_in.size();
    while (m_pos < end) {
        const char c = m_in[m_pos++];
        if (c == '{') {
            openGroup();
        } else if (c == '}') {
            closeGroup();
        } else if (c == '\\') {
            if (m_pos >= end)
                break;
            const char next = m_in[m_pos];
            if (isLetter(next)) {
                const std::size_t start = m_pos;
                while (m_pos < end && isLetter(m_in[m_pos]))
                    ++m_pos;
                // Words are at most 32 letters; longer ones match nothing.
                const std::string_view word =
                    m_in.substr(start, std::min<std::size_t>(m_pos - start, 33));
                bool negative = false;
                // The minus belongs to the word only when a digit follows; in \b-x it is text.
                if (m_pos < end && m_in[m_pos] == '-' && m_pos + 1 < end &&
                    isDigit(m_in[m_pos + 1])) {
                    negative = true;
                    ++m_pos;
                }
                bool hasParam = false;
                int64_t value = 0;
                while (m_pos < end && isDigit(m_in[m_pos])) {
                    hasParam = true;
                    // Capped at INT32_MAX, so a long string of digits neither overflows the sum
                    // nor leaves the range of int, negated or not.
                    value = std::min<int64_t>(value * 10 + (m_in[m_pos] - '0'), INT32_MAX);
                    ++m_pos;
                }
                // One space ends the word and is not text; a second one is.
                if (m_pos < end && m_in[m_pos] == ' ')
                    ++m_pos;
                const int param = int(negative ? -value : value);
                // Taken here and not in controlWord, because the data may hold braces or
                // backslashes that would upset the group stack. This applies inside skipped groups
                // as well, and a length past the end stops at the end.
                if (word == "bin") {
                    // Binary data: skipped whole, whatever it holds.
                    const std::size_t length = hasParam && param > 0 ? std::size_t(param) : 0;
                    m_pos += std::min(length, end - m_pos);
                    m_groupStart = false;
                    continue;
                }
                controlWord(word, hasParam, param);
            } else if (next == '\'') {
                ++m_pos;
                // Without two hex digits only the \' is dropped, and what follows is read as
                // ordinary input.
                if (m_pos + 2 <= end) {
                    const int high = platform::hexDigitValue(m_in[m_pos]);
                    const int low = platform::hexDigitValue(m_in[m_pos + 1]);
                    if (high >= 0 && low >= 0) {
                        m_pos += 2;
                        m_groupStart = false;
                        textByte(char(high * 16 + low));
                    }
                }
            } else {
                ++m_pos;
                controlSymbol(next);
            }
        } else if (c == '\r' || c == '\n') {
            // Line ends in RTF are only there for the eye.
        } else if (c == '\t') {
            m_groupStart = false;
            special(QChar('\t'));
        } else if (uint8_t(c) >= 0x20 || c < 0) {
            // Bytes from 0x80 up arrive here too and wait for decoding in the current code page;
            // control bytes not handled above are dropped.
            m_groupStart = false;
            textByte(c);
        }
    }
    // Text after the last \par still waits in the run. With a block pending, the last paragraph
    // was finished at its \par, and formatting it again would apply properties read since then.
    flushRun();
    if (!m_pendingBlock)
        finishBlock();
}

} // namespace

bool readRtf(const QByteArray& bytes, QTextDocument& document) {
    const std::string_view input(bytes.constData(), std::size_t(bytes.size()));
    const std::size_t start = input.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || input.substr(start, 5) != "{\\rtf")
        return false;
    // Only cleared once the start has been recognised, so refused input cannot cost the old
    // content.
    document.clear();
    // The \rtf word itself passes through controlWord like any other and changes nothing there.
    Reader(input.substr(start), document).run();
    return true;
}

} // namespace vardeck::browser
