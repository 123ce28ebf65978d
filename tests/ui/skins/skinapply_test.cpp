// Applying a skin to the main window: every step and key, the fallback to
// "default", missing bitmaps and the window's size.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "skinfixture.h"
#include "skins/facelayout.h"
#include "skins/skinfile.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/skins/defaultface.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/lampswitch.h"
#include "ui/widgets/picturebox.h"
#include "ui/widgets/scrolllabel.h"
#include "ui/widgets/skinlabel.h"
#include "ui/widgets/skinnedslider.h"

#include <filesystem>
#include <fstream>

using namespace vardeck;

namespace {

// Every test gets a new window, since GoogleTest builds the fixture anew for each one. A test
// writes its skin files first, then calls apply(), which reads them from the skin folder.
class SkinApply : public test::SkinFolderTest {
protected:
    // A fatal ASSERT cannot be used in a function that returns a value, so a wrong name is only
    // recorded here and null is returned. The callers use the pointer unchecked, so the name and
    // the type must match a control of the window.
    template <typename W> W* control(const char* name) {
        W* w = window.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    widgets::PictureBox* image2() { return control<widgets::PictureBox>("Image2"); }
    widgets::ScrollLabel* title() { return control<widgets::ScrollLabel>("mainScrollLabel"); }

    // Applies the current skin; the error text, empty when none.
    std::string apply() {
        // Only the error for a file that cannot be opened becomes text. Any other exception leaves
        // this function and fails the test.
        try {
            window.skinBtnClick();
        } catch (const skins::EFOpenError& e) {
            return e.what();
        }
        return {};
    }

    TVardeckClass window;
};

} // namespace

TEST_F(SkinApply, DefaultSkin_GivesTheWindowItsSize) {
    installDefaultSkin();
    ASSERT_EQ(apply(), "");
    EXPECT_EQ(window.size(), QSize(face::FaceWidth, face::FaceHeight));
    EXPECT_EQ(image2()->geometry(), QRect(0, 0, face::FaceWidth, face::FaceHeight));
    EXPECT_EQ(window.skinName(), "default");
    // The title runs again only after a complete apply. The tests with a missing bitmap find it
    // stopped, so this also shows that no step failed.
    EXPECT_TRUE(title()->isAnimating());
}

TEST_F(SkinApply, TitleOnlySkin_TakesEveryDefault) {
    // The file names no bitmap, so the main picture and the bar picture must be found under their
    // default names, the ones written next.
    writeSkin("plain", "[Skin]\nTitle=Plain\n");
    writeBitmap("defaultmain.bmp", 320, 200, Qt::darkBlue);
    writeBitmap("minimized.bmp", 320, 46);
    writeDefaultSliderBitmaps();
    window.setSkinName("plain");
    // The signal is sent while the skin is applied, so the spy has to be connected before apply().
    QSignalSpy info(&window, &TVardeckClass::skinInfoRead);
    ASSERT_EQ(apply(), "");

    EXPECT_EQ(window.size(), QSize(320, 200)); // the main bitmap's own size
    EXPECT_EQ(image2()->picture().pixelColor(10, 10), QColor(Qt::darkBlue));
    EXPECT_FALSE(image2()->stretch());
    EXPECT_EQ(image2()->bevel(), 0);
    EXPECT_EQ(title()->backgroundColor(), QColor(192, 192, 192));
    EXPECT_EQ(title()->textColor(), QColor(Qt::black));
    // family() gives the name that was asked for, not the font Qt found for it, so this holds on
    // systems without that font.
    EXPECT_EQ(title()->font().family(), "MS Sans Serif");
    EXPECT_EQ(title()->font().pointSize(), 8);
    // The time display and the position label share the title's font and colour.
    for (const char* name : {"TimecodeText", "playlistsongposLabel"}) {
        auto* label = control<widgets::SkinLabel>(name);
        EXPECT_EQ(label->font(), title()->font()) << name;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black)) << name;
    }
    EXPECT_EQ(control<widgets::FlatPictureButton>("btnPlay")->text(), "");
    EXPECT_EQ(control<widgets::LampSwitch>("attLed")->look().caption, "");
    EXPECT_EQ(control<widgets::SkinnedSlider>("masterScroll")->images().thumb.size(),
              QSize(25, 11));
    ASSERT_EQ(info.count(), 1);
    EXPECT_EQ(info.at(0), QVariantList({"Plain", "no author", "no comment"}));
}

