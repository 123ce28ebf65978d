// The playlist's small windows on their own: "Open URL" with its protocol
// filter and "Bookmarks.txt", "Dir Selection" with its file list, and
// "Jump to Song" with its search and double click.
#include "app/corefilenames.h"
#include "config/vardecksettings.h"
#include "programprocess.h"
#include "textfile.h"
#include "ui/dialogs/dirUnit.h"
#include "ui/dialogs/jumpUnit.h"
#include "ui/dialogs/urlUnit.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>

using namespace vardeck::test;

using vardeck::test::readText;

namespace {

// Rows are read from top to bottom, so comparing the result checks order and repeated lines as
// well as content.
QStringList listTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

} // namespace

// Each row sets all five switches itself, so no default in TVardeckSettings can decide a result,
// and isAddressAllowed is called without any window.
TEST(UrlForm, ProtocolFilter_RefusesOnlySwitchedOffSchemes) {
    struct Case {
        const char* address;
        bool allowAll, http, ftp, upd, icy;
        bool allowed;
    };
    // The first two rows differ only in allowAll, which lets http through although its own switch
    // is off. The HtTp and FTP rows turn on the other three schemes and leave their own off: the
    // prefix is matched whatever its case, and another scheme's switch does not help.
    const Case cases[] = {
        {"http://radio.example/stream.mp3", true, false, false, false, false, true},
        {"http://radio.example/stream.mp3", false, false, false, false, false, false},
        {"HtTp://radio.example/stream.mp3", false, false, true, true, true, false},
        {"http://radio.example/stream.mp3", false, true, false, false, false, true},
        {"ftp://files.example/song.mp3", false, false, true, false, false, true},
        {"FTP://files.example/song.mp3", false, true, false, true, true, false},
        {"upd:something", false, true, true, false, true, false},
        {"icy://radio.example:8000", false, true, true, true, false, false},
        {"icy://radio.example:8000", false, false, false, false, true, true},
        // Anything else passes: a local path, and schemes the filter has no
        // switch for (https starts neither with "HTTP://" nor another prefix).
        {"/home/user/song.mp3", false, false, false, false, false, true},
        {"https://radio.example/stream.mp3", false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        TVardeckSettings settings;
        settings.AllowAllProtocols = c.allowAll;
        settings.HTTPProtocol = c.http;
        settings.FTPProtocol = c.ftp;
        settings.UPDProtocol = c.upd;
        settings.ICYProtocol = c.icy;
        EXPECT_EQ(isAddressAllowed(QString::fromLatin1(c.address), settings), c.allowed)
            << c.address;
    }
}

// Both windows here share the one file at bookmarksPath(), so it is removed first; a history left
// by an earlier run would break the count of 0 below.
TEST(UrlForm, Enter_AddsAddressToList_KeptInBookmarksAtNextShowing) {
    QFile::remove(TurlForm::bookmarksPath());
    TVardeckSettings settings; // all protocols allowed
    TurlForm form;
    // The form gets a pointer, and settings is declared ahead of the form so that it is destroyed
    // after it.
    form.setSettings(&settings);
    QStringList opened;
    form.OnOpenAddress = [&](const QString& address) { opened.append(address); };
    form.show();
    auto* combo = form.findChild<QComboBox*>("urlCombo");
    ASSERT_EQ(combo->count(), 0);                              // no history yet
    EXPECT_EQ(readText(TurlForm::bookmarksPath()), QString()); // created empty when shown

    combo->lineEdit()->setText("http://radio.example/live.mp3");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{"http://radio.example/live.mp3"});
    EXPECT_FALSE(form.isVisible()); // accepted: the window closed
    EXPECT_EQ(combo->count(), 1);

    // The file is read only after this second showing, so the test holds no matter whether the
    // line is written on accepting or on showing.
    form.show();
    EXPECT_EQ(readText(TurlForm::bookmarksPath()), "http://radio.example/live.mp3\n");
    form.hide();

    // A new window (the next start) reads the history, first line selected.
    TurlForm again;
    // This window is neither shown nor given settings: constructing it must be enough to fill the
    // box from the file.
    EXPECT_EQ(again.findChild<QComboBox*>("urlCombo")->currentText(),
              "http://radio.example/live.mp3");
}

TEST(UrlForm, RefusedOrBlankAddress_WindowStaysOpen_NothingOpened) {
    TVardeckSettings settings;
    // HTTPProtocol keeps its default, so the refusal of the http address below depends on that
    // default being off.
    settings.AllowAllProtocols = false;
    TurlForm form;
    form.setSettings(&settings);
    int opened = 0;
    form.OnOpenAddress = [&](const QString&) { ++opened; };
    form.show();
    auto* combo = form.findChild<QComboBox*>("urlCombo");
    auto* ok = form.findChild<QPushButton*>("OKBtn");
    // Both texts go through the same open window, so the second click also shows that a refusal
    // leaves the form usable.
    for (const char* text : {"http://radio.example/live.mp3", "   "}) {
        combo->lineEdit()->setText(text);
        ok->click();
        EXPECT_TRUE(form.isVisible()) << text;
    }
    EXPECT_EQ(opened, 0);
}

