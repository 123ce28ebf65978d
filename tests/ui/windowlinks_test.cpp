// The song information, statistics, copy and browser windows reached from the
// main window's menus, buttons and keys, with the windows created as the
// program creates them: these four on first use (offscreen platform).
#include "app/player.h"
#include "programprocess.h"
#include "ui/browser/browserUnit.h"
#include "ui/dialogs/aboutUnit.h"
#include "ui/dialogs/dialogs.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/mainwindow/playlistview.h"
#include "ui/skins/skinwizUnit.h"
#include "ui/song/copyUnit.h"
#include "ui/song/mpegUnit.h"
#include "ui/song/statsUnit.h"
#include "ui/windows.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vardeck::test;

namespace {

class WindowLinks : public ::testing::Test {
protected:
    void SetUp() override {
        window.reset(vardeck::core::createWindows());
        folder = makeTempDir("songs");
    }
    void TearDown() override {
        vardeck::core::setDialogAnswerer({});
        window.reset();
    }
    vardeck::app::Player& player() { return window->player(); }
    void trigger(const char* action) {
        auto* item = window->findChild<QAction*>(action);
        ASSERT_NE(item, nullptr) << action;
        item->trigger();
    }

    std::unique_ptr<TVardeckClass> window;
    std::filesystem::path folder;
};

QString fileFieldOf(QWidget* form) {
    return form->findChild<QLineEdit*>("fileEdit")->text();
}

} // namespace

TEST_F(WindowLinks, SongInfo_OpensOnTheCurrentSongOrTheSelectedLine_OnlyForExistingFiles) {
    const QString current = songIn(folder, "current.mp3");
    const QString listed = songIn(folder, "listed.mp3");
    ASSERT_EQ(player().addFile(listed), 0);
    window->DrawPlaylist();

    player().setCurrentFile(folder.string().c_str() + QStringLiteral("/gone.mp3"));
    trigger("ShowSongInfo1");
    EXPECT_FALSE(mpegForm && mpegForm->isVisible()); // a file that does not exist opens nothing

    player().setCurrentFile(current);
    trigger("CurrentFileInformations1");
    ASSERT_TRUE(mpegForm->isVisible());
    EXPECT_EQ(fileFieldOf(mpegForm), current);
    mpegForm->hide();
    QTest::mouseDClick(window->findChild<QWidget*>("mainScrollLabel"), Qt::LeftButton);
    EXPECT_TRUE(mpegForm->isVisible());
    mpegForm->hide();
    QTest::mouseClick(window->findChild<QWidget*>("peginfoBtn"), Qt::LeftButton);
    EXPECT_TRUE(mpegForm->isVisible());

    trigger("FileInformations1"); // no line selected: nothing changes
    EXPECT_EQ(fileFieldOf(mpegForm), current);
    window->findChild<vardeck::core::PlaylistView*>("plListBox")->selectRow(0);
    trigger("FileInformations1"); // the open window follows the new file
    EXPECT_EQ(fileFieldOf(mpegForm), listed);
}

TEST_F(WindowLinks, StatisticsAndCopy_RunModallyOnThePlayersList) {
    ASSERT_EQ(player().addFile(songIn(folder, "a.mp3")), 0);
    window->DrawPlaylist();
    QList<QDialog*> dialogs;
    vardeck::core::setDialogAnswerer([&dialogs](QDialog& dialog) {
        dialogs.append(&dialog);
        dialog.show(); // what the user sees when it opens
        return int(QDialog::Rejected);
    });
    trigger("PlaylistStatistics1");
    trigger("CopyPlaylisttoDirectory1");
    trigger("CopyallPlaylistFilestoDirectory1");
    ASSERT_EQ(dialogs.size(), 3);
    EXPECT_EQ(dialogs[0], playliststatForm);
    EXPECT_EQ(dialogs[1], copyForm);
    EXPECT_EQ(dialogs[2], copyForm);
    // The statistics count the player's list and show its total line.
    EXPECT_EQ(playliststatForm->findChild<QLabel*>("statsLabel")->text(),
              window->playlistTotalText());
    EXPECT_EQ(playliststatForm->OnPlaylist(), &player().playlist());

    // A complete copy with "Add to Playlist" replaces the player's list.
    const QString copied = songIn(makeTempDir("copied"), "copy.mp3");
    copyForm->OnReplacePlaylist({copied.toStdString()});
    ASSERT_EQ(player().count(), 1);
    EXPECT_EQ(player().entryFile(0), copied);
}

TEST_F(WindowLinks, Browser_OpensByKeyMenuAndButton_AndItsTemplateIsTheSetting) {
    for (const char* opener : {"ZEVBrowser1", "BrowserTagManager1", "closedBtn"}) {
        if (browserForm)
            browserForm->hide();
        if (auto* action = window->findChild<QAction*>(opener))
            action->trigger();
        else
            QTest::mouseClick(window->findChild<QWidget*>(opener), Qt::LeftButton);
        EXPECT_TRUE(browserForm->isVisible()) << opener;
    }

    player().settings().edit(
        [](TVardeckSettings& s) { s.BrowserQuery = QStringLiteral("%1 - %2"); });
    EXPECT_EQ(browserForm->browserQuery(), "%1 - %2");
    browserForm->setBrowserQuery(QStringLiteral("%8 %1"));
    EXPECT_EQ(player().settings().values().BrowserQuery, "%8 %1");
}

// Made on first use, each window still shows the settings of the moment it
// first appears and follows them from then on; made once, it keeps its state.
TEST_F(WindowLinks, WindowsMadeOnFirstUse_ShowTheSettingsOfThatMoment) {
    EXPECT_EQ(browserForm, nullptr);
    EXPECT_EQ(mpegForm, nullptr);
    EXPECT_EQ(playliststatForm, nullptr);
    EXPECT_EQ(copyForm, nullptr);
    player().settings().edit([](TVardeckSettings& s) {
        s.BrowserQuery = QStringLiteral("%2 / %1");
        s.ShownTag = 1;
    });

    trigger("ZEVBrowser1");
    ASSERT_NE(browserForm, nullptr);
    EXPECT_EQ(browserForm->browserQuery(), "%2 / %1");
    TbrowserForm* made = browserForm;
    browserForm->hide();
    trigger("ZEVBrowser1");
    EXPECT_EQ(browserForm, made);

    player().setCurrentFile(songIn(folder, "current.mp3"));
    trigger("ShowSongInfo1");
    ASSERT_NE(mpegForm, nullptr);
    EXPECT_EQ(int(mpegForm->ShownTag), 1);
    player().settings().edit([](TVardeckSettings& s) { s.ShownTag = 0; });
    EXPECT_EQ(int(mpegForm->ShownTag), 0);

    // The modal ones too: the command runs the window it has just made.
    QList<QDialog*> dialogs;
    vardeck::core::setDialogAnswerer([&dialogs](QDialog& dialog) {
        dialogs.append(&dialog);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(skinwizardForm, nullptr);
    EXPECT_EQ(aboutForm, nullptr);
    player().commands().trigger(vardeck::app::CommandId::ShowSkinWizard);
    player().commands().trigger(vardeck::app::CommandId::About);
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0], skinwizardForm);
    EXPECT_EQ(dialogs[1], aboutForm);
}
