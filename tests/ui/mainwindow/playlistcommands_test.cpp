// The main window's playlist commands in-process on the offscreen platform:
// real songs (lame-made fixtures) in a temporary folder, the real playlist
// and the real decoder library playing to its silent output; file dialogs
// and the small windows are answered through the dialog hook.
#include "app/player.h"
#include "audio/xaudiomitspectrum.h"
#include "programprocess.h"
#include "textfile.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/urlUnit.h"
#include "ui/mainwindow/mixerUnit.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vardeck::test;
using vardeck::core::setDialogAnswerer;

using vardeck::test::readText;

namespace {

QString qpath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Every test gets its own window, message log variable and songs folder. The dialog hook and the
// two environment variables are shared by the whole process, so TearDown puts them back for the
// test that follows.
class PlaylistCommands : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedLog = qgetenv("VARDECK_TEST_LOG");
        m_log = qpath(makeTempDir("log") / "messages.log");
        qputenv("VARDECK_TEST_LOG", m_log.toUtf8());
        window = std::make_unique<TVardeckClass>();
        // The decoder library lies in the build tree, not in the test's
        // program folder.
        window->player().decoder().component().setXaudioPath(
            QString::fromStdString((programDir() / "libxaudio.so").string()));
        // The start-up sequence (settings, skin, default list) runs first.
        auto* startup = window->findChild<QTimer*>("startappTimer");
        // qWaitFor keeps the event loop running, which lets the start-up timer fire; it gives up
        // after 5 seconds. The lines after it rely on start-up being over, so that nothing in it
        // runs on top of what a test sets up.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !startup->isActive(); }, 5000));
        window->startDecoder(); // before the tests choose their output
        window->player().decoder().component().SetOutputName("null:"); // silent, in real time
        songs = makeTempDir("songs");
    }
    void TearDown() override {
        // Tests install answerers that capture their own locals by reference. Those locals are
        // gone once the test body has returned, so the hook is emptied before the window is
        // destroyed.
        setDialogAnswerer({});
        window.reset();
        qputenv("VARDECK_TEST_LOG", m_savedLog);
        qunsetenv("VARDECK_TEST_ANSWER");
    }

    // Songs named `names` in the songs folder, added to the playlist.
    QStringList addSongs(const QStringList& names) {
        // The full paths come back in the order of `names`, so a test can compare them directly
        // with playlistFiles().
        QStringList paths;
        for (const QString& name : names)
            paths.append(songIn(songs, name.toStdString()));
        window->addFilesToPlaylist(paths);
        return paths;
    }
    QStringList playlistFiles() const {
        QStringList files;
        for (int i = 0; i < window->player().playlist().Count(); ++i)
            files.append(QString::fromStdString(window->player().playlist().Items(i).FileName()));
        return files;
    }
    // The file dialog's user: picks `files` (typed names for a save) and
    // the name filter at `filter`; an empty list cancels.
    void answerFileDialog(const QStringList& files, int filter = 0) {
        // Captured by value, because the answerer runs later, when the command opens its dialog,
        // and the arguments of this call no longer exist then.
        setDialogAnswerer([files, filter](QDialog& dialog) {
            // A cast to a reference throws std::bad_cast if the command opens some other kind of
            // dialog, so a wrong dialog can't pass for the expected one.
            auto& fileDialog = dynamic_cast<QFileDialog&>(dialog);
            if (files.isEmpty())
                return int(QDialog::Rejected);
            fileDialog.selectNameFilter(fileDialog.nameFilters().at(filter));
            // One name is entered as it is. Several go in as a single text with each name in
            // quotes, so b.mp3 and a.mp3 become "b.mp3" "a.mp3", which the file dialog splits
            // again in that order.
            fileDialog.selectFile(files.size() == 1 ? files.front()
                                                    : '"' + files.join("\" \"") + '"');
            return int(QDialog::Accepted);
        });
    }
    QString log() const { return readText(m_log); }
    // Takes the first line edit found in the window, as no object name is given.
    QString curfile() const { return window->findChild<QLineEdit*>()->text(); }
    // The playlist view, whatever kind of item view it is.
    QAbstractItemView* view() const { return window->findChild<QAbstractItemView*>("plListBox"); }
    // Counts the rows shown, not the playlist's entries, so a test can tell whether the view was
    // redrawn after the list changed.
    int viewLines() const { return view()->model()->rowCount(); }
    void selectLine(int row) const { view()->setCurrentIndex(view()->model()->index(row, 0)); }

    std::unique_ptr<TVardeckClass> window;
    std::filesystem::path songs;

