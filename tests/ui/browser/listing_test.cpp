// The file browser's folder listing: lines from the template on a folder of
// tagged, untagged and damaged songs, statistics, mask, navigation and the
// address book, bad folders, and a listing cancelled by a folder change.
#include "app/filenames.h"
#include "browser/folderlisting.h"
#include "browserfixture.h"
#include "filepermissions.h"
#include "tagtools.h"
#include "ui/browser/filelistmodel.h"
#include "ui/browser/textlistpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vardeck::test;

namespace vardeck::test {
// The rows are added to the selection one at a time, because the Select flag keeps rows chosen
// before. Only the selection changes here, not the current row, so text a test has typed into the
// tag fields stays. Tests that want the fields filled from a song call setCurrentIndex instead.
void BrowserUnderTest::select(const std::vector<int>& rows) {
    QListView* list = form->fileListBox;
    list->clearSelection();
    for (const int row : rows)
        list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
}
} // namespace vardeck::test

namespace {

// a_tagged (a full tag), b_untagged, B_upper.MP2 (upper-case extension),
// c_damaged (no MPEG audio), d_empty, e_percent (a title holding "%2"),
// and notes.txt, which the mask leaves out.
fs::path songFolder() {
    const fs::path folder = makeTempDir("songs");
    copyFixture("mpeg1_44k_128k_stereo_tagged.mp3", folder / "a_tagged.mp3");
    copyFixture("mpeg1_44k_128k_stereo.mp3", folder / "b_untagged.mp3");
    // The capital B checks the sort order as well as the mask. Names sort without regard to case,
    // so b_untagged comes before B_upper ("n" before "p"); in plain byte order the capital would
    // put this file ahead of a_tagged.
    copyFixture("mpeg1_44k_192k_stereo.mp2", folder / "B_upper.MP2");
    copyFixture("junk_only.mp3", folder / "c_damaged.mp3");
    copyFixture("empty.mp3", folder / "d_empty.mp3");
    copyFixture("mpeg1_44k_128k_stereo_tagged.mp3", folder / "e_percent.mp3");
    // The title looks like template text. Values put into a line must not be scanned again, or
    // this "%2" would be replaced by the title a second time.
    retitle(folder / "e_percent.mp3", "100%2 %1");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any listing can see it.
    std::ofstream(folder / "notes.txt") << "not a song";
    return folder;
}

TEST(BrowserListing, LineTemplate_OnTaggedUntaggedAndDamagedSongs) {
    const fs::path folder = songFolder();
    const QString dir = qpath(folder) + QLatin1Char('/');
    struct Case {
        QString lineTemplate;
        QStringList lines;
    };
    // Expected lines are in row order. A two-digit "%10" is one field, the folder with its final
    // slash, while "%11" is "%1" followed by a plain "1", hence "Tagged Artist1". "%0" yields
    // nothing, and a "%" before a space, an unknown letter or the end stays as typed. "%9" is the
    // name without its extension, so B_upper.MP2 turns into "B_upper.mp3" through the template's
    // own ".mp3".
    const Case cases[] = {
        {QStringLiteral("%8 [%7] %1 %2"),
         {QStringLiteral("1 [00:00:01] Tagged Artist Tagged Title"),
          QStringLiteral("2 [00:00:01] Unknown Artist Unknown Title"),
          QStringLiteral("3 [00:00:01] Unknown Artist Unknown Title"),
          QStringLiteral("4 [00:00:00] Unknown Artist Unknown Title"),
          QStringLiteral("5 [00:00:00] Unknown Artist Unknown Title"),
          QStringLiteral("6 [00:00:01] Tagged Artist 100%2 %1")}},
        {QStringLiteral("%10%9.mp3"),
         {dir + QStringLiteral("a_tagged.mp3"), dir + QStringLiteral("b_untagged.mp3"),
          dir + QStringLiteral("B_upper.mp3"), dir + QStringLiteral("c_damaged.mp3"),
          dir + QStringLiteral("d_empty.mp3"), dir + QStringLiteral("e_percent.mp3")}},
        {QStringLiteral("%3|%4|%5|%6"),
         {QStringLiteral("Tagged Album|1999|Tagged Comment|Rock"),
          QStringLiteral("[notag]|    |[notag]|Unknown"),
          QStringLiteral("[notag]|    |[notag]|Unknown"),
          QStringLiteral("[notag]|    |[notag]|Unknown"),
          QStringLiteral("[notag]|    |[notag]|Unknown"),
          QStringLiteral("Tagged Album|1999|Tagged Comment|Rock")}},
        {QStringLiteral("%0%11% %x %"),
         {QStringLiteral("Tagged Artist1% %x %"), QStringLiteral("Unknown Artist1% %x %"),
          QStringLiteral("Unknown Artist1% %x %"), QStringLiteral("Unknown Artist1% %x %"),
          QStringLiteral("Unknown Artist1% %x %"), QStringLiteral("Tagged Artist1% %x %")}},
    };
    // One window runs through all the templates. Navigating to the folder it already shows has to
    // list it again, since the lines are expected in the new template each time.
    BrowserUnderTest browser;
    for (const Case& c : cases) {
        browser.form->setBrowserQuery(c.lineTemplate);
        browser.list(folder);
        EXPECT_EQ(browser.form->lineTexts(), c.lines) << c.lineTemplate.toStdString();
    }
    // These are the real file names, so B_upper keeps its MP2 extension here although the second
    // template printed it as mp3.
    EXPECT_EQ(browser.form->listedNames(),
              (QStringList{QStringLiteral("a_tagged.mp3"), QStringLiteral("b_untagged.mp3"),
                           QStringLiteral("B_upper.MP2"), QStringLiteral("c_damaged.mp3"),
                           QStringLiteral("d_empty.mp3"), QStringLiteral("e_percent.mp3")}));
    // The damaged and the empty file count as songs but add no time: four songs of one second and
    // two of zero give 00:00:04. A few seconds of audio take far less than a megabyte, hence 0 MB.
    EXPECT_EQ(browser.form->statisticsText(), QStringLiteral("6 songs, 0 MB, 00:00:04 hr"));
    EXPECT_EQ(browser.form->statusPanel->text(), browser.form->statisticsText());
    // The damaged and the empty file are marked; the songs are not.
    const QAbstractItemModel* model = browser.form->fileListBox->model();
    // The flags of all rows go into one list, so a failure prints the whole pattern and a wrong
    // row count fails too.
    QList<bool> damaged;
    for (int row = 0; row < model->rowCount(); ++row)
        damaged.push_back(
            model->index(row, 0).data(vardeck::browser::FileListModel::DamagedRole).toBool());
    EXPECT_EQ(damaged, (QList<bool>{false, false, false, true, true, false}));
}

// The listed line reads the tag in the chosen code page, as the tag fields do.
TEST(BrowserListing, LinesReadTagsInTheChosenCodePage) {
    const fs::path folder = makeTempDir("cyrillic");
    copyFixture("mpeg1_44k_128k_stereo_tagged.mp3", folder / "song.mp3");
    // The title is written as raw bytes. The same two bytes would read as "Ïè" in Latin-1, so the
    // result shows which code page was used.
    retitle(folder / "song.mp3", "\xCF\xE8"); // "Пи" in Windows-1251
    BrowserUnderTest browser;
    // These services replace the ones the fixture wired, so nothing this window asks for reaches
    // the recorder. The kept files folder is set again to keep the address book inside the
    // temporary home.
    vardeck::browser::BrowserServices services;
    services.keptFilesFolder = qpath(browser.home) + QLatin1Char('/');
    services.codePage = QStringLiteral("WINDOWS-1251");
    browser.form->setServices(std::move(services));
    browser.form->setBrowserQuery(QStringLiteral("%2"));
    browser.list(folder);
    EXPECT_EQ(browser.form->lineTexts(), QStringList{QStringLiteral("Пи")});
    // Making the row current loads the song into the tag fields. They have to decode the bytes
    // just as the line did.
    browser.form->fileListBox->setCurrentIndex(browser.form->fileListBox->model()->index(0, 0));
    EXPECT_EQ(browser.form->titleEdit->text(), QStringLiteral("Пи"));
}

TEST(BrowserListing, LinesAndFieldsFollowTheShownTag) {
    const fs::path folder = makeTempDir("id3v2");
    copyFixture("mpeg1_44k_128k_stereo_tagged.mp3", folder / "song.mp3");
    // The file ends up with two tags that disagree. Here -s drops the ID3v1 tag and -t stores the
    // UTF-8 title in ID3v2; the id3v2 call below then uses -1 to write an ID3v1 tag alone. If
    // either tool fails the rest proves nothing, so the test stops.
    ASSERT_TRUE(runTool("mid3v2",
                        {"-s", "-t", "\xE6\x97\xA5\xE6\x9C\xAC", (folder / "song.mp3").string()}));
    ASSERT_TRUE(runTool("id3v2", {"-1", "-t", "Old title", (folder / "song.mp3").string()}));
    BrowserUnderTest browser;
    browser.form->setBrowserQuery(QStringLiteral("%2"));
    browser.list(folder);
    // With no choice made, the ID3v2 title is the one shown.
    EXPECT_EQ(browser.form->lineTexts(), QStringList{QStringLiteral("日本")});
    browser.form->setShownTag(vardeck::media::TagChoice::Id3v1Only);
    // The same folder is listed again so that its lines are built from the ID3v1 tag; the lines
    // above came from the earlier choice.
    browser.form->RefreshFileList();
    browser.form->waitForListing();
    EXPECT_EQ(browser.form->lineTexts(), QStringList{QStringLiteral("Old title")});
    browser.form->fileListBox->setCurrentIndex(browser.form->fileListBox->model()->index(0, 0));
    EXPECT_EQ(browser.form->titleEdit->text(), QStringLiteral("Old title"));
}

TEST(BrowserListing, MaskEmptyFolderAndBadFolders) {
    BrowserUnderTest browser;
    const fs::path folder = songFolder();
    // The mask is matched without regard to case, so "b*" finds B_upper.MP2 as well. It is set
    // before the folder is listed because it decides which names get in.
    browser.form->maskEdit->setText(QStringLiteral("b*"));
    browser.list(folder);
    EXPECT_EQ(browser.form->listedNames(),
              (QStringList{QStringLiteral("b_untagged.mp3"), QStringLiteral("B_upper.MP2")}));
    // The wide mask comes back here, since real.mp3 and link.mp3 further down would not match
    // "b*".
    browser.form->maskEdit->setText(QStringLiteral("*"));

    const fs::path empty = makeTempDir("empty");
    browser.list(empty);
    EXPECT_TRUE(browser.form->lineTexts().isEmpty());
    EXPECT_EQ(browser.form->statisticsText(), QStringLiteral("0 songs, 0 MB, 00:00:00 hr"));

    // A folder that vanished since it was chosen: a message, no lines.
    fs::remove(empty);
    // The refresh goes back to the folder the window already holds. A call to navigate would not
    // get this far, because it ignores a path that is no folder and keeps the old one.
    browser.form->RefreshFileList();
    browser.form->waitForListing();
    EXPECT_TRUE(browser.form->lineTexts().isEmpty());
    EXPECT_TRUE(browser.form->statusPanel->text().startsWith(QStringLiteral("Cannot read folder ")))
        << browser.form->statusPanel->text().toStdString();

    // Links that loop or lead nowhere are no songs; sub-folders are not entered.
    const fs::path loops = makeTempDir("loops");
    copyFixture("mpeg1_44k_128k_stereo.mp3", loops / "real.mp3");
    // Link targets are relative to the link's own folder. This one names itself and can never be
    // resolved, dangling.mp3 points at a name that does not exist, and again.mp3 is a folder under
    // a song's name. Only link.mp3 leads to a real file, and it is listed under its own name
    // beside real.mp3.
    fs::create_symlink("self.mp3", loops / "self.mp3");
    fs::create_symlink("missing.mp3", loops / "dangling.mp3");
    fs::create_symlink(".", loops / "again.mp3");
    fs::create_symlink("real.mp3", loops / "link.mp3");
    browser.list(loops);
    EXPECT_EQ(browser.form->listedNames(),
              (QStringList{QStringLiteral("link.mp3"), QStringLiteral("real.mp3")}));

    // A folder the user may not read.
    const fs::path locked = makeTempDir("locked");
    copyFixture("mpeg1_44k_128k_stereo.mp3", locked / "song.mp3");
    fs::permissions(locked, fs::perms::none);
    // This calls the listing function directly, without a window, to see the error number it hands
    // back rather than the text made from it.
    EXPECT_EQ(runWithFilePermissions(
                  [&] { return vardeck::browser::listFolder(locked.string(), "*.mp?").error; }),
              EACCES);
    // The rights are given back because even the owner could not remove the song inside while the
    // folder has none.
    fs::permissions(locked, fs::perms::owner_all);
}

TEST(BrowserListing, ChangingFolderWhileListing_CancelsTheListing) {
    const fs::path big = makeTempDir("big");
    copyFixture("mpeg1_44k_128k_stereo_tagged.mp3", big / "song0.mp3");
    // Hard links make thousands of songs without copying the audio. The count starts at 1 because
    // song0 is the file itself, so the folder holds 3000 names.
    for (int i = 1; i < 3000; ++i)
        fs::create_hard_link(big / "song0.mp3", big / ("song" + std::to_string(i) + ".mp3"));
    const fs::path small = makeTempDir("small");
    copyFixture("mpeg1_44k_128k_stereo.mp3", small / "only.mp3");

    BrowserUnderTest browser;
    // There is no wait here, so the second navigate arrives while the big folder is still being
    // read. The check between them confirms that a listing was really under way.
    browser.form->navigate(qpath(big));
    EXPECT_TRUE(browser.form->isListing());
    browser.form->navigate(qpath(small));
    browser.form->waitForListing();
    // Nothing from the big folder may show up after the change: the names, the line numbering from
    // 1 and the statistics all belong to the small folder.
    EXPECT_EQ(browser.form->listedNames(), QStringList{QStringLiteral("only.mp3")});
    EXPECT_EQ(browser.form->lineTexts(),
              QStringList{QStringLiteral("1 [00:00:01] Unknown Artist Unknown Title")});
    EXPECT_EQ(browser.form->statisticsText(), QStringLiteral("1 songs, 0 MB, 00:00:01 hr"));

    // Waiting on the big one gives all of it, in order.
    browser.list(big);
    // The size is asserted first because at(2999) needs all 3000 lines. The songs have the same
    // content, so the number in front is what tells the last line from the others.
    ASSERT_EQ(browser.form->lineTexts().size(), 3000);
    EXPECT_EQ(browser.form->lineTexts().at(2999),
              QStringLiteral("3000 [00:00:01] Tagged Artist Tagged Title"));
}

TEST(BrowserAddressBook, VisitedFoldersAreKeptInAddressBrwTxt) {
    const fs::path root = makeTempDir("book");
    // On a file system that respects case these are two different folders, yet the address book
    // treats them as one entry and keeps the spelling visited first.
    fs::create_directory(root / "Songs");
    fs::create_directory(root / "songs");
    fs::create_directory(root / "Other");
    BrowserUnderTest browser;
    browser.list(root / "Songs");
    browser.list(root / "songs"); // the same under other capitals: not added again
    browser.list(root / "Other");
    // Both the current folder and the text in the address box must stay at the last folder that
    // exists.
    browser.form->navigate(qpath(root / "nowhere")); // no folder: ignored
    EXPECT_EQ(browser.form->currentFolder(), qpath(root / "Other"));
    EXPECT_EQ(browser.form->addressComboBox->currentText(), qpath(root / "Other"));
    const QStringList expected{qpath(root / "Songs"), qpath(root / "Other")};
    EXPECT_EQ(browser.form->addressBook(), expected);

    // The book reaches the disk when a shown window goes away, so the window is shown first. Each
    // entry ends with CR LF, the last one too.
    browser.form->show();
    browser.form->close();
    const std::string file = readBytes(browser.home / "AddressBrw.txt");
    EXPECT_EQ(file, (root / "Songs").string() + "\r\n" + (root / "Other").string() + "\r\n");

    // Read back at the next start, bare CR or LF line ends too.
    std::ofstream(browser.home / "AddressBrw.txt", std::ios::binary)
        << (root / "Songs").string() << "\r" << (root / "Other").string() << "\n";
    // A second window on the same home plays the next start. It gets its folder through wire, and
    // the book has to be there right after that call.
    TbrowserForm next;
    browser.wire(next);
    EXPECT_EQ(next.addressBook(), expected);
    // The final line end must not add an empty third entry.
    EXPECT_EQ(next.addressComboBox->count(), 2);

    // Clearing takes effect on disk at once; this window was neither shown nor closed.
    next.clearAddressesClick();
    EXPECT_TRUE(next.addressBook().isEmpty());
    EXPECT_EQ(readBytes(browser.home / "AddressBrw.txt"), "");
}

TEST(BrowserCommands, PreviewPlaylistAndSelection) {
    const fs::path folder = songFolder();
    BrowserUnderTest browser;
    browser.list(folder);
    browser.form->playButtonClick();
    EXPECT_TRUE(browser.record.previews.isEmpty()); // nothing selected

    // Two rows are selected to tell the commands apart: the preview takes only the first of them,
    // while adding to the playlist takes both in row order and then redraws once.
    browser.select({0, 5});
    browser.form->playButtonClick();
    EXPECT_EQ(browser.record.previews, QStringList{qpath(folder / "a_tagged.mp3")});

    browser.form->AddSelected1Click();
    EXPECT_EQ(browser.record.playlist,
              (QStringList{qpath(folder / "a_tagged.mp3"), qpath(folder / "e_percent.mp3"),
                           QStringLiteral("draw")}));
    browser.record.playlist.clear();
    browser.form->AddCurrentDirectory1Click();
    // Six songs and one "draw" make seven entries. The command takes the whole list, damaged files
    // included, whatever is selected.
    EXPECT_EQ(browser.record.playlist.size(), 7);

    // The selection is still rows 0 and 5, as the playlist commands left it alone, so inverting
    // gives 1 to 4.
    browser.form->InvertSelection1Click();
    EXPECT_EQ(browser.form->selectedRows(), (QList<int>{1, 2, 3, 4}));
    browser.form->SelectAll1Click();
    EXPECT_EQ(browser.form->selectedRows().size(), 6);
    browser.form->SelectNone1Click();
    EXPECT_TRUE(browser.form->selectedRows().isEmpty());
}

TEST(BrowserCommands, WholeFolderCommandsDuringAListing_WaitForIt) {
    const fs::path folder = makeTempDir("many");
    static constexpr int songs = 24;
    // Adding 100 gives every number three digits, so the order by name is also the order by
    // number.
    for (int i = 0; i < songs; ++i)
        copyFixture("mpeg1_44k_128k_stereo.mp3",
                    folder / ("song" + std::to_string(100 + i) + ".mp3"));
    struct Case {
        const char* name;
        void (TbrowserForm::*command)();
        std::function<void(BrowserUnderTest&)> check;
    };
    // Each check needs the complete list: a command that ran on a part of it would give fewer than
    // 24 rows, paths or seconds. Inverting an empty selection selects everything, so it expects
    // the same 24 as Select All.
    const Case cases[] = {
        {"Select All", &TbrowserForm::SelectAll1Click,
         [](BrowserUnderTest& b) { EXPECT_EQ(b.form->selectedRows().size(), songs); }},
        {"Invert Selection", &TbrowserForm::InvertSelection1Click,
         [](BrowserUnderTest& b) { EXPECT_EQ(b.form->selectedRows().size(), songs); }},
        {"Add Current Directory", &TbrowserForm::AddCurrentDirectory1Click,
         [](BrowserUnderTest& b) {
             ASSERT_EQ(b.record.playlist.size(), songs + 1);
             EXPECT_EQ(b.record.playlist.last(), QStringLiteral("draw"));
         }},
        {"Add Statistics", &TbrowserForm::AddStatistics1Click,
         [](BrowserUnderTest& b) {
             EXPECT_EQ(b.form->textList()->textRichEdit->toPlainText(),
                       QStringLiteral("24 songs, 0 MB, 00:00:24 hr"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each command gets a new window, so no selection, playlist entry or statistics line is
        // left from the case before.
        BrowserUnderTest browser;
        browser.form->navigate(qpath(folder));
        ASSERT_TRUE(browser.form->isListing());
        // A second click while the first waits is not taken.
        QTimer::singleShot(0, browser.form.get(), [&] { (browser.form.get()->*c.command)(); });
        (browser.form.get()->*c.command)();
        // The first check runs as soon as the command returns, so the command itself must have
        // waited. The second follows once queued events are handled and catches a repeated run: it
        // would undo the inversion, or add 25 more playlist entries.
        c.check(browser);
        browser.form->waitForListing();
        QCoreApplication::processEvents();
        c.check(browser);
    }
}

TEST(BrowserCommands, NamesThatAreNotUtf8_ListSelectTagPreviewAddAndAddressBook) {
    // A folder and a song named in Latin-1, as old disks have them.
    const fs::path folder = makeTempDir("latin") / "Caf\xE9";
    fs::create_directory(folder);
    const fs::path song = folder / "na\xEFve.mp3";
    copyFixture("mpeg1_44k_128k_stereo_tagged.mp3", song);
    copyFixture("mpeg1_44k_128k_stereo.mp3", folder / "plain.mp3");
    // The text form of the path comes from the program's own conversion, which must lead back to
    // the same bytes. The bare byte E9 is not valid UTF-8, so an ordinary UTF-8 decoding would
    // lose it.
    const QString folderText = vardeck::app::fileNameText(folder.string());
    const QString songText = vardeck::app::fileNameText(song.string());

    BrowserUnderTest browser;
    TbrowserForm& form = *browser.form;
    form.navigate(folderText);
    form.waitForListing();
    ASSERT_EQ(form.listedNames(), (QStringList{vardeck::app::fileNameText("na\xEFve.mp3"),
                                               QStringLiteral("plain.mp3")}));
    EXPECT_EQ(form.lineTexts().at(0), QStringLiteral("1 [00:00:01] Tagged Artist Tagged Title"));

    form.fileListBox->setCurrentIndex(form.fileListBox->model()->index(0, 0));
    EXPECT_EQ(form.titleEdit->text(), QStringLiteral("Tagged Title"));
    EXPECT_EQ(form.fileSizeLabel->text(), QStringLiteral("%1 Bytes").arg(fs::file_size(song)));

    browser.select({0});
    form.playButtonClick();
    form.AddSelected1Click();
    ASSERT_EQ(browser.record.previews.size(), 1);
    // The comparison is made on bytes, because it is the bytes that open the file. The playlist
    // holds two entries, the song and the "draw" after it.
    EXPECT_EQ(vardeck::app::fileNameBytes(browser.record.previews[0]), song.string());
    ASSERT_EQ(browser.record.playlist.size(), 2);
    EXPECT_EQ(vardeck::app::fileNameBytes(browser.record.playlist[0]), song.string());

    // With the question switched off the save runs straight through, so any box recorded would be
    // unexpected; its text is printed if there is one.
    form.askSaveCheck->setChecked(false);
    form.titleEdit->setText(QStringLiteral("Saved"));
    form.saveTagClick();
    form.waitForListing();
    EXPECT_TRUE(browser.record.boxes.isEmpty()) << browser.record.boxes.join('\n').toStdString();
    EXPECT_EQ(SongAt(song).Data.Title, "Saved");

    // The rebuild takes the title from the name's own bytes.
    browser.select({0});
    browser.record.dialogs = runRetagAsItIs;
    form.tagRebuiltClick();
    // The expected title holds the single byte EF, just as the file name does, and not the two
    // bytes UTF-8 would use for the same letter.
    EXPECT_EQ(SongAt(song).Data.Title, "na\xEFve");

    // The address book keeps the folder's bytes.
    form.show();
    form.hide();
    EXPECT_EQ(readBytes(browser.home / "AddressBrw.txt"), folder.string() + "\r\n");
    TbrowserForm next;
    browser.wire(next);
    EXPECT_EQ(next.addressBook(), QStringList{folderText});
    // The text read from the book has to lead back to the folder on disk. If it did not, navigate
    // would ignore it and no listing would start.
    next.navigate(next.addressBook().at(0));
    EXPECT_EQ(next.currentFolder(), folderText);
    EXPECT_TRUE(next.isListing());
    next.waitForListing();
    EXPECT_EQ(next.listedNames().size(), 2);
}

} // namespace
