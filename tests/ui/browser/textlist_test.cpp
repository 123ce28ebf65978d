// The text list editor: saving (always rich text, asking before
// overwriting), loading rich and plain text, the error texts, formatting
// without a selection, and the lines the browser and its add dialog append.
#include "browser/rtfreader.h"
#include "browserfixture.h"
#include "ui/browser/addUnit.h"
#include "ui/browser/textlistpage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace vardeck::test;

namespace {

// Reads the editor without its formatting. Blocks come back joined by a line feed, so expectations
// can be written as ordinary strings.
QString plain(const TbrowserForm& form) {
    return form.textList()->textRichEdit->toPlainText();
}

TEST(TextList, SaveAlwaysRichTextAndAskBeforeOverwriting) {
    BrowserUnderTest browser;
    vardeck::browser::TextListPage& page = *browser.form->textList();
    page.appendLine(QStringLiteral("first line"));
    page.appendLine(QStringLiteral("Müller {x}"));
    const fs::path folder = makeTempDir("text");
    const QString txt = qpath(folder / "list.TXT");
    ASSERT_TRUE(page.saveWithConfirmation(txt));
    EXPECT_TRUE(browser.record.boxes.isEmpty());
    // rfind with start position 0 can match at index 0 alone, so a result of 0 means the file
    // begins with the RTF header. The .TXT ending therefore does not choose the format.
    const std::string written = readBytes(folder / "list.TXT");
    EXPECT_EQ(written.rfind("{\\rtf1", 0), 0u);

    // The extra line makes the list differ from the file. Without it a refused save and a
    // completed one would leave the same bytes, and the comparison in the loop would prove
    // nothing.
    page.appendLine(QStringLiteral("third"));
    for (const auto answer : {QMessageBox::No, QMessageBox::Cancel}) {
        browser.record.answer = answer;
        EXPECT_FALSE(page.saveWithConfirmation(txt));
        EXPECT_EQ(readBytes(folder / "list.TXT"), written);
    }
    EXPECT_EQ(browser.record.boxes.last(), QStringLiteral("Confirm: OK to overwrite ") + txt);
    browser.record.answer = QMessageBox::Yes;
    EXPECT_TRUE(page.saveWithConfirmation(txt));
    EXPECT_NE(readBytes(folder / "list.TXT"), written);

    // Emptying the editor first means the text checked below can only come from the file. It also
    // shows that the umlaut and the braces, which RTF has to escape, survive the round trip.
    page.textRichEdit->clear();
    ASSERT_TRUE(page.loadFromFile(txt));
    EXPECT_EQ(page.textRichEdit->toPlainText(), QStringLiteral("first line\nMüller {x}\nthird"));

    // The earlier questions are dropped because the comparison below is against the whole list of
    // boxes. The folder "missing" is never created, so the file cannot be opened for writing.
    browser.record.boxes.clear();
    const QString nowhere = qpath(folder / "missing" / "list.rtf");
    EXPECT_FALSE(page.saveToFile(nowhere));
    EXPECT_EQ(browser.record.boxes,
              QStringList{QStringLiteral("TARN Vardeck: Cannot create file ") + nowhere});
}

TEST(TextList, LoadRichOrPlainText_ErrorsKeepTheList) {
    BrowserUnderTest browser;
    vardeck::browser::TextListPage& page = *browser.form->textList();
    const fs::path folder = makeTempDir("load");
    // The text holds an RTF-like group but does not start with the RTF header, so it must load
    // literally. The byte E9 is é in Latin-1 and not valid UTF-8 here. The temporary stream closes
    // at the end of the statement, so the file is complete before the load.
    std::ofstream(folder / "plain.txt", std::ios::binary) << "one {\\b not rtf}\r\ntwo Caf\xe9\r\n";
    ASSERT_TRUE(page.loadFromFile(qpath(folder / "plain.txt")));
    EXPECT_EQ(page.textRichEdit->toPlainText(), QStringLiteral("one {\\b not rtf}\ntwo Café\n"));
    const QTextCharFormat format =
        page.textRichEdit->document()->firstBlock().begin().fragment().charFormat();
    // Asks whether a weight was set at all, not whether it is normal: the \b in the text must have
    // left no trace in the format.
    EXPECT_FALSE(format.hasProperty(QTextFormat::FontWeight));

    // The explicit length is needed because the first byte is zero; a string built from the bare
    // literal would end there and the file would be empty.
    std::ofstream(folder / "binary.rtf", std::ios::binary) << std::string("\x00\x01\x02", 3);
    const struct {
        QString path;
        QString box;
    } failures[] = {
        {qpath(folder / "absent.rtf"),
         QStringLiteral("TARN Vardeck: Cannot open file ") + qpath(folder / "absent.rtf")},
        {qpath(folder / "binary.rtf"), QStringLiteral("TARN Vardeck: Failed to Load Stream")},
        {qpath(folder), QStringLiteral("TARN Vardeck: Cannot open file ") + qpath(folder)},
    };
    // Each failure must give exactly one box and leave the text of plain.txt, loaded above, in the
    // editor. The cases are an absent file, unreadable content and a folder in place of a file.
    for (const auto& f : failures) {
        browser.record.boxes.clear();
        EXPECT_FALSE(page.loadFromFile(f.path));
        EXPECT_EQ(browser.record.boxes, QStringList{f.box});
        EXPECT_EQ(page.textRichEdit->toPlainText(),
                  QStringLiteral("one {\\b not rtf}\ntwo Café\n"));
    }
}

TEST(TextList, FormattingWithoutSelection_ChangesTheDefaultAttributes) {
    BrowserUnderTest browser;
    vardeck::browser::TextListPage& page = *browser.form->textList();
    page.appendLine(QStringLiteral("default line"));
    page.appendLine(QStringLiteral("selected line"));
    QTextCursor cursor(page.textRichEdit->document()->findBlockByNumber(1));
    cursor.select(QTextCursor::BlockUnderCursor);
    // For a block after the first, BlockUnderCursor also takes in the separator before it, so the
    // selection would reach into the first line. Setting the position anew and extending to the
    // end of the block leaves just the words "selected line".
    cursor.setPosition(cursor.block().position());
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    page.textRichEdit->setTextCursor(cursor);
    // setChecked changes the button's state without emitting clicked, so the handler is called by
    // hand. CenterAlign below gets a real click instead.
    page.ItalicButton->setChecked(true);
    page.ItalicButtonClick();
    page.CenterAlign->click();

    // A fresh cursor stands at the start of the document with nothing selected, so bold and size
    // 20 go to the document's default font.
    page.textRichEdit->setTextCursor(QTextCursor(page.textRichEdit->document()));
    page.BoldButton->setChecked(true);
    page.BoldButtonClick();
    page.FontSize->setValue(20);
    EXPECT_TRUE(page.textRichEdit->document()->defaultFont().bold());
    EXPECT_EQ(page.textRichEdit->document()->defaultFont().pointSize(), 20);

    // What the file says: the first line bold from the defaults, the second
    // italic and centred from its own attributes, bold by default too.
    const fs::path file = makeTempDir("fmt") / "f.rtf";
    ASSERT_TRUE(page.saveToFile(qpath(file)));
    // A second document has its own default font, so bold and size 20 can be found in it only if
    // the saved file states them.
    QTextDocument copy;
    QFile in(qpath(file));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(vardeck::browser::readRtf(in.readAll(), copy));
    // Looks at the first fragment of a block, which is enough while a line has one format
    // throughout. The block must not be empty, or there is no fragment to read.
    const auto formatOf = [&](int n) {
        return copy.findBlockByNumber(n).begin().fragment().charFormat();
    };
    EXPECT_EQ(formatOf(0).fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatOf(0).fontItalic());
    EXPECT_EQ(formatOf(0).fontPointSize(), 20.0);
    EXPECT_TRUE(formatOf(1).fontItalic());
    EXPECT_EQ(copy.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(copy.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
}

fs::path threeSongs() {
    const fs::path folder = makeTempDir("three");
    // One tagged and two untagged songs give both kinds of line. The short names matter too: the
    // template %9 is expected to produce a, b and c.
    copyFixture("mpeg1_44k_128k_stereo_tagged.mp3", folder / "a.mp3");
    copyFixture("mpeg1_44k_128k_stereo.mp3", folder / "b.mp3");
    copyFixture("mpeg1_44k_128k_stereo.mp3", folder / "c.mp3");
    return folder;
}

// Plays the user on the add dialog.
std::function<int(QDialog&)> addDialog(bool withParameters, const QString& lineTemplate,
                                       bool allFiles, bool statistics) {
    // Captures by value, since the function outlives this call. The cast to a reference throws if
    // some other dialog turns up, so a wrong dialog cannot pass unnoticed.
    return [=](QDialog& dialog) {
        auto& form = dynamic_cast<TaddForm&>(dialog);
        (withParameters ? form.withParametersRadio : form.asInListRadio)->setChecked(true);
        form.playlistInserQueryEdit->setText(lineTemplate);
        form.addAllFilesCheck->setChecked(allFiles);
        form.addStatisticsCheck->setChecked(statistics);
        form.okBtnClick();
        return form.result();
    };
}

TEST(TextList, LinesFromTheBrowserAndTheAddDialog) {
    const fs::path folder = threeSongs();
    BrowserUnderTest browser;
    TbrowserForm& form = *browser.form;
    browser.list(folder);
    const QString stats = QStringLiteral("3 songs, 0 MB, 00:00:03 hr");

    // Without the dialog: the selected lines as they are.
    form.showAddDialogCheck->setChecked(false);
    browser.select({0, 2});
    form.toTextClick();
    EXPECT_EQ(plain(form), QStringLiteral("1 [00:00:01] Tagged Artist Tagged Title\n"
                                          "3 [00:00:01] Unknown Artist Unknown Title"));
    form.AddStatistics1Click();
    EXPECT_TRUE(plain(form).endsWith(QLatin1Char('\n') + stats));

    form.showAddDialogCheck->setChecked(true);
    struct Case {
        bool withParameters;
        QString lineTemplate;
        bool allFiles;
        bool statistics;
        QString text;
    };
    // Row 1, song b, is selected in all cases. The first case still adds all three songs; the
    // second adds the statistics alone; the last two ignore the template and use the browser's own
    // lines.
    const Case cases[] = {
        {true, QStringLiteral("%9"), true, false, QStringLiteral("a\nb\nc")},
        {true, QStringLiteral("%9"), false, true, stats},
        {false, QStringLiteral("%9"), false, false,
         QStringLiteral("2 [00:00:01] Unknown Artist Unknown Title")},
        {false, QStringLiteral("%9"), true, true,
         QStringLiteral(
             "1 [00:00:01] Tagged Artist Tagged Title\n2 [00:00:01] Unknown Artist Unknown Title\n"
             "3 [00:00:01] Unknown Artist Unknown Title\n") +
             stats},
    };
    for (const Case& c : cases) {
        form.textList()->textRichEdit->clear();
        browser.select({1});
        // The answer has to be in place before toTextClick, which opens the dialog and runs it to
        // its end.
        browser.record.dialogs =
            addDialog(c.withParameters, c.lineTemplate, c.allFiles, c.statistics);
        form.toTextClick();
        EXPECT_EQ(plain(form), c.text) << c.lineTemplate.toStdString();
        // The browser's own template and lines come back.
        form.waitForListing();
        // For the first song %8 is 1, %7 is 00:00:01, and %1 and %2 are artist and title, which
        // gives the line expected below. A template left over from the dialog would show here.
        EXPECT_EQ(form.browserQuery(), QStringLiteral("%8 [%7] %1 %2"));
        EXPECT_EQ(form.lineTexts().at(0),
                  QStringLiteral("1 [00:00:01] Tagged Artist Tagged Title"));
    }
}

} // namespace
