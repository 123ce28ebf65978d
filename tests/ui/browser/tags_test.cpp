// Tags from the file browser: safe writes, saving and removing over many
// files, the tag clipboard, and the tag rebuild window on the browser's
// selection, read back through the media core.
#include "browserfixture.h"
#include "filepermissions.h"
#include "ui/song/retagsUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace vardeck::test;

// The browser's tag writes: the song's own, which change the tag in place.
int safeWriteTag(vardeck::media::TMPEGAudio& song) {
    // The result is 0 on success and the system's error number when the file may not be written,
    // such as EACCES. For a file that does not exist it is -1.
    return song.WriteTag();
}
// A file without a tag counts as success: the result is 0 and its size does not change.
int safeRemoveTag(vardeck::media::TMPEGAudio& song) {
    return song.RemoveTag();
}

namespace {

// The strings hold the tag's bytes, not decoded text, so accents are compared as stored. Tests
// fill the struct by position, so the order of the members matters.
struct TagFields {
    std::string title, artist, album, year, comment;
    int genre, track;
    bool operator==(const TagFields&) const = default;
};

// GoogleTest uses this to print both tags when a comparison fails; without it the message would
// show raw memory.
std::ostream& operator<<(std::ostream& out, const TagFields& t) {
    return out << '{' << t.title << '|' << t.artist << '|' << t.album << '|' << t.year << '|'
               << t.comment << '|' << t.genre << '|' << t.track << '}';
}

// The song is opened anew from disk, so the result shows what was written and not what a window
// still holds. A missing tag fails the test; for files that should have none, use SongAt and
// HasTag.
TagFields tagOf(const fs::path& path) {
    SongAt song(path);
    EXPECT_TRUE(song.HasTag()) << path;
    const auto& d = song.Data;
    return {d.Title.str(),   d.Artist.str(), d.Album.str(), d.Year.str(),
            d.Comment.str(), d.Genre,        d.Track};
}

// Genre 17 is the one the browser shows as "Rock".
const TagFields fixtureTag{
    "Tagged Title", "Tagged Artist", "Tagged Album", "1999", "Tagged Comment", 17, 7};

TEST(SafeTag, WritesReplacesAndRemoves_FailuresLeaveTheFileAsItWas) {
    const fs::path folder = makeTempDir("safe");
    const fs::path path = folder / "song.mp3";
    copyFixture("mpeg1_44k_128k_stereo.mp3", path);
    const auto size = fs::file_size(path);
    // Read and write for the owner and read for the group is an unusual set of rights. A write
    // that swapped in a new file with default rights would show up in the check below.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    SongAt song(path);
    song.SetTitle("First");
    EXPECT_EQ(safeWriteTag(song), 0);
    // An ID3v1 tag is a block of 128 bytes at the end of the file. The first write adds it, the
    // second must overwrite it, and removing it brings back the old size.
    EXPECT_EQ(fs::file_size(path), size + 128);
    // The same object writes twice, so after the first write it has to know that the file now ends
    // in a tag.
    song.SetTitle("Second");
    EXPECT_EQ(safeWriteTag(song), 0);
    EXPECT_EQ(fs::file_size(path), size + 128); // replaced, not appended
    EXPECT_EQ(tagOf(path).title, "Second");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(safeRemoveTag(song), 0);
    EXPECT_EQ(fs::file_size(path), size);
    EXPECT_EQ(safeRemoveTag(song), 0); // no tag: nothing to do
    EXPECT_EQ(fs::file_size(path), size);

    // Through a link: the file it names changes, the link stays a link.
    fs::create_symlink("song.mp3", folder / "link.mp3");
    // The tag was just removed, so a title found through the real path can only have come from
    // this write through the link.
    SongAt linked(folder / "link.mp3");
    linked.SetTitle("Linked");
    EXPECT_EQ(safeWriteTag(linked), 0);
    EXPECT_TRUE(fs::is_symlink(folder / "link.mp3"));
    EXPECT_EQ(tagOf(path).title, "Linked");

    // A file the user may not write: the error comes back and not a byte
    // changes. A writable file in a folder where no new file can be made is
    // still written, in place.
    const std::string before = readBytes(path);
    fs::permissions(path, fs::perms::owner_read);
    // The song is opened inside the callback too, so both reading and writing run under the
    // restricted rights. The file can still be read, and only the write is refused.
    EXPECT_EQ(runWithFilePermissions([&] {
                  SongAt s(path);
                  s.SetTitle("Refused");
                  return safeWriteTag(s);
              }),
              EACCES);
    EXPECT_EQ(readBytes(path), before);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // The folder loses its write right while the file has its own back. This tells a write in
    // place from one that needs a second file next to it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(runWithFilePermissions([&] {
                  SongAt s(path);
                  s.SetTitle("In place");
                  return safeWriteTag(s);
              }),
              0);
    // The folder gets its rights back before it is looked at and used again. The two entries
    // counted below are song.mp3 and link.mp3.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(tagOf(path).title, "In place");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              2); // no temporary left

    // Opening a missing file shows no box, because SongAt clears the error handler. The write must
    // fail without creating the file.
    SongAt gone(folder / "gone.mp3");
    EXPECT_EQ(safeWriteTag(gone), -1);
    EXPECT_FALSE(fs::exists(folder / "gone.mp3"));
}

