// The playback controller in-process on the offscreen platform, driving the
// real decoder library (silent or WAV output) in a temporary program folder.
#include "app/frameclock.h"
#include "app/player.h"
#include "app/playertext.h"
#include "app/shell.h"
#include "audio/xaudiomitspectrum.h"
#include "http_test_server.h"
#include "media/mpegaudio.h"
#include "programprocess.h"
#include "ui/dialogs/hlUnit.h"
#include "ui/dialogs/jumptoUnit.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/scrolllabel.h"
#include "ui/widgets/skinlabel.h"
#include "ui/widgets/skinnedslider.h"
#include "ui/widgets/threepictureimage.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

using namespace vardeck::test;
using namespace vardeck::core;
using vardeck::widgets::FlatPictureButton;
using vardeck::widgets::SkinLabel;
using vardeck::widgets::SkinnedSlider;

namespace {

QString fixture(const char* name) {
    return QString::fromStdString((fixtureDir() / name).string());
}

// The fixture builds a window with a running decoder for a test and records the player states it
// reports. Tests either call the window's handlers directly or wait, through the event loop, for
// the decoder to get somewhere.
class MainWindowPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TVardeckClass>();
        hl = std::make_unique<ThlForm>();
        // hlForm only borrows the form. hl owns it and outlives TearDown, which destroys the
        // window alone, so the form is still there while the window goes away.
        hlForm = hl.get();
        window->player().decoder().component().setXaudioPath(
            QString::fromStdString((programDir() / "libxaudio.so").string()));
        // The start-up sequence loads the settings, output device included;
        // the tests' output comes after it.
        auto* startup = window->findChild<QTimer*>("startappTimer");
        // The wait runs the event loop, without which the start-up timer could not fire. The
        // library path is set before it, so the path is in place whatever the start-up sequence
        // does with the decoder.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !startup->isActive(); }, 5000));
        window->startDecoder(); // before the tests choose their output
        window->player().decoder().component().SetOutputName(QStringLiteral("null:"));
        // A fixed seed makes the shuffle order the same on each run, so the shuffle test cannot
        // pass or fail by luck.
        window->seedShuffle(7);
        // Record the player states while the window still handles them.
        auto handler = window->player().decoder().component().OnNotifyPlayerState;
        // The window's own handler was copied first and is called from the replacement. Without
        // that call the states would be recorded, but labels, picture and timers would no longer
        // follow the player.
        window->player().decoder().component().OnNotifyPlayerState =
            [this, handler](Txaudiomitspectrum* sender, int state) {
                states.push_back(state);
                handler(sender, state);
            };
    }
    void TearDown() override {
        window->player().decoder().component().Stop();
        // Members are destroyed in reverse order, so states would go before window. The callback
        // installed in SetUp writes into states, hence the window is destroyed here, while the
        // vector still exists.
        window.reset();
    }

    // `count` copies of the small song in the list and the view.
    void fillPlaylist(int count, const char* name = "mpeg1_32k_64k_mono.mp3") {
        for (int i = 0; i < count; ++i)
            window->player().playlist().AddFile(fixture(name).toStdString());
        // AddFile works on the playlist directly, so the view has to be redrawn to show the new
        // entries. Tests about an empty view leave fillPlaylist out.
        window->DrawPlaylist();
    }
    template <typename W> W* child(const char* name) const {
        auto* widget = window->findChild<W*>(QLatin1String(name));
        // ASSERT_NE cannot be used in a function that returns a value. A wrong name is therefore
        // reported here, and the caller still receives the null pointer.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString text(const char* label) const { return child<SkinLabel>(label)->text(); }
    QString curfile() const { return child<QLineEdit>("curfileEdit")->text(); }
    int playingCount() const { return int(std::count(states.begin(), states.end(), 1)); }
    // The number is a total since SetUp, not a number of new starts, because states is not
    // cleared. A test that wants one more start takes playingCount() first and waits for that plus
    // one.
    bool waitForPlaying(int times, int timeoutMs = 10000) {
        return QTest::qWaitFor([&] { return playingCount() >= times; }, timeoutMs);
    }

    std::unique_ptr<TVardeckClass> window;
    std::unique_ptr<ThlForm> hl;
    // Player states in the order reported: 1 is playing, 2 paused, 0 stopped, and 3 is what the
    // tests wait for at the end of a song.
    std::vector<int> states;
};

} // namespace

