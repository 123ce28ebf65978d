// The main window's displays in-process on the offscreen platform: playlist
// lines and total line, drawn lines, scroll bar coupling, the song-position
// label, the time display toggle, the scrolling title's mouse actions.
#include "app/frameclock.h"
#include "app/player.h"
#include "app/shell.h"
#include "app/titleformat.h"
#include "media/mpegscan.h"
#include "programprocess.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/mainwindow/playlistview.h"
#include "ui/widgets/scrolllabel.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vardeck::test;
using vardeck::core::PlaylistView;
using vardeck::media::TMPEGAudioRecord;

namespace {

// Text drawn on black: yellow or silver scaled by the glyph's coverage.
bool isYellowText(const QColor& c) {
    // Smoothed edges scale red and green alike and leave blue at 0, so (128, 128, 0) still counts
    // as yellow. The limit of 40 drops black and the faintest edge pixels.
    return c.red() > 40 && c.red() == c.green() && c.blue() == 0;
}
bool isSilverText(const QColor& c) {
    // Equal channels at any brightness above 40. No pixel passes both this and the yellow test,
    // since yellow needs blue at 0 while here blue equals a red above 40.
    return c.red() > 40 && c.red() == c.green() && c.green() == c.blue();
}

TMPEGAudioRecord songRecord(const std::string& artist, const std::string& title, int seconds,
                            int32_t bytes = 1048576, const std::string& file = "/music/Song.mp3") {
    TMPEGAudioRecord record;
    // Resets first, so that the fields not set below do not depend on what the record held before.
    vardeck::media::resetRecord(record);
    record.TagId = "TAG";
    record.Artist = artist;
    record.Title = title;
    // The duration is kept in 16 bits: 65535 seconds is the longest that survives the cast, and
    // 65536 would become 0. The longest song used below has 30000.
    record.Duration = uint16_t(seconds);
    record.FileLength = bytes;
    record.FileName = file;
    return record;
}

// Fixture with a started and shown window on the playlist page. The tests change the list or the
// settings through the player and then read back what the window displays.
class MainDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TVardeckClass>();
        window->shell().runStartupSequence(); // settings, skin, the (missing) default list
        // The playlist page is brought up before showing, because a view on a hidden page is
        // neither laid out nor painted and the pixel tests would have nothing to read.
        window->btnPlaylistClick();
        window->show();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use `view`
        // and `scroll` without checking them for null.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        view = window->findChild<PlaylistView*>("plListBox");
        scroll = window->findChild<QAbstractSlider*>("playlistScroll");
        ASSERT_NE(view, nullptr);
        ASSERT_NE(scroll, nullptr);
    }

    // Adds songs numbered from 0, each 60 seconds long, so their default line ends up like "1
    // [00:01:00] Artist 0 Title 0": the line number counts from 1, the names from 0.
    void addSongs(int count) {
        for (int i = 0; i < count; ++i)
            window->player().playlist().AddData(
                songRecord("Artist " + std::to_string(i), "Title " + std::to_string(i), 60));
    }
    QString labelText(const char* name) const { return window->findChild<QLabel*>(name)->text(); }

    std::unique_ptr<TVardeckClass> window;
    // Both pointers are borrowed: the widgets belong to the window and die with it.
    PlaylistView* view = nullptr;
    QAbstractSlider* scroll = nullptr;
};

// Counts the pixels of a horizontal band of `image` that `test` accepts.
int pixelsOf(const QImage& image, int top, int height, bool (*test)(const QColor&)) {
    // The band must lie inside the image, as the rows are not clipped. Row i of the list is read
    // with top = i * line height.
    int n = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

} // namespace

TEST_F(MainDisplay, DefaultTemplates_TaggedAndUntaggedFiles) {
    const auto folder = makeTempDir("songs");
    const auto tagged = folder / "tagged.mp3";
    std::filesystem::copy_file(fixtureDir() / "mpeg1_44k_128k_stereo_tagged.mp3", tagged);
    const QString plain = songIn(folder, "plain.mp3");
    // AddFile returns the index of the new entry, so 0 and then 1 also prove that both files were
    // accepted in this order.
    ASSERT_EQ(window->player().playlist().AddFile(tagged.string()), 0);
    ASSERT_EQ(window->player().playlist().AddFile(plain.toStdString()), 1);
    window->DrawPlaylist();

    // The times are taken from the scanned records, so the expected lines follow the fixture files
    // instead of repeating their length.
    const QString time0 =
        vardeck::app::clockText(window->player().playlist().Items(0).Data.Duration);
    const QString time1 =
        vardeck::app::clockText(window->player().playlist().Items(1).Data.Duration);
    // A file without a tag gets a line of its own kind, the marker and the file name, in place of
    // artist and title.
    EXPECT_EQ(window->playlistLines(), QStringList({"1 [" + time0 + "] Tagged Artist Tagged Title",
                                                    "2 [" + time1 + "] [notag] plain.mp3"}));

    // The same untagged song once it is current.
    window->player().currentSong()->SetFileName(plain.toStdString());
    // The index counts from 0 while the title shows the position from 1, hence index 1 and "(2)"
    // below.
    window->player().setPlaylistIndex(1);
    EXPECT_EQ(window->FormatCurrentTitle(window->settings().ScrollQuery),
              "(2) - plain - [" + time1 + "] Unknown Artist Unknown Title");
}