// t1, t2, t3 tagged, u4 without tag.
fs::path tagFolder() {
    const fs::path folder = makeTempDir("tags");
    for (const char* name : {"t1.mp3", "t2.mp3", "t3.mp3"})
        copyFixture("mpeg1_44k_128k_stereo_tagged.mp3", folder / name);
    copyFixture("mpeg1_44k_128k_stereo.mp3", folder / "u4.mp3");
    return folder;
}

TEST(BrowserTags, SaveOnSelectedFiles_OnlyTickedFields) {
    const fs::path folder = tagFolder();
    BrowserUnderTest browser;
    TbrowserForm& form = *browser.form;
    browser.list(folder);
    // The row left out of the selection is compared byte by byte later, which also catches a
    // rewrite that changed no field.
    const std::string t2 = readBytes(folder / "t2.mp3");
    browser.select({0, 2, 3});
    form.titleEdit->setText(QStringLiteral("New Title"));
    form.artistEdit->setText(QStringLiteral("Not Saved"));
    form.albumEdit->setText(QStringLiteral("Not Saved"));
    // The fields that will be unticked get values that differ from the files, so a field saved by
    // mistake is seen at once. An index of -1 means that no genre is chosen.
    form.genereComboBox->setCurrentIndex(-1);
    form.trackSpinEdit->setValue(99);
    // The title is the one box missing from this list, so it stays ticked.
    for (QCheckBox* box : {form.modifyArtistCheck, form.modifyAlbumCheck, form.modifyYearCheck,
                           form.modifyGenreCheck, form.modifyTrackCheck, form.modifyCommentCheck})
        box->setChecked(false);

    // Cancel is answered first, and the same click is repeated below with OK. Only the answer
    // differs, so the first file staying as it was is due to the question.
    browser.record.answer = QMessageBox::Cancel;
    form.saveTagClick();
    EXPECT_EQ(
        browser.record.boxes,
        QStringList{QStringLiteral("ZEV Browser: Save Tags modifications to selected Files?")});
    EXPECT_EQ(tagOf(folder / "t1.mp3"), fixtureTag);

    browser.record.answer = QMessageBox::Ok;
    form.saveTagClick();
    form.waitForListing();
    TagFields renamed = fixtureTag;
    renamed.title = "New Title";
    EXPECT_EQ(tagOf(folder / "t1.mp3"), renamed);
    EXPECT_EQ(tagOf(folder / "t3.mp3"), renamed);
    // The untagged file gets a whole new tag. Unticked fields take the values of a song without
    // tag: "[notag]" for texts, four spaces for the year, genre 255 and track 0.
    EXPECT_EQ(tagOf(folder / "u4.mp3"),
              (TagFields{"New Title", "[notag]", "[notag]", "    ", "[notag]", 255, 0}));
    EXPECT_EQ(readBytes(folder / "t2.mp3"), t2);
    // The list was rebuilt after the save.
    EXPECT_EQ(form.lineTexts().at(0), QStringLiteral("1 [00:00:01] Tagged Artist New Title"));

    // Cancelled in the progress window after the first file: the next
    // selected file keeps its tag.
    const std::string t3 = readBytes(folder / "t3.mp3");
    form.titleEdit->setText(QStringLiteral("Cancelled"));
    browser.select({0, 2});
    // The callback runs inside the browser's write service, right after a file is written and
    // before the next one starts. The first write therefore goes through, and the loop has to
    // notice the cancel before t3.
    browser.record.afterWrite = [&form] { form.findChild<QProgressDialog*>()->cancel(); };
    form.saveTagClick();
    form.waitForListing();
    // The callback is taken out again, or the next save would be cancelled in the same way.
    browser.record.afterWrite = nullptr;
    EXPECT_EQ(tagOf(folder / "t1.mp3").title, "Cancelled");
    EXPECT_EQ(readBytes(folder / "t3.mp3"), t3);

    // All fields ticked, no genre chosen: genre 255.
    for (QCheckBox* box : {form.modifyArtistCheck, form.modifyGenreCheck, form.modifyTrackCheck})
        box->setChecked(true);
    // Album, year and comment are still unticked, so this save takes title, artist, genre and
    // track. Selecting a row does not refill the fields, which is why the 99 and "Not Saved" typed
    // at the start are what gets written.
    browser.select({1});
    form.saveTagClick();
    form.waitForListing();
    EXPECT_EQ(tagOf(folder / "t2.mp3").genre, 255);
    EXPECT_EQ(tagOf(folder / "t2.mp3").track, 99);
    EXPECT_EQ(tagOf(folder / "t2.mp3").artist, "Not Saved");
}

