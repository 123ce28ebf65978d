// The CD ripper on a CUE/BIN image of sox tones: the tracks and their
// CD-Text, a ripped track that decodes to the tone with its tag, Cancel
// leaving no file, failures, and the window through FormLoaded/Open_Dialog.
#include "cdplayer/disc.h"
#include "cdplayer/trackripper.h"
#include "discimage.h"
#include "testhome.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QWidget>
#include <cmath>
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <mpg123.h>

using namespace vardeck;
namespace fs = std::filesystem;

namespace {

// Decodes a whole MP3 to interleaved 16-bit samples. A file that does not open gives an empty
// vector, which the callers' comparisons then reject.
std::vector<short> decode(const fs::path& mp3) {
    mpg123_handle* mh = mpg123_new(nullptr, nullptr);
    // Clearing the accepted formats and allowing a single one makes the output directly comparable
    // with DiscImage::samples.
    mpg123_format_none(mh);
    mpg123_format(mh, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    std::vector<short> pcm;
    if (mpg123_open(mh, mp3.c_str()) == MPG123_OK) {
        short buffer[8192];
        size_t got = 0;
        int rc;
        // MPG123_NEW_FORMAT announces the stream's format and may come without data, so it must
        // not end the loop. The last samples can arrive together with MPG123_DONE, hence the test
        // on `got`.
        while ((rc = mpg123_read(mh, reinterpret_cast<unsigned char*>(buffer), sizeof buffer,
                                 &got)) == MPG123_OK ||
               rc == MPG123_NEW_FORMAT || got > 0) {
            // `got` counts bytes, the vector 16-bit samples.
            pcm.insert(pcm.end(), buffer, buffer + got / 2);
            if (rc == MPG123_DONE)
                break;
        }
    }
    mpg123_delete(mh);
    return pcm;
}

// Signal-to-noise ratio in dB of `decoded` against `original`, at the frame
// offset (within +-3000 frames) that fits best, so any delay left by the
// encoder does not count as noise.
double snrDb(const std::vector<short>& original, const std::vector<short>& decoded) {
    double best = -1e9;
    // Leaves 6000 frames off the end so that f + offset stays inside both vectors: with 44100
    // frames, f runs from 3000 to below 38100 and g from 0 to below 41100. If the decoded vector
    // is empty, no frame is compared and the result stays at -1e9, far below the limit the tests
    // set.
    const long frames = long(std::min(original.size(), decoded.size()) / 2) - 6000;
    for (long offset = -3000; offset <= 3000; ++offset) {
        double signal = 0, noise = 0;
        // Takes one frame in seven, which keeps the cost of trying 6001 offsets down.
        for (long f = 3000; f < frames; f += 7) {
            const long g = f + offset;
            for (int c = 0; c < 2; ++c) {
                const double a = original[std::size_t(2 * f + c)];
                const double b = decoded[std::size_t(2 * g + c)];
                signal += a * a;
                noise += (a - b) * (a - b);
            }
        }
        // The floor under the noise avoids a division by zero when the two signals are identical.
        best = std::max(best, 10 * std::log10(signal / std::max(noise, 1e-9)));
    }
    return best;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, so names are sorted before tests compare them with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The two-track image is made once for all tests of the suite, since sox has to run for it; tests
// read it and must not change it. `out` and `cancel` belong to the fixture object, which gtest
// builds anew for each test, so files and a cancel request do not carry over.
class Ripper : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new fs::path(test::makeTempDir("disc"));
        image = new test::DiscImage(
            test::makeDiscImage(*folder, {{2.0, 440, "First Tone"}, {3.0, 1000, "Second Tone"}}));
    }
    static void TearDownTestSuite() {
        delete image;
        delete folder;
    }
    // Returns null after recording the error, and the test goes on, so the caller has to check the
    // pointer before using it.
    std::unique_ptr<cdplayer::Disc> open(const fs::path& cue) {
        std::string error;
        auto disc = cdplayer::Disc::open(cue.string(), error);
        EXPECT_TRUE(disc) << error;
        return disc;
    }

    static fs::path* folder;
    static test::DiscImage* image;
    fs::path out = test::makeTempDir("rips");
    std::atomic<bool> cancel{false};
};

fs::path* Ripper::folder = nullptr;
test::DiscImage* Ripper::image = nullptr;

} // namespace

