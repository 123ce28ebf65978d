// The skin wizard: navigation, the skin file it builds (keys, order,
// values), bitmaps copied or used in place, its failure messages, and a
// built skin applied to the main window at once.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "filepermissions.h"
#include "platform/inifile.h"
#include "skinfixture.h"
#include "skins/skinbuild.h"
#include "testhome.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/skins/skinwizUnit.h"
#include "ui/skinwizardlink.h"

using namespace vardeck;
namespace fs = std::filesystem;

namespace {

// Runs the wizard without dialogs: its messages and its requests to open an editor go into lists
// that the tests inspect. The results are read back from the files in the skin folder, not from
// the wizard's fields.
class SkinWizard : public test::SkinFolderTest {
protected:
    void SetUp() override {
        // This override replaces the base class's SetUp(), which therefore has to be called
        // explicitly, and first.
        SkinFolderTest::SetUp();
        wizard.showMessage = [this](const QString& text) { messages << text; };
        wizard.openInTextEditor = [this](const QString& path) { opened << path; };
    }
    // Shows the wizard and presses "&Next >>" up to the last page, then "&Finish".
    void finish() {
        wizard.show();
        // From the first page, PageCount - 1 presses reach the last one. The count also holds when
        // the wizard is used a second time, because showing it starts over on the first page.
        for (int i = 0; i < TskinwizardForm::PageCount - 1; ++i)
            wizard.nextBtn->click();
        EXPECT_EQ(wizard.nextBtn->text(), "&Finish");
        wizard.nextBtn->click();
    }
    platform::IniFile skin(const char* name) const {
        return platform::IniFile((skins() / name).string());
    }
    std::string key(const char* name, const char* key) const {
        // "?" stands for a key that is not in the file, so a missing key cannot pass for one of
        // the expected values.
        return skin(name).readString("Skin", key, "?");
    }
    std::vector<std::string> skinFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(skins()))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to make the
        // comparison stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    TskinwizardForm wizard;
    QStringList messages;
    QStringList opened;
};

} // namespace

TEST_F(SkinWizard, AllDefaults_WritesNewSkinInOrder_CopiesNothing) {
    QSignalSpy written(&wizard, &TskinwizardForm::skinWritten);
    finish();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // The skin file names defaultmain.bmp and minimized.bmp although neither is in the folder:
    // default names are written as they are, without a check that the files exist.
    EXPECT_EQ(skinFiles(), std::vector<std::string>{"NewSkin"});
    // This list serves twice, for the values and for the order of the keys in the file, so moving
    // a row changes what is tested. 12632256 is 0xC0C0C0, the light grey with 192 in each channel.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Title", "New Skin"},
        {"Author", "Skin WIzard"},
        {"Comment", "no comment"},
        {"MainBitmap", "defaultmain.bmp"},
        {"MainMinimizedBitmap", "minimized.bmp"},
        {"ScrollLabelColor", "0"},
        {"ScrollLabelBackground", "12632256"},
        {"Stetch", "0"},
        {"UseCaptionsInButtons", "1"},
        {"LabelsFontName", "MS Sans Serif"},
        {"LabelsFontSize", "8"},
        {"MainHeight", "300"},
        {"MainWidth", "500"},
        {"WindowBevel", "0"},
    };
    std::vector<std::string> order;
    for (const auto& [name, value] : expected) {
        order.push_back(name);
        EXPECT_EQ(key("NewSkin", name.c_str()), value) << name;
    }
    EXPECT_EQ(skin("NewSkin").readSection("Skin"), order);
    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(written.at(0).at(0).toString(), "NewSkin");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(SkinWizard, Choices_WrittenAsChosen) {
    wizard.CheckBox4->setChecked(true);
    wizard.SpinEdit3->setValue(4);
    wizard.CheckBox1->setChecked(true);
    wizard.SpinEdit1->setValue(200);
    wizard.SpinEdit2->setValue(640);
    wizard.CheckBox2->setChecked(false);
    wizard.ColorComboBox1->setCurrentIndex(wizard.ColorComboBox1->findText("Red"));
    wizard.ColorComboBox2->setCurrentIndex(wizard.ColorComboBox2->findText("Navy"));
    // Takes the place of the font dialog. The result is optional, so a hook can also return no
    // font.
    wizard.chooseFont = [](const QFont&) { return std::optional<QFont>(QFont("DejaVu Sans", 11)); };
    wizard.fontBtn->click();
    EXPECT_EQ(wizard.fontLabel->text(), "DejaVu Sans");
    wizard.CheckBox5->setChecked(true);
    finish();
    EXPECT_EQ(key("NewSkin", "WindowBevel"), "4");
    EXPECT_EQ(key("NewSkin", "Stetch"), "1");
    EXPECT_EQ(key("NewSkin", "MainHeight"), "200");
    EXPECT_EQ(key("NewSkin", "MainWidth"), "640");
    EXPECT_EQ(key("NewSkin", "UseCaptionsInButtons"), "0");
    EXPECT_EQ(key("NewSkin", "ScrollLabelColor"), "255");
    // Navy is (0, 0, 128) and blue is the highest of the three bytes, so the value is 128 * 65536
    // = 8388608. Red, in the lowest byte, is simply 255.
    EXPECT_EQ(key("NewSkin", "ScrollLabelBackground"), "8388608");
    EXPECT_EQ(key("NewSkin", "LabelsFontName"), "DejaVu Sans");
    EXPECT_EQ(key("NewSkin", "LabelsFontSize"), "11");
    EXPECT_EQ(opened, QStringList{QString::fromStdString((skins() / "NewSkin").string())});
}