TEST_F(SkinApply, Stretch_WithoutSizes_Is500By300) {
    // The key is spelled "Stetch" in skin files, and both the reader and the wizard depend on that
    // spelling. With it set, the 320 by 200 bitmap no longer decides the size.
    writeSkin("default", "[Skin]\nStetch=1\n");
    writeBitmap("defaultmain.bmp", 320, 200);
    writeBitmap("minimized.bmp", 320, 46);
    writeDefaultSliderBitmaps();
    ASSERT_EQ(apply(), "");
    EXPECT_EQ(window.size(), QSize(500, 300));
    EXPECT_TRUE(image2()->stretch());
    EXPECT_EQ(image2()->size(), QSize(500, 300));

    // The file changes under the same skin name, so the second apply must read it again. Both
    // hexadecimal notations are accepted: 0x190 is 256 + 144 = 400 and $c8 is 192 + 8 = 200.
    writeSkin("default", "[Skin]\nStetch=1\nMainWidth=0x190\nMainHeight=$c8\n");
    ASSERT_EQ(apply(), "");
    EXPECT_EQ(window.size(), QSize(400, 200));
}

TEST_F(SkinApply, CaptionsColoursAndBevel) {
    // Colours are numbers with red in the lowest byte and blue in the highest of three. So $FF is
    // pure red and 0xFF0000 is pure blue, the reverse of the usual web order.
    writeSkin(
        "loud",
        "[Skin]\nUseCaptionsInButtons=1\nScrollLabelColor=$FF\nScrollLabelBackground=0xFF0000\n"
        "LabelsFontName=DejaVu Sans\nLabelsFontSize=10\nWindowBevel=3\n");
    writeSkin("quiet", "[Skin]\nWindowBevel=0\n");
    writeBitmap("defaultmain.bmp", 300, 200);
    writeBitmap("minimized.bmp", 300, 46);
    writeDefaultSliderBitmaps();

    window.setSkinName("loud");
    ASSERT_EQ(apply(), "");
    EXPECT_EQ(title()->textColor(), QColor(255, 0, 0));
    EXPECT_EQ(title()->backgroundColor(), QColor(0, 0, 255));
    EXPECT_EQ(image2()->bevel(), 3);
    const std::pair<const char*, const char*> captions[] = {
        {"upBtn", "^"},
        {"minfromBtn", "-"},
        {"closeBtn", "X"},
        {"btnPlaylist", "Playlist"},
        {"btnEq", "Equalyzer"},
        {"btnMain", "Main/Title"},
        {"optionbtn", "Options"},
        {"ripperBtn", "CD Ripper"},
        {"closedBtn", "Browser"},
        {"prevBtn", "<<"},
        {"nextBtn", ">>"},
        {"btnOpen", "Open"},
        {"ToolbarButton971", "Exit"},
        {"btnPlay", ">"},
        {"btnPause", "P"},
        {"btnStop", "S"},
        {"mixerBtn", "MX"},
    };
    for (const auto& [name, caption] : captions) {
        auto* button = control<widgets::FlatPictureButton>(name);
        EXPECT_EQ(button->text(), caption) << name;
        // The buttons have no font or colour keys of their own: the size comes from LabelsFontSize
        // and the caption colour from ScrollLabelColor, as for the title.
        EXPECT_EQ(button->look().font.pointSize(), 10) << name;
        EXPECT_EQ(button->look().captionColor, QColor(255, 0, 0)) << name;
    }
    EXPECT_EQ(control<widgets::LampSwitch>("attLed")->look().caption, "Att");
    EXPECT_EQ(control<widgets::LampSwitch>("muteLed")->look().caption, "Mute");

    // The second skin does not mention captions, so the ones set by "loud" must be cleared by the
    // default and not linger from the skin before.
    window.setSkinName("quiet");
    ASSERT_EQ(apply(), "");
    EXPECT_EQ(image2()->bevel(), 0);
    EXPECT_EQ(control<widgets::FlatPictureButton>("btnPlay")->text(), "");
}

TEST_F(SkinApply, UnknownOrUnsafeName_FallsBackToDefaultForGood) {
    installDefaultSkin();
    // "vanished" has no file, while "../Skins/default" would lead to an existing one if it were
    // simply joined to the folder. It must be refused for its folder part, which the check of
    // skinName() shows.
    for (const char* name : {"vanished", "../Skins/default", ""}) {
        window.setSkinName(name);
        ASSERT_EQ(apply(), "") << name;
        EXPECT_EQ(window.skinName(), "default") << name;
        EXPECT_EQ(window.size(), QSize(face::FaceWidth, face::FaceHeight));
    }
}

TEST_F(SkinApply, MissingDefaultFile_TakesEveryDefault) {
    // No skin file at all: "default" is read as an empty file.
    writeBitmap("defaultmain.bmp", 250, 150);
    writeBitmap("minimized.bmp", 250, 46);
    writeDefaultSliderBitmaps();
    // Two lookups fail in turn, first this name and then "default", and still no error is
    // reported, because the bitmaps under the default names exist.
    window.setSkinName("nothing");
    ASSERT_EQ(apply(), "");
    EXPECT_EQ(window.skinName(), "default");
    EXPECT_EQ(window.size(), QSize(250, 150));
}