TEST(BrowserTags, SelectFillsFieldsRemoveTagAndClipboard) {
    const fs::path folder = tagFolder();
    BrowserUnderTest browser;
    TbrowserForm& form = *browser.form;
    browser.list(folder);
    // The row is made current, not just selected, because that is what loads the song's tag and
    // audio details into the window.
    form.fileListBox->setCurrentIndex(form.fileListBox->model()->index(0, 0));
    EXPECT_EQ(form.filenameLabel->text(), QStringLiteral("t1.mp3"));
    EXPECT_EQ(form.titleEdit->text(), QStringLiteral("Tagged Title"));
    EXPECT_EQ(form.genereComboBox->currentText(), QStringLiteral("Rock"));
    EXPECT_EQ(form.trackSpinEdit->value(), 7);
    EXPECT_EQ(form.bitrateLabel->text(), QStringLiteral("128 bpr"));
    EXPECT_EQ(form.samplerateLabel->text(), QStringLiteral("44100 Hz"));
    EXPECT_EQ(form.modeLabel->text(), QStringLiteral("Stereo"));
    EXPECT_EQ(form.durationLabel->text(), QStringLiteral("1 sec"));
    EXPECT_TRUE(form.validTagLamp->isChecked());

    // Cut with only "Track" ticked: the track becomes 0, the rest stays.
    for (QCheckBox* box : {form.modifyTitleCheck, form.modifyArtistCheck, form.modifyAlbumCheck,
                           form.modifyYearCheck, form.modifyGenreCheck, form.modifyCommentCheck})
        box->setChecked(false);
    // Cutting keeps the fields for a later paste but empties only the ticked ones. The title was
    // not ticked here, yet the paste below still brings it back.
    form.CutTag1Click();
    EXPECT_EQ(form.trackSpinEdit->value(), 0);
    EXPECT_EQ(form.titleEdit->text(), QStringLiteral("Tagged Title"));
    form.modifyTitleCheck->setChecked(true);
    form.titleEdit->setText(QStringLiteral("changed"));
    // Pasting fills the ticked fields, now title and track: "changed" gives way to the cut title
    // and the track goes from 0 back to 7.
    form.PasteTag1Click();
    EXPECT_EQ(form.titleEdit->text(), QStringLiteral("Tagged Title"));
    EXPECT_EQ(form.trackSpinEdit->value(), 7);

    // Cut and paste worked on the fields alone, so the file still has its tag and must shrink by
    // exactly 128 bytes when the tag is removed.
    const auto size = fs::file_size(folder / "t1.mp3");
    browser.select({0, 1});
    browser.record.answer = QMessageBox::Ok;
    form.removeTagClick();
    EXPECT_EQ(browser.record.boxes.last(),
              QStringLiteral("ZEV Browser: Remove Tags to selected Files?"));
    EXPECT_EQ(fs::file_size(folder / "t1.mp3"), size - 128);
    EXPECT_FALSE(SongAt(folder / "t2.mp3").HasTag());
    EXPECT_TRUE(SongAt(folder / "t3.mp3").HasTag());
}