private:
    QByteArray m_savedLog;
    QString m_log;
};

} // namespace

TEST_F(PlaylistCommands, Save_ChosenTypeDecides_ExtensionAppendedToTypedName) {
    addSongs({"one.mp3", "two.mp3"});
    struct Case {
        const char* typed;
        // Position in the dialog's list of name filters: 0 must write an .m3u file, 1 a .pls file.
        int filter;
        const char* written;
        QStringList lines; // paths relative to the list's folder (the default)
    };
    // The third case types a name that already ends in .m3u and still expects the extension to be
    // added, giving list.m3u.m3u. It therefore leaves the first case's list.m3u alone, which is
    // read again after the loop.
    const Case cases[] = {
        {"list", 0, "list.m3u", {"one.mp3", "two.mp3"}},
        {"list",
         1,
         "list.pls",
         {"[playlist]", "file1=one.mp3", "file2=two.mp3", "NumberOfEntries=2"}},
        {"list.m3u", 0, "list.m3u.m3u", {"one.mp3", "two.mp3"}},
    };
    for (const Case& c : cases) {
        answerFileDialog({qpath(songs / c.typed)}, c.filter);
        window->saveplaylistBtnClick();
        const QString text = readText(qpath(songs / c.written));
        // The split takes LF as well as CR LF and drops empty parts, so this compares the content
        // only. The line ends have their own check below.
        EXPECT_EQ(text.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts), c.lines)
            << c.written;
    }
    EXPECT_TRUE(readText(qpath(songs / "list.m3u")).endsWith("\r\n")); // lines end in CR LF
    // The bare typed name must not be left behind as a second file.
    EXPECT_FALSE(std::filesystem::exists(songs / "list"));
    EXPECT_FALSE(log().contains("box VardeckClass.Playlist")); // no question, no error
}

TEST_F(PlaylistCommands, Save_FailedWrite_ShowsErrorWithFileName) {
    addSongs({"one.mp3"});
    // A folder in the way of the file written.
    const QString typed = qpath(songs / "list");
    // A folder can't be opened as a file for writing, so the save fails once the command has
    // turned the typed "list" into "list.m3u".
    std::filesystem::create_directory(songs / "list.m3u");
    answerFileDialog({typed});
    window->saveplaylistBtnClick();
    EXPECT_TRUE(log().contains("box VardeckClass.Playlist: Unable to write to " + typed + ".m3u"))
        << log().toStdString();
}

TEST_F(PlaylistCommands, Load_AddsEntries_TwiceDoubles_NothingPlayed) {
    const QStringList paths = addSongs({"one.mp3", "two.mp3"});
    answerFileDialog({qpath(songs / "list")});
    window->saveplaylistBtnClick();
    // Emptied directly on the playlist, which avoids the question the clear command asks.
    window->player().playlist().Clear();
    // An index other than 0 shows that loading leaves it alone: it must still be 1 after both
    // loads.
    window->player().setPlaylistIndex(1);

    answerFileDialog({qpath(songs / "list.m3u")});
    window->loadplaylistBtnClick();
    window->loadplaylistBtnClick();
    // The saved file holds bare names, so equal full paths also prove that the names are resolved
    // against the list's folder. Two loads of two songs give four entries, with duplicates kept.
    EXPECT_EQ(playlistFiles(), paths + paths);
    EXPECT_EQ(viewLines(), 4);
    EXPECT_EQ(window->player().playlistIndex(), 1);
    EXPECT_EQ(curfile(), QString());
}

