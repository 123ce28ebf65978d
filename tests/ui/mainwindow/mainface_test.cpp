// The main window's face: every control at its rectangle with its initial
// text and look, the three pages and their choice by button, menu and key.
#include <QAbstractItemView>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "skinfixture.h"
#include "skins/facelayout.h"
#include "testhome.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/scrolllabel.h"
#include "ui/widgets/skinnedslider.h"
#include "ui/widgets/threepictureimage.h"

using namespace vardeck;

namespace {

QRect toQRect(const face::Rect& r) {
    return QRect(r.left, r.top, r.width, r.height);
}

// A string_view need not end in a zero byte, so the length is passed along with the pointer
// instead of letting QString search for the end.
QString nameOf(std::string_view name) {
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// Checks every control of `table` under `parent`: fixed rectangles exactly;
// self-sizing labels by their fixed corner and edge.
void expectPlaced(const QWidget& parent, std::span<const face::Placement> table) {
    for (const face::Placement& p : table) {
        // findChild searches the whole tree below `parent`, so a control placed one level too deep
        // is still found here. The parent check that follows catches it, and it matters because
        // geometry() is relative to the direct parent.
        const QWidget* w = parent.findChild<QWidget*>(nameOf(p.name));
        // A failed ASSERT returns from this helper alone: the rest of this table is skipped, but
        // the calling test goes on to its next table.
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->parentWidget(), &parent) << p.name;
        const QRect want = toQRect(p.rect);
        const QRect got = w->geometry();
        // A width of 0 in the table marks a control without a fixed size, so just its corner is
        // compared.
        if (p.rect.width == 0) {
            EXPECT_EQ(got.topLeft(), want.topLeft()) << p.name;
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            // Labels never cut their text: a right-aligned one keeps its
            // right edge and grows leftwards, the others grow rightwards.
            if (label->alignment() & Qt::AlignRight)
                EXPECT_EQ(got.right(), want.right()) << p.name;
            else
                EXPECT_EQ(got.left(), want.left()) << p.name;
            EXPECT_EQ(got.top(), want.top()) << p.name;
            EXPECT_EQ(got.height(), want.height()) << p.name;
            // Example for a right-aligned label: a wanted rectangle of left 100 and width 50 has
            // its right edge at 149. If the text needs 70 pixels, the label sits at left 80, its
            // right edge is still 149, and both this check and the edge check hold.
            EXPECT_GE(got.width(), want.width()) << p.name;
        } else {
            EXPECT_EQ(got, want) << p.name;
        }
    }
}

// Fixture that gives each test a fresh window. The window is a plain member, so it is built while
// the fixture is constructed, before any SetUp body runs, and destroyed after TearDown.
class MainFace : public test::SkinFolderTest {
protected:
    // Looks a child up by type and object name, so a control of the wrong type counts as missing.
    // ASSERT needs a function returning void, hence EXPECT: the failure is recorded with the name
    // and the null pointer is still handed to the caller.
    template <typename W> W* control(const char* name) {
        W* w = window.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Index of the page on show: 0 title, 1 playlist, 2 equalizer, the order in which the
    // placement tables are checked below.
    int page() { return control<QStackedWidget>("mainNotebook")->currentIndex(); }
    // Checked states of the three page items in page order, so exactly one true, at the index
    // page() returns, is the consistent state.
    std::vector<bool> pageChecks() {
        return {control<QAction>("ShowMainTitle1")->isChecked(),
                control<QAction>("ShowPlaylist1")->isChecked(),
                control<QAction>("ShowEqualyzer1")->isChecked()};
    }

    TVardeckClass window;
};

} // namespace

TEST_F(MainFace, EveryControlSitsAtItsRectangle) {
    expectPlaced(window, face::windowControls);
    auto* notebook = control<QStackedWidget>("mainNotebook");
    // Stops the test when a page is missing, since widget(i) returns null for an index outside the
    // stack and would be dereferenced below.
    ASSERT_EQ(notebook->count(), 3);
    // Rectangles inside a page or panel are relative to that page or panel, so each table is
    // checked against its own container rather than the window.
    expectPlaced(*notebook->widget(0), face::titlePageControls);
    expectPlaced(*notebook->widget(1), face::playlistPageControls);
    expectPlaced(*notebook->widget(2), face::equalizerPageControls);
    expectPlaced(*control<QWidget>("Panel6"), face::spectrumPanelControls);
    expectPlaced(*control<QWidget>("meterPanel"), face::meterPanelControls);
}

TEST_F(MainFace, InitialTextsAndStates) {
    const std::pair<const char*, const char*> texts[] = {
        {"TimecodeText", "00:00:00"},
        {"playlistsongposLabel", "0/0"},
        {"stateLabel", "STOPPED"},
        {"bitrateLabel", "128 kbpr"},
        {"freqLabel", "44100 Hz"},
        {"chLabel", "Stereo"},
        {"layerLabel", "MPEG 1 Layer III"},
        {"durationLabel", "00:00:00"},
        {"masterLabel", "100 %"},
        {"usageLabel", "0%"},
        {"titleLabel", "Unknown"},
        {"artistLabel", "Unknown"},
        {"albumLabel", "Unknown"},
        {"yearLabel", "Unknown"},
        {"genereLabel", "Unknown"},
        {"commentLabel", "Unknown"},
        {"playlistdurationLabel", "no song"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(control<QLabel>(name)->text(), text) << name;
    EXPECT_EQ(control<widgets::ScrollLabel>("mainScrollLabel")->text(),
              "To play a song load a playlist or click open");
    // The window is not shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the widget itself was hidden, which is what is meant here.
    for (const char* hidden :
         {"yearLabel", "genereLabel", "commentLabel", "Image1", "Bevel1", "curfileEdit", "im2"})
        EXPECT_TRUE(control<QWidget>(hidden)->isHidden()) << hidden;
    EXPECT_EQ(control<widgets::FlatPictureButton>("shuffleBtn")->text(), "Shuffle (Off)");
    EXPECT_EQ(control<widgets::FlatPictureButton>("repeatBtn")->text(), "Repeat (Off)");
    EXPECT_EQ(control<widgets::FlatPictureButton>("shuffleBtn")->tag(), 0);
    EXPECT_EQ(control<widgets::ThreePictureImage>("playpausestopImage")->pictureIndex(), 0);

    struct Range {
        const char* name;
        int maximum;
        int value;
    };
    // The two equalizer sliders, the first and the last, start in the middle of their range, 80 of
    // 160. The playlist bar has maximum 1 while the list is empty, the same value the empty case
    // of the total line test expects.
    const Range ranges[] = {{"Slider", 400, 0},
                            {"masterScroll", 100, 0},
                            {"eqScroll1", 160, 80},
                            {"eqScroll10", 160, 80},
                            {"playlistScroll", 1, 0}};
    for (const Range& r : ranges) {
        auto* slider = control<widgets::SkinnedSlider>(r.name);
        EXPECT_EQ(slider->minimum(), 0) << r.name;
        EXPECT_EQ(slider->maximum(), r.maximum) << r.name;
        EXPECT_EQ(slider->value(), r.value) << r.name;
    }
}

TEST_F(MainFace, PageAreaIsBlackWithArialBoldNinePixelTexts) {
    for (int i = 0; i < 3; ++i) {
        const QWidget* page = control<QStackedWidget>("mainNotebook")->widget(i);
        // Both checks are needed: the palette names the colour, but a child widget paints it as
        // its background when autoFillBackground is on.
        EXPECT_EQ(page->palette().color(QPalette::Window), QColor(Qt::black));
        EXPECT_TRUE(page->autoFillBackground());
    }
    const std::pair<const char*, QColor> colours[] = {
        {"bitrateLabel", QColor(128, 128, 128)}, {"layerLabel", QColor(128, 128, 128)},
        {"titleCaption", QColor(128, 128, 128)}, {"stateLabel", QColor(192, 192, 192)},
        {"masterLabel", QColor(192, 192, 192)},  {"titleLabel", QColor(192, 192, 192)},
        {"usageLabel", QColor(192, 192, 192)},
    };
    for (const auto& [name, colour] : colours) {
        auto* label = control<QLabel>(name);
        // WindowText is the palette role a QLabel draws its text with.
        EXPECT_EQ(label->palette().color(QPalette::WindowText), colour) << name;
        EXPECT_EQ(label->font().family(), "Arial") << name;
        // pixelSize() returns -1 for a font sized in points, so this also proves that the size was
        // set in pixels and does not vary with the screen's resolution.
        EXPECT_EQ(label->font().pixelSize(), 9) << name;
        EXPECT_TRUE(label->font().bold()) << name;
    }
}

TEST_F(MainFace, PageChoice_ByButtonsMenuAndKeys) {
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(pageChecks(), (std::vector<bool>{true, false, false}));

    // Every step below starts from a different page than the one it expects, so a control that
    // does nothing cannot pass.
    QTest::mouseClick(control<QWidget>("btnPlaylist"), Qt::LeftButton);
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(pageChecks(), (std::vector<bool>{false, true, false}));
    QTest::mouseClick(control<QWidget>("btnEq"), Qt::LeftButton);
    EXPECT_EQ(page(), 2);
    QTest::mouseClick(control<QWidget>("btnMain"), Qt::LeftButton);
    EXPECT_EQ(page(), 0);

    // Triggering the item must change the page and also move the check mark off the playlist or
    // title item; the three marks exclude each other.
    control<QAction>("ShowEqualyzer1")->trigger();
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(pageChecks(), (std::vector<bool>{false, false, true}));
    control<QAction>("ShowPlaylist2")->trigger(); // the picture menu's item
    EXPECT_EQ(page(), 1);

    // The skin has to be in its folder before skinBtnClick() is called to use it.
    installDefaultSkin();
    window.skinBtnClick();
    window.show();
    window.activateWindow();
    // Qt matches shortcuts against the active window, so keys sent before activation could go
    // unanswered.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_EQ(page(), 2);
    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(pageChecks(), (std::vector<bool>{true, false, false}));
    QTest::keyClick(&window, Qt::Key_F2, Qt::ShiftModifier); // keys without modifiers only
    EXPECT_EQ(page(), 0);
    // The keys act wherever the focus is, the playlist view included.
    control<QAbstractItemView>("plListBox")->setFocus();
    // F2 is also the key with which Qt's item views start editing, so the playlist view is the
    // place where the page key is most easily swallowed.
    QTest::keyClick(control<QAbstractItemView>("plListBox"), Qt::Key_F2);
    EXPECT_EQ(page(), 1);
}

TEST_F(MainFace, MenusHoldTheirItems) {
    const std::pair<const char*, const char*> items[] = {
        {"Exit1", "Exit"},
        {"Exit2", "Exit"},
        {"PlayerStayOnTop1", "Player Stay On Top"},
        {"RefreshList1", "Refresh Playlist"},
        {"CurrentFileInformations1", "Current File Informations"},
        {"ResetEqualyzer", "Reset Equalyzer"},
        {"AescendingDirection1", "Aescending Direction"},
    };
    for (const auto& [name, text] : items)
        EXPECT_EQ(control<QAction>(name)->text(), text) << name;
    EXPECT_TRUE(control<QAction>("AescendingDirection1")->isChecked());
    EXPECT_EQ(control<QAction>("ShowMainTitle1")->shortcut(), QKeySequence(Qt::Key_F1));
    // toInt() gives 0 for an action without data, so the 1 proves that the value was set on this
    // item.
    EXPECT_EQ(control<QAction>("Exit2")->data().toInt(), 1);
    // findChild sees objects below the window in the ownership tree, so finding the menus here
    // also shows that the window deletes them.
    for (const char* menu :
         {"mainMenu", "RxPopupMenu1", "songPopup", "playlistPopMenu", "presetsPopup"})
        EXPECT_NE(window.findChild<QMenu*>(menu), nullptr) << menu;
}

TEST_F(MainFace, Screenshot_WithTheDefaultSkin) {
    installDefaultSkin();
    window.skinBtnClick();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The grabbed image is measured in device pixels; it matches the face size when the device
    // pixel ratio is 1.
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(face::FaceWidth, face::FaceHeight));
    // The face is drawn (not a blank window): the play glyph's accent shows.
    const face::Rect play = face::windowRect("btnPlay");
    // Samples the middle of the button; a rectangle with left 10 and width 31 gives x 25, because
    // the division rounds down.
    const QColor centre = shot.pixelColor(play.left + play.width / 2, play.top + play.height / 2);
    // A black or unpainted spot has blue 0, far below this limit. The exact shade is left open, so
    // smoothing of the glyph does not break the test.
    EXPECT_GT(centre.blue(), 150);
    const QString folder = QString::fromStdString((test::programDir() / "screenshots").string());
    // mkpath also succeeds when the folder already exists, so repeated runs overwrite the
    // pictures.
    QDir().mkpath(folder);
    shot.save(folder + "/mainface.png");
    // The remaining two pictures are for looking at, not for checking: the page is set on the
    // stack directly, and a failed save does not fail the test.
    control<QStackedWidget>("mainNotebook")->setCurrentIndex(1);
    window.grab().save(folder + "/mainface-playlist.png");
    control<QStackedWidget>("mainNotebook")->setCurrentIndex(2);
    window.grab().save(folder + "/mainface-equalizer.png");
}