TEST_F(MainWindowPlayerTest, NextAndPrevious_DoNothingOnAnEmptyView) {
    // The index is 0 with no entry behind it. The three buttons must cope with that and leave both
    // the index and the file name alone.
    window->player().setPlaylistIndex(0);
    window->nextBtnClick();
    window->prevBtnClick();
    window->btnPlayClick(); // no file, no entry
    EXPECT_EQ(window->player().playlistIndex(), 0);
    EXPECT_TRUE(curfile().isEmpty());
}

TEST_F(MainWindowPlayerTest, Shuffle_CanPickEveryEntry_TheCurrentOneIncluded) {
    fillPlaylist(4);
    window->shuffleBtnClick();
    EXPECT_EQ(child<FlatPictureButton>("shuffleBtn")->text(), "Shuffle (On)");
    std::set<int> chosen;
    bool sameAgain = false;
    // If the picks are even, a given entry out of 4 is missed in 80 draws with a chance of
    // 0.75^80, about 1 in 10 billion. The same number of draws gives ample room for the current
    // entry to be picked again.
    for (int i = 0; i < 80; ++i) {
        const int before = window->player().playlistIndex();
        window->nextBtnClick();
        sameAgain = sameAgain || window->player().playlistIndex() == before;
        chosen.insert(window->player().playlistIndex());
    }
    EXPECT_EQ(chosen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_TRUE(sameAgain);
    window->shuffleBtnClick();
    EXPECT_EQ(child<FlatPictureButton>("shuffleBtn")->text(), "Shuffle (Off)");
}

TEST_F(MainWindowPlayerTest, RepeatOff_StopsAtTheFinishedSong_PlayReplaysIt) {
    const QString wav = QString::fromStdString((makeTempDir("out") / "out.wav").string());
    window->player().decoder().component().SetOutputName("wav:" + wav);
    // Two entries are needed: with only one there would be nowhere to move on to, and staying at
    // index 0 would prove nothing.
    fillPlaylist(2);
    window->player().setPlaylistIndex(0);
    window->makeEntryCurrent(0);
    // The wait looks for a 3 anywhere in the record rather than at its end, since another state
    // may already have followed when the condition is polled.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return std::count(states.begin(), states.end(), 3) >= 1; }, 10000));
    // A wrong move to the second entry would come through the event loop after the song's end.
    // Checking at once could pass before it had a chance to happen.
    QTest::qWait(200);
    EXPECT_EQ(window->player().playlistIndex(), 0); // no move on
    EXPECT_EQ(states.back(), 3);
    EXPECT_EQ(curfile(), fixture("mpeg1_32k_64k_mono.mp3"));
    // The window shows what the player does: it stopped, and it is quiet.
    EXPECT_EQ(text("stateLabel"), "STOPPED");
    // Picture 0 is the stopped one, so state 3 has to look the same as state 0 in both label and
    // picture.
    EXPECT_EQ(child<vardeck::widgets::ThreePictureImage>("playpausestopImage")->pictureIndex(), 0);
    EXPECT_FALSE(child<vardeck::app::FrameLane>("speckTimer")->isActive());
    EXPECT_FALSE(child<vardeck::app::FrameLane>("RefreshTimer")->isActive());
    EXPECT_FALSE(window->shell().frameClock().timer()->isActive()) << "stopped: nothing ticks";

    // The WAV output finishes so fast that the Play sent for "input ready"
    // may replay the song once already; Play plays it once more.
    const int played = playingCount();
    window->btnPlayClick();
    // Waiting for one more than the count taken before the click keeps earlier starts from
    // satisfying the condition.
    EXPECT_TRUE(waitForPlaying(played + 1));
    EXPECT_EQ(window->player().playlistIndex(), 0);
}

TEST_F(MainWindowPlayerTest, RepeatOn_WithAnEmptyView_ReplaysTheSong) {
    window->player().decoder().component().SetOutputName(
        "wav:" + QString::fromStdString((makeTempDir("out") / "out.wav").string()));
    window->repeatBtnClick();
    EXPECT_EQ(child<FlatPictureButton>("repeatBtn")->text(), "Repeat (On)");
    const QString song = fixture("mpeg1_32k_64k_mono.mp3");
    // With no playlist entry to supply it, the file name is put into the edit field by hand, so
    // that a replay has a name to go by.
    child<QLineEdit>("curfileEdit")->setText(song);
    window->player().decoder().component().InputOpen(song); // input state 0 sends Play
    // Three starts, not two: as the test above allows for, the fast WAV output can bring one extra
    // start even with repeat off. The third one has to come from repeat.
    EXPECT_TRUE(waitForPlaying(3));
}

TEST_F(MainWindowPlayerTest, Highlights_MoveOnAtTheLength_AndLeaveRepeatOn) {
    fillPlaylist(3);
    // The highlights must end up with repeat on from either start, off (0) or on (-1). The second
    // round also begins with the form's tag at 1 from the first, so it shows that opening the form
    // sets it back to 0.
    for (int repeatBefore : {0, -1}) {
        window->setRepeatMode(repeatBefore);
        window->PlayHilights1Click(); // the test log stands in for the modal window
        EXPECT_EQ(hl->tag(), 0);
        hl->RxSlider1->setValue(10);
        EXPECT_EQ(hl->Label1->text(), "Play evry song for 10 seconds");
        hl->OKBtnClick();
        // Tag 1 marks the highlights as switched on; OK sets it, after the slider has given the
        // length.
        EXPECT_EQ(hl->tag(), 1);
        EXPECT_EQ(window->repeatMode(), -1) << repeatBefore;
        EXPECT_EQ(child<FlatPictureButton>("repeatBtn")->text(), "Repeat (On)");
    }
    window->player().setPlaylistIndex(0);
    // The first three numbers are hours, minutes and seconds. Second 9 is below the chosen length
    // of 10 and must not move on; second 10 already does, so the limit itself counts as reached.
    window->player().handleTimecode(0, 0, 9, 0);
    EXPECT_EQ(window->player().playlistIndex(), 0);
    EXPECT_EQ(text("TimecodeText"), "00:00:09");
    window->player().handleTimecode(0, 0, 10, 0);
    EXPECT_EQ(window->player().playlistIndex(), 1);

    hl->CloseBtnClick();
    // 30 is well past the length of 10, so the index staying at 1 shows that Close has switched
    // the highlights off.
    window->player().handleTimecode(0, 0, 30, 0);
    EXPECT_EQ(window->player().playlistIndex(), 1);
}

TEST_F(MainWindowPlayerTest, SettingsValues_SetModesAndCaptions) {
    struct Case {
        int value;
        const char* caption;
    };
    // 1 is neither state: the caption stays what it was ("On" from -1).
    const Case cases[] = {{-1, "Repeat (On)"}, {1, "Repeat (On)"}, {0, "Repeat (Off)"}};
    for (const Case& c : cases) {
        window->setRepeatMode(c.value);
        // The mode is stored as given, even the 1 that has no caption of its own.
        EXPECT_EQ(window->repeatMode(), c.value);
        EXPECT_EQ(child<FlatPictureButton>("repeatBtn")->text(), c.caption) << c.value;
    }
}

TEST_F(MainWindowPlayerTest, GetPeg_FillsTheLabels) {
    struct Case {
        const char* file;
        const char* title;
        const char* artist;
        const char* layer;
    };
    // The tagged song comes first on purpose: the untagged one after it must replace the old title
    // and artist with the "Unknown" texts instead of leaving them standing.
    const Case cases[] = {
        {"mpeg1_44k_128k_stereo_tagged.mp3", "Tagged Title", "Tagged Artist", "MPEG 1 Layer III"},
        {"mpeg1_32k_64k_mono.mp3", "Unknown Title", "Unknown Artist", "MPEG 1 Layer III"},
        {"mpeg1_44k_192k_stereo.mp2", "Unknown Title", "Unknown Artist", "MPEG 1 Layer II"},
        {"mpeg1_48k_128k_mono.mp1", "Unknown Title", "Unknown Artist", "MPEG 1 Layer I"},
    };
    for (const Case& c : cases) {
        window->GetPeg(fixture(c.file));
        EXPECT_EQ(text("titleLabel"), c.title) << c.file;
        EXPECT_EQ(text("artistLabel"), c.artist) << c.file;
        EXPECT_EQ(text("layerLabel"), c.layer) << c.file;
    }
    window->GetPeg(fixture("mpeg1_44k_128k_stereo_tagged.mp3"));
    EXPECT_EQ(text("albumLabel"), "Tagged Album");
    EXPECT_EQ(text("yearLabel"), "1999");
    EXPECT_EQ(text("genereLabel"), "Rock");
    // Not MPEG audio: the layer label keeps its text.
    window->GetPeg(fixture("junk_only.mp3"));
    EXPECT_EQ(text("layerLabel"), "MPEG 1 Layer III");
}

TEST_F(MainWindowPlayerTest, GetPeg_CutsLongTagsAfter20Characters) {
    // WriteTag changes the file, so the test works on a song in a temporary folder and leaves the
    // shared fixtures as they are.
    const auto folder = makeTempDir("tags");
    const QString song = songIn(folder);
    vardeck::media::TMPEGAudio tagged;
    tagged.SetFileName(song.toStdString());
    tagged.SetTitle("Twenty Characters Ok"); // exactly 20
    tagged.SetArtist("Nineteen Characters");
    tagged.SetAlbum("An Album Name Of Thirty Chars!");
    ASSERT_EQ(tagged.WriteTag(), 0);
    window->GetPeg(song);
    // The cut starts at 20 characters, not above: a title of exactly 20 loses nothing but still
    // gets the dots, while the 19 characters of the artist stay as they are.
    EXPECT_EQ(text("titleLabel"), "Twenty Characters Ok...");
    EXPECT_EQ(text("artistLabel"), "Nineteen Characters");
    EXPECT_EQ(text("albumLabel"), "An Album Name Of Thi...");
}

TEST(PlayerText, ClockAndLabelRules) {
    EXPECT_EQ(cutLabelText(""), "");
    EXPECT_EQ(cutLabelText(QString(25, 'x')), QString(20, 'x') + "...");
    EXPECT_EQ(remainingTimeText(180, 0), "-00:03:00");
    EXPECT_EQ(remainingTimeText(180, 170), "-00:00:10");
    EXPECT_EQ(remainingTimeText(180, 190), "-00:00:10"); // past the analysed end it counts up
    // Hours wrap at a day: 25 hours left is shown as 1 hour.
    EXPECT_EQ(remainingTimeText(25 * 3600, 0), "-01:00:00");
    EXPECT_EQ(durationText(3725), "01:02:05");
    EXPECT_EQ(clockText(3725), "01:02:05");
    // The slider position counts in 400 steps, so 200 is half of the 180 seconds, which gives 90.
    EXPECT_EQ(previewSeconds(200, 180), 90);
    // This is the way back: 1:30 is 90 seconds, and 90 * 400 / 180 gives offset 200. With a length
    // of 0 there is nothing to divide by, and the result is empty.
    EXPECT_EQ(jumpOffset(1, 30, 180, 400), 200);
    EXPECT_EQ(jumpOffset(1, 30, 0, 400), std::nullopt);
}

TEST_F(MainWindowPlayerTest, Timecode_ShowsRemainingTimeWhenSet) {
    window->GetPeg(fixture("mpeg1_32k_64k_mono.mp3"));
    // The analysed length is replaced by a round one, so the expected text does not depend on the
    // fixture: 180 seconds left at second 0 is three minutes.
    window->player().currentSong()->Data.Duration = 180;
    window->player().settings().edit([&](TVardeckSettings& s) { s.TimeRemaning = true; });
    window->player().handleTimecode(0, 0, 0, 0);
    EXPECT_EQ(text("TimecodeText"), "-00:03:00");
    window->player().settings().edit([&](TVardeckSettings& s) { s.TimeRemaning = false; });
    // The label is compared only after a new timecode, which is what brings the changed setting
    // into the text.
    window->player().handleTimecode(1, 2, 3, 0);
    EXPECT_EQ(text("TimecodeText"), "01:02:03");
}

TEST_F(MainWindowPlayerTest, InternetRadioList_ShowsItsTitles_PlaysThroughTheStreamInput) {
    std::ifstream in(fixtureDir() / "mpeg1_44k_128k_stereo.mp3", std::ios::binary);
    const std::vector<uint8_t> song{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    // The station sends a real song so that the decoder can play it, with its title inserted into
    // the stream every 4096 bytes. That title differs from the one in the list, so the test can
    // tell which of them is shown.
    HttpTestServer station({.body = song, .metaInterval = 4096, .title = "Now On Air"});
    const auto folder = makeTempDir("radio");
    // The stream is a temporary that closes at the end of this statement, so the list is
    // completely written before loadList reads it.
    std::ofstream(folder / "radio.m3u") << "#EXTM3U\n#EXTINF:-1,Test Radio\n"
                                        << station.url() << "\n";
    int asked = 0;
    const auto handler = vardeck::media::standardOpenErrorHandler();
    // The comma expression counts the call and then returns 5. The counter staying at 0 proves
    // that the address was not opened as a file for analysis.
    vardeck::media::setStandardOpenErrorHandler(
        [&](vardeck::media::TMPEGAudioRecord&) { return ++asked, 5; });

    window->player().loadList(QString::fromStdString((folder / "radio.m3u").string()));
    ASSERT_EQ(window->player().count(), 1);
    EXPECT_TRUE(window->playlistLines().value(0).contains("Test Radio"))
        << window->playlistLines().value(0).toStdString();
    window->makeEntryCurrent(0);
    EXPECT_EQ(curfile().toStdString(), station.url());
    // Until the stream delivers a title, the label shows the one from the #EXTINF line.
    EXPECT_EQ(text("titleLabel"), "Test Radio");
    ASSERT_TRUE(waitForPlaying(1));
    // The station's own title follows once it arrives.
    auto* scroll = child<vardeck::widgets::ScrollLabel>("mainScrollLabel");
    EXPECT_TRUE(QTest::qWaitFor([&] { return text("titleLabel") == "Now On Air"; }, 10000));
    EXPECT_TRUE(scroll->text().contains("Now On Air")) << scroll->text().toStdString();
    EXPECT_EQ(asked, 0); // never analysed
    EXPECT_NE(station.request().find("GET /stream.mp3"), std::string::npos);
    vardeck::media::setStandardOpenErrorHandler(handler);
}

TEST_F(MainWindowPlayerTest, DecoderFailure_ShowsItsReasonInTheScrollingTitle) {
    // An address where no station answers: no box, but the reason.
    auto* scroll = child<vardeck::widgets::ScrollLabel>("mainScrollLabel");
    window->openInternetSong(
        QStringLiteral("http://127.0.0.1:%1/x.mp3").arg(HttpTestServer::closedPort()));
    // The connection fails some time after the call returns, so the text is polled for while
    // events are handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->text().startsWith("Cannot"); }, 5000))
        << scroll->text().toStdString();
    // The title comes back after a while.
    auto* timer = child<QTimer>("failureTimer");
    // This check has to come before the restart below, which would make the timer active in any
    // case.
    EXPECT_TRUE(timer->isActive());
    // Starting a running timer again replaces its interval, so the title returns after 1 ms and
    // the test need not sit out the normal delay.
    timer->start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !scroll->text().startsWith("Cannot"); }, 2000));
}