TEST_F(PlaylistCommands, AddFiles_InDialogOrder_CancelStillRedraws) {
    const QString b = songIn(songs, "b.mp3");
    const QString a = songIn(songs, "a.mp3");
    // Given in reverse alphabetical order, so a command that sorted the files would fail the
    // comparison.
    answerFileDialog({b, a});
    window->Add_Files_BtnClick();
    EXPECT_EQ(playlistFiles(), (QStringList{b, a}));
    EXPECT_TRUE(log().contains("dialog Add Files to VardeckClass.Playlist"));

    window->player().playlist().Clear();
    // The list was emptied without going through a window command, and the cancelled dialog adds
    // nothing. What is checked next is the redraw the command does even then.
    answerFileDialog({});
    window->Add_Files_BtnClick();
    EXPECT_EQ(viewLines(), 0); // redrawn from the now empty list
}

TEST_F(PlaylistCommands, AddDirectory_AddsFolderSongsByName_OneRedraw) {
    // Created out of order and with mixed extensions: sorting by extension would put b.mp2 first,
    // sorting by name puts it between a.mp3 and c.mp3.
    for (const char* name : {"c.mp3", "a.mp3", "b.mp2"})
        songIn(songs, name);
    setDialogAnswerer([&](QDialog& dialog) {
        // Works the dialog's own controls and returns the result its OK button set, so the
        // dialog's handling of OK is tested along with the command.
        dialog.findChild<QLineEdit*>("dirEdit")->setText(qpath(songs));
        dialog.findChild<QPushButton*>("OKBtn")->click();
        return dialog.result();
    });
    window->AddDirectoryClick();
    const QString base = qpath(songs) + "/";
    EXPECT_EQ(playlistFiles(), (QStringList{base + "a.mp3", base + "b.mp2", base + "c.mp3"}));
    EXPECT_EQ(viewLines(), 3);
}

TEST_F(PlaylistCommands, OpenInternetSong_OpensAsCurrentSong_NotAddedToPlaylist) {
    // Bookmarks left from an earlier run would add lines to the history compared at the end. A
    // missing file does no harm here.
    QFile::remove(TurlForm::bookmarksPath());
    window->player().settings().edit([&](TVardeckSettings& s) { s.Autostart = false; });
    const QString song = songIn(songs, "stream.mp3");
    // A local path stands in for an address. Return is sent to the combo's edit field, so the
    // dialog itself must take the text and close with its own result.
    setDialogAnswerer([&](QDialog& dialog) {
        auto* combo = dialog.findChild<QComboBox*>("urlCombo");
        combo->lineEdit()->setText(song);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        return dialog.result();
    });
    window->OpenInternetFileClick();
    EXPECT_EQ(curfile(), song);
    EXPECT_EQ(window->player().playlist().Count(), 0);
    // The address is in the history, and reaches the file at the next showing.
    urlForm->show();
    EXPECT_EQ(readText(TurlForm::bookmarksPath()), song + "\n");
}

TEST_F(PlaylistCommands, Clear_AsksFirst_CurrentSongPlaysOn) {
    const QStringList paths = addSongs({"one.mp3", "two.mp3"});
    // -1 means that no state has been reported yet; 1 is the state awaited as playing.
    int state = -1;
    // The handler already installed is kept and called from the new one, so the test listens in
    // without cutting off the earlier receiver.
    auto previous = window->player().decoder().component().OnNotifyPlayerState;
    window->player().decoder().component().OnNotifyPlayerState = [&](Txaudiomitspectrum* sender,
                                                                     int value) {
        state = value;
        if (previous)
            previous(sender, value);
    };
    // The second song is chosen so that the index visibly drops from 1 to 0 on clearing, while the
    // current file remains paths[1].
    window->player().setPlaylistIndex(1);
    window->btnPlayClick();
    QElapsedTimer waited;
    waited.start();
    // qWait handles events between the looks at `state`, so notifications that come through the
    // event loop can arrive. The wait ends after about 3 seconds at the latest.
    while (state != 1 && waited.elapsed() < 3000)
        QTest::qWait(10);
    ASSERT_EQ(state, 1) << "the song did not start";

    // Message boxes take their answer from this variable, not from the dialog hook. With "cancel"
    // both entries must survive.
    qputenv("VARDECK_TEST_ANSWER", "cancel");
    window->clearplaylistBtnClick();
    EXPECT_EQ(window->player().playlist().Count(), 2);

    qputenv("VARDECK_TEST_ANSWER", "ok");
    window->clearplaylistBtnClick();
    EXPECT_TRUE(log().contains("box VardeckClass.Playlist: Delete Current Playlist?"));
    EXPECT_EQ(window->player().playlist().Count(), 0);
    EXPECT_EQ(viewLines(), 0);
    EXPECT_EQ(window->player().playlistIndex(), 0);
    EXPECT_EQ(curfile(), paths[1]);
    // Leaves time for a late stop notification; without the wait, `state` could still be 1 only
    // because the change had not been delivered.
    QTest::qWait(200);
    EXPECT_EQ(state, 1); // still playing
}

