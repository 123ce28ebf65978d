// The main window as a window, in-process on the offscreen platform: border
// snapping, dragging by the pictures, bar mode, minimise, stay on top, hot
// keys through real key events, the picture menu's glyphs, the tray icon
// and the about box.
#include "app/frameclock.h"
#include "app/player.h"
#include "paintedcaption.h"
#include "programprocess.h"
#include "ui/dialogs/aboutUnit.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/mainwindow/windowdrag.h"
#include "ui/mainwindow/windowstate.h"
#include "ui/widgets/picturebox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

using namespace vardeck::test;
using vardeck::app::CommandId;
using vardeck::app::snappedWindowPosition;

namespace {

// ---- snapping --------------------------------------------------------------------

TEST(BorderSnapping, OnA1024x768Screen_FifteenAndTwentyPixels) {
    // The bands in the table are two percent of each side, cut to whole pixels: 1024 * 0.02 =
    // 20.48 gives 20 for left and right, 768 * 0.02 = 15.36 gives 15 for top and bottom. The drag
    // test further down works out its band the same way.
    const QRect screen(0, 0, 1024, 768);
    // The window's size matters only at the far edges, where its right or bottom side is what
    // snaps. At x = 705 the right side is at 1005, past 1004, so x becomes 1024 - 300 = 724; at y
    // = 554 the bottom is at 754, past 753, so y becomes 768 - 200 = 568.
    const QSize window(300, 200);
    const struct {
        QPoint plain;
        QPoint expected;
    } cases[] = {
        {{400, 10}, {400, 0}},                              // top within 15: to the top
        {{400, 14}, {400, 0}},    {{400, 15}, {400, 15}},   // 15 is not within
        {{400, 16}, {400, 16}},                             // follows the cursor
        {{400, -30}, {400, 0}},                             // above the screen: back to the top
        {{19, 300}, {0, 300}},                              // left within 20
        {{20, 300}, {20, 300}},   {{705, 300}, {724, 300}}, // right: past 1024 - 300 - 20
        {{704, 300}, {704, 300}}, {{400, 554}, {400, 568}}, // bottom: past 768 - 200 - 15
        {{400, 553}, {400, 553}}, {{10, 5}, {10, 0}}, // top wins over left: one edge at a time
        {{400, 300}, {400, 300}},                     // the middle follows the cursor
    };
    for (const auto& c : cases) {
        EXPECT_EQ(snappedWindowPosition(c.plain, window, screen, true), c.expected)
            << c.plain.x() << "," << c.plain.y();
        // With snapping off even a position above the screen, such as y = -30, comes back
        // unchanged.
        EXPECT_EQ(snappedWindowPosition(c.plain, window, screen, false), c.plain);
    }
}

TEST(BorderSnapping, ASecondScreen_SnapsToItsOwnEdges) {
    // The screen starts at x = 1024, so a window at 1030 is 6 pixels from its left edge and must
    // land on 1024. Code that measured from 0 would see no edge nearby and leave it at 1030.
    const QRect screen(1024, 0, 1280, 1024);
    EXPECT_EQ(snappedWindowPosition({1030, 500}, {300, 200}, screen, true), QPoint(1024, 500));
}

TEST(StoredPosition, OffEveryScreen_TheWindowComesBackToTheFirst) {
    const QList<QRect> screens{QRect(0, 0, 1024, 768)};
    const QSize window(475, 300);
    // Centring uses integer division: 549 / 2 gives 274 and 468 / 2 gives 234, so the expected
    // place is (274, 234).
    const QPoint middle((1024 - 475) / 2, (768 - 300) / 2);
    const struct {
        QPoint stored;
        QPoint expected;
    } cases[] = {
        {{200, 150}, {200, 150}},   // on the screen
        {{-400, 700}, {-400, 700}}, // mostly off, but its top strip can be grabbed
        {{2000, 100}, middle},      // on a monitor that is gone
        {{100, -200}, middle},      // its top above the screen: nothing to grab
        {{1010, 100}, middle},      // 14 pixels of the strip: too little to grab
    };
    for (const auto& c : cases)
        EXPECT_EQ(vardeck::app::reachableWindowPosition(c.stored, window, screens), c.expected)
            << c.stored.x() << "," << c.stored.y();
    // With no screens to compare against there is no middle to move to, so the stored position is
    // returned as it is.
    EXPECT_EQ(vardeck::app::reachableWindowPosition({2000, 100}, window, {}), QPoint(2000, 100));
    // Before the skin gives the window its size.
    EXPECT_EQ(vardeck::app::reachableWindowPosition({0, 0}, QSize(0, 0), screens), QPoint(0, 0));
    // Only 14 pixels remain between x = 1010 and the right edge, so the position is refused even
    // for a window without a size. Centring a size of zero puts its corner on the screen's exact
    // centre, 1024 / 2 and 768 / 2.
    EXPECT_EQ(vardeck::app::reachableWindowPosition({1010, 100}, QSize(0, 0), screens),
              QPoint(512, 384));
    // A second screen to the right keeps a window stored there.
    EXPECT_EQ(vardeck::app::reachableWindowPosition({2000, 100}, window,
                                                    {screens[0], QRect(1024, 0, 1280, 1024)}),
              QPoint(2000, 100));
}

// ---- the window ------------------------------------------------------------------

class MainWindowBehaviour : public ::testing::Test {
protected:
    void SetUp() override {
        // The environment belongs to the whole test process, so the old value is kept here and put
        // back in TearDown; otherwise later tests would inherit this test's log path.
        m_savedLog = qgetenv("VARDECK_TEST_LOG");
        qputenv("VARDECK_TEST_LOG",
                QByteArray::fromStdString((makeTempDir("log") / "messages.log").string()));
        window = std::make_unique<TVardeckClass>();
        auto* startup = window->findChild<QTimer*>("startappTimer");
        // Waiting runs the event loop until the startup timer has stopped, so that startup work
        // still pending does not mix with what a test does. The window is shown only afterwards.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !startup->isActive(); }, 5000));
        window->show();
        // The tests count on this corner: (200, 150) is the base of the positions they expect
        // after drags, bar mode and stay on top.
        window->move(200, 150);
    }
    void TearDown() override {
        // The window goes first, so the log variable still names the temporary file while the
        // window is being destroyed.
        window.reset();
        qputenv("VARDECK_TEST_LOG", m_savedLog);
    }