// The message pump the program installs, for the user-interface thread:
// `onPump` plays the user there while a song is analysed.
struct PumpAsUser {
    explicit PumpAsUser(std::function<void()> onPump) {
        // The pump is one setting for the whole program and may also be called from other threads.
        // Those calls do nothing, since Qt allows widgets to be touched only from the
        // user-interface thread.
        vardeck::media::setMessagePump([onPump = std::move(onPump)] {
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                onPump();
        });
    }
    // The callback refers to local variables of the test, so it must be gone before they are. Keep
    // the object in a scope that ends before them.
    ~PumpAsUser() { vardeck::media::setMessagePump(nullptr); }
};

TEST(BrowserTags, ClickOnAnotherLineWhileSaving_WritesOnlyTheSelectedFile) {
    // a_slow.mp3 starts with bytes that are no frame: its analysis scans
    // them byte by byte and runs the message pump meanwhile.
    const fs::path folder = makeTempDir("slow");
    std::ofstream(folder / "a_slow.mp3", std::ios::binary)
        << std::string(3000, '\0') << readBytes(fixtureDir() / "mpeg1_44k_128k_stereo_tagged.mp3");
    copyFixture("mpeg1_44k_128k_stereo_tagged.mp3", folder / "b_other.mp3");
    BrowserUnderTest browser;
    TbrowserForm& form = *browser.form;
    // The window is shown so that the list has a layout and the mouse click below lands on a real
    // line.
    form.show();
    browser.list(folder);
    const std::string other = readBytes(folder / "b_other.mp3");
    browser.select({0});
    // Both questions are off, so the save and the removal start at once, with no box coming before
    // the work.
    form.askSaveCheck->setChecked(false);
    form.askRemoveCheck->setChecked(false);
    form.titleEdit->setText(QStringLiteral("Saved"));

    int clicks = 0;
    {
        // The user clicks the second line, and Save again, while the first
        // file is analysed.
        const PumpAsUser user([&] {
            // The counter lets only the first pump call act. Later calls return at once, including
            // those that come from within the click and the save made here.
            if (clicks++ > 0)
                return;
            // The rectangle is in the coordinates of the viewport, so the click has to be sent to
            // the viewport and not to the list itself.
            const QRect line = form.fileListBox->visualRect(form.fileListBox->model()->index(1, 0));
            QTest::mouseClick(form.fileListBox->viewport(), Qt::LeftButton, {}, line.center());
            form.saveTagClick();
        });
        form.saveTagClick();
        form.waitForListing();
        EXPECT_EQ(tagOf(folder / "a_slow.mp3").title, "Saved");
        // The two contents are compared inside EXPECT_TRUE so that a failure prints the short
        // message and not both files.
        EXPECT_TRUE(readBytes(folder / "b_other.mp3") == other) << "b_other.mp3 was written";

        // Setting the counter back lets the first pump call during the removal play the user
        // again, with the same click and the same save.
        clicks = 0;
        browser.select({0});
        form.removeTagClick();
    }
    // The counter was reset before the removal, so this shows that the pump ran and the clicks
    // really came in between.
    EXPECT_GT(clicks, 0);
    EXPECT_FALSE(SongAt(folder / "a_slow.mp3").HasTag());
    EXPECT_TRUE(readBytes(folder / "b_other.mp3") == other) << "b_other.mp3 was written";
    // The list must take clicks again once both commands are done.
    EXPECT_TRUE(form.fileListBox->isEnabled());
}