TEST(DirForm, FileList_ThatFolderOnly_MatchingMpegNames_SortedByName) {
    const auto folder = makeTempDir("dir");
    // The files are created empty, so only the name can decide what is listed. A.MP2 shows that
    // the ending's case is ignored; d.mpeg and e.mp3.txt must drop out because only the last
    // ending counts and mpeg is not among those taken.
    for (const char* name : {"b.mp3", "A.MP2", "c.mp1", "notes.txt", "d.mpeg", "e.mp3.txt"})
        QFile(QString::fromStdString((folder / name).string())).open(QIODevice::WriteOnly);
    std::filesystem::create_directory(folder / "sub");
    QFile(QString::fromStdString((folder / "sub" / "f.mp3").string())).open(QIODevice::WriteOnly);
    const QString base = QString::fromStdString(folder.string());

    EXPECT_EQ(TdirForm::addFilelist(base),
              (QStringList{base + "/A.MP2", base + "/b.mp3", base + "/c.mp1"}));
    // A trailing slash must not double the separator in the returned paths, or the two lists would
    // differ.
    EXPECT_EQ(TdirForm::addFilelist(base + "/"), TdirForm::addFilelist(base));
    EXPECT_TRUE(TdirForm::addFilelist(base + "/missing").isEmpty());

    // Names that are not UTF-8, in a folder whose name is not either, come
    // back as names that open.
    const auto latin1 = folder / "caf\xE9";
    std::filesystem::create_directory(latin1);
    // The temporary stream closes at the end of the statement, so the file exists before the
    // listing. The escape ends at the v, which is no hex digit; a letter from a to f there would
    // be read as part of it.
    std::ofstream(latin1 / "na\xEFve.mp3") << "x";
    const QStringList listed =
        TdirForm::addFilelist(vardeck::core::fileNameText((latin1).string()));
    ASSERT_EQ(listed.size(), 1);
    // The comparison is made on bytes, since those are what the file system needs to open the file
    // again.
    EXPECT_EQ(vardeck::core::fileNameBytes(listed.front()), (latin1 / "na\xEFve.mp3").string());
}

TEST(DirForm, Ok_MissingFolderDoesNothing_ExistingFolderHandsFilesOverAndCloses) {
    const auto folder = makeTempDir("dir");
    QFile(QString::fromStdString((folder / "a.mp3").string())).open(QIODevice::WriteOnly);
    TdirForm form;
    QStringList added;
    // Files are appended rather than assigned, so a wrong call from the first click would still
    // show in the final comparison.
    form.OnAddFiles = [&](const QStringList& files) { added += files; };
    form.show();
    auto* edit = form.findChild<QLineEdit*>("dirEdit");
    auto* ok = form.findChild<QPushButton*>("OKBtn");

    edit->setText(QString::fromStdString((folder / "missing").string()));
    ok->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(added.isEmpty());

    edit->setText(QString::fromStdString(folder.string()));
    ok->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(added, QStringList{QString::fromStdString((folder / "a.mp3").string())});
}

TEST(JumpForm, Filter_CaseInsensitive_KeepsOrder_BlankListsAll) {
    const QStringList lines{"1. Abba - Waterloo", "2. Cab Calloway", "3. a b c",
                            "4. Beatles - ABBEY road"};
    struct Case {
        const char* text;
        QStringList expected;
    };
    // "ab" is found in Abba, Cab and ABBEY but not in "a b c", where a blank parts the letters; "a
    // b" finds just that line. So a blank inside the text counts, while a text of blanks alone
    // filters nothing.
    const Case cases[] = {
        {"ab", {lines[0], lines[1], lines[3]}},
        {"AB", {lines[0], lines[1], lines[3]}},
        {"", lines},
        {"   ", lines},
        {"zz", {}},
        {"a b", {lines[2]}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TjumpForm::filterLines(lines, QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(JumpForm, TypingFilters_DoubleClickJumpsToLastEqualLine_WindowStays) {
    // "3. one" stands at index 2 and again at 4, which makes a jump by text ambiguous on purpose.
    const QStringList lines{"1. one", "2. Two", "3. one", "4. three", "3. one"};
    TjumpForm form;
    // The callback is set before show(), because showing the window is what fills the list from
    // it.
    form.OnPlaylistLines = [&] { return lines; };
    QList<int> jumps;
    form.OnJumpTo = [&](int index) { jumps.append(index); };
    form.show();
    auto* list = form.findChild<QListWidget*>("playListBox");
    EXPECT_EQ(listTexts(list), lines);

    QTest::keyClicks(form.findChild<QLineEdit*>("jumpEdit"), "ON");
    EXPECT_EQ(listTexts(list), (QStringList{"1. one", "3. one", "3. one"}));

    // Nothing selected: nothing happens.
    form.playListBoxDblClick();
    EXPECT_TRUE(jumps.isEmpty());

    // Row 1 of the filtered list is the playlist's index 2, but its text also stands at index 4.
    // The expected 4 is therefore a zero-based playlist index found by text, neither the row
    // clicked nor the first match.
    list->setCurrentRow(1);
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_EQ(jumps, QList<int>{4}); // the last "3. one" of the playlist
    EXPECT_TRUE(form.isVisible());
}