    vardeck::widgets::PictureBox* picture(const char* name) {
        return window->findChild<vardeck::widgets::PictureBox*>(name);
    }
    // A real mouse event on `widget` at the screen point `global`.
    static void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint global) {
        // Qt reports the buttons held after the event: a release no longer includes its own
        // button, while a press and a move do. A move also has no causing button, so the dragging
        // button shows up only among the held ones.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        // The local point is worked out from the global one at the moment of sending. During a
        // drag the widget has moved since the last event, so a local point computed earlier would
        // be out of date.
        QMouseEvent event(type, widget->mapFromGlobal(QPointF(global)), QPointF(global),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
        // sendEvent returns after the event has been handled, so a test can check the window's
        // position on the next line without waiting.
        QApplication::sendEvent(widget, &event);
    }
    // Goes through the player's settings, as a change by the user would. The drag test calls it in
    // the middle of a drag and expects the next move to obey it.
    void setSnapping(bool on) {
        window->player().settings().edit(
            [on](TVardeckSettings& s) { s.HookFormToScreenBorders = on; });
    }

    std::unique_ptr<TVardeckClass> window;

private:
    QByteArray m_savedLog;
};

TEST_F(MainWindowBehaviour, DragOnEitherPicture_FollowsThePointer_SnapsWhenSet) {
    auto* main = picture("Image2");
    // The pointer grips the window 60 right of and 30 below its corner, and this offset must hold
    // for the whole drag. Pressed at (260, 180) and moved by (37, 11), the pointer is at (297,
    // 191), which puts the corner at (237, 161).
    const QPoint start = window->pos() + QPoint(60, 30);
    mouse(main, QEvent::MouseButtonPress, Qt::LeftButton, start);
    mouse(main, QEvent::MouseMove, Qt::LeftButton, start + QPoint(37, 11));
    EXPECT_EQ(window->pos(), QPoint(237, 161));

    // With snapping: the top would be 10 below the screen's top.
    setSnapping(true);
    const QRect screen = window->screen()->geometry();
    // The top band is two percent of the screen's height, taken from the real screen because the
    // platform decides its size. One pixel less than this must snap and one pixel more must not.
    const int dv = int(screen.height() * 0.02);
    mouse(main, QEvent::MouseMove, Qt::LeftButton, QPoint(237 + 60, dv - 1 + 30));
    EXPECT_EQ(window->pos(), QPoint(237, 0));
    // The pointer moves down by 2 pixels, yet the window must jump from 0 to dv + 1. This holds
    // only if each move is reckoned from the pointer and the grip; adding pointer steps to the
    // snapped position would give 2.
    mouse(main, QEvent::MouseMove, Qt::LeftButton, QPoint(237 + 60, dv + 1 + 30));
    EXPECT_EQ(window->pos(), QPoint(237, dv + 1)); // follows again
    mouse(main, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(297, dv + 31));

    // Released: moving does nothing; the bar picture drags too.
    mouse(main, QEvent::MouseMove, Qt::LeftButton, QPoint(400, 300));
    EXPECT_EQ(window->pos(), QPoint(237, dv + 1));
    // Image1 belongs to bar mode, so the window is switched there before the second drag.
    window->upBtnClick();
    auto* bar = picture("Image1");
    // The middle button drags as the left one does. Gripped at (5, 5), a pointer at (255, 205)
    // puts the corner at (250, 200); snapping is still on, so that target has to lie clear of the
    // borders.
    mouse(bar, QEvent::MouseButtonPress, Qt::MiddleButton, window->pos() + QPoint(5, 5));
    mouse(bar, QEvent::MouseMove, Qt::MiddleButton, QPoint(255, 205));
    EXPECT_EQ(window->pos(), QPoint(250, 200));
    mouse(bar, QEvent::MouseButtonRelease, Qt::MiddleButton, QPoint(255, 205));
}

TEST_F(MainWindowBehaviour, RightButton_NeverDrags_OpensThePictureMenu) {
    auto* main = picture("Image2");
    auto* menu = window->findChild<QMenu*>("RxPopupMenu1");
    const QPoint start = window->pos() + QPoint(60, 30);
    mouse(main, QEvent::MouseButtonPress, Qt::RightButton, start);
    mouse(main, QEvent::MouseMove, Qt::RightButton, start + QPoint(80, 80));
    EXPECT_EQ(window->pos(), QPoint(200, 150));
    // The menu has to open without blocking: a menu run in its own event loop would hold up
    // sendEvent until someone closed it, and the test would stop at the press.
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(MainWindowBehaviour, MainMenu_OpensOnThePageArea_AndFromThePlayerButton) {
    auto* menu = window->findChild<QMenu*>("mainMenu");
    // A right click on a label of the title page reaches the page area.
    QWidget* label = window->findChild<QWidget*>("titleLabel");
    // The event is sent to the label, not to the page area. Qt passes a context menu event that a
    // widget ignores on to its parent, and that path is what is tested here.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2),
                            label->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(label, &click);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    // Whatever its name suggests, randomBtn is the button that opens the main menu.
    window->findChild<QAbstractButton*>("randomBtn")->click();
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(MainWindowBehaviour, BarModeTwice_ReturnsToThePicturesHeight_AfterAStretchedSkin) {
    // A stretched skin: the default skin's pictures at another height.
    const auto skins = testHome() / "Skins";
    // All files of the program's skin folder are copied to the test home, so that the changed skin
    // finds its pictures beside it and the program's own folder stays as it was.
    std::filesystem::create_directories(skins);
    for (const auto& entry : std::filesystem::directory_iterator(programDir() / "Skins"))
        std::filesystem::copy_file(entry.path(), skins / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(programDir() / "Skins" / "default");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The lengths 8 and 14 are those of the searched texts and must change with them. Should the
    // default skin no longer contain one of them, find gives npos and replace throws, so the test
    // fails instead of running on an unchanged skin. The spelling of the key is the skin file's
    // own.
    text.replace(text.find("Stetch=0"), 8, "Stetch=1");
    text.replace(text.find("MainHeight=296"), 14, "MainHeight=260");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the window loads it.
    std::ofstream(skins / "stretched") << text;
    window->setSkinName("stretched");
    window->skinBtnClick();
    ASSERT_EQ(window->height(), 260);
    const int width = window->width();

    auto* up = window->findChild<QAbstractButton*>("upBtn");
    up->click();
    EXPECT_TRUE(window->inBarMode());
    EXPECT_EQ(window->height(), 46);
    EXPECT_TRUE(picture("Image1")->isVisibleTo(window.get()));
    EXPECT_FALSE(window->findChild<QWidget*>("masterScroll")->isVisibleTo(window.get()));
    up->click();
    EXPECT_FALSE(window->inBarMode());
    // The height has to come back as this skin's 260; a return to the default skin's 296 would be
    // wrong.
    EXPECT_EQ(window->height(), 260);
    EXPECT_EQ(window->width(), width);
    EXPECT_EQ(window->pos(), QPoint(200, 150));
    EXPECT_FALSE(picture("Image1")->isVisibleTo(window.get()));
    EXPECT_TRUE(window->findChild<QWidget*>("masterScroll")->isVisibleTo(window.get()));
}

TEST_F(MainWindowBehaviour, Minimise_StopsTheSpectrumTimer) {
    auto* spectrum = window->findChild<vardeck::app::FrameLane*>("speckTimer");
    // Started by hand, so that finding it inactive afterwards shows that minimising stopped it and
    // not that it had never run.
    spectrum->start();
    window->findChild<QAbstractButton*>("minfromBtn")->click();
    EXPECT_FALSE(spectrum->isActive());
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(MainWindowBehaviour, Minimise_TakesTheOpenWindowsAlong_RestoreBringsThemBack) {
    QWidget open; // as the browser or the mixer, open beside the main window
    open.show();
    QWidget closed; // a window the user closed stays closed
    QWidget alreadyDown;
    // Minimised before the main window goes down, so the restore has to tell the windows it took
    // along from those that were down already.
    alreadyDown.showMinimized();
    window->findChild<QAbstractButton*>("minfromBtn")->click();
    EXPECT_TRUE(window->isMinimized());
    EXPECT_TRUE(open.isMinimized());
    EXPECT_FALSE(closed.isVisible());

    window->showNormal(); // back from the task bar
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(open.isVisible());
    EXPECT_FALSE(open.isMinimized());
    EXPECT_FALSE(closed.isVisible());
    EXPECT_TRUE(alreadyDown.isMinimized()); // it was down before: left as it was
}

TEST_F(MainWindowBehaviour, StayOnTop_MenuAndKey_StoredAndApplied) {
    auto* item = window->findChild<QAction*>("PlayerStayOnTop1");
    // Qt's setWindowFlags can re-create the native window and hides the widget. The unchanged id,
    // and the checks on visibility and position below, make sure the switch does neither and
    // leaves the window in place.
    const WId native = window->winId();
    item->trigger();
    EXPECT_EQ(window->winId(), native); // changed in place, not re-created
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(window->settings().PlayerStayOnTop);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->pos(), QPoint(200, 150));

    // The key toggles the same state as the menu item: the item switched it on, so P must switch
    // it off in the action, the setting and the window flag alike.
    QKeyEvent p(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    QApplication::sendEvent(window.get(), &p);
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(window->settings().PlayerStayOnTop);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MainWindowBehaviour, ModeKeys_RAndS_RepaintTheButtonsCaptions) {
    using vardeck::widgets::FlatPictureButton;
    auto* repeat = window->findChild<FlatPictureButton*>("repeatBtn");
    auto* shuffle = window->findChild<FlatPictureButton*>("shuffleBtn");
    EXPECT_TRUE(paintsCaption(*repeat, "Repeat (Off)"));
    EXPECT_TRUE(paintsCaption(*shuffle, "Shuffle (Off)"));
    const auto key = [this](Qt::Key k, const char* text) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(window.get(), &press);
    };
    // Each step changes one mode, but both captions are checked after it, so a key that also
    // altered the other button would be noticed. The four steps take both modes on and off again.
    const struct {
        Qt::Key key;
        const char* text;
        const char* repeatCaption;
        const char* shuffleCaption;
    } steps[] = {
        {Qt::Key_R, "r", "Repeat (On)", "Shuffle (Off)"},
        {Qt::Key_S, "s", "Repeat (On)", "Shuffle (On)"},
        {Qt::Key_R, "r", "Repeat (Off)", "Shuffle (On)"},
        {Qt::Key_S, "s", "Repeat (Off)", "Shuffle (Off)"},
    };
    for (const auto& step : steps) {
        key(step.key, step.text);
        EXPECT_TRUE(paintsCaption(*repeat, step.repeatCaption)) << step.repeatCaption;
        EXPECT_TRUE(paintsCaption(*shuffle, step.shuffleCaption)) << step.shuffleCaption;
    }
}

TEST_F(MainWindowBehaviour, HotKeys_ReachTheCommandTable_FromAnyControl) {
    vardeck::app::CommandTable& commands = window->player().commands();
    std::vector<CommandId> ran;
    for (int i = 0; i < vardeck::app::CommandCount; ++i) {
        const auto id = static_cast<CommandId>(i);
        // Every command's action is replaced by one that only records its id, so keys for playing
        // or deleting have no real effect. The id is captured by value because it changes with
        // each round of the loop.
        commands.setAction(id, [&ran, id] { ran.push_back(id); });
    }
    // Typed into the playlist view: the window sees the key first.
    QWidget* focus = window->findChild<QWidget*>("plListBox");
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        // An empty value means the key must run nothing: X alone plays, but Shift+X matches no
        // command.
        std::optional<CommandId> command;
    } cases[] = {
        {Qt::Key_I, Qt::ControlModifier, CommandId::About},
        {Qt::Key_I, Qt::NoModifier, CommandId::ShowSongInfo},
        {Qt::Key_Shift, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_X, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_X, Qt::NoModifier, CommandId::Play},
        {Qt::Key_Delete, Qt::NoModifier, CommandId::DeleteEntry},
        {Qt::Key_L, Qt::ControlModifier, CommandId::OpenInternetSong},
    };
    for (const auto& c : cases) {
        ran.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers);
        QApplication::sendEvent(focus, &press);
        // Exactly one run is expected, so a key handled by the window and then again by the
        // focused control would fail here.
        EXPECT_EQ(ran.size(), c.command ? 1u : 0u) << c.key;
        // EXPECT_EQ lets the test go on after a failure, so the list is checked again before
        // front(), which is undefined on an empty vector.
        if (c.command && !ran.empty()) {
            EXPECT_EQ(ran.front(), *c.command) << c.key;
        }
    }
}

TEST_F(MainWindowBehaviour, MenuItems_GoThroughTheCommandTable) {
    vardeck::app::CommandTable& commands = window->player().commands();
    std::vector<CommandId> ran;
    for (int i = 0; i < vardeck::app::CommandCount; ++i) {
        const auto id = static_cast<CommandId>(i);
        commands.setAction(id, [&ran, id] { ran.push_back(id); });
    }
    // Some commands appear under two actions, such as CDRipper1 and CDRipper2, and both must lead
    // to the same id. The recorders also keep Exit2 from ending the program.
    const std::pair<const char*, CommandId> items[] = {
        {"ToggleBarmode1", CommandId::ToggleBarMode},
        {"PlayerStayOnTop1", CommandId::StayOnTop},
        {"CDRipper1", CommandId::CdRipper},
        {"SkinAutobuidWizard1", CommandId::ShowSkinWizard},
        {"ProgramsAboutInfos1", CommandId::About},
        {"ProgramsAbout1", CommandId::About},
        {"OpenURL1", CommandId::OpenInternetSong},
        {"CDRipper2", CommandId::CdRipper},
        {"SkinWizardAutobuild1", CommandId::ShowSkinWizard},
        {"Exit2", CommandId::Exit},
    };
    for (const auto& [name, id] : items) {
        ran.clear();
        auto* action = window->findChild<QAction*>(name);
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        ASSERT_EQ(ran.size(), 1u) << name;
        EXPECT_EQ(ran.front(), id) << name;
    }
}

TEST_F(MainWindowBehaviour, PictureMenuGlyphs_ChosenByTag) {
    auto* menu = window->findChild<QMenu*>("RxPopupMenu1");
    menu->popup(window->pos());
    // Both sides are converted to one pixel format, because images in different formats need not
    // compare equal even when they look the same. The glyph is taken at 16 by 16, so a picture has
    // to be of that size to match.
    const auto glyphOf = [&](const char* action) {
        return window->findChild<QAction*>(action)->icon().pixmap(16, 16).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    };
    const auto pictureOf = [&](const char* image) {
        return picture(image)->picture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const std::pair<const char*, const char*> cases[] = {
        {"Exit2", "Image4"},
        {"ShowMainTitle2", "Image3"},
        {"ShowPlaylist2", "Image5"},
        {"ShowEqualyzer2", "Image6"},
        {"CDRipper2", "Image8"},
        {"BrowserTagManager1", "Image10"},
        {"ShowAudioMixer2", "Image11"},
        {"ShowSongInfo2", "Image12"},
        {"ProgramsAbout1", "Image9"},
    };
    for (const auto& [action, image] : cases)
        EXPECT_EQ(glyphOf(action), pictureOf(image)) << action;
    // Tags select different pictures.
    EXPECT_NE(pictureOf("Image4"), pictureOf("Image3"));
    menu->hide();
}

TEST_F(MainWindowBehaviour, TrayIcon_WithoutATrayHost_NoIconAndTheTaskBarEntryStays) {
    // The offscreen platform has no tray, as a desktop without a panel.
    ASSERT_FALSE(window->trayAvailable());
    // Asks for the tray only. With no tray to show an icon, dropping the task bar entry as well
    // would leave the user no way back to a minimised window, so the entry has to stay.
    window->player().settings().edit([](TVardeckSettings& s) { s.ViewOnSysTray = true; });
    EXPECT_FALSE(window->trayIconShown());
    EXPECT_FALSE(vardeck::core::skipsTaskbar(*window));
    EXPECT_EQ(window->windowType(), Qt::Window); // never a utility window
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// ---- the about box ----------------------------------------------------------------

TEST(AboutBox, VersionLines_FromTheDecoder_ShortcutListHasSixteenEntries) {
    TaboutForm about;
    // Set before FormCreate, which needs it to build the version lines. Each number holds one part
    // per byte, printed in decimal: 0x00030801 reads 3.8.1, and in 0x00010a02 the byte 0a becomes
    // 10, giving 1.10.2.
    about.OnVersion = [](quint8 which) { return which == 3 ? 0x00030801u : 0x00010a02u; };
    about.FormCreate();
    const QStringList lines = about.creditLines();
    ASSERT_GT(lines.size(), 7);
    EXPECT_EQ(lines[6], "   Version 3.8.1");
    EXPECT_EQ(lines[7], "   Api Version 1.10.2");

    const QStringList shortcuts = TaboutForm::shortcutList().split('\n');
    // Sixteen entries plus the heading and the closing rule make 18 lines, so the entries are at 1
    // to 16.
    ASSERT_EQ(shortcuts.size(), 18);
    EXPECT_EQ(shortcuts.front(), "----------SHORT CUTS LIST----------");
    EXPECT_EQ(shortcuts[1], "[Z] Prev");
    EXPECT_EQ(shortcuts[16], "[CANC] Delete Playlist Song");
    EXPECT_EQ(shortcuts.back(), QString(55, '-'));
}

} // namespace