TEST_F(MainDisplay, PlaylistLine_EveryField) {
    // 225 seconds are 3 * 60 + 45, shown as 00:03:45. The folder contains a space and the
    // extension is not mp3, to show that the path fields depend on neither.
    TMPEGAudioRecord record = songRecord("A", "B", 225, 1, "/music/cd 1/Track.mp2");
    record.Album = "Al";
    record.Year = "2001";
    record.Comment = "Co";
    // Genre numbers index the ID3v1 list, where 17 is Rock; 200 is used afterwards as a number
    // without a name.
    record.Genre = 17;
    window->player().playlist().AddData(record);
    record.Genre = 200;
    window->player().playlist().AddData(record);
    // "%10" is the trap: read as "%1" followed by a 0 it would give "A0" instead of "Track". The
    // unknown field "%x" must stay in the line as it is.
    const QString tmpl = "%8 [%7] %1 %2|%3|%4|%5|%6|%9|%10|%x";
    EXPECT_EQ(window->FormatPlaylistLine(tmpl, 0),
              "1 [00:03:45] A B|Al|2001|Co|Rock|/music/cd 1/|Track|%x");
    EXPECT_EQ(window->FormatPlaylistLine("%6", 1), "Unknown");
}

TEST_F(MainDisplay, FolderAndNameFields_OfDeepPaths_ComeFromTheWholePath) {
    // The record keeps 255 bytes of the path; the fields show all of it.
    std::filesystem::path folder = makeTempDir("deep");
    // Six folder names of 50 characters with their separators add 6 * 51 = 306 bytes to the path,
    // while each single name stays well within what file systems accept.
    for (int i = 0; i < 6; ++i)
        folder /= std::string(50, char('a' + i));
    std::filesystem::create_directories(folder);
    const QString song = songIn(folder, "Deep Song.mp3");
    // Guards the test itself: with a short path the fields would be right even if they came from
    // the shortened copy.
    ASSERT_GT(song.toUtf8().size(), 300);
    ASSERT_EQ(window->player().playlist().AddFile(song.toStdString()), 0);
    EXPECT_EQ(window->FormatPlaylistLine("%9|%10", 0),
              QString::fromStdString(folder.string()) + "/|Deep Song");
}

TEST_F(MainDisplay, TotalLine_AndScrollRange) {
    struct Case {
        std::vector<std::pair<int, int32_t>> songs; // seconds, bytes
        const char* total;
        int scrollMaximum;
    };
    // Megabytes round down: 3 * 1048576 - 1 bytes is one short of 3 MB and shows 2. Hours wrap at
    // a day: 3 * 30000 = 90000 seconds is 25 hours and shows 01:00:00. The last case sums to
    // 3000000000 bytes, above the 32-bit limit of 2147483647, and 3000000000 / 1048576 gives 2861.
    // The scroll maximum is the last line's index, except for the empty list, which gets 1.
    const Case cases[] = {
        {{}, "0 songs, 0 MB, 00:00:00 hr", 1},
        {{{225, 3 * 1048576 - 1}}, "1 songs, 2 MB, 00:03:45 hr", 0},
        {{{30000, 1048576}, {30000, 1048576}, {30000, 1048576}},
         "3 songs, 3 MB, 01:00:00 hr",
         2}, // 25 hours
        // Past 2 GiB the byte total keeps counting instead of turning negative.
        {{{1, 1000000000}, {1, 1000000000}, {1, 1000000000}}, "3 songs, 2861 MB, 00:00:03 hr", 2},
    };
    for (const Case& c : cases) {
        // All cases share one window, so each has to empty the list the previous one filled.
        window->player().playlist().Clear();
        for (const auto& [seconds, bytes] : c.songs)
            window->player().playlist().AddData(songRecord("A", "B", seconds, bytes));
        window->DrawPlaylist();
        EXPECT_EQ(labelText("playlistdurationLabel"), c.total);
        EXPECT_EQ(scroll->maximum(), c.scrollMaximum) << c.total;
        EXPECT_EQ(view->model()->rowCount(), int(c.songs.size()));
    }
}

