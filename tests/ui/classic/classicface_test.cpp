// The classic face over the shell and a player on the real decoder: its
// buttons run their commands, the seek bar seeks, volume and balance reach
// the sound at the WAV output, the windows dock and follow the main
// window's drag, and double size doubles all three.
#include "app/frameclock.h"
#include "app/player.h"
#include "app/shell.h"
#include "audio/xaudiomitspectrum.h"
#include "skins/classic/classichit.h"
#include "skins/classic/classicskinreader.h"
#include "skins/classic/sprites.h"
#include "test_media.h"
#include "testhome.h"
#include "ui/classic/classicequalizerwindow.h"
#include "ui/classic/classicface.h"
#include "ui/classic/classicmainwindow.h"
#include "ui/classic/classicplaylistwindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

using namespace vardeck::test;
using vardeck::app::CommandId;
using vardeck::app::Player;
using vardeck::app::Shell;
using vardeck::ui::classic::ClassicFace;
using vardeck::ui::classic::ClassicWindow;
namespace cs = vardeck::skins::classic;
namespace sp = vardeck::skins::classic::sprites;
namespace fs = std::filesystem;

namespace {

QString qpath(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Mouse events as a pointer makes them, with the global places a drag of
// the title bar follows.
void send(QWidget* window, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    // Qt's convention for a move is that button() is NoButton and the held buttons are in
    // `buttons`. sendEvent delivers at once, so the window has handled the event when this returns
    // and the event can live on the stack.
    QMouseEvent event(type, QPointF(local), QPointF(window->mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(window, &event);
}
void click(QWidget* window, QPoint local) {
    send(window, QEvent::MouseButtonPress, local, Qt::LeftButton);
    // `buttons` describes the state after the event, so a release of the sole pressed button
    // passes NoButton.
    send(window, QEvent::MouseButtonRelease, local, Qt::NoButton);
}
// A drag within `window` from `from` by `by`, the window's own place
// moving under the pointer as it is dragged.
void drag(QWidget* window, QPoint from, QPoint by) {
    // Taken before the press, because the window may move during the drag and the same local point
    // would then map to another global place.
    const QPoint globalFrom = window->mapToGlobal(from);
    send(window, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Four moves cover the way in quarters: a drag by (60, 40) passes (15, 10), (30, 20) and (45,
    // 30). The last move lands exactly on the target, so the release below adds no further
    // movement.
    for (int step = 1; step <= 4; ++step) {
        const QPoint global = globalFrom + by * step / 4;
        // The local point is worked out anew for each move. When the window has followed the
        // pointer it comes out near `from` again; when the window stands still, as with a slider,
        // it travels.
        QMouseEvent event(QEvent::MouseMove, QPointF(window->mapFromGlobal(global)),
                          QPointF(global), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    }
    const QPoint global = globalFrom + by;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(window->mapFromGlobal(global)),
                        QPointF(global), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &release);
}

// The x on the slider row `y` of the main window whose value is nearest
// `value` for `control`.
int sliderX(cs::MainControl control, int y, double value) {
    // Tries each column of the row against the window's own hit test, so the tests need no slider
    // geometry. The strict comparison keeps the leftmost of equally near columns. If the control
    // is not hit anywhere on row `y` the result is -1, which lies outside the window.
    int best = -1;
    double distance = 1e9;
    for (int x = 0; x < sp::mainSize.width(); ++x) {
        const cs::MainHit hit = cs::mainWindowHit(QPoint(x, y));
        if (hit.control == control && std::abs(hit.value - value) < distance) {
            distance = std::abs(hit.value - value);
            best = x;
        }
    }
    return best;
}

// Builds the player, the shell on it and the face on the shell, and records the player's state
// changes for the waiting helpers. The tests drive the face with synthetic mouse events and read
// the outcome from window states, settings or a rendered WAV file.
class ClassicFaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = makeTempDir("classicface");
        // The settings file lies in a new temporary folder, so toggles and slider values changed
        // by one test do not reach the next.
        player = std::make_unique<Player>((folder / "vardeck.ini").string());
        // The library path is set before the decoder starts. Tests that need the sound itself
        // switch from the null output to a WAV file in playToWav.
        player->decoder().component().setXaudioPath(qpath(programDir() / "libxaudio.so"));
        player->decoder().start();
        player->decoder().component().SetOutputName(QStringLiteral("null:"));
        shell = std::make_unique<Shell>(*player);
        face = std::make_unique<ClassicFace>(*shell, cs::loadBaseClassicSkin());
        face->show(QPoint(100, 80));
        // After a play has been seen, any state other than Playing counts as the end, a pause
        // included. The lambda uses members of the fixture, and TearDown destroys the player, and
        // the connection with it, while those still exist.
        QObject::connect(player.get(), &Player::playerStateChanged, [this](int state) {
            lastState = state;
            if (state == Player::Playing)
                ++plays;
            else if (plays > 0)
                ended = true;
        });
    }
    void TearDown() override {
        // Reverse order of construction: the face was built on the shell and the shell on the
        // player. The decoder is stopped while the player that owns it is still there.
        face.reset();
        player->decoder().component().Stop();
        shell.reset();
        player.reset();
    }
    QWidget* mainWindow() const { return &face->mainWindow(); }
    bool waitForState(int state, int ms = 10000) {
        // Runs the event loop until the state matches or the time is up, and returns false in the
        // latter case. It looks at the last state recorded, so it returns at once if that already
        // matches.
        return QTest::qWaitFor([&] { return lastState == state; }, ms);
    }
    // Plays `song` to a WAV file through the player and reads it back.
    Pcm playToWav(const std::string& song) {
        // A folder of its own for each call keeps the recordings of one test apart.
        const fs::path wav = makeTempDir("wav") / "out.wav";
        player->decoder().component().SetOutputName(QString::fromStdString("wav:" + wav.string()));
        // A file output runs faster than the sound: the song may start and
        // end within one turn of the loop.
        plays = 0;
        // Cleared before the song is opened. A flag left over from the previous song would end the
        // wait below at once, and the file would be read too early.
        ended = false;
        player->openSong(QString::fromStdString(song));
        // Waits for the recorded flag and not for lastState to be Playing, since a short-lived
        // Playing state could be over before the condition is looked at again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
        player->decoder().component().Stop();
        QTest::qWait(200);
        return readWav(wav.string());
    }

    fs::path folder;
    std::unique_ptr<Player> player;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<ClassicFace> face;
    // Written by the handler connected in SetUp. The -1 stands for no signal received yet;
    // playToWav resets the other two before each song.
    int lastState = -1;
    int plays = 0;
    bool ended = false;
};

} // namespace

TEST_F(ClassicFaceTest, EachButtonRunsItsCommand_TheTogglesShowAndHideTheOtherWindows) {
    std::optional<CommandId> ran;
    struct Case {
        QRect area;
        CommandId command;
    };
    const Case cases[] = {
        {sp::previousButton.normal.destination(), CommandId::Previous},
        {sp::playButton.normal.destination(), CommandId::Play},
        {sp::pauseButton.normal.destination(), CommandId::Pause},
        {sp::stopButton.normal.destination(), CommandId::Stop},
        {sp::nextButton.normal.destination(), CommandId::Next},
        {sp::ejectButton.normal.destination(), CommandId::Open},
        {sp::shuffleToggle.off.normal.destination(), CommandId::ToggleShuffle},
        {sp::repeatToggle.off.normal.destination(), CommandId::ToggleRepeat},
        {sp::closeButton.normal.destination(), CommandId::Exit},
    };
    // All actions are replaced before the first click, so a button wired to the wrong command is
    // recorded as such. It also keeps Exit and Open from doing their real work during the test.
    // `id` is a copy, while `ran` is shared by all the actions.
    for (const Case& c : cases)
        player->commands().setAction(c.command, [&ran, id = c.command] { ran = id; });
    for (const Case& c : cases) {
        SCOPED_TRACE(vardeck::app::CommandTable::info(c.command).name);
        // Without the reset a dead button would still find the previous button's command here. The
        // ASSERT below then guards the dereference of an empty optional.
        ran.reset();
        click(mainWindow(), c.area.center());
        ASSERT_TRUE(ran.has_value());
        EXPECT_EQ(*ran, c.command);
    }
    // A press that leaves its button before the release runs nothing.
    ran.reset();
    send(mainWindow(), QEvent::MouseButtonPress, sp::playButton.normal.destination().center(),
         Qt::LeftButton);
    send(mainWindow(), QEvent::MouseButtonRelease, sp::stopButton.normal.destination().center(),
         Qt::NoButton);
    EXPECT_FALSE(ran.has_value());

    // The EQ and PL toggles hide and show the other two windows.
    ASSERT_TRUE(face->equalizerWindow().isVisible());
    ASSERT_TRUE(face->playlistWindow().isVisible());
    // The sprite of the off state serves only for its place; the toggle is on at this point, as
    // the visible windows asserted above show.
    click(mainWindow(), sp::equalizerToggle.off.normal.destination().center());
    EXPECT_FALSE(face->equalizerWindow().isVisible());
    EXPECT_FALSE(face->mainWindow().state().equalizerOn);
    click(mainWindow(), sp::playlistToggle.off.normal.destination().center());
    EXPECT_FALSE(face->playlistWindow().isVisible());
    click(mainWindow(), sp::equalizerToggle.off.normal.destination().center());
    EXPECT_TRUE(face->equalizerWindow().isVisible());
    EXPECT_TRUE(face->mainWindow().state().equalizerOn);

    // The time display switches to the time left, in the settings.
    const bool remaining = player->settings().values().TimeRemaning;
    // Compared with the value read just before, so the check holds whichever way the setting
    // starts out.
    click(mainWindow(), sp::timeArea.center());
    EXPECT_EQ(player->settings().values().TimeRemaning, !remaining);
    // The visualiser goes spectrum, oscilloscope, off, spectrum.
    EXPECT_EQ(face->mainWindow().state().visualiser, cs::VisualiserMode::Spectrum);
    click(mainWindow(), sp::visualiserArea.center());
    EXPECT_EQ(face->mainWindow().state().visualiser, cs::VisualiserMode::Oscilloscope);
    click(mainWindow(), sp::visualiserArea.center());
    EXPECT_EQ(face->mainWindow().state().visualiser, cs::VisualiserMode::Off);
}

TEST_F(ClassicFaceTest, EqualizerSlidersAndOnGoThroughTheSettings) {
    QWidget* equalizer = &face->equalizerWindow();
    // Bands count from 0, so this is the third slider. The stored values run downwards: 0 at the
    // top, 160 at the bottom.
    const QPoint top = sp::bandAt(2) + QPoint(7, 2);
    click(equalizer, top);
    EXPECT_EQ(player->settings().values().EqualyzerTrack[2], 0) << "the top is the most boost";
    // The height less one is the last row of pixels still inside the slider.
    const QPoint bottom = sp::bandAt(2) + QPoint(7, sp::equalizerSliderSize.height() - 1);
    click(equalizer, bottom);
    EXPECT_EQ(player->settings().values().EqualyzerTrack[2], 160);
    const bool on = player->settings().values().UseEqualyzer;
    click(equalizer, sp::equalizerOnToggle.off.normal.destination().center());
    EXPECT_EQ(player->settings().values().UseEqualyzer, !on);
    EXPECT_EQ(face->equalizerWindow().state().on, !on);
    // A change made elsewhere (the equalizer page, a preset) moves the slider.
    player->settings().edit([](TVardeckSettings& s) { s.EqualyzerTrack[5] = 80; });
    EXPECT_EQ(face->equalizerWindow().state().bands[5], cs::equalizerSliderFlat);
}

TEST_F(ClassicFaceTest, PlaylistShowsTheEntries_MenusRemoveAndCrop_DoubleClickPlays) {
    // The song lasts ten seconds, so four entries add up to the 0:40 in the total.
    const QString song = QString::fromStdString(decoderFixture("stereo_44k_cbr128.mp3"));
    for (int i = 0; i < 4; ++i)
        player->addFile(song);
    auto& list = face->playlistWindow();
    ASSERT_EQ(list.state().entries.size(), 4);
    EXPECT_EQ(list.state().entries[0].length, QStringLiteral("0:10"));
    EXPECT_EQ(list.state().totalTime, QStringLiteral("0:00/0:40"));
    // Four entries less entries 1 and 2 leave two; cropping to entry 0 leaves one; selecting all
    // then yields just index 0. The selection is set again before the crop because a removal
    // shifts the indices.
    list.setSelection({1, 2});
    list.runMenuItem(cs::PlaylistControl::RemoveMenu, 2); // selected
    EXPECT_EQ(player->count(), 2);
    list.setSelection({0});
    list.runMenuItem(cs::PlaylistControl::RemoveMenu, 1); // crop
    EXPECT_EQ(player->count(), 1);
    list.runMenuItem(cs::PlaylistControl::SelectMenu, 2); // all
    EXPECT_EQ(list.state().selected, QVector<int>({0}));

    // A double click on an entry plays it.
    const QPoint row = sp::playlistListAt + QPoint(20, sp::playlistRowHeight / 2);
    QTest::mouseDClick(&list, Qt::LeftButton, Qt::NoModifier, row);
    EXPECT_TRUE(waitForState(Player::Playing));

    // Resized in whole steps only.
    const QSize before = list.size();
    const QPoint grip = QPoint(before.width() - 5, before.height() - 5);
    // Two steps and 4 pixels across must give two steps, and one step less 3 pixels down must give
    // one: the size goes to the nearest step and is not simply cut off.
    drag(&list, grip, QPoint(sp::playlistStep.width() * 2 + 4, sp::playlistStep.height() - 3));
    EXPECT_EQ(list.size(), before + QSize(sp::playlistStep.width() * 2, sp::playlistStep.height()));
}

TEST_F(ClassicFaceTest, DraggingTheSeekBarSeeks) {
    // Watching begins before the song is opened, so a seek at any moment up to the release is
    // counted.
    QSignalSpy seeks(player.get(), &Player::seeked);
    player->openSong(QString::fromStdString(decoderFixture("stereo_44k_62s_cbr128.mp3")));
    ASSERT_TRUE(waitForState(Player::Playing));
    const int row = sp::positionBackground.destination().center().y();
    // The drag starts at a tenth of the bar, well away from the target. A seek already at the
    // press or during the moves would raise the count above one.
    const int from = sliderX(cs::MainControl::Position, row, 0.1);
    const int to = sliderX(cs::MainControl::Position, row, 0.75);
    drag(mainWindow(), QPoint(from, row), QPoint(to - from, 0));
    ASSERT_EQ(seeks.count(), 1) << "one seek, at the release";
    // The signal carries the place and the total, and their quotient is the fraction of the song.
    // The small tolerance allows for a bar that is dragged in whole pixels.
    const double fraction = seeks.at(0).at(0).toDouble() / seeks.at(0).at(1).toDouble();
    EXPECT_NEAR(fraction, 0.75, 0.03);
    // The decoder reports positions from there on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return face->mainWindow().state().position > 0.7; }, 5000));
}

TEST_F(ClassicFaceTest, VolumeAndBalanceMoveTheSoundAtTheWavOutput) {
    const std::string song = decoderFixture("stereo_44k_cbr128.mp3"); // left 440 Hz, right 1 kHz
    const int volumeRow = sp::volumeBackground.destination().center().y();
    const int balanceRow = sp::balanceBackground.destination().center().y();
    // Full volume and centred balance give the reference recording; the later levels are judged as
    // ratios to it, so the loudness of the fixture does not matter.
    click(mainWindow(), QPoint(sliderX(cs::MainControl::Volume, volumeRow, 100), volumeRow));
    click(mainWindow(), QPoint(sliderX(cs::MainControl::Balance, balanceRow, 0), balanceRow));
    const Pcm full = playToWav(song);
    ASSERT_EQ(full.channels, 2);
    const double left = toneLevel(full, 0, 440), right = toneLevel(full, 1, 1000);
    // Lower limits for the reference: dividing by a level near zero would make the ratios below
    // meaningless.
    ASSERT_GT(left, 0.3);
    ASSERT_GT(right, 0.15);

    click(mainWindow(), QPoint(sliderX(cs::MainControl::Volume, volumeRow, 50), volumeRow));
    // Neighbouring columns of the slider may differ by more than one unit, so the nearest one need
    // not give exactly 50.
    EXPECT_NEAR(face->mainWindow().state().volume, 50, 2);
    const Pcm half = playToWav(song);
    // Half volume should halve the amplitude. With a reference of 0.4, levels from 0.152 to 0.248
    // pass.
    EXPECT_NEAR(toneLevel(half, 0, 440) / left, 0.5, 0.12);
    EXPECT_NEAR(toneLevel(half, 1, 1000) / right, 0.5, 0.12);

    // The volume goes back to full first, because the right channel is compared with the full
    // recording. At balance 100 the left tone must nearly vanish while the right keeps over 80
    // percent of its level.
    click(mainWindow(), QPoint(sliderX(cs::MainControl::Volume, volumeRow, 100), volumeRow));
    click(mainWindow(), QPoint(sliderX(cs::MainControl::Balance, balanceRow, 100), balanceRow));
    EXPECT_EQ(face->mainWindow().state().balance, 100);
    const Pcm rightOnly = playToWav(song);
    EXPECT_LT(toneLevel(rightOnly, 0, 440) / left, 0.05);
    EXPECT_GT(toneLevel(rightOnly, 1, 1000) / right, 0.8);
}

TEST_F(ClassicFaceTest, DockedWindowsFollowTheMainWindowsDrag_ALooseOneSnaps) {
    QWidget* equalizer = &face->equalizerWindow();
    QWidget* playlist = &face->playlistWindow();
    const QPoint mainAt = mainWindow()->pos();
    // The windows are stacked: the main window is 116 pixels high, the equalizer hangs below it
    // and the playlist below that, at 2 * 116 = 232.
    ASSERT_EQ(equalizer->pos(), mainAt + QPoint(0, 116));
    ASSERT_EQ(playlist->pos(), mainAt + QPoint(0, 232));

    drag(mainWindow(), QPoint(140, 6), QPoint(60, 40));
    EXPECT_EQ(mainWindow()->pos(), mainAt + QPoint(60, 40));
    EXPECT_EQ(equalizer->pos(), mainWindow()->pos() + QPoint(0, 116));
    EXPECT_EQ(playlist->pos(), mainWindow()->pos() + QPoint(0, 232));

    // The playlist dragged away stays behind the next drag...
    drag(playlist, QPoint(140, 6), QPoint(300, 0));
    // The windows are 275 pixels wide, so 300 to the right leaves a gap of 25 to the equalizer,
    // too wide to snap. The main window's next drag must then move the equalizer alone.
    const QPoint loose = playlist->pos();
    drag(mainWindow(), QPoint(140, 6), QPoint(-20, 0));
    EXPECT_EQ(playlist->pos(), loose);
    EXPECT_EQ(equalizer->pos(), mainWindow()->pos() + QPoint(0, 116));
    // ...and dropped within ten pixels of the equalizer's right edge snaps
    // to it, and follows again.
    const QPoint nearEdge = equalizer->geometry().topRight() + QPoint(1 + 7, 4);
    drag(playlist, QPoint(140, 6), nearEdge - playlist->pos());
    EXPECT_EQ(playlist->pos(), equalizer->geometry().topRight() + QPoint(1, 0));
    // The playlist now touches the equalizer and not the main window, so it can follow only
    // because docking carries on from window to window.
    drag(mainWindow(), QPoint(140, 6), QPoint(0, 30));
    EXPECT_EQ(playlist->pos(), equalizer->geometry().topRight() + QPoint(1, 0));
}

TEST_F(ClassicFaceTest, DoubleSizeDoublesAllThree_TheyStayDocked) {
    // Remembered and not written as a number, since the playlist can be resized and has no single
    // fixed size.
    const QSize playlistSize = face->playlistWindow().size();
    click(mainWindow(), sp::clutterBackground.destination().topLeft() + QPoint(4, 29));
    ASSERT_TRUE(face->doubleSize());
    EXPECT_EQ(face->mainWindow().size(), QSize(550, 232));
    EXPECT_EQ(face->equalizerWindow().size(), QSize(550, 232));
    EXPECT_EQ(face->playlistWindow().size(), playlistSize * 2);
    // Both offsets double with the windows: 116 becomes 232 and 232 becomes 464. Scaling the sizes
    // alone would leave the windows overlapping.
    EXPECT_EQ(face->equalizerWindow().pos(), mainWindow()->pos() + QPoint(0, 232));
    EXPECT_EQ(face->playlistWindow().pos(), mainWindow()->pos() + QPoint(0, 464));
    // The hit areas scale with it: the play button at twice its place.
    std::optional<CommandId> ran;
    player->commands().setAction(CommandId::Play, [&ran] { ran = CommandId::Play; });
    click(mainWindow(), sp::playButton.normal.destination().center() * 2);
    // An empty optional compares unequal to a command, so a click that missed fails here without
    // being dereferenced.
    EXPECT_EQ(ran, CommandId::Play);
    face->setDoubleSize(false);
    EXPECT_EQ(face->mainWindow().size(), QSize(275, 116));
    EXPECT_EQ(face->playlistWindow().pos(), mainWindow()->pos() + QPoint(0, 232));
}

TEST_F(ClassicFaceTest, TheSkinsCursorsFollowThePartUnderThePointer_ADoubleClickShades) {
    // The three cursors share one picture and differ in their hot spots, 1, 2 and 3, which is how
    // the checks below tell them apart.
    cs::ClassicSkin skin = cs::loadBaseClassicSkin();
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    skin.cursors.insert(QStringLiteral("normal"), QCursor(picture, 1, 1));
    skin.cursors.insert(QStringLiteral("titlebar"), QCursor(picture, 2, 2));
    skin.cursors.insert(QStringLiteral("volbal"), QCursor(picture, 3, 3));
    face->setSkin(std::move(skin));
    // A move with no button held, so nothing is dragged. It returns the hot spot of the cursor the
    // window shows afterwards.
    const auto hover = [&](QPoint point) {
        QMouseEvent event(QEvent::MouseMove, QPointF(point),
                          QPointF(mainWindow()->mapToGlobal(point)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(mainWindow(), &event);
        return mainWindow()->cursor().hotSpot();
    };
    EXPECT_EQ(hover(QPoint(140, 6)), QPoint(2, 2));
    EXPECT_EQ(hover(sp::volumeBackground.destination().center()), QPoint(3, 3));
    EXPECT_EQ(hover(sp::playButton.normal.destination().center()), QPoint(1, 1))
        << "a part without a cursor of its own shows the normal one";

    QTest::mouseDClick(mainWindow(), Qt::LeftButton, Qt::NoModifier, QPoint(140, 6));
    EXPECT_TRUE(face->mainWindow().state().shaded);
    EXPECT_EQ(mainWindow()->size(), sp::shadedSize);
}

TEST_F(ClassicFaceTest, TheVisualiserTakesTheSpectrumWhileShown_AndGivesItBack) {
    Txaudiomitspectrum& component = player->decoder().component();
    // Hidden first so that the receiver set below is the one in place when the face is shown.
    // Setting it while the face is visible would overwrite the face's own receiver.
    face->hide();
    int otherFace = 0;
    component.OnNotifyspectrum = [&otherFace](const quint8*, const quint8*, int) { ++otherFace; };
    face->show(QPoint(100, 80));
    std::array<quint8, 64> bands{};
    bands.fill(255);
    // Calls the receiver directly, as no song is playing. It must now be the face's: the other
    // counter stays at 0 and a full-scale 255 fills the column to its highest level.
    component.OnNotifyspectrum(bands.data(), bands.data(), 64);
    EXPECT_EQ(otherFace, 0);
    EXPECT_EQ(face->mainWindow().state().visualiserData[10], sp::visualiserLevels);
    face->hide();
    // An ASSERT because the next line calls the receiver, which must not be empty.
    ASSERT_TRUE(bool(component.OnNotifyspectrum)) << "the other face's receiver is back";
    component.OnNotifyspectrum(bands.data(), bands.data(), 64);
    EXPECT_EQ(otherFace, 1);
}

// A title wider than its box scrolls a character per step of its lane on
// the shell's one frame clock, and rests while the face is hidden.
TEST_F(ClassicFaceTest, ALongTitleScrollsOnTheFrameClock_AndRestsWhileHidden) {
    // Sixty letters make the title wider than its box. Analysing the song is enough to show it, so
    // nothing needs to be played.
    const fs::path song = folder / (std::string(60, 'x') + ".mp3");
    fs::copy_file(decoderFixture("stereo_44k_cbr128.mp3"), song);
    player->analyse(qpath(song));
    vardeck::app::FrameLane* lane = shell->classicTitleTimer();
    ASSERT_TRUE(lane->isActive());
    vardeck::app::FrameClock& clock = shell->frameClock();
    EXPECT_EQ(clock.step(), 200);
    clock.timer()->stop(); // the steps by hand: counts, not times
    // Read after the timer has stopped, so no step of the clock can slip in between this value and
    // the five made by hand.
    const int before = face->mainWindow().state().titleScrollOffset;
    for (int i = 0; i < 5; ++i)
        clock.advance();
    // The offset is in pixels: five steps of one character each make five text cells.
    EXPECT_EQ(face->mainWindow().state().titleScrollOffset - before, 5 * sp::textCell.width());
    face->hide();
    EXPECT_FALSE(lane->isActive());
}
