// "Copy all Play list file to a Directory": the copy runs while the window
// answers, replaces the playlist when asked, and reports what failed.
#include "media/mpegaudiolist.h"
#include "media/ui/copyUnit.h"
#include "testhome.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace fs = std::filesystem;
using vardeck::media::ExistingFileAnswer;

namespace {

// Binary mode keeps the bytes as they are on disk, so comparing two results compares the files
// exactly. A file that cannot be opened gives an empty string, not an error.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The order of a directory_iterator is unspecified, so the names are sorted before a test compares
// them with a fixed list. Subfolders are listed by name but not entered.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A playlist of songs by real encoders and the window working on it.
struct CopyWindow {
    // Declared before the form and so destroyed after it: OnPlaylist hands the form the address of
    // this member. The callbacks also capture `this`, so a CopyWindow must stay where it was
    // built.
    vardeck::media::TMPEGAudioList playlist;
    TcopyForm form;
    // One entry per call of OnReplacePlaylist, so the size tells how often the form asked for a
    // replacement.
    std::vector<std::vector<std::string>> replacements;
    QStringList reports;

    CopyWindow() {
        const auto dir = vardeck::test::makeTempDir("songs");
        // The order matters: song(0) is the .mp3 and song(1) the .mp2 in the tests below.
        for (const char* name : {"mpeg1_44k_128k_stereo.mp3", "mpeg1_44k_192k_stereo.mp2"}) {
            fs::copy_file(vardeck::test::fixtureDir() / name, dir / name);
            playlist.AddFile((dir / name).string());
        }
        form.OnPlaylist = [this] { return &playlist; };
        // The callback records the request and leaves `playlist` alone, so song(i) still names the
        // source files after a copy.
        form.OnReplacePlaylist = [this](const std::vector<std::string>& files) { replacements.push_back(files); };
        form.OnReport = [this](const QString&, const QString& text) { reports << text; };
        form.OnAskExisting = [](const QString&, const QString&) { return ExistingFileAnswer::Skip; };
        form.show();
    }
    // Drives the form through its widgets, found by object name. A failed ASSERT leaves this
    // helper, not the test that called it.
    void copyTo(const fs::path& folder, bool addToPlaylist) {
        form.findChild<QLineEdit*>("DirectoryEdit1")->setText(QString::fromStdString(folder.string()));
        form.findChild<QCheckBox*>("CheckBox1")->setChecked(addToPlaylist);
        // The spy must exist before the click, or a signal sent early would be missed.
        QSignalSpy finished(&form, &TcopyForm::copyFinished);
        form.findChild<QPushButton*>("okBtn")->click();
        // The click has to return while the copy is still under way; the end arrives later through
        // the event loop that wait() runs.
        ASSERT_TRUE(form.copying());
        ASSERT_TRUE(finished.wait(60000));
        EXPECT_FALSE(form.copying());
    }
    std::string song(int i) const { return playlist[i].FileName(); }
    QString status() const { return form.findChild<QLabel*>("Label2")->text(); }
};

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
    // The comparison includes the order: the two copied songs, then older.mp2 that was there
    // before. notes.txt must be left out.
    EXPECT_EQ(window.replacements[0], (std::vector<std::string>{d + "mpeg1_44k_128k_stereo.mp3",
                                                                d + "mpeg1_44k_192k_stereo.mp2", d + "older.mp2"}));

    // Again into the same folder: everything is already there, nothing asked.
    window.form.show();
    window.form.OnAskExisting = [](const QString&, const QString&) -> ExistingFileAnswer {
        ADD_FAILURE() << "asked about a file that is already there";
        return ExistingFileAnswer::Skip;
    };
    window.copyTo(target, false);
    // The window was shown again above, so being hidden here proves that this second copy closed
    // it too.
    EXPECT_FALSE(window.form.isVisible());
    // Still the one replacement of the first copy, because the box was unchecked this time.
    EXPECT_EQ(window.replacements.size(), 1u);
}

TEST(CopyForm, FolderThatCannotBeWritten_ReportsEachSongAndKeepsThePlaylist) {
    CopyWindow window;
    // makeTempDir is given the parent alone; "not-there" is not created, so creating a file in it
    // fails for both songs.
    const auto missing = vardeck::test::makeTempDir("parent") / "not-there";
    window.copyTo(missing, true);

    EXPECT_TRUE(window.form.isVisible());
    EXPECT_TRUE(window.replacements.empty());
    // Both failures come in one report at the end, not in one report per song.
    ASSERT_EQ(window.reports.size(), 1);
    const QString report = window.reports[0];
    EXPECT_TRUE(report.startsWith("0 files copied, 2 failed:")) << report.toStdString();
    EXPECT_TRUE(report.contains(QString::fromStdString("Cannot create file " + (missing / "mpeg1_44k_128k_stereo.mp3").string())));
    EXPECT_TRUE(report.contains(QString::fromStdString("Cannot create file " + (missing / "mpeg1_44k_192k_stereo.mp2").string())));
    EXPECT_EQ(window.status(), "0 files copied, 2 failed");
}

TEST(CopyForm, CancelWhileCopying_LeavesNoPartialFileAndTheWindowOpen) {
    CopyWindow window;
    const auto target = vardeck::test::makeTempDir("cancel");
    // Same name but other content than the playlist's song, which makes the form ask.
    std::ofstream(target / "mpeg1_44k_128k_stereo.mp3") << "a different song of that name";
    // The question comes through the window's own event loop while the copy
    // waits: the window answers during the copy. Cancel there, then allow
    // the overwrite: the copy must stop before it replaces anything.
    int asked = 0;
    window.form.OnAskExisting = [&](const QString&, const QString&) {
        ++asked;
        window.form.findChild<QPushButton*>("cancelBtn")->click();
        return ExistingFileAnswer::Overwrite;
    };
    window.copyTo(target, true);

    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.form.isVisible());
    EXPECT_TRUE(window.replacements.empty());
    EXPECT_TRUE(window.status().endsWith("cancelled")) << window.status().toStdString();
    // The second song must not have been started either: its .mp2 name is absent.
    EXPECT_EQ(namesIn(target), std::vector<std::string>{"mpeg1_44k_128k_stereo.mp3"});
    EXPECT_EQ(readAll(target / "mpeg1_44k_128k_stereo.mp3"), "a different song of that name");
    EXPECT_TRUE(window.form.findChild<QPushButton*>("okBtn")->isEnabled());
}

} // namespace