TEST_F(MainDisplay, SongPositionLabel_KeepsIndexInRange) {
    struct Case {
        int songs;
        int index;
        const char* label;
        int indexAfter;
    };
    // The label counts from 1. Index 2 of 3 songs is the last valid one and stays; 3 and -1 are
    // outside and both go back to 0 rather than to the nearest end. An empty list still reads
    // "1/1", with index 0.
    const Case cases[] = {
        {0, 5, "1/1", 0}, {3, 2, "3/3", 2}, {3, 3, "1/3", 0}, {3, -1, "1/3", 0}, {3, 0, "1/3", 0},
    };
    for (const Case& c : cases) {
        window->player().playlist().Clear();
        addSongs(c.songs);
        window->player().setPlaylistIndex(c.index);
        // Calls the timer's handler directly, so the test does not have to wait for a tick.
        window->RefreshTimerTimer();
        EXPECT_EQ(labelText("playlistsongposLabel"), c.label) << c.songs << " " << c.index;
        EXPECT_EQ(window->player().playlistIndex(), c.indexAfter);
    }
}

TEST_F(MainDisplay, RefreshTimer_RunsAtMeterSpeedWhilePlaying_AndRestsWhenIdle) {
    // Idle, nothing to refresh: no tick wakes the program.
    EXPECT_FALSE(window->shell().refreshTimer()->isActive());
    EXPECT_EQ(window->shell().refreshTimer()->interval(), window->settings().MeterSpeed);
    // An edit of the settings must reach the timer at once, even while it is stopped.
    window->player().settings().edit([&](TVardeckSettings& s) { s.MeterSpeed = 120; });
    EXPECT_EQ(window->shell().refreshTimer()->interval(), 120);
    // The position label follows the list without a tick.
    addSongs(2);
    window->player().setPlaylistIndex(1);
    EXPECT_EQ(labelText("playlistsongposLabel"), "2/2");

    // The states are handed to the player directly, so no song has to be played. Pausing must stop
    // the timer just as being idle does.
    window->player().handlePlayerState(vardeck::app::Player::Playing);
    EXPECT_TRUE(window->shell().refreshTimer()->isActive());
    window->player().handlePlayerState(vardeck::app::Player::Paused);
    EXPECT_FALSE(window->shell().refreshTimer()->isActive());
}

TEST_F(MainDisplay, ClickOnTimeOrPositionLabel_TogglesRemainingTime) {
    // Read rather than assumed, because the startup sequence has already loaded the settings. The
    // two left clicks, one per label, then flip the value and flip it back.
    const bool before = window->settings().TimeRemaning;
    auto* position = window->findChild<QLabel*>("playlistsongposLabel");
    auto* timecode = window->findChild<QLabel*>("TimecodeText");
    QTest::mouseClick(position, Qt::LeftButton);
    EXPECT_EQ(window->settings().TimeRemaning, !before);
    QTest::mouseClick(timecode, Qt::LeftButton);
    EXPECT_EQ(window->settings().TimeRemaning, before);
    QTest::mouseClick(position, Qt::RightButton); // not a click
    EXPECT_EQ(window->settings().TimeRemaning, before);
}