TEST_F(MainWindowPlayerTest, StateDurationAndStreamLabels) {
    struct Case {
        int state;
        const char* label;
        int picture;
    };
    const Case cases[] = {{1, "PLAYING", 2}, {2, "PAUSED", 1}, {0, "STOPPED", 0}};
    auto* image = child<vardeck::widgets::ThreePictureImage>("playpausestopImage");
    auto* timer = child<vardeck::app::FrameLane>("speckTimer");
    for (const Case& c : cases) {
        // The states are handed in directly, so no song is needed. Going from playing to paused to
        // stopped also shows the spectrum timer being switched off again, as it may run only in
        // state 1.
        window->player().handlePlayerState(c.state);
        EXPECT_EQ(text("stateLabel"), c.label);
        EXPECT_EQ(image->pictureIndex(), c.picture);
        EXPECT_EQ(timer->isActive(), c.state == 1);
    }
    window->XaudioPlayerNotifyStreamDuration(3725);
    EXPECT_EQ(text("durationLabel"), "01:02:05");
    window->XaudioPlayerNotifyStreamParameters(44100, 128, 1);
    EXPECT_EQ(text("bitrateLabel"), "128 kbps");
    EXPECT_EQ(text("freqLabel"), "44100 Hz");
    EXPECT_EQ(text("chLabel"), "Mono");
    // The third value selects the channel text. It was "Mono" from the 1 before, and 6 must not
    // change it.
    window->XaudioPlayerNotifyStreamParameters(22050, 64, 6);
    EXPECT_EQ(text("chLabel"), "Mono"); // neither 1 nor 2: unchanged

    window->player().handleInputState(1);
    // Input state 1 locks the Play button; state 0 means the input is ready, and Stop must then be
    // usable.
    EXPECT_FALSE(child<FlatPictureButton>("btnPlay")->isEnabled());
    window->player().handleInputState(0);
    EXPECT_TRUE(child<FlatPictureButton>("btnStop")->isEnabled());
}