TEST_F(SkinApply, MissingSliderBitmap_StopsThereWithItsPath) {
    writeSkin("default", "[Skin]\n");
    writeBitmap("defaultmain.bmp", 300, 200);
    writeBitmap("minimized.bmp", 300, 46);
    writeDefaultSliderBitmaps();
    // One slider picture is removed after all were written, so the main bitmap can be loaded and
    // the failure comes in a later step.
    std::filesystem::remove(skins() / "volth.bmp");

    EXPECT_EQ(apply(), "Cannot open file " + (skins() / "volth.bmp").string());
    // The steps before it stay applied; the title stays stopped.
    EXPECT_EQ(window.size(), QSize(300, 200));
    EXPECT_FALSE(title()->isAnimating());

    // Putting the file back and applying again is enough to recover; the same window is used.
    writeDefaultSliderBitmaps();
    ASSERT_EQ(apply(), "");
    EXPECT_TRUE(title()->isAnimating());
}

// The bar picture is read when the bar shows (at once when a skin is
// applied in bar mode); a bar picture that is missing or no picture still
// fails the skin where it always did.
TEST_F(SkinApply, BarPicture_ReadWhenTheBarShows_AMissingOneFailsTheSkin) {
    writeSkin("default", "[Skin]\n");
    writeBitmap("defaultmain.bmp", 300, 200);
    writeBitmap("minimized.bmp", 300, 46, Qt::darkGreen);
    writeDefaultSliderBitmaps();
    ASSERT_EQ(apply(), "");
    auto* bar = control<widgets::PictureBox>("Image1");
    // The skin was applied in normal mode above; this click switches to the bar, which is when its
    // picture must be there.
    window.upBtnClick();
    ASSERT_TRUE(window.inBarMode());
    EXPECT_EQ(bar->picture().pixelColor(5, 5), QColor(Qt::darkGreen));

    // The path stays the same and only the content changes, so apply() in bar mode must read the
    // file again and not keep the green picture.
    writeBitmap("minimized.bmp", 300, 46, Qt::darkRed);
    ASSERT_EQ(apply(), "");
    EXPECT_EQ(bar->picture().pixelColor(5, 5), QColor(Qt::darkRed));

    const std::string path = (skins() / "minimized.bmp").string();
    // The temporary stream is closed at the end of this statement, so the new content is on disk
    // before apply() reads it. The file can be opened but is no picture, and it gives the same
    // message as a missing one.
    std::ofstream(path, std::ios::trunc) << "no picture";
    EXPECT_EQ(apply(), "Cannot open file " + path);
    std::filesystem::remove(path);
    EXPECT_EQ(apply(), "Cannot open file " + path);
}

TEST_F(SkinApply, MissingMainBitmap_AtStart_GivesTheBuiltInFace) {
    writeSkin("default", "[Skin]\nMainBitmap=gone.bmp\n");
    // The error is still reported although the window gets a usable face, so a caller must not
    // take an error to mean that nothing changed.
    EXPECT_EQ(apply(), "Cannot open file " + (skins() / "gone.bmp").string());
    EXPECT_EQ(window.size(), QSize(face::FaceWidth, face::FaceHeight));
    EXPECT_EQ(image2()->picture().size(), QSize(face::FaceWidth, face::FaceHeight));
    EXPECT_FALSE(title()->isAnimating());
    // In the built-in face's own colours, not the title's first light grey.
    const skins::SkinFile builtIn = skins::defaultSkinFile();
    EXPECT_EQ(title()->backgroundColor(), skins::skinColor(builtIn.scrollLabelBackground));
    EXPECT_EQ(title()->textColor(), skins::skinColor(builtIn.scrollLabelColor));
    EXPECT_EQ(title()->font().family(), builtIn.labelsFontName);
}

TEST_F(SkinApply, MissingMainBitmap_Later_KeepsTheCurrentFace) {
    installDefaultSkin();
    ASSERT_EQ(apply(), "");
    // Compared by content below, so a redrawn picture of the same size but with other pixels would
    // be noticed.
    const QImage before = image2()->picture();
    writeSkin("broken", "[Skin]\nMainBitmap=gone.bmp\n");
    window.setSkinName("broken");
    EXPECT_NE(apply(), "");
    EXPECT_EQ(window.size(), QSize(face::FaceWidth, face::FaceHeight));
    EXPECT_EQ(image2()->picture(), before);
}

TEST_F(SkinApply, Sliders_GoToTheirStart_VolumeHandlerRunsEvenUnchanged) {
    installDefaultSkin();
    auto* volume = control<widgets::SkinnedSlider>("masterScroll");
    auto* seek = control<widgets::SkinnedSlider>("Slider");
    // Seek is moved away from zero so that its reset can be seen. Volume is already at zero, where
    // setting the same value would normally signal nothing, so the one change counted below must
    // be sent on purpose.
    seek->setValue(250);
    QSignalSpy volumeChanges(volume, &widgets::SkinnedSlider::change);
    ASSERT_EQ(volume->value(), 0);
    ASSERT_EQ(apply(), "");
    EXPECT_EQ(volumeChanges.count(), 1);
    EXPECT_EQ(volume->value(), 0);
    EXPECT_EQ(seek->value(), 0);
}