TEST_F(Ripper, Image_ListsAudioTracksWithCdText) {
    auto disc = open(image->cue);
    ASSERT_TRUE(disc);
    const auto& info = disc->info();
    EXPECT_EQ(info.title, "Tone Disc");
    EXPECT_EQ(info.performer, "Sox");
    ASSERT_EQ(info.tracks.size(), 2u);
    EXPECT_EQ(info.tracks[0].number, 1);
    EXPECT_EQ(info.tracks[0].title, "First Tone");
    EXPECT_EQ(info.tracks[1].title, "Second Tone");
    // 2.0 seconds at 75 sectors per second are 150, so the second track starts at sector 150 and
    // its 3.0 seconds take 225.
    EXPECT_EQ(info.tracks[0].sectors(), 150);
    EXPECT_EQ(info.tracks[1].firstSector, 150);
    EXPECT_EQ(info.tracks[1].sectors(), 225);
}

TEST_F(Ripper, Track2_DecodesToTheTone_WithItsTag) {
    auto disc = open(image->cue);
    ASSERT_TRUE(disc);
    std::vector<int> progress;
    // The target folder is handed over with a trailing slash. The rip reports its progress through
    // the callback and looks at `cancel` for a request to stop.
    const auto outcome = cdplayer::ripTrack(
        *disc, disc->info().tracks[1], out.string() + "/",
        [&](int percent) { progress.push_back(percent); }, cancel);
    // The checks below read outcome.path, so they make sense only after a finished rip.
    ASSERT_EQ(outcome.kind, cdplayer::RipOutcome::Done) << outcome.message;
    EXPECT_EQ(filesIn(out), std::vector<std::string>{"02 - Second Tone.mp3"});
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);

    const std::vector<short> pcm = decode(outcome.path);
    const auto& tone = image->samples[1];
    // An MP3 frame holds 1152 sample pairs, so the allowance is two frames, 4608 samples, for
    // padding at the ends.
    EXPECT_NEAR(double(pcm.size()), double(tone.size()), 2 * 1152 * 2);
    // 30 dB means that the noise has at most a thousandth of the tone's energy.
    EXPECT_GT(snrDb(tone, pcm), 30.0);

    std::ifstream file(outcome.path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 128u);
    // An ID3v1 tag is the last 128 bytes of the file. The texts compared here are shorter than
    // their fields, so each ends at a zero byte when read as a C string.
    const std::string tag = bytes.substr(bytes.size() - 128);
    EXPECT_EQ(tag.substr(0, 3), "TAG");
    EXPECT_EQ(std::string(tag.c_str() + 3), "Second Tone");
    EXPECT_EQ(std::string(tag.c_str() + 33), "Sox");
    EXPECT_EQ(std::string(tag.c_str() + 63), "Tone Disc");
    // Tracks are numbered from 1, so tracks[1] is number 2, in the tag as in the file name.
    EXPECT_EQ(int(uint8_t(tag[126])), 2);
}