TEST_F(MainWindowPlayerTest, Position_RangeDividedBy400TimesOffset_UnlessHeld) {
    auto* slider = child<SkinnedSlider>("Slider");
    struct Case {
        quint32 offset, range;
        int expected;
    };
    // The division comes first and in whole numbers: 399 / 400 is 0, so offset 123 gives 0, and
    // 800 / 400 is 2, so offset 50 gives 100. The last row leaves the slider at 400 for the check
    // after the loop.
    const Case cases[] = {{200, 400, 200}, {123, 399, 0}, {50, 800, 100}, {400, 400, 400}};
    for (const Case& c : cases) {
        window->XaudioPlayerNotifyInputPosition(c.offset, c.range);
        EXPECT_EQ(slider->value(), c.expected) << c.offset << "/" << c.range;
    }
    // Tag 1 means the user holds the slider. Position 10 of 400 would otherwise move it to 10,
    // pulling it out of the user's hand.
    slider->setTag(1);
    window->XaudioPlayerNotifyInputPosition(10, 400);
    EXPECT_EQ(slider->value(), 400);
}

TEST_F(MainWindowPlayerTest, JumpTo_90SecondsOf180_Seeks200Of400) {
    TjumptoForm form;
    std::vector<std::pair<int, int>> seeks;
    int duration = 180;
    // The form asks for the length through a function on each OK, so changing the local variable
    // later is enough to test a song without a length. Here 90 seconds of 180 become 200 of 400.
    form.setTarget(
        {[&] { return duration; }, [&](int o, int r) { seeks.emplace_back(o, r); }, 400});
    form.minSpinEdit->setValue(1);
    form.secSpinEdit->setValue(30);
    form.OKBtnClick();
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_EQ(seeks[0], std::make_pair(200, 400));
    duration = 0;
    form.OKBtnClick();
    EXPECT_EQ(seeks.size(), 1u); // no seek without a length
    EXPECT_EQ(form.secSpinEdit->maximum(), 59);
    EXPECT_EQ(form.minSpinEdit->maximum(), 999);
}