TEST(RetagRules, TitleAndArtistFromFileNames) {
    using vardeck::media::ui::RetagRule;
    using vardeck::media::ui::retagTextsOf;
    struct Case {
        RetagRule rule;
        const char* name;
        const char* title;
        const char* artist; // nullptr: the artist stays
    };
    // The default rule is mode 0: the whole name without its extension is the title, and the
    // artist is left alone.
    const RetagRule mode0{};
    // The members are the mode, whether the left part is the artist, the separator, the opening
    // and closing brackets, and whether the bracketed part is the artist. With the first flag
    // false, "Band - Song" gives the title "Band" and the artist "Song".
    const RetagRule mode1{1, true, "-", "[", "]", true};
    const RetagRule mode1Reversed{1, false, "-", "[", "]", true};
    const RetagRule mode1Wide{1, true, " - ", "[", "]", true};
    const RetagRule mode2{2, true, "-", "[", "]", true};
    const RetagRule mode2Reversed{2, true, "-", "(", ")", false};
    // Blanks and tabs around a part are trimmed, but a control character is kept, and so is the
    // space before it. A name without the separator or brackets becomes the title as a whole, with
    // an empty artist. With " - " as separator the title is expected to be "- Song".
    const Case cases[] = {
        {mode0, "Song title.mp3", "Song title", nullptr},
        {mode1, "Band - Song.mp3", "Song", "Band"},
        {mode1Reversed, "Band - Song.mp3", "Band", "Song"},
        {mode1Wide, "Band - Song.mp3", "- Song", "Band"},
        {mode1, "NoSeparator.mp3", "NoSeparator", ""},
        {mode1, " \tBand-Song \x01.mp3", "Song \x01", "Band"},
        {mode2, "[Band] Song.mp3", "Song", "Band"},
        {mode2Reversed, "(Title) Artist.mp3", "Title", "Artist"},
        {mode2, "No Brackets.mp3", "No Brackets", ""},
    };
    for (const Case& c : cases) {
        const auto texts = retagTextsOf(c.rule, c.name);
        // The result is optional and is read right below, so an empty one has to end the test
        // here.
        ASSERT_TRUE(texts) << c.name;
        EXPECT_EQ(texts->title, c.title) << c.name;
        // No artist and an empty artist are different results: the first leaves the artist in the
        // tag alone, the second is a value to be written.
        EXPECT_EQ(texts->artist.has_value(), c.artist != nullptr) << c.name;
        if (c.artist && texts->artist) {
            EXPECT_EQ(*texts->artist, c.artist) << c.name;
        }
    }
    // Names that yield neither a title nor an artist leave the file alone.
    EXPECT_FALSE(retagTextsOf(mode0, ".mp3"));
    EXPECT_FALSE(retagTextsOf(mode1, "-.mp3"));
    EXPECT_FALSE(retagTextsOf(mode2, "[].mp3"));
}

// Band - Song (tagged), Other - Tune (no tag), Skip - Me (not selected),
// -.mp3 (yields nothing).
fs::path retagFolder() {
    // In the browser's order these are rows 0 to 3: "-.mp3", "Band - Song.mp3", "Other - Tune.mp3"
    // and "Skip - Me.mp3". The tests below select by these numbers.
    const fs::path folder = makeTempDir("retag");
    copyFixture("mpeg1_44k_128k_stereo_tagged.mp3", folder / "Band - Song.mp3");
    copyFixture("mpeg1_44k_128k_stereo.mp3", folder / "Other - Tune.mp3");
    copyFixture("mpeg1_44k_128k_stereo.mp3", folder / "Skip - Me.mp3");
    copyFixture("mpeg1_44k_128k_stereo.mp3", folder / "-.mp3");
    return folder;
}

// Plays the user on the rebuild window: mode 1, the check box as given, OK.
std::function<int(QDialog&)> runMode1(bool onlyWithoutTag,
                                      const std::function<void(TretagForm&)>& more = {}) {
    // The arguments are captured by value, because the function is stored in the recorder and
    // called after runMode1 has returned.
    return [=](QDialog& dialog) {
        auto& form = dynamic_cast<TretagForm&>(dialog);
        form.RadioButton2->setChecked(true);
        // In Qt, setChecked does not send the clicked signal, so the handler is called by hand. It
        // enables the boxes that belong to the chosen mode and disables those of the others.
        form.RadioButtonClick();
        EXPECT_TRUE(form.ComboBox2->isEnabled());
        EXPECT_FALSE(form.ComboBox4->isEnabled());
        form.CheckBox1->setChecked(onlyWithoutTag);
        // The extra step comes last before OK, so anything it connects is in place when the run
        // starts.
        if (more)
            more(form);
        form.okBtnClick();
        return form.result();
    };
}