TEST_F(PlaylistCommands, DeleteKey_IndexFollowsTheCurrentEntry) {
    struct Case {
        int current, deleted;
        // -1 marks the case with no earlier entry to fall back on, where only index 0 is checked.
        int expectedIndex; // the entry then current, by original position
    };
    window->show();
    window->activateWindow();
    // The Delete key is sent to the window as a whole, and Qt's window shortcuts need an active
    // window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // In the first case, deleting 0 from 0 1 2 3 leaves 1 2 3, so the index must drop from 2 to 1
    // to stay on 2.mp3. In the third, 0 1 3 is left and index 1 means 1.mp3.
    const Case cases[] = {
        {2, 0, 2},  // before the current one: it stays current
        {1, 3, 1},  // after it: it stays current too
        {2, 2, 1},  // the current one itself: the one before it
        {0, 0, -1}, // the first, current: index 0 (the entry that followed)
    };
    QStringList paths;
    for (const char* name : {"0.mp3", "1.mp3", "2.mp3", "3.mp3"})
        paths.append(songIn(songs, name));
    for (const Case& c : cases) {
        // Each case removes an entry, so the four songs are put back before the next one.
        window->player().playlist().Clear();
        window->addFilesToPlaylist(paths);
        window->player().setPlaylistIndex(c.current);
        selectLine(c.deleted);
        QTest::keyClick(window.get(), Qt::Key_Delete);
        QStringList expectedFiles = paths;
        expectedFiles.removeAt(c.deleted);
        EXPECT_EQ(playlistFiles(), expectedFiles) << c.current << " " << c.deleted;
        EXPECT_EQ(viewLines(), 3);
        // Compares the file at the index, not the number, because a deletion shifts the positions
        // of the entries after it.
        if (c.expectedIndex >= 0)
            EXPECT_EQ(playlistFiles().at(window->player().playlistIndex()), paths[c.expectedIndex])
                << c.current << " " << c.deleted;
        else
            EXPECT_EQ(window->player().playlistIndex(), 0);
    }
    // Without a selected line the key does nothing.
    view()->setCurrentIndex({});
    // An item view keeps its current item and its selection separately, so both are cleared.
    view()->clearSelection();
    window->cancKeyPressed();
    // Three are left from the last case, four songs less the deleted one.
    EXPECT_EQ(window->player().playlist().Count(), 3);
}

TEST_F(PlaylistCommands, JumpToSong_DoubleClickMakesEntryCurrentAndPlays) {
    const QStringList paths = addSongs({"alpha.mp3", "beta.mp3", "gamma.mp3"});
    setDialogAnswerer([&](QDialog& dialog) {
        dialog.show();
        // Capitals against lower-case file names: "BET" must find beta.mp3 whatever the case, and
        // leave only that one in the list.
        QTest::keyClicks(dialog.findChild<QLineEdit*>("jumpEdit"), "BET");
        auto* list = dialog.findChild<QListWidget*>("playListBox");
        EXPECT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        // The signal is emitted directly, which needs no mouse position. The jump has to come from
        // it, as the dialog is then closed as rejected.
        emit list->itemDoubleClicked(list->item(0));
        EXPECT_TRUE(dialog.isVisible());
        dialog.hide();
        return int(QDialog::Rejected);
    });
    window->JumptoSongClick();
    // Row 0 of the filtered list is entry 1 of the playlist, so the row has to be translated back
    // and not used as the index.
    EXPECT_EQ(window->player().playlistIndex(), 1);
    EXPECT_EQ(curfile(), paths[1]);
}