TEST_F(MainWindowPlayerTest, Slider_RightClickShowsSongMenu_LeftClickSeeks) {
    window->show();
    auto* slider = child<SkinnedSlider>("Slider");
    auto* menu = child<QMenu>("songPopup");
    // The press alone must open the menu, and it sets the same hold tag that keeps position
    // reports from moving the slider.
    QTest::mousePress(slider, Qt::RightButton, {}, QPoint(5, slider->height() / 2));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(slider->tag(), 1);
    menu->hide();
    EXPECT_EQ(slider->tag(), 0); // the menu's end ends the hold

    // A real song at real time: a left click at three quarters moves it there.
    fillPlaylist(1);
    window->makeEntryCurrent(0);
    ASSERT_TRUE(waitForPlaying(1));
    QTest::mouseClick(slider, Qt::LeftButton, {},
                      QPoint(slider->width() * 3 / 4, slider->height() / 2));
    // Position reports of the playing song arrive during this wait. A click that moved only the
    // handle, without a seek, would be undone by them; three quarters is about 300 of 400, and 250
    // leaves room for inexact mouse positions.
    QTest::qWait(150);
    EXPECT_GT(slider->value(), 250);
}

TEST_F(MainWindowPlayerTest, EnterOnALine_PlaysIt) {
    fillPlaylist(3);
    auto* view = child<QAbstractItemView>("plListBox");
    // The last row is chosen so that index 2 can only come from the Enter key acting on this line.
    // The entries are copies of one file, so the file name alone would not tell them apart.
    view->setCurrentIndex(view->model()->index(2, 0));
    view->selectionModel()->select(view->model()->index(2, 0), QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(window->player().playlistIndex(), 2);
    EXPECT_EQ(curfile(), window->player().entryFile(2));
    EXPECT_TRUE(waitForPlaying(1));
}