TEST_F(Ripper, NoCdText_TrackNN) {
    const fs::path plain = test::makeTempDir("plain");
    // With both titles empty makeDiscImage writes no CD-Text at all, neither disc title nor
    // performer, so the ripper has to make up a name from the track number.
    const auto bare = test::makeDiscImage(plain, {{1.0, 440, ""}, {1.0, 660, ""}});
    auto disc = open(bare.cue);
    ASSERT_TRUE(disc);
    const auto outcome =
        cdplayer::ripTrack(*disc, disc->info().tracks[1], out.string() + "/", {}, cancel);
    ASSERT_EQ(outcome.kind, cdplayer::RipOutcome::Done) << outcome.message;
    EXPECT_EQ(filesIn(out), std::vector<std::string>{"Track 02.mp3"});
    std::ifstream file(outcome.path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // The title starts 3 bytes into the 128-byte tag, thus 125 bytes before the end of the file.
    EXPECT_EQ(std::string(bytes.c_str() + bytes.size() - 125), "Track 02");
}

TEST_F(Ripper, CancelMidTrack_LeavesNoFile) {
    auto disc = open(image->cue);
    ASSERT_TRUE(disc);
    const auto outcome = cdplayer::ripTrack(
        *disc, disc->info().tracks[1], out.string() + "/",
        [&](int percent) {
            // The request comes from inside the progress callback, so the rip is certainly under
            // way. The test is >= because the reported steps need not include exactly 40.
            if (percent >= 40)
                cancel = true;
        },
        cancel);
    EXPECT_EQ(outcome.kind, cdplayer::RipOutcome::Cancelled);
    // What was encoded before the request must be gone as well, not left as a shortened MP3.
    EXPECT_TRUE(filesIn(out).empty());
}

TEST_F(Ripper, Failures_ClearMessages) {
    std::string error;
    EXPECT_FALSE(cdplayer::Disc::open((out / "none.cue").string(), error));
    EXPECT_EQ(error, "Cannot read the disc image " + (out / "none.cue").string() + ".");

    // A folder that cannot take the file.
    auto disc = open(image->cue);
    ASSERT_TRUE(disc);
    // The folder "missing" was never created under `out`, and the rip is expected to fail rather
    // than create it.
    const auto outcome = cdplayer::ripTrack(*disc, disc->info().tracks[0],
                                            (out / "missing").string() + "/", {}, cancel);
    EXPECT_EQ(outcome.kind, cdplayer::RipOutcome::Failed);
    EXPECT_FALSE(outcome.message.empty());
}

// Images as tools write them: a data file named otherwise than the sheet,
// CD-Text in UTF-8 or in ISO-8859-1. Each opens with the sheet's texts, and
// a ripped track carries them into its file name and tag.
TEST_F(Ripper, ImagesAsToolsWriteThem_OpenWithTheirTexts_AndRip) {
    // The sheet's bytes, the UTF-8 text shown and the tag's bytes differ on purpose: é is C3 A9 in
    // UTF-8 and E9 in ISO-8859-1 and Windows-1252, so both "Café" sheets must end in the same
    // shown title and the same tag.
    const struct {
        const char* what;
        test::DiscNames names;
        std::string trackTitle; // bytes as written into the sheet
        std::string shownTitle; // UTF-8
        std::string shownDisc;  // UTF-8
        std::string tagTitle;   // the ID3v1 field's bytes (Windows-1252)
    } cases[] = {
        {"data file named otherwise",
         {"Tone Disc.cue", "Tone Disc (Disc 1).bin", "Tone Disc"},
         "Low",
         "Low",
         "Tone Disc",
         "Low"},
        {"UTF-8 sheet",
         {"disc.cue", "disc.bin", "Caf\xC3\xA9 Disc"},
         "Caf\xC3\xA9",
         "Caf\xC3\xA9",
         "Caf\xC3\xA9 Disc",
         "Caf\xE9"},
        {"ISO-8859-1 sheet",
         {"disc.cue", "disc.bin", "Caf\xE9 Disc"},
         "Caf\xE9",
         "Caf\xC3\xA9",
         "Caf\xC3\xA9 Disc",
         "Caf\xE9"},
        {"both, upper-case suffix",
         {"Tone Disc.CUE", "Tone Disc - Side A.bin", "Tone Disc"},
         "\xC3\x89t\xC3\xA9",
         "\xC3\x89t\xC3\xA9",
         "Tone Disc",
         "\xC9t\xE9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path here = test::makeTempDir("image");
        const auto made = test::makeDiscImage(here, {{1.0, 440, c.trackTitle}}, c.names);
        auto disc = open(made.cue);
        // open() has already recorded the failure; going on lets the remaining images be tried.
        if (!disc)
            continue;
        ASSERT_EQ(disc->info().tracks.size(), 1u);
        EXPECT_EQ(disc->info().tracks[0].title, c.shownTitle);
        EXPECT_EQ(disc->info().title, c.shownDisc);
        // A folder of its own for each image, so the listing below can demand exactly one file.
        const fs::path rips = test::makeTempDir("rips");
        const auto outcome =
            cdplayer::ripTrack(*disc, disc->info().tracks[0], rips.string() + "/", {}, cancel);
        ASSERT_EQ(outcome.kind, cdplayer::RipOutcome::Done) << outcome.message;
        EXPECT_EQ(filesIn(rips), std::vector<std::string>{"01 - " + c.shownTitle + ".mp3"});
        const std::vector<short> pcm = decode(outcome.path);
        EXPECT_GT(snrDb(made.samples[0], pcm), 30.0) << "the tone of the file the sheet names";
        std::ifstream file(outcome.path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 128u);
        EXPECT_EQ(std::string(bytes.c_str() + bytes.size() - 125), c.tagTitle);
    }
}

namespace {

// The members are initialised in the order they are declared, so `handle` must stay first. Without
// a library both entries stay null; dlsym must not be asked then, as a null handle makes it search
// the whole process on Linux. The library is not closed here, so its window code stays loaded.
struct RipperLibrary {
    void* handle = dlopen(CDPLAYER_LIBRARY, RTLD_NOW);
    bool (*FormLoaded)() = handle ? reinterpret_cast<bool (*)()>(dlsym(handle, "FormLoaded"))
                                  : nullptr;
    void (*Open_Dialog)() = handle ? reinterpret_cast<void (*)()>(dlsym(handle, "Open_Dialog"))
                                   : nullptr;
};

// Finds a widget by object name and type. If either does not match, the result is null, and the
// test below uses it unchecked.
template <typename W> W* child(QWidget* window, const char* name) {
    return window->findChild<W*>(QString::fromLatin1(name));
}

} // namespace

TEST_F(Ripper, Window_ThroughTheEntries_RipsTheTickedTrack) {
    RipperLibrary library;
    ASSERT_NE(library.handle, nullptr) << dlerror();
    ASSERT_TRUE(library.FormLoaded && library.Open_Dialog);
    EXPECT_FALSE(library.FormLoaded());
    library.Open_Dialog();
    EXPECT_TRUE(library.FormLoaded());

    // Open_Dialog returns nothing, so the window is looked up among the application's top-level
    // widgets by its object name.
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "cdRipperForm")
            window = w;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "CD Ripper");

    // The window's own calls, as its buttons would make them.
    ASSERT_TRUE(QMetaObject::invokeMethod(
        window, "openSource", Q_ARG(QString, QString::fromStdString(image->cue.string()))));
    auto* tracks = child<QTreeWidget>(window, "trackList");
    ASSERT_EQ(tracks->topLevelItemCount(), 2);
    EXPECT_EQ(tracks->topLevelItem(1)->text(1), "Second Tone");
    // Tracks are ticked when the disc opens; unticking the second leaves one file to expect.
    tracks->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // The spy is in place before the click, so an early signal is not lost. The string form of the
    // signal works without the window's class.
    QSignalSpy finished(window, SIGNAL(ripFinished()));

    // The default folder, the user's music folder, is made by the first rip
    // of a fresh account.
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    EXPECT_EQ(child<QLineEdit>(window, "folderEdit")->text(), music);
    // If the folder were already there, the rip would prove nothing about creating it, and older
    // files could spoil the listing.
    ASSERT_FALSE(fs::exists(music.toStdString()));
    child<QPushButton>(window, "ripBtn")->click();
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(child<QLabel>(window, "statusLabel")->text(), "Tracks ripped: 1.");
    EXPECT_EQ(filesIn(music.toStdString()), std::vector<std::string>{"01 - First Tone.mp3"});

    child<QLineEdit>(window, "folderEdit")->setText(QString::fromStdString(out.string()));
    child<QPushButton>(window, "ripBtn")->click();
    // The click returns while the rip is still running; the controls are checked before wait()
    // lets the event loop deliver its end.
    EXPECT_FALSE(child<QPushButton>(window, "ripBtn")->isEnabled());
    EXPECT_FALSE(child<QTreeWidget>(window, "trackList")->isEnabled());
    ASSERT_TRUE(finished.wait(60000));
    EXPECT_EQ(child<QLabel>(window, "statusLabel")->text(), "Tracks ripped: 1.");
    EXPECT_EQ(filesIn(out), std::vector<std::string>{"01 - First Tone.mp3"});

    window->close();
    // Closing makes FormLoaded false again although the window can be reopened: it tells whether
    // the window is open, not whether it was ever made.
    EXPECT_FALSE(library.FormLoaded());
    library.Open_Dialog(); // the same window again
    EXPECT_TRUE(library.FormLoaded());
    window->close();
}
