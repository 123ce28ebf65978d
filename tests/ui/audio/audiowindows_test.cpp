// The "Preset Manager" and "Mixer" windows with their links played by the
// test: files in a temporary Presets/ folder, decoder calls recorded.
#include "testhome.h"
#include "ui/audio/mixUnit.h"
#include "ui/audio/presetUnit.h"
#include "ui/widgets/lampswitch.h"
#include "ui/widgets/skinnedslider.h"

#include <QComboBox>
#include <QDial>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

QStringList listed(const QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

// Stands in for the main program behind the preset window: it supplies slider positions, answers
// the confirm question and logs questions and errors, while the preset files are real ones in a
// temporary folder.
class PresetManager : public ::testing::Test {
protected:
    void SetUp() override {
        // The slash is needed because paths are built by plain joining, as in folder + "Live".
        folder = QString::fromStdString(vardeck::test::makeTempDir("Presets").string()) + '/';
        TPresetFormLinks links;
        links.folder = folder;
        links.positions = [this] { return positions; };
        links.confirm = [this](const QString& caption, const QString& text) {
            questions << caption + ": " + text;
            return answer;
        };
        links.showError = [this](const QString& text) { errors << text; };
        form.setLinks(links);
        form.show();
    }

    QString folder;
    // Ten different values, so a preset saved with two bands swapped or shifted fails the
    // comparison.
    TSliderPositions positions{0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    // Read when the question is asked, so a test can change it between two clicks.
    bool answer = true;
    QStringList questions, errors;
    // Declared last and so destroyed first: the links capture this fixture, and the members they
    // use outlive the form.
    TpresetForm form;
};

} // namespace

TEST_F(PresetManager, SaveListDeleteRoundTrip) {
    EXPECT_EQ(form.presetEdit->text(), "noname");
    form.presetEdit->setText("Live");
    QTest::mouseClick(form.saveBtn, Qt::LeftButton);
    EXPECT_EQ(listed(form.presetFileBox), QStringList{"Live"});
    EXPECT_EQ(readPreset(folder + "Live").positions,
              std::vector<int>(positions.begin(), positions.end()));

    // A name with an extension is written but listed nowhere.
    form.presetEdit->setText("night.eq");
    QTest::mouseClick(form.saveBtn, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(folder + "night.eq"));
    EXPECT_EQ(listed(form.presetFileBox), QStringList{"Live"});

    // A click on an entry copies its name; Delete asks first.
    form.presetFileBox->setCurrentRow(0);
    // Selecting a row in code is not a click, so the test calls the handler itself.
    form.presetFileBoxClick();
    EXPECT_EQ(form.presetEdit->text(), "Live");
    // With the answer no, the question is logged but the file stays; the second click, answered
    // yes, removes it. That is why two identical questions are expected below.
    answer = false;
    QTest::mouseClick(form.deleteBtn, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(folder + "Live"));
    answer = true;
    QTest::mouseClick(form.deleteBtn, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(folder + "Live"));
    EXPECT_EQ(questions, QStringList(2, "Preset Manager: Delete Current Preset?"));
    EXPECT_TRUE(listed(form.presetFileBox).isEmpty());

    // The count stays at 2 from the clicks above, which shows that the missing file was noticed
    // before asking.
    form.presetEdit->setText("gone");
    QTest::mouseClick(form.deleteBtn, Qt::LeftButton);
    EXPECT_EQ(questions.size(), 2) << "no file, no question";
}

// Return in the name field does the work of Save and then closes the dialog as accepted, but a
// refused name must leave it open. The same form is used for both halves, so the second also shows
// that an error does not block a later save.
TEST_F(PresetManager, EnterSavesAndClosesANameOutsideTheFolderIsRefused) {
    form.presetEdit->setText("../escaped");
    QTest::keyClick(form.presetEdit, Qt::Key_Return);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_FALSE(QFile::exists(folder + "../escaped"));
    EXPECT_TRUE(form.isVisible()) << "a refused save keeps the window open";

    form.presetEdit->setText("quick");
    QTest::keyClick(form.presetEdit, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(folder + "quick"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

namespace {

// Records what the mixer asks of the decoder and the main window as lines of text in one list, so
// that tests can check the order across both. Equalizer positions go into eq without a line of
// their own; the refresh that follows them is logged.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        TMixFormLinks links;
        links.decoder.setOutputVolume = [this](int b, int p, int m) {
            calls.push_back("volume " + std::to_string(b) + "," + std::to_string(p) + "," +
                            std::to_string(m));
        };
        links.decoder.outputMute = [this] { calls.push_back("mute"); };
        links.decoder.outputUnmute = [this] { calls.push_back("unmute"); };
        links.decoder.setOutputChannels = [this](int c) {
            calls.push_back("channels " + std::to_string(c));
        };
        links.decoder.setPitch = [this](int p) { calls.push_back("pitch " + std::to_string(p)); };
        links.equalizerPositions = [this] { return eq; };
        links.setEqualizerPositions = [this](const TSliderPositions& p) { eq = p; };
        links.refreshEqualizer = [this] { calls.push_back("refresh"); };
        links.setUseEqualizer = [this](bool on) {
            calls.push_back(on ? "use eq on" : "use eq off");
        };
        links.setMainVolumePosition = [this](int p) {
            calls.push_back("main slider " + std::to_string(p));
        };
        links.mainLampsOff = [this] { calls.push_back("lamps off"); };
        links.runMainVolume = [this] { calls.push_back("main volume"); };
        links.presetNames = [] { return QStringList{"bass", "flat", "rock"}; };
        links.applyPreset = [this](int i) { calls.push_back("apply " + std::to_string(i)); };
        form.setLinks(links);
    }

    // Empties the log as it returns it, so each check sees just the calls made since the previous
    // one. Tests also use it to drop the calls their preparation caused.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    // 80 is the flat position; smaller numbers are boosts, with 0 at the top of the slider.
    TSliderPositions eq{80, 80, 80, 80, 80, 80, 80, 80, 80, 80};
    TmixForm form;
};

// Clicks 4 pixels from the left edge at half height, not at mouseClick's default centre.
void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
}

} // namespace

TEST_F(Mixer, ControlsSendTheirValues) {
    form.masterBalance->setPosition(30);
    // The slider counts down from the top, so position 25 sends level 100 - 25 = 75. The arguments
    // are balance, PCM and master level; -1 marks those this control does not set.
    form.masterScroll->setPosition(25);
    EXPECT_EQ(take(), (std::vector<std::string>{"volume 30,-1,-1", "volume -1,75,-1"}));

    struct Lamp {
        vardeck::widgets::LampSwitch* lamp;
        int mode;
    };
    // Lamp numbers and channel modes do not match: AbLED2 sends 2 but AbLED3 sends 1. The combo
    // box has to follow each click without sending a second call, which the exact one-line log
    // would reveal.
    for (const Lamp& l :
         {Lamp{form.AbLED2, 2}, Lamp{form.AbLED3, 1}, Lamp{form.AbLED4, 3}, Lamp{form.AbLED1, 0}}) {
        click(l.lamp);
        EXPECT_EQ(take(), std::vector<std::string>{"channels " + std::to_string(l.mode)});
        EXPECT_TRUE(l.lamp->isOn());
        EXPECT_EQ(form.mixerCombobox->currentIndex(), l.mode);
    }
    EXPECT_FALSE(form.AbLED2->isOn()) << "one lamp lit";

    // Moving to 1001 sends nothing while 1002 does, so a changed position alone is not enough for
    // a pitch call.
    form.PitchRoll->setPosition(1001);
    EXPECT_TRUE(take().empty());
    form.PitchRoll->setPosition(1002);
    EXPECT_EQ(take(), std::vector<std::string>{"pitch 1002"});

    click(form.EnableCheckBox);
    EXPECT_EQ(take(), std::vector<std::string>{"use eq on"}) << "no refresh of its own";
}

TEST_F(Mixer, SimpleEqualizerDialsMoveTheEqualizerSliders) {
    // QDial signals changes only, so a dial already at 80 would stay quiet; going to 81 and back
    // makes sure that 80 is handled. The result must depend on the final value and not add up over
    // the three steps: sliders 3, 6, 7 and 8, counted from 0, rise from 80 by 24, 24, 60 and 40.
    form.AbDial3->setValue(80);
    form.AbDial3->setValue(81);
    form.AbDial3->setValue(80);
    EXPECT_EQ(eq, (TSliderPositions{80, 80, 80, 56, 80, 80, 56, 20, 40, 80}));
    // This dial raises sliders 0 and 1 by 80 and 32, to 0 and 48, and must keep what the other
    // dial set.
    form.AbDial1->setValue(160);
    EXPECT_EQ(eq, (TSliderPositions{0, 48, 80, 56, 80, 80, 56, 20, 40, 80}));
    EXPECT_EQ(calls.back(), "refresh");
}

TEST_F(Mixer, ResetSendsTheNeutralValuesInOrder) {
    form.PitchRoll->setPosition(1500);
    form.masterBalance->setPosition(10);
    // Drops the calls made by moving the two controls away from neutral.
    take();
    click(form.resetBtn);
    // The full list is compared, so order and repeats count, including the pitch sent twice. The
    // main volume runs last, after the main slider and the lamps have been reset.
    EXPECT_EQ(take(),
              (std::vector<std::string>{"volume 50,-1,-1", "main slider 0", "volume -1,100,-1",
                                        "lamps off", "pitch 1000", "pitch 1000", "main volume"}));
    EXPECT_EQ(form.PitchRoll->value(), 1000);
}

// The decoder reports levels back after they are set. A report matching what the mixer sent must
// not move a slider, and a different one must move it without sending the value again, or the two
// sides could keep answering each other.
TEST_F(Mixer, ConfirmationsLeaveTheSlidersOutsideChangesMoveThem) {
    form.masterScroll->setPosition(20); // PCM level 80
    form.masterBalance->setPosition(70);
    take();
    form.XaudioPlayerNotifyOutputPcmLevel(80);
    form.XaudioPlayerNotifyOutputBalance(70);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(form.masterScroll->value(), 20);

    // Level 35 was not sent from here, so the slider moves to 100 - 35 = 65.
    form.XaudioPlayerNotifyOutputPcmLevel(35); // another mixer
    form.XaudioPlayerNotifyOutputBalance(50);
    EXPECT_EQ(form.masterScroll->value(), 65);
    EXPECT_EQ(form.masterBalance->value(), 50);
    EXPECT_TRUE(take().empty()) << "an outside change is not sent back";
}

TEST_F(Mixer, MixerButtonFillsThePresetDial) {
    form.mixerBtnClick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.prstLabel->text(), "bass");
    // Three preset names give dial positions 0 to 2.
    EXPECT_EQ(form.AbDial4->maximum(), 2);
    EXPECT_EQ(take(), std::vector<std::string>{"use eq off"})
        << "the main switch follows the mixer's lamp";
    // The dial value is the index into the preset names, so 2 applies and shows the third, "rock".
    form.AbDial4->setValue(2);
    EXPECT_EQ(take(), std::vector<std::string>{"apply 2"});
    EXPECT_EQ(form.prstLabel->text(), "rock");
}
