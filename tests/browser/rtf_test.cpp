// The text list's RTF reader and writer: documents of other programs load
// with their text and formatting; what the writer makes reads back the same,
// here and in an independent reader (unrtf).
#include "browser/rtfreader.h"
#include "browser/rtfwriter.h"
#include "testhome.h"

#include <QFile>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <gtest/gtest.h>

using namespace vardeck::browser;

namespace {

// A file that cannot be opened is reported by name and gives an empty array. readRtf refuses empty
// input, so the calling test then stops at its own ASSERT_TRUE.
QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(BROWSER_FIXTURE_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// One string per paragraph, empty ones included, so comparing two of these lists also compares the
// number of paragraphs.
QStringList blocksOf(const QTextDocument& document) {
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks.push_back(block.text());
    return blocks;
}

// Counts from 0; a number past the last paragraph gives an invalid block, not an error.
QTextBlock blockAt(const QTextDocument& document, int n) {
    return document.findBlockByNumber(n);
}

// Looks at the first run of equal formatting and no further: for "under plain" it returns the
// underlined format of "under". The block must hold some text.
QTextCharFormat formatAt(const QTextBlock& block) {
    return block.begin().fragment().charFormat();
}

// A document with one paragraph of each kind the editor makes.
void fillSample(QTextDocument& document) {
    // A new document already has one empty block, so the first paragraph is typed straight into
    // it; the later ones need an insertBlock first.
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies({QStringLiteral("DejaVu Serif")});
    bold.setFontPointSize(14);
    // Braces and the backslash are RTF's own syntax, so this text survives only if the writer
    // escapes them and the reader undoes it.
    cursor.insertText(QStringLiteral("Bold {braces} \\ back"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    // Accented Latin letters, the euro sign and Cyrillic do not fit together in one Windows code
    // page, so the writer cannot get by with plain 8-bit text here.
    cursor.insertText(QStringLiteral("Café Müller € Привет\ttab"), italic);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    cursor.insertText(QStringLiteral("under"), underline);
    // The empty format ends the underline; without it the text would take over the format at the
    // cursor.
    cursor.insertText(QStringLiteral(" plain"), QTextCharFormat());
    // A fresh block format drops the right alignment, which an insertBlock without arguments would
    // carry on.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("bullet one"));
    cursor.createList(QTextListFormat::ListDisc);
    // Without arguments the new block keeps the format of the one before, list membership
    // included, so both bullets share one list.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("bullet two"));
}

} // namespace

TEST(RtfRead, DocumentsOfOtherPrograms_LoadWithTextAndFormatting) {
    QTextDocument wordpad;
    ASSERT_TRUE(readRtf(fixture("wordpad_cp1252.rtf"), wordpad));
    EXPECT_EQ(blocksOf(wordpad),
              (QStringList{QStringLiteral("Café Müller"), QStringLiteral("Naïve „quoted“"),
                           QStringLiteral("right plain"), QStringLiteral("first bullet"),
                           QStringLiteral("second bullet"), QString()}));
    EXPECT_EQ(formatAt(blockAt(wordpad, 0)).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(blockAt(wordpad, 0)).fontFamilies().toStringList(),
              QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(formatAt(blockAt(wordpad, 0)).fontPointSize(), 10.0);
    EXPECT_EQ(blockAt(wordpad, 0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_TRUE(formatAt(blockAt(wordpad, 1)).fontItalic());
    // Bold from the first paragraph must not run on into the second.
    EXPECT_NE(formatAt(blockAt(wordpad, 1)).fontWeight(), QFont::Bold);
    EXPECT_EQ(blockAt(wordpad, 1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    EXPECT_TRUE(formatAt(blockAt(wordpad, 2)).fontUnderline());
    EXPECT_EQ(blockAt(wordpad, 2).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    // Two null lists would compare equal below, so the first must be known to exist.
    ASSERT_NE(blockAt(wordpad, 3).textList(), nullptr);
    EXPECT_EQ(blockAt(wordpad, 3).textList(), blockAt(wordpad, 4).textList());
    EXPECT_EQ(blockAt(wordpad, 2).textList(), nullptr);
    // The empty last paragraph must not carry on the list above it.
    EXPECT_EQ(blockAt(wordpad, 5).textList(), nullptr);

    QTextDocument unicode;
    ASSERT_TRUE(readRtf(fixture("unicode_fallback.rtf"), unicode));
    EXPECT_EQ(blocksOf(unicode), (QStringList{QStringLiteral("Привет and € and \U0001F600 done"),
                                              QStringLiteral("tail")}));

    QTextDocument cyrillic;
    ASSERT_TRUE(readRtf(fixture("cyrillic_cp1251.rtf"), cyrillic));
    EXPECT_EQ(cyrillic.toPlainText(), QStringLiteral("Привет"));
}

TEST(RtfRead, NotRtf_LeavesTheDocumentAlone) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray("plain text\r\n"), QByteArray("{\\rt"),
                                    QByteArray("\\rtf1 no group"), QByteArray("x{\\rtf1 late}")}) {
        // The document starts with text, so a reader that cleared it before checking the header
        // would be caught.
        QTextDocument document(QStringLiteral("kept"));
        EXPECT_FALSE(readRtf(bytes, document)) << bytes.constData();
        EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));
    }
}

TEST(RtfRead, DamagedRtf_ReadsAsFarAsItGoes) {
    struct Case {
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"  \r\n{\\rtf1 open {\\b group never closed", QStringLiteral("open group never closed")},
        {"{\\rtf1 a}}} b}", QStringLiteral("a b")},
        {"{\\rtf1 cut escape \\'4", QStringLiteral("cut escape 4")},
        {"{\\rtf1 bad \\'zz hex}", QStringLiteral("bad zz hex")},
        {"{\\rtf1 \\u65A\\u-3?\\u", QStringLiteral("A\uFFFD")},
        {"{\\rtf1 \\fs999999999999999999 big \\uc99999999 \\u66 x}", QStringLiteral("big B")},
        {"{\\rtf1 \\bin999999 binary runs past the end}", QString()},
        {"{\\rtf1 a\\par\\par b}", QStringLiteral("a\n\nb")},
        {"{\\rtf1 \\thiswordislongerthanthirtytwolettersforsure9 kept}", QStringLiteral("kept")},
        {"{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}') + "}",
         QStringLiteral("deep")},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        // Cutting the input to 60 bytes keeps the message readable for the row with 200000 braces.
        ASSERT_TRUE(readRtf(c.rtf, document)) << c.rtf.left(60).constData();
        EXPECT_EQ(document.toPlainText(), c.text) << c.rtf.left(60).constData();
    }
}

TEST(RtfWrite, ReadsBackWithTextAndFormatting) {
    QTextDocument original;
    fillSample(original);
    QTextDocument copy;
    ASSERT_TRUE(readRtf(writeRtf(original), copy));
    EXPECT_EQ(blocksOf(copy), blocksOf(original));
    for (int n = 0; n < original.blockCount(); ++n) {
        const QTextBlock a = blockAt(original, n);
        const QTextBlock b = blockAt(copy, n);
        EXPECT_EQ(a.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  b.blockFormat().alignment() & Qt::AlignHorizontal_Mask)
            << n;
        // The two lists belong to different documents, so what can be compared is whether the
        // paragraph is in a list at all.
        EXPECT_EQ(a.textList() != nullptr, b.textList() != nullptr) << n;
        // RTF's \b is just on or off, so weights are compared as bold or not bold rather than by
        // their exact value.
        EXPECT_EQ(formatAt(a).fontWeight() > QFont::Normal,
                  formatAt(b).fontWeight() > QFont::Normal)
            << n;
        EXPECT_EQ(formatAt(a).fontItalic(), formatAt(b).fontItalic()) << n;
        EXPECT_EQ(formatAt(a).fontUnderline(), formatAt(b).fontUnderline()) << n;
    }
    EXPECT_EQ(formatAt(blockAt(copy, 0)).fontFamilies().toStringList(),
              QStringList{QStringLiteral("DejaVu Serif")});
    // RTF counts font sizes in half points, so 14 has to travel as 28 and be halved again on
    // reading.
    EXPECT_EQ(formatAt(blockAt(copy, 0)).fontPointSize(), 14.0);
}

TEST(RtfWrite, IndependentReader_ShowsTheSameText) {
    QTextDocument original;
    fillSample(original);
    const QString path =
        QString::fromStdString((vardeck::test::makeTempDir("rtf") / "list.rtf").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(writeRtf(original));
    // Closing flushes the buffered bytes to disc before the other process opens the file.
    file.close();

    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    ASSERT_TRUE(unrtf.waitForFinished(30000)) << "unrtf is installed by scripts/setup";
    ASSERT_EQ(unrtf.exitCode(), 0);
    // unrtf writes HTML with character entities; its text is what it read.
    QString text = QTextDocumentFragment::fromHtml(QString::fromUtf8(unrtf.readAllStandardOutput()))
                       .toPlainText();
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    // Runs of white space collapse in HTML, so both sides are simplified: the tab before "tab"
    // becomes one space in the expected text as well.
    QStringList expected = blocksOf(original);
    for (QString& line : expected)
        line = line.simplified();
    for (QString& line : lines)
        line = line.simplified();
    // unrtf shows a bullet's own text before it; the words must all be there.
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(QLatin1Char('|')).toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(lines[i].endsWith(expected[i]))
            << lines[i].toStdString() << " / " << expected[i].toStdString();
}