TEST_F(MainDisplay, DrawnLines_CurrentYellow_SelectionColoured_Icon) {
    const auto icons = testHome() / "Icons";
    std::filesystem::create_directories(icons);
    QImage red(16, 16, QImage::Format_ARGB32);
    // The two icons differ in colour so that a single pixel tells which file was chosen. Icon
    // numbers count from 0: 1 must give the red "b.ico", and a count from 1 would show up as blue.
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString((icons / "b.ico").string()), "ICO"));
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(QString::fromStdString((icons / "A.ico").string()), "ICO"));
    window->player().settings().edit(
        [&](TVardeckSettings& s) { s.PlaylistIcon = 1; }); // "A.ico", "b.ico" by name ignoring case

    addSongs(3);
    window->player().setPlaylistIndex(1);
    window->DrawPlaylist();
    scroll->setValue(2); // selects line 2
    const QImage image = view->viewport()->grab().toImage();
    // Line i covers the rows from i * h up to (i + 1) * h - 1; the bands below are cut by this
    // rule.
    const int h = vardeck::core::PlaylistLineDelegate::LineHeight;

    EXPECT_GT(pixelsOf(image, 0, h, isSilverText), 0);
    EXPECT_EQ(pixelsOf(image, 0, h, isYellowText), 0);
    EXPECT_GT(pixelsOf(image, h, h, isYellowText), 0); // the current line
    EXPECT_EQ(pixelsOf(image, h, h, isSilverText), 0);
    const QColor selection = vardeck::core::defaultPlaylistLineLook().selection;
    EXPECT_EQ(image.pixelColor(300, 2 * h + 8), selection);
    EXPECT_EQ(image.pixelColor(300, 8), QColor(Qt::black));
    // The icon at (1, 1), 16 x 16, on every line; the text starts at x 20.
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(8, h + 8), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(0, 8), QColor(Qt::black));
    // Cuts out columns 0 to 19 of the first line; silver there would mean that the text runs into
    // the icon's space.
    EXPECT_EQ(pixelsOf(image.copy(0, 0, 20, h), 0, h, isSilverText), 0);

    // Drawing again keeps the loaded icon; a missing icon draws none.
    const qint64 iconKey = view->lineDelegate()->icon().cacheKey();
    window->DrawPlaylist();
    EXPECT_EQ(view->lineDelegate()->icon().cacheKey(), iconKey);
    // Two icon files exist, so number 5 matches none. The red must vanish, which shows that the
    // previously loaded icon is not kept.
    window->player().settings().edit([&](TVardeckSettings& s) { s.PlaylistIcon = 5; });
    window->DrawPlaylist();
    EXPECT_EQ(view->viewport()->grab().toImage().pixelColor(8, 8), QColor(Qt::black));
}

TEST_F(MainDisplay, OnlyVisibleLinesArePainted) {
    addSongs(10000);
    window->DrawPlaylist();
    QApplication::processEvents(); // the view lays out its lines
    // The delegate's counter runs on from earlier paints, so just the difference over one grab is
    // meaningful.
    const long long before = view->lineDelegate()->paintedLines();
    view->viewport()->grab();
    const long long painted = view->lineDelegate()->paintedLines() - before;
    // The extra 1 allows for a line cut off at the bottom edge. With a viewport 100 high and lines
    // of 18, for example, 5 whole lines and part of a sixth would show.
    const int visible =
        view->viewport()->height() / vardeck::core::PlaylistLineDelegate::LineHeight + 1;
    // Without this check, a view that paints nothing at all would pass the upper limit.
    EXPECT_GT(painted, 0);
    EXPECT_LE(painted, visible);
}

TEST_F(MainDisplay, ScrollBarAndSelection_FollowEachOther) {
    addSongs(100);
    window->DrawPlaylist();
    EXPECT_EQ(scroll->maximum(), 99);

    scroll->setValue(50);
    EXPECT_EQ(window->selectedPlaylistLine(), 50);
    const QRect line50 = view->visualRect(view->model()->index(50, 0));
    EXPECT_TRUE(view->viewport()->rect().contains(line50)); // scrolled into view

    // Click the line above the selected one.
    const QPoint above = line50.center() - QPoint(0, line50.height());
    const int row = view->indexAt(above).row();
    ASSERT_EQ(row, 49);
    // The click goes to the viewport, since that is the widget on which an item view receives
    // mouse events.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, above);
    EXPECT_EQ(window->selectedPlaylistLine(), row);
    EXPECT_EQ(scroll->value(), row);
    EXPECT_EQ(view->toolTip(), window->playlistLines().at(row));
}

TEST_F(MainDisplay, SingleLines_ReformattedAndRemovedAlone) {
    addSongs(3);
    window->DrawPlaylist();
    window->player().settings().edit([&](TVardeckSettings& s) { s.PlaylistQuery = "%8: %2"; });
    window->reformatPlaylistLine(1);
    window->reformatPlaylistLine(7); // out of range: nothing
    EXPECT_EQ(window->playlistLines(), QStringList({"1 [00:01:00] Artist 0 Title 0", "2: Title 1",
                                                    "3 [00:01:00] Artist 2 Title 2"}));
    // The remaining lines keep their text, number included: the old second line is now first but
    // still reads "2:", because nothing has reformatted it.
    window->removePlaylistLine(0);
    window->removePlaylistLine(-1);
    EXPECT_EQ(window->playlistLines(),
              QStringList({"2: Title 1", "3 [00:01:00] Artist 2 Title 2"}));
}