TEST(RetagWindow, Mode1OnTheSelection) {
    const fs::path folder = retagFolder();
    BrowserUnderTest browser;
    browser.list(folder);
    ASSERT_EQ(browser.form->listedNames(),
              (QStringList{QStringLiteral("-.mp3"), QStringLiteral("Band - Song.mp3"),
                           QStringLiteral("Other - Tune.mp3"), QStringLiteral("Skip - Me.mp3")}));
    const std::string skipped = readBytes(folder / "Skip - Me.mp3");
    const std::string nothing = readBytes(folder / "-.mp3");
    browser.select({0, 1, 2});
    browser.record.dialogs = runMode1(false);
    browser.form->tagRebuiltClick();
    // Only title and artist come from the name. Album, year, comment, genre and track stay as the
    // file had them.
    EXPECT_EQ(tagOf(folder / "Band - Song.mp3"),
              (TagFields{"Song", "Band", "Tagged Album", "1999", "Tagged Comment", 17, 7}));
    EXPECT_EQ(tagOf(folder / "Other - Tune.mp3"),
              (TagFields{"Tune", "Other", "[notag]", "    ", "[notag]", 255, 0}));
    EXPECT_EQ(readBytes(folder / "Skip - Me.mp3"), skipped);
    // This file was selected, but its name yields nothing. It is passed over without a write, and
    // the empty list of boxes shows that it is not reported as a failure.
    EXPECT_EQ(readBytes(folder / "-.mp3"), nothing);
    EXPECT_TRUE(browser.record.boxes.isEmpty());
    // The browser shows the new tags.
    browser.form->waitForListing();
    EXPECT_EQ(browser.form->lineTexts().at(1), QStringLiteral("2 [00:00:01] Band Song"));

    // The role boxes of a group always differ.
    TretagForm& form = *browser.form->findChild<TretagForm*>();
    form.ComboBox3->setCurrentIndex(0);
    form.ComboBox3Change();
    // Each pair of boxes has two roles, so choosing one index moves the partner to the other: 0
    // gives 1 here, and 1 gives 0 below.
    EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
    form.ComboBox6->setCurrentIndex(1);
    form.ComboBox6Change();
    EXPECT_EQ(form.ComboBox7->currentIndex(), 0);
}

TEST(RetagWindow, OnlyWithoutTag_CancelMidwayAndFailures) {
    const fs::path folder = retagFolder();
    BrowserUnderTest browser;
    browser.list(folder);
    const std::string tagged = readBytes(folder / "Band - Song.mp3");
    browser.select({1, 2});
    // With the check box on, the tagged file is passed over although it is selected, and only the
    // untagged one is written.
    browser.record.dialogs = runMode1(true);
    browser.form->tagRebuiltClick();
    EXPECT_EQ(readBytes(folder / "Band - Song.mp3"), tagged);
    EXPECT_EQ(tagOf(folder / "Other - Tune.mp3").title, "Tune");

    // Cancelled after the first written file: the later ones stay as they were.
    browser.form->waitForListing();
    // These bytes are read only now, because the run above has just given this file a tag.
    const std::string other = readBytes(folder / "Other - Tune.mp3");
    const std::string skip = readBytes(folder / "Skip - Me.mp3");
    browser.select({1, 2, 3});
    // The handler has to cut its own connection, which exists only once connect has returned. The
    // shared pointer lets the lambda, however often it is copied, reach the value stored
    // afterwards.
    auto click = std::make_shared<QMetaObject::Connection>();
    browser.record.dialogs = runMode1(false, [click](TretagForm& form) {
        *click = QObject::connect(
            form.ProgressBar1, &QProgressBar::valueChanged, &form, [&form, click](int value) {
                // The bar reaches 2 when the first of the three files is done and the second has
                // not been written.
                if (value == 2) {
                    // The connection is cut before the click, so a further change of the bar
                    // cannot click a second time.
                    QObject::disconnect(*click);
                    form.closebtnClick(); // the user's click while the run goes on
                }
            });
    });
    browser.form->tagRebuiltClick();
    EXPECT_EQ(tagOf(folder / "Band - Song.mp3").artist, "Band");
    EXPECT_EQ(readBytes(folder / "Other - Tune.mp3"), other);
    EXPECT_EQ(readBytes(folder / "Skip - Me.mp3"), skip);

    // A listed file that vanished before the run is reported at the end.
    browser.form->waitForListing();
    browser.select({1, 3});
    // The file goes after the listing, so its row is still there and can be selected.
    fs::remove(folder / "Skip - Me.mp3");
    browser.record.dialogs = runMode1(false);
    browser.form->tagRebuiltClick();
    // The recorder was never cleared in this test, so a single box also shows that the two runs
    // before, one of them cancelled, reported nothing.
    EXPECT_EQ(browser.record.boxes,
              QStringList{QStringLiteral(
                  "Rebuilt Tags: Tags could not be rebuilt in:\nSkip - Me.mp3: file not found")});
    EXPECT_EQ(tagOf(folder / "Band - Song.mp3").title, "Song");
}

