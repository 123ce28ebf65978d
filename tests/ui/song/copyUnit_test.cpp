// "Copy all Play list file to a Directory": the copy runs while the window
// answers, replaces the playlist when asked, and reports what failed.
#include "media/mpegaudiolist.h"
#include "testfiles.h"
#include "testhome.h"
#include "ui/song/copyUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;

using vardeck::test::namesIn;
using vardeck::test::readAll;

namespace {

// A playlist of songs by real encoders and the window working on it.
struct CopyWindow {
    // Declared before form and so destroyed after it, because OnPlaylist hands the form a bare
    // pointer to this list.
    vardeck::media::TMPEGAudioList playlist;
    TcopyForm form;
    // Holds one entry per OnReplacePlaylist call, so its size tells how often a replacement was
    // asked for. The calls are only recorded: playlist itself stays as built, and song(i) still
    // names the source file after a copy.
    std::vector<std::vector<std::string>> replacements;
    QStringList reports;

    // Works on copies of the fixtures in a directory of its own. The callbacks capture this, so a
    // CopyWindow must stay where it was built and must not be copied or moved.
    CopyWindow() {
        const auto dir = vardeck::test::makeTempDir("songs");
        for (const char* name : {"mpeg1_44k_128k_stereo.mp3", "mpeg1_44k_192k_stereo.mp2"}) {
            fs::copy_file(vardeck::test::fixtureDir() / name, dir / name);
            playlist.AddFile((dir / name).string());
        }
        form.OnPlaylist = [this] { return &playlist; };
        form.OnReplacePlaylist = [this](const std::vector<std::string>& files) {
            replacements.push_back(files);
        };
        form.OnReport = [this](const QString&, const QString& text) { reports << text; };
        form.show();
    }
    // Drives a copy through the controls as a user would and returns once it is over, whether it
    // succeeded, failed or was cancelled. The ASSERT lines leave only this helper on failure, so
    // the calling test still runs its own checks.
    void copyTo(const fs::path& folder, bool addToPlaylist) {
        form.findChild<QLineEdit*>("DirectoryEdit1")
            ->setText(QString::fromStdString(folder.string()));
        form.findChild<QCheckBox*>("CheckBox1")->setChecked(addToPlaylist);
        // The spy has to exist before the click, or a copyFinished sent early would be missed and
        // the wait would run its full 60 seconds.
        QSignalSpy finished(&form, &TcopyForm::copyFinished);
        form.findChild<QPushButton*>("okBtn")->click();
        // The click has returned and the copy is still going, which shows that it doesn't block
        // the window. The wait below runs the event loop that lets it finish.
        ASSERT_TRUE(form.copying());
        ASSERT_TRUE(finished.wait(60000));
        EXPECT_FALSE(form.copying());
    }
    std::string song(int i) const { return playlist[i].FileName(); }
    QString status() const { return form.findChild<QLabel*>("Label2")->text(); }
};

// The target holds one song the playlist doesn't know and one file that is no song, so the new
// list can only come from reading the folder, not from the files just copied.
TEST(CopyForm, AddToPlaylist_ReplacesItByEverySongOfTheFolder) {
    CopyWindow window;
    const auto target = vardeck::test::makeTempDir("stick");
    std::ofstream(target / "older.mp2") << "an unrelated song already there";
    std::ofstream(target / "notes.txt") << "not a song";
    window.copyTo(target, true);

    EXPECT_FALSE(window.form.isVisible()); // done: the window closes
    EXPECT_TRUE(window.reports.isEmpty());
    EXPECT_EQ(readAll(target / "mpeg1_44k_128k_stereo.mp3"), readAll(window.song(0)));
    EXPECT_EQ(readAll(target / "mpeg1_44k_192k_stereo.mp2"), readAll(window.song(1)));
    const std::string d = target.string() + "/";
    ASSERT_EQ(window.replacements.size(), 1u);
    // Three entries in name order: the two copies and older.mp2, which was there before. notes.txt
    // is left out.
    EXPECT_EQ(window.replacements[0],
              (std::vector<std::string>{d + "mpeg1_44k_128k_stereo.mp3",
                                        d + "mpeg1_44k_192k_stereo.mp2", d + "older.mp2"}));

    // Again into the same folder: everything is already there, nothing to report.
    window.form.show();
    // With the box unticked the copy must not ask for another replacement, so the count below
    // stays at 1 from the first run.
    window.copyTo(target, false);
    EXPECT_FALSE(window.form.isVisible());
    EXPECT_TRUE(window.reports.isEmpty());
    EXPECT_EQ(window.replacements.size(), 1u);
}

// The parent directory exists but not-there doesn't, and the copy must not create it: each of the
// two songs fails on its own.
TEST(CopyForm, FolderThatCannotBeWritten_ReportsEachSongAndKeepsThePlaylist) {
    CopyWindow window;
    const auto missing = vardeck::test::makeTempDir("parent") / "not-there";
    window.copyTo(missing, true);

    EXPECT_TRUE(window.form.isVisible());
    EXPECT_TRUE(window.replacements.empty());
    // Both failures are gathered into one report instead of one message per song.
    ASSERT_EQ(window.reports.size(), 1);
    const QString report = window.reports[0];
    EXPECT_TRUE(report.startsWith("0 files copied, 2 failed:")) << report.toStdString();
    EXPECT_TRUE(report.contains(QString::fromStdString(
        "Cannot create file " + (missing / "mpeg1_44k_128k_stereo.mp3").string())));
    EXPECT_TRUE(report.contains(QString::fromStdString(
        "Cannot create file " + (missing / "mpeg1_44k_192k_stereo.mp2").string())));
    EXPECT_EQ(window.status(), "0 files copied, 2 failed");
}

TEST(CopyForm, SameNamedFileInTheFolder_IsKeptAndReportedAsNotCopied) {
    CopyWindow window;
    const auto target = vardeck::test::makeTempDir("kept");
    std::ofstream(target / "mpeg1_44k_128k_stereo.mp3") << "a different song of that name";
    window.copyTo(target, true);

    EXPECT_EQ(readAll(target / "mpeg1_44k_128k_stereo.mp3"), "a different song of that name");
    EXPECT_EQ(readAll(target / "mpeg1_44k_192k_stereo.mp2"), readAll(window.song(1)));
    ASSERT_EQ(window.reports.size(), 1);
    // Both values go into a single arg call, which fills %1 and %2 in one pass, so a percent sign
    // in the folder's path can't be taken for a place marker.
    EXPECT_EQ(
        window.reports[0],
        QStringLiteral("1 files copied, 1 not copied. Not copied, a different file of the "
                       "same name is in %1:\n%2")
            .arg(QString::fromStdString(target.string()), QString::fromStdString(window.song(0))));
    // The rest of the copy stands: the playlist is the folder's songs.
    EXPECT_FALSE(window.form.isVisible());
    ASSERT_EQ(window.replacements.size(), 1u);
    // The kept file counts as one of the folder's songs although it holds plain text, which makes
    // two with the fresh copy.
    EXPECT_EQ(window.replacements[0].size(), 2u);
}

TEST(CopyForm, CancelWhileCopying_LeavesNoPartialFileAndTheWindowOpen) {
    CopyWindow window;
    // A long song last: a song, then 256 MB of silence the analysis never reads.
    const auto big = vardeck::test::makeTempDir("big") / "long.mp3";
    fs::copy_file(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo.mp3", big);
    fs::resize_file(big, std::uintmax_t(256) << 20);
    window.playlist.AddFile(big.string());
    ASSERT_EQ(window.playlist.Count(), 3);
    const auto target = vardeck::test::makeTempDir("cancel");
    // Cancel at the first progress the window shows, while files are copied.
    QMetaObject::Connection once;
    // The connection is made before copyTo starts anything, so once is already assigned when the
    // lambda runs. It disconnects itself first, so that later progress can't click Cancel again.
    once = QObject::connect(window.form.findChild<QProgressBar*>("Gauge1"),
                            &QProgressBar::valueChanged, [&window, &once](int) {
                                QObject::disconnect(once);
                                window.form.findChild<QPushButton*>("cancelBtn")->click();
                            });
    window.copyTo(target, true);

    EXPECT_TRUE(window.form.isVisible());
    EXPECT_TRUE(window.replacements.empty());
    EXPECT_TRUE(window.status().endsWith("cancelled")) << window.status().toStdString();
    for (const auto& name : namesIn(target))
        EXPECT_NE(name, "long.mp3"); // no partial file, under its name or another
    // How many of the two short songs were finished before the cancel depends on timing, so none,
    // one or two are all right. A leftover beside both of them would make three.
    EXPECT_LE(namesIn(target).size(), 2u);
    EXPECT_TRUE(window.form.findChild<QPushButton*>("okBtn")->isEnabled());
}

} // namespace