TEST_F(SkinWizard, SizeAndBevelFields_EnabledWithTheirBoxes) {
    EXPECT_FALSE(wizard.SpinEdit1->isEnabled());
    EXPECT_FALSE(wizard.SpinEdit3->isEnabled());
    wizard.CheckBox1->click();
    wizard.CheckBox4->click();
    EXPECT_TRUE(wizard.SpinEdit1->isEnabled());
    EXPECT_TRUE(wizard.SpinEdit2->isEnabled());
    EXPECT_TRUE(wizard.SpinEdit3->isEnabled());
}

TEST_F(SkinWizard, ExistingSkin_ListedKeysOverwritten_SliderKeysKept) {
    // The wizard updates an existing file and does not replace it. WindowBevel goes from 7 to its
    // default of 0, while the two slider keys, which the wizard does not write, must survive.
    writeSkin("Mine",
              "[Skin]\nTitle=Old\nSliderL=myleft.bmp\nVolumeth=mythumb.bmp\nWindowBevel=7\n");
    wizard.Edit1->setText("Mine");
    finish();
    EXPECT_EQ(key("Mine", "Title"), "New Skin");
    EXPECT_EQ(key("Mine", "WindowBevel"), "0");
    EXPECT_EQ(key("Mine", "SliderL"), "myleft.bmp");
    EXPECT_EQ(key("Mine", "Volumeth"), "mythumb.bmp");
}

TEST_F(SkinWizard, SecondShowing_StartsOnFirstPage_FieldsKept) {
    wizard.Edit2->setText("First");
    finish();
    wizard.show();
    EXPECT_EQ(wizard.Notebook1->currentIndex(), 0);
    EXPECT_EQ(wizard.nextBtn->text(), "&Next >>");
    EXPECT_EQ(wizard.Edit2->text(), "First");
    // Backward on the first page stays there; from the last page it gives
    // "&Next >>" back.
    wizard.backBtn->click();
    EXPECT_EQ(wizard.Notebook1->currentIndex(), 0);
    // Four presses go from index 0 to the last page, index 4, and one step back gives index 3.
    for (int i = 0; i < 4; ++i)
        wizard.nextBtn->click();
    wizard.backBtn->click();
    EXPECT_EQ(wizard.Notebook1->currentIndex(), 3);
    EXPECT_EQ(wizard.nextBtn->text(), "&Next >>");
    wizard.closeBtn->click();
    EXPECT_FALSE(wizard.isVisible());
}

TEST_F(SkinWizard, OpensWithTheFocusOnNext_SoEnterGoesForward) {
    wizard.show();
    // QApplication::focusWidget() gives a widget only while one of the application's windows is
    // active, so the test activates the wizard and waits before it asks.
    wizard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    ASSERT_EQ(QApplication::focusWidget(), wizard.nextBtn);
    QTest::keyClick(wizard.nextBtn, Qt::Key_Return);
    EXPECT_EQ(wizard.Notebook1->currentIndex(), 1);
    // The next showing starts over on the first page, with the focus that
    // the window gives back when it is active on "&Next >>" again.
    wizard.backBtn->setFocus();
    wizard.hide();
    wizard.show();
    // The window's own focusWidget() is asked this time. It remembers the child that will get the
    // focus even while the window is inactive, so no second wait is needed.
    EXPECT_EQ(wizard.focusWidget(), wizard.nextBtn);
}