TEST_F(PlaylistCommands, SortCommands_ByKeyAndDirection_RandomKeepsEntries) {
    const QString base = qpath(songs) + "/";
    // This order is neither ascending nor descending, so each sort has to move something.
    addSongs({"b.mp3", "c.mp3", "a.mp3"});
    const auto trigger = [&](const char* name) { window->findChild<QAction*>(name)->trigger(); };
    trigger("SortByFileName1");
    EXPECT_EQ(playlistFiles(), (QStringList{base + "a.mp3", base + "b.mp3", base + "c.mp3"}));
    // Changing the direction must reorder the list at once, without a sort item being chosen
    // again.
    trigger("DescendingDirection1");
    EXPECT_EQ(playlistFiles(), (QStringList{base + "c.mp3", base + "b.mp3", base + "a.mp3"}));
    EXPECT_TRUE(window->findChild<QAction*>("DescendingDirection1")->isChecked());
    EXPECT_FALSE(window->findChild<QAction*>("AescendingDirection1")->isChecked());

    trigger("RandomSort1");
    // A random order can't be predicted and may even come out sorted, so a sorted copy is compared
    // to show that no entry was lost or doubled.
    QStringList files = playlistFiles();
    files.sort();
    EXPECT_EQ(files, (QStringList{base + "a.mp3", base + "b.mp3", base + "c.mp3"}));
    // The direction the menu shows still holds for the next sort.
    trigger("SortByFileName1");
    EXPECT_EQ(playlistFiles(), (QStringList{base + "c.mp3", base + "b.mp3", base + "a.mp3"}));
}

TEST_F(PlaylistCommands, MenuItems_ReachTheirCommands) {
    const struct {
        const char* action;
        // The start of what must appear: a dialog's window title or, for the entries beginning
        // with "box", the text a message box adds to the log.
        const char* dialog;
    } cases[] = {
        {"LoadfromFile1", "Load Playlist"},
        {"SavetoFile1", "Save Playlist"},
        {"Add_Files_Btn", "Add Files to VardeckClass.Playlist"},
        {"Files1", "Add Files to VardeckClass.Playlist"},
        {"AddDirectory", "Dir Selection"},
        {"Directory1", "Dir Selection"},
        {"OpenInternetFile", "Open URL"},
        {"JumptoSong", "Jump to Song"},
        {"SearchSonginPlaylist1", "Jump to Song"},
        {"JumptoSonginthePlaylist1", "Jump to Song"},
        {"ClearPlayist1", "box VardeckClass.Playlist"},
        {"ClearAllFiles1", "box VardeckClass.Playlist"},
    };
    QString shown;
    setDialogAnswerer([&](QDialog& dialog) {
        shown = dialog.windowTitle();
        return int(QDialog::Rejected);
    });
    qputenv("VARDECK_TEST_ANSWER", "cancel");
    for (const auto& c : cases) {
        shown.clear();
        // Remembers the log's length so that only text added by this action counts; otherwise the
        // box logged for ClearPlayist1 could satisfy ClearAllFiles1.
        const qsizetype before = log().size();
        window->findChild<QAction*>(c.action)->trigger();
        // `shown` stays empty when the hook was not called, as for message boxes, and the new part
        // of the log is used instead.
        const QString opened = shown.isEmpty() ? log().mid(before) : shown;
        EXPECT_TRUE(opened.startsWith(QLatin1String(c.dialog)))
            << c.action << ": " << opened.toStdString();
    }

    // Each item reaches its command once: "Load Playlist" opens one dialog.
    int dialogs = 0;
    setDialogAnswerer([&](QDialog& dialog) {
        shown = dialog.windowTitle();
        ++dialogs;
        return int(QDialog::Rejected);
    });
    window->findChild<QAction*>("LoadPlaylist1")->trigger();
    // An action connected twice would open a second dialog and give 2 here.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(shown, "Open Songs");
}