TEST_F(MainDisplay, ScrollingTitle_DoubleClickShowsSongInfo_RightOrMiddlePopsSongMenu) {
    // The double click runs the song information command (the window it
    // opens is linked when all windows exist).
    auto* title = window->findChild<QWidget*>("mainScrollLabel");
    int shown = 0;
    // Puts a counter in place of the command's action, so the test sees the command run without a
    // window opening.
    window->player().commands().setAction(vardeck::app::CommandId::ShowSongInfo,
                                          [&shown] { ++shown; });
    QTest::mouseDClick(title, Qt::LeftButton);
    EXPECT_EQ(shown, 1);

    window->move(10, 10); // the menu fits on the screen where it is asked for
    auto* menu = window->findChild<QMenu*>("songPopup");
    QTest::mousePress(title, Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(title, button);
        ASSERT_TRUE(menu->isVisible());
        // The menu opens at the title's left edge, halfway down its height, wherever on the title
        // the press was.
        EXPECT_EQ(menu->pos(),
                  window->mapToGlobal(QPoint(title->x(), title->y() + title->height() / 2)));
        // Hidden again so that the next button has to open the menu itself; otherwise its check
        // would pass on the menu left open.
        menu->hide();
    }
}

// The shell's order through the real window: when the displays refresh after
// a list change, the lines and the total line are already drawn.
TEST_F(MainDisplay, ListChange_LinesDrawnBeforeTheDisplaysRefresh) {
    QStringList seen;
    QObject::connect(&window->shell(), &vardeck::app::Shell::displaysDue, window.get(), [&] {
        // Records at the moment of the signal how many lines are drawn and the total line up to
        // its first comma. A refresh that came too early would have noted an old count.
        seen << QString::number(window->playlistLines().size()) + " " +
                    window->playlistTotalText().section(',', 0, 0);
    });
    addSongs(2);
    window->player().announcePlaylist();
    // A list with one entry also proves that a single announcement refreshes the displays once,
    // not once for each song added.
    EXPECT_EQ(seen, QStringList({"2 2 songs"}));
}

// Counts the events of one type an object receives.
class EventCounter : public QObject {
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type)
            ++count;
        // Returning false lets the event go on to its receiver, so counting does not change what
        // is painted.
        return false;
    }
    int count = 0;

private:
    QEvent::Type m_type;
};

// The title scrolls on the shell's frame clock: 2 pixels a step of
// 100 ms, each step one update of the window (one paint, one flush) with the
// title repainted; off the screen nothing ticks, and back on it scrolls on.
TEST_F(MainDisplay, ScrollingTitle_ScrollsOnTheFrameClock_OnePaintAFrame_RestsOffTheScreen) {
    vardeck::app::FrameClock& clock = window->shell().frameClock();
    auto* title = window->findChild<vardeck::widgets::ScrollLabel*>("mainScrollLabel");
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(clock.timer()->isActive()) << "a title that fits does not tick";
    title->startAnimation(); // as a skin's face starts it
    // 200 wide letters cannot fit the label, and a title that does not fit is the condition for
    // ticking.
    title->setText(QString(200, QChar('W')));
    ASSERT_TRUE(title->isTicking());
    EXPECT_TRUE(window->shell().titleTimer()->isActive());
    EXPECT_TRUE(clock.timer()->isActive());
    EXPECT_EQ(clock.step(), vardeck::widgets::ScrollAnimation::TickMs);

    // The steps by hand, the timer held: counts, not times.
    clock.timer()->stop();
    // Handles the updates still waiting from the new text before the counters are installed; they
    // would otherwise be counted with the first step.
    QApplication::processEvents();
    EventCounter updates(QEvent::UpdateRequest), paints(QEvent::Paint);
    // Update requests go to the top-level window and paint events to the widget itself, hence one
    // filter on each.
    window->installEventFilter(&updates);
    title->installEventFilter(&paints);
    const int steps = 10;
    for (int i = 0; i < steps; ++i) {
        clock.advance();
        // Events are handled after every single step. Ten steps in a row would be merged by Qt
        // into one update, and the counts would no longer match.
        QApplication::processEvents();
    }
    EXPECT_EQ(title->offset(), steps * vardeck::widgets::ScrollAnimation::StepPixels);
    EXPECT_EQ(paints.count, steps);
    EXPECT_EQ(updates.count, steps);

    // Minimising and hiding are separate ways off the screen, and each is followed by a return, to
    // show that the title picks up again without a new startAnimation().
    window->showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(clock.timer()->isActive()) << "minimised: nothing ticks";
    window->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(clock.timer()->isActive());
    window->hide();
    QApplication::processEvents();
    EXPECT_FALSE(clock.timer()->isActive()) << "hidden: nothing ticks";
    window->show();
    QApplication::processEvents();
    EXPECT_TRUE(clock.timer()->isActive());
    // The window is still visible here, so the clock stops solely because the new text fits.
    title->setText("short");
    EXPECT_FALSE(clock.timer()->isActive());
}