TEST_F(SkinWizard, Bitmaps_CopiedIn_OrUsedWhereTheyLie) {
    const fs::path elsewhere = test::makeTempDir("pictures");
    // The pixels are left unset, because only the file's name and presence matter here.
    QImage(40, 30, QImage::Format_RGB888)
        .save(QString::fromStdString((elsewhere / "face.bmp").string()), "BMP");
    writeBitmap("bar.bmp", 40, 10);
    // This picture lies outside the skin folder and must be copied in, while the next one is
    // already there and is only named. Either way the key holds the bare file name, without a
    // folder.
    wizard.FilenameEdit1->setText(QString::fromStdString((elsewhere / "face.bmp").string()));
    wizard.FilenameEdit2->setText(QString::fromStdString((skins() / "bar.bmp").string()));
    finish();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(fs::exists(skins() / "face.bmp"));
    EXPECT_EQ(key("NewSkin", "MainBitmap"), "face.bmp");
    EXPECT_EQ(key("NewSkin", "MainMinimizedBitmap"), "bar.bmp");
}

TEST_F(SkinWizard, Failures_ShowMessage_WriteNothing) {
    const std::string missing = (test::makeTempDir("none") / "gone.bmp").string();
    wizard.FilenameEdit1->setText(QString::fromStdString(missing));
    finish();
    EXPECT_EQ(messages, QStringList{QString::fromStdString("Cannot open file " + missing)});
    // The missing bitmap must stop the build before the skin file is created, or a half-made skin
    // would be left behind.
    EXPECT_TRUE(skinFiles().empty());
    EXPECT_TRUE(wizard.isVisible()); // the wizard stays for another try

    // A file name with a folder part would lead out of Skins/.
    messages.clear();
    // Clears the first failure, so that the message checked below can only come from the skin's
    // name. The wizard is still on its last page, so a single press builds again.
    wizard.FilenameEdit1->setText("defaultmain.bmp");
    wizard.Edit1->setText("../outside");
    wizard.nextBtn->click();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Cannot create file ")) << messages[0].toStdString();
    EXPECT_FALSE(fs::exists(skins().parent_path() / "outside"));
}

TEST_F(SkinWizard, UnwritableSkinFile_UnableToWrite) {
    writeSkin("Locked", "[Skin]\nTitle=Old\n");
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(skins() / "Locked", writable, fs::perm_options::remove);
    // The folder is locked as well as the file. With a writable folder, the file could still be
    // replaced by a new one of the same name despite its own permissions.
    fs::permissions(skins(), writable, fs::perm_options::remove);
    skins::SkinWizardChoices choices;
    choices.fileName = "Locked";
    const std::string path = (skins() / "Locked").string();
    const std::string folder = skins().string() + "/";
    // The outcome comes back as a number: 0 for the expected message, 1 when nothing was thrown
    // and 2 for another text.
    const int result = test::runWithFilePermissions([&] {
        try {
            skins::buildSkin(choices, folder);
        } catch (const platform::IniWriteError& error) {
            return error.what() == "Unable to write to " + path ? 0 : 2;
        }
        return 1;
    });
    // Write permission comes back before the checks, so that a failed check cannot leave the
    // folder locked.
    fs::permissions(skins(), fs::perms::owner_write, fs::perm_options::add);
    fs::permissions(skins() / "Locked", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(key("Locked", "Title"), "Old");
}

TEST_F(SkinWizard, ApplyTheSkin_BuiltSkinOnTheMainWindowAtOnce) {
    installDefaultSkin();
    writeBitmap("wide.bmp", 420, 180);
    TVardeckClass window;
    core::linkSkinWizard(window, wizard);
    // Set again after linking, so that the recorder is the hook in force whatever the link has
    // installed.
    wizard.showMessage = [this](const QString& text) { messages << text; };
    wizard.FilenameEdit1->setText(QString::fromStdString((skins() / "wide.bmp").string()));
    wizard.Edit1->setText("Wide");
    wizard.CheckBox3->setChecked(true);
    finish();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(window.skinName(), "Wide");
    // The file also holds the default MainWidth 500 and MainHeight 300, but stretch is off, so the
    // bitmap's own 420 by 180 counts. The test never applies the skin itself; the link does it
    // when the wizard finishes.
    EXPECT_EQ(window.size(), QSize(420, 180));
}
