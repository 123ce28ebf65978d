// "Mpeg File Tags" on a small folder of songs by real encoders: what it
// shows, and its save, remove and title-from-name read back by the media core.
#include "app/filenames.h"
#include "media/genres.h"
#include "media/mpegaudio.h"
#include "media/tagedit.h"
#include "tagtools.h"
#include "testfiles.h"
#include "testhome.h"
#include "ui/song/mpegUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

using vardeck::media::TMPEGAudio;
namespace fs = std::filesystem;

using vardeck::test::readAll;

namespace {

// Gives the fixture a new name in a temporary directory, so a test can change it without touching
// the original. copy_file throws if the destination exists, so callers that use one name
// repeatedly rely on makeTempDir giving a new directory each time.
fs::path songCopy(const char* fixture, const char* as) {
    const auto path = vardeck::test::makeTempDir("tags") / as;
    fs::copy_file(vardeck::test::fixtureDir() / fixture, path);
    return path;
}

// The song as the media core reads it back from disk.
struct ReadBack : TMPEGAudio {
    // The handler is cleared before the file name is set, so a read-back that fails to open the
    // file has no handler to ask.
    explicit ReadBack(const fs::path& path) {
        OnOpenError = nullptr;
        SetFileName(path.string());
    }
};

// The window with its controls found by name, as the user sees them.
struct Form {
    TmpegForm form;
    // Collects the texts sent to OnError, so a test can count them instead of meeting a message
    // box.
    QStringList errors;
    Form() {
        form.OnError = [this](const QString&, const QString& text) { errors << text; };
    }
    // A wrong name or type is recorded with the name and null is returned. The callers use the
    // result without a check, so that message is the clue to a crash that follows it.
    template <typename T> T* get(const char* name) {
        T* found = form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) { return get<QLineEdit>(name)->text(); }
    QString label(const char* name) { return get<QLabel>(name)->text(); }
    QStringList header() {
        QStringList lines;
        auto* list = get<QListWidget>("headerListBox");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    void click(const char* name) { get<QPushButton>(name)->click(); }
};

// One Form serves all the songs, so from the second round on showFile has to refresh a window that
// is already open.
TEST(MpegForm, ShowsHeaderFactsAndFileFactsOfEachSong) {
    struct Case {
        const char* fixture;
        int version;
        QStringList header;
    };
    const Case cases[] = {
        {"mpeg1_44k_128k_stereo.mp3",
         1,
         {"1 sec", "44100 Hz", "Layer 3", "Stereo", "CRC 00000000h"}},
        {"mpeg2_22k_64k_dual_copyright.mp2",
         2,
         {"1 sec", "22050 Hz", "Layer 2", "Dual Channel", "CRC 00000000h"}},
        {"mpeg1_48k_192k_joint_crc.mp3",
         1,
         {"1 sec", "48000 Hz", "Layer 3", "Joint Stereo", "CRC 00000000h"}},
        {"mpeg1_32k_64k_mono.mp3", 1, {"1 sec", "32000 Hz", "Layer 3", "Mono", "CRC 00000000h"}},
    };
    Form form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const auto path = songCopy(c.fixture, "song.mp3");
        form.form.showFile(
            QString::fromStdString(path.string())); // visible from the second round on
        ASSERT_TRUE(form.form.isVisible());
        const ReadBack song(path);
        QStringList expected = c.header;
        // The table gives the first five lines. The last two follow the flags the media core reads
        // from the same file, so the window is checked against the core here.
        expected << (song.Data.Original ? "Original Yes" : "Original No")
                 << (song.Data.Copyright ? "Copyright Yes" : "Copyright No");
        EXPECT_EQ(form.header(), expected);
        EXPECT_EQ(form.text("fileEdit"), QString::fromStdString(path.string()));
        EXPECT_EQ(form.label("Label8"), QStringLiteral("%1 Bytes").arg(fs::file_size(path)));
        // The number in this label goes with the MPEG version in the fixture's name: 2 for the
        // mpeg2 song and 1 for the others, whether or not the song has a tag.
        EXPECT_EQ(form.label("Label7"), QStringLiteral("Tag Version %1").arg(c.version));
        EXPECT_TRUE(form.label("Label11").startsWith("Volume "));
        EXPECT_FALSE(form.label("Label9").isEmpty());
    }
    // With 126 entries the valid indexes run from 0 to 125. The last one is used when a tag is
    // edited below.
    EXPECT_EQ(form.get<QComboBox>("genereComboBox")->count(), 126);
    EXPECT_EQ(form.get<QComboBox>("genereComboBox")->itemText(92), "Progessive Rock");
}

// The substitutes shown for missing fields are ordinary field contents. Saving without an edit
// therefore writes them into the file, and the song has a tag afterwards.
TEST(MpegForm, UntaggedSongSavedUnchanged_GetsTheSubstituteTexts) {
    const auto path = songCopy("mpeg1_44k_128k_stereo.mp3", "Band - Song.mp3");
    Form form;
    form.form.showFile(QString::fromStdString(path.string()));
    EXPECT_EQ(form.text("titleEdit"), "Unknown Title");
    EXPECT_EQ(form.text("artistEdit"), "Unknown Artist");
    EXPECT_EQ(form.text("albumEdit"), "[notag]");
    EXPECT_EQ(form.text("commeneEdit"), "[notag]");
    EXPECT_EQ(form.text("yearEdit"), "    ");
    // No genre is chosen. Saved as one unsigned byte, -1 becomes the 255 expected below.
    EXPECT_EQ(form.get<QComboBox>("genereComboBox")->currentIndex(), -1);
    EXPECT_EQ(form.get<QSpinBox>("trackSpinEdit")->value(), 0);

    form.click("saveButton");
    EXPECT_FALSE(form.form.isVisible());
    EXPECT_TRUE(form.errors.isEmpty());
    const ReadBack song(path);
    ASSERT_TRUE(song.HasTag());
    EXPECT_EQ(song.Data.Title, "Unknown Title");
    EXPECT_EQ(song.Data.Artist, "Unknown Artist");
    EXPECT_EQ(song.Data.Album, "[notag]");
    EXPECT_EQ(song.Data.Comment, "[notag]");
    EXPECT_EQ(song.Data.Year, "    ");
    // The unary plus promotes the value to int, so that a failure prints a number and not a
    // character.
    EXPECT_EQ(+song.Data.Genre, 255);
    EXPECT_EQ(+song.Data.Track, 0);
}

// Covers the way from typed text to stored bytes: accents are composed, characters are turned into
// single bytes, the title is cut to its field and the track is reduced to one byte.
TEST(MpegForm, EditedTagSavedByEnter_IsCutAndKeptInTheCodePage) {
    const auto path = songCopy("mpeg1_44k_128k_stereo_tagged.mp3", "tagged.mp3");
    Form form;
    form.form.showFile(QString::fromStdString(path.string()));
    EXPECT_EQ(form.text("titleEdit"), "Tagged Title");
    EXPECT_EQ(form.text("artistEdit"), "Tagged Artist");
    EXPECT_EQ(form.text("yearEdit"), "1999");
    EXPECT_EQ(form.get<QComboBox>("genereComboBox")->currentText(), "Rock");
    EXPECT_EQ(form.get<QSpinBox>("trackSpinEdit")->value(), 7);

    // 40 characters: an é typed as e + combining accent, a ß, a Chinese one.
    const QString title =
        QStringLiteral("Cafe\u0301 Stra\u00DFe \u4E2D ") + QString(40, QLatin1Char('x'));
    form.get<QLineEdit>("titleEdit")->setText(title);
    form.get<QLineEdit>("artistEdit")->setText(QStringLiteral("\u20AC Artist"));
    form.get<QComboBox>("genereComboBox")->setCurrentIndex(125);
    form.get<QSpinBox>("trackSpinEdit")->setValue(300);
    // Return in a line edit has to save and close just as the Save button does.
    QTest::keyClick(form.get<QLineEdit>("yearEdit"), Qt::Key_Return);
    EXPECT_FALSE(form.form.isVisible());

    const ReadBack song(path);
    // The ID3v1 title holds 30 bytes. The accent joins its e into the single byte E9, and the
    // Chinese character, which the code page lacks, becomes a question mark. That makes 14 bytes
    // up to the last blank, so 16 of the 40 x fit. The literal is split because the e after DF
    // would be read as another hex digit.
    EXPECT_EQ(song.Data.Title, std::string("Caf\xE9 Stra\xDF"
                                           "e ? ") +
                                   std::string(16, 'x'));
    // The euro sign is byte 80 in Windows-1252. In Latin-1 it has no place at all, so this tells
    // the two code pages apart.
    EXPECT_EQ(song.Data.Artist, "\x80 Artist");
    EXPECT_EQ(song.GetGenreName(), "Dance Hall");
    // The track keeps only the low byte: 300 - 256 = 44.
    EXPECT_EQ(+song.Data.Track, 44);
    EXPECT_EQ(song.Data.Album, "Tagged Album");
    // The size is that of the fixture, so the old tag was overwritten and no second one was added
    // behind it.
    EXPECT_EQ(fs::file_size(path),
              fs::file_size(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo_tagged.mp3"));

    // Enter in the track field saves too.
    form.form.showFile(QString::fromStdString(path.string()));
    // Below zero it wraps the other way: -1 is stored as 255.
    form.get<QSpinBox>("trackSpinEdit")->setValue(-1);
    QTest::keyClick(form.get<QSpinBox>("trackSpinEdit"), Qt::Key_Enter);
    EXPECT_FALSE(form.form.isVisible());
    EXPECT_EQ(+ReadBack(path).Data.Track, 255);
}

// Removing changes the file at once but not the window: the fields still show the tag that is gone
// from disk.
TEST(MpegForm, RemoveTag_KeepsTheWindowAndItsFields) {
    const auto path = songCopy("mpeg1_44k_128k_stereo_tagged.mp3", "tagged.mp3");
    Form form;
    form.form.showFile(QString::fromStdString(path.string()));
    form.click("updateButton");
    EXPECT_TRUE(form.form.isVisible());
    EXPECT_EQ(form.text("titleEdit"), "Tagged Title");
    EXPECT_FALSE(ReadBack(path).HasTag());
    const std::string original =
        readAll(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo_tagged.mp3");
    // An ID3v1 tag is the last 128 bytes of a file. Comparing the whole rest shows that nothing
    // else was cut or changed.
    EXPECT_EQ(readAll(path), original.substr(0, original.size() - 128));
}

TEST(MpegForm, AutoBuild_TitleFromTheFileName) {
    // The cases fit a title made by dropping the last four characters, whatever they are. "a.mp3"
    // leaves "a", while "x.mp" has just four and leaves nothing, where cutting at the dot would
    // have left "x".
    const std::pair<const char*, const char*> cases[] = {
        {"Band - Song.mp3", "Band - Song"},
        {"a.mp3", "a"},
        {"x.mp", ""},
    };
    Form form;
    for (const auto& [name, title] : cases) {
        const auto path = songCopy("mpeg1_44k_128k_stereo.mp3", name);
        form.form.showFile(QString::fromStdString(path.string()));
        form.click("Button1");
        EXPECT_EQ(form.text("titleEdit"), QString::fromUtf8(title));
        EXPECT_FALSE(ReadBack(path).HasTag()); // nothing saved until Save
    }
}

// Two kinds of trouble take two routes: a file without usable audio goes to the open error handler
// of the media core, a missing one on save or remove goes to OnError of the form.
TEST(MpegForm, FileRemovedOrDamaged_SaysSoAndLosesNothing) {
    int asked = 0;
    // The handler is shared by the whole media core and holds a reference to the local counter.
    // Answering Ignore lets showFile carry on with the reset values.
    vardeck::media::setStandardOpenErrorHandler([&](vardeck::media::TMPEGAudioRecord&) {
        ++asked;
        return int(vardeck::media::AnswerIgnore);
    });
    Form form;
    // Damaged: the error handler is asked on showing, the reset values shown.
    const auto damaged = songCopy("junk_only.mp3", "junk.mp3");
    form.form.showFile(QString::fromStdString(damaged.string()));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.header().mid(0, 3), (QStringList{"0 sec", "0 Hz", "Layer 0"}));

    // Removed after showing: Save says so, keeps the window and what was typed.
    const auto removed = songCopy("mpeg1_44k_128k_stereo.mp3", "removed.mp3");
    form.form.showFile(QString::fromStdString(removed.string()));
    form.get<QLineEdit>("titleEdit")->setText("Typed");
    fs::remove(removed);
    form.click("saveButton");
    EXPECT_TRUE(form.form.isVisible());
    EXPECT_EQ(form.text("titleEdit"), "Typed");
    ASSERT_EQ(form.errors.size(), 1);
    EXPECT_TRUE(form.errors[0].contains("File not found")) << form.errors[0].toStdString();
    // Save must not bring the song back as a new file that holds nothing but a tag.
    EXPECT_FALSE(fs::exists(removed));
    // Removing the tag of a missing file is reported as well, which makes the second error.
    form.click("updateButton");
    EXPECT_EQ(form.errors.size(), 2);
    // Must be undone before the test ends, because the handler refers to asked, which is gone by
    // then.
    vardeck::media::setStandardOpenErrorHandler(nullptr);
}

// The byte EF followed by v is not valid UTF-8, and a plain conversion to QString would lose it.
// The name must survive the way into the window's text and back to bytes, or save and remove would
// look for a file that doesn't exist.
TEST(MpegForm, NameThatIsNotUtf8_IsShownSavedAndRemoved) {
    const auto path = songCopy("mpeg1_44k_128k_stereo_tagged.mp3", "na\xEFve.mp3"); // Latin-1
    Form form;
    form.form.showFile(vardeck::app::fileNameText(path.string()));
    EXPECT_EQ(form.text("titleEdit"), "Tagged Title");
    // The size can only be right if the form found the file under its real bytes.
    EXPECT_EQ(form.label("Label8"), QStringLiteral("%1 Bytes").arg(fs::file_size(path)));
    form.click("Button1");
    EXPECT_EQ(form.text("titleEdit"), vardeck::app::fileNameText("na\xEFve"));
    form.get<QLineEdit>("titleEdit")->setText(QStringLiteral("Saved"));
    form.click("saveButton");
    EXPECT_TRUE(form.errors.isEmpty()) << form.errors.join('\n').toStdString();
    EXPECT_EQ(ReadBack(path).Data.Title, "Saved");

    // Saving closed the window, so the song is opened again before its tag is removed.
    form.form.showFile(vardeck::app::fileNameText(path.string()));
    form.click("updateButton");
    EXPECT_TRUE(form.errors.isEmpty()) << form.errors.join('\n').toStdString();
    EXPECT_FALSE(ReadBack(path).HasTag());
}

// Separates two reasons for a show event: coming back from minimised must not reload the fields,
// while showFile must, even for the same file and with unsaved text in them.
TEST(MpegForm, RestoredFromMinimised_KeepsTheTypedTexts) {
    const auto path = songCopy("mpeg1_44k_128k_stereo_tagged.mp3", "tagged.mp3");
    Form form;
    form.form.showFile(QString::fromStdString(path.string()));
    form.get<QLineEdit>("titleEdit")->setText(QStringLiteral("Typed, not saved"));
    // As the desktop does it: the show event after the restore is spontaneous.
    form.form.setWindowState(Qt::WindowMinimized);
    form.form.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(form.text("titleEdit"), "Typed, not saved");
    // An opening still shows the file as it is.
    form.form.showFile(QString::fromStdString(path.string()));
    EXPECT_EQ(form.text("titleEdit"), "Tagged Title");
}

// The audio between the ID3v2 tag and the ID3v1 tag.
std::string audioBytes(const fs::path& path) {
    const std::string bytes = readAll(path);
    vardeck::media::MemorySource source(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    // The reader works through source, which looks into bytes without owning them, so all three
    // have to live until the tag has been found.
    vardeck::media::BufferedReader in(source, int64_t(bytes.size()));
    const auto place = vardeck::media::findId3v2(in);
    const std::size_t start = place ? std::size_t(place->size) : 0;
    // The length is tested first: on a shorter file the unsigned subtraction would wrap round to a
    // huge position and compare would throw.
    const std::size_t end = bytes.size() >= 128 && bytes.compare(bytes.size() - 128, 3, "TAG") == 0
                                ? bytes.size() - 128
                                : bytes.size();
    return bytes.substr(start, end - start);
}

// Tells a file rewritten in place from one replaced by a new file of the same name: the first
// keeps its inode, the second gets another. If stat fails, the zeroed struct gives 0.
ino_t inodeOf(const fs::path& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_ino;
}

// Follows one save down both of its routes, chosen by the length of the comment alone. On either,
// the two tags must hold the new title, and the picture and the audio must come through byte for
// byte.
TEST(MpegForm, SaveWritesBothTagsKeepsThePictureAndTheAudio) {
    using vardeck::test::runTool;
    const fs::path dir = vardeck::test::makeTempDir("v2tags");
    const fs::path picture = dir / "front.jpg";
    QImage image(48, 24, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(QString::fromStdString(picture.string()), "JPG"));
    const std::string newTitle = "Nouveau titre tr\xC3\xA8s long, plus de trente octets";
    struct Case {
        const char* name;
        std::string comment; // a long one outgrows the tag's padding
        bool inPlace;
    };
    const Case cases[] = {
        {"fits the padding: written in place", "short", true},
        {"outgrows the padding: the file is replaced", std::string(3000, 'c'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path song = dir / (std::string(c.inPlace ? "inplace" : "replaced") + ".mp3");
        fs::copy_file(vardeck::test::fixtureDir() / "mpeg1_44k_128k_stereo_tagged.mp3", song);
        // mid3v2 gives the fixture an ID3v2 tag with a picture beside the ID3v1 tag it already
        // has. The -p value is read as file, description, picture type and MIME type, with colons
        // between them.
        ASSERT_TRUE(runTool("mid3v2", {"-t", "Old title", "-p",
                                       picture.string() + ":cover:3:image/jpeg", song.string()}));
        // Both are taken after mid3v2 has run, since that tool may itself rewrite or replace the
        // file.
        const std::string audioBefore = audioBytes(song);
        const ino_t inodeBefore = inodeOf(song);

        Form f;
        f.form.showFile(QString::fromStdString(song.string()));
        // The fixture's ID3v1 tag still says "Tagged Title", so this shows that the ID3v2 title
        // takes precedence.
        EXPECT_EQ(f.text("titleEdit"), QStringLiteral("Old title"));
        EXPECT_FALSE(f.get<QLabel>("coverLabel")->pixmap().isNull());
        f.get<QLineEdit>("titleEdit")->setText(QString::fromStdString(newTitle));
        f.get<QLineEdit>("commeneEdit")->setText(QString::fromStdString(c.comment));
        f.click("saveButton");
        EXPECT_TRUE(f.errors.isEmpty());

        const ReadBack back(song);
        // ID3v2 keeps the full title as UTF-8, though it is longer than the 30 bytes ID3v1 has
        // room for.
        EXPECT_EQ(back.Id3v2->title, newTitle);
        EXPECT_EQ(back.Id3v2->comment, c.comment);
        // The cut ends right after "plus " here: with è as one byte, the 30th byte is a blank.
        // Stripping it leaves 29 bytes, which is what the read-back gives.
        std::string titleBytes = vardeck::media::tagFieldBytes(newTitle, 30);
        titleBytes.erase(titleBytes.find_last_not_of(' ') + 1); // as ID3v1 reading strips it
        EXPECT_EQ(back.Data.Title.str(), titleBytes);
        EXPECT_EQ(audioBytes(song), audioBefore);
        // Checks both directions: the inode must stay for the short comment and must change for
        // the long one.
        EXPECT_EQ(inodeOf(song) == inodeBefore, c.inPlace);
        // The picture as another tagger reads it back.
        const fs::path out = dir / "readback.jpg";
        // The system interpreter, which python3-mutagen serves.
        ASSERT_TRUE(runTool(
            "/usr/bin/python3",
            {"-c",
             "import sys, mutagen.id3\n"
             "open(sys.argv[2], 'wb').write(mutagen.id3.ID3(sys.argv[1]).getall('APIC')[0].data)",
             song.string(), out.string()}));
        EXPECT_EQ(readAll(out), readAll(picture));
        // Makes sure the directory can be listed and isn't empty, as the loop below would
        // otherwise pass without checking a single name.
        EXPECT_TRUE(fs::directory_iterator(dir) != fs::directory_iterator());
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_NE(entry.path().filename().string().front(), '.') << "a temporary file was left";
    }
}

// The song starts with an ID3v1 tag only. Ticking the box makes the save add a version 2.4 tag and
// still update the old one, so both must carry the new title.
TEST(MpegForm, WriteId3v2Choice_GivesASongWithoutOneAnId3v2Tag) {
    const fs::path song = songCopy("mpeg1_44k_128k_stereo_tagged.mp3", "v1only.mp3");
    Form f;
    f.form.showFile(QString::fromStdString(song.string()));
    f.get<QCheckBox>("writeId3v2CheckBox")->setChecked(true);
    f.get<QLineEdit>("titleEdit")->setText(QStringLiteral("Now in both"));
    f.click("saveButton");
    const ReadBack back(song);
    EXPECT_EQ(back.Id3v2->version, 4);
    EXPECT_EQ(back.Id3v2->title, "Now in both");
    EXPECT_EQ(back.Data.Title.str(), "Now in both");
}

} // namespace