// Minimises and restores `window` as the desktop does: the show event that
// follows is spontaneous.
void minimiseAndRestore(QWidget& window) {
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
}

TEST(RetagWindow, RestoredFromMinimisedDuringTheRun_KeepsTheFailuresFound) {
    const fs::path folder = retagFolder();
    BrowserUnderTest browser;
    browser.list(folder);
    browser.select({1, 3});
    // The missing file is the first of the two selected, so its failure is already noted when the
    // window is minimised later in the run.
    fs::remove(folder / "Band - Song.mp3");
    auto click = std::make_shared<QMetaObject::Connection>();
    browser.record.dialogs = runMode1(false, [click](TretagForm& form) {
        // The recorder calls the handlers directly and never opens the dialog. It is shown here
        // because a hidden window would get no show event from being restored.
        form.show();
        *click = QObject::connect(form.ProgressBar1, &QProgressBar::valueChanged, &form,
                                  [&form, click](int value) {
                                      // With two files selected, the bar passes 3 only after the
                                      // first one has failed. A show event that cleared the list
                                      // of failures at this point would leave the final box
                                      // without its entry.
                                      if (value == 3) {
                                          QObject::disconnect(*click);
                                          minimiseAndRestore(form);
                                      }
                                  });
    });
    browser.form->tagRebuiltClick();
    EXPECT_EQ(browser.record.boxes,
              QStringList{QStringLiteral(
                  "Rebuilt Tags: Tags could not be rebuilt in:\nBand - Song.mp3: file not found")});
    // The run goes on after the failure and the interruption, so the second file still gets its
    // tag.
    EXPECT_EQ(tagOf(folder / "Skip - Me.mp3").artist, "Skip");
}

TEST(BrowserTags, TypedAccentsAndNamesAreSavedInTheChosenCodePage) {
    const fs::path folder = makeTempDir("codepage");
    copyFixture("mpeg1_44k_128k_stereo_tagged.mp3", folder / "a.mp3");
    copyFixture("mpeg1_44k_128k_stereo.mp3",
                folder / "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F.mp3"); // "Песня"

    // Save in the browser: an é typed as e + combining accent is the é of
    // the code page.
    BrowserUnderTest browser;
    TbrowserForm& form = *browser.form;
    browser.list(folder);
    browser.select({0});
    form.askSaveCheck->setChecked(false);
    // The letter and its accent are two characters here, but the code page has only the finished
    // letter. They must be joined before the text is encoded, so that "Cafe" plus accent becomes
    // four bytes ending in E9.
    form.titleEdit->setText(QStringLiteral("Cafe\u0301"));
    form.artistEdit->setText(QStringLiteral("Ne\u0301ne\u0301"));
    form.saveTagClick();
    form.waitForListing();
    EXPECT_EQ(tagOf(folder / "a.mp3").title, "Caf\xE9");
    EXPECT_EQ(tagOf(folder / "a.mp3").artist, "N\xE9n\xE9");

    // The rebuild writes the name in the browser's code page, Cyrillic here.
    BrowserUnderTest cyrillic;
    // The fixture has already wired this window with the default code page; wiring it again
    // replaces those services before anything is listed.
    cyrillic.wire(*cyrillic.form, QStringLiteral("WINDOWS-1251"));
    cyrillic.list(folder);
    cyrillic.select({1});
    cyrillic.record.dialogs = runRetagAsItIs;
    cyrillic.form->tagRebuiltClick();
    // The name on disk is UTF-8 with two bytes for each letter. It is decoded and written again in
    // Windows-1251, so the ten bytes become five, one for each letter.
    EXPECT_EQ(SongAt(folder / "\xD0\x9F\xD0\xB5\xD1\x81\xD0\xBD\xD1\x8F.mp3").Data.Title,
              "\xCF\xE5\xF1\xED\xFF");
}

} // namespace
