// The main window's sound controls wired to a stand-in decoder that records
// every call (equalizer records, volume levels) and posts notifications back
// from its own thread, with the mixer and the Preset Manager linked as at
// start, and the options window's spectrum controls. Offscreen, in a
// temporary program folder.
#include "../../audio/xaudiostubcontrol.h"
#include "app/frameclock.h"
#include "app/player.h"
#include "app/shell.h"
#include "audio/presetfiles.h"
#include "audio/xaudiomitspectrum.h"
#include "ui/audio/mixUnit.h"
#include "ui/audio/presetUnit.h"
#include "ui/dialogs/dialogs.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/options/audioPage.h"
#include "ui/options/displayPage.h"
#include "ui/options/optUnit.h"
#include "ui/soundwiring.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/lampswitch.h"
#include "ui/widgets/picturebox.h"
#include "ui/widgets/segmentmeter.h"
#include "ui/widgets/skinlabel.h"
#include "ui/widgets/skinnedslider.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

using vardeck::test::XaudioStubControl;
using vardeck::widgets::LampSwitch;
using vardeck::widgets::SkinnedSlider;

namespace {

class SoundWiring : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TVardeckClass>();
        window->show();
        mixer = new TmixForm(window.get());
        presets = new TpresetForm(window.get());
        vardeck::core::wireSoundWindows(*window, *mixer, *presets);
        Txaudiomitspectrum& component = window->player().decoder().component();
        component.setXaudioPath(QString::fromStdString(stub.path()));
        auto* startup = window->findChild<QTimer*>("startappTimer");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !startup->isActive(); }, 5000));
        window->startDecoder();
        mark(); // only the calls of the test
    }

    template <typename W> W* child(const char* name) const {
        auto* widget = window->findChild<W*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QAction* action(const char* name) const { return child<QAction>(name); }
    // Calls from here on count (a reset of the stub would forget the
    // component's notification target).
    void mark() { from = std::size_t(stub.callCount()); }
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        const std::vector<std::string> calls = stub.calls();
        for (std::size_t i = from; i < calls.size(); ++i)
            if (calls[i].rfind(prefix, 0) == 0)
                found.push_back(calls[i]);
        return found;
    }
    // Equalizer records sent: "P 65 <left[0]>,<right[31]>", or "P 65 null" for off.
    std::vector<std::string> equalizerCalls() const { return callsStartingWith("P 65 "); }
    std::vector<std::string> volumeCalls() const { return callsStartingWith("III 57 "); }
    void postVolume(int code, int value) {
        XA_Message message{};
        message.code = code;
        message.data.volume.master_level = static_cast<uint8_t>(value);
        message.data.volume.balance = static_cast<uint8_t>(value);
        stub.post(&message);
    }

    XaudioStubControl stub{XAUDIO_STUB_PATH};
    std::unique_ptr<TVardeckClass> window;
    TmixForm* mixer = nullptr;
    TpresetForm* presets = nullptr;
    std::size_t from = 0;
};

TEST_F(SoundWiring, EqualizerSlidersSwitchAndMenuSendRecordsAndKeepSettings) {
    auto* useEq = child<LampSwitch>("EnableCheckBox");
    auto* eqImage = child<vardeck::widgets::PictureBox>("eqImage");
    const QImage flatGraph = eqImage->picture();

    // Off: a slider move sends the null equalizer, stores the position and
    // redraws the graph.
    child<SkinnedSlider>("eqScroll1")->setPosition(0);
    EXPECT_EQ(equalizerCalls(), std::vector<std::string>{"P 65 null"});
    EXPECT_EQ(window->settings().EqualyzerTrack[0], 0);
    EXPECT_NE(eqImage->picture(), flatGraph);

    // The switch clicked on: the record (band 0 from slider 1 at the top,
    // band 31 from slider 8 flat); the mixer's lamp follows.
    mark();
    QTest::mouseClick(useEq, Qt::LeftButton);
    ASSERT_TRUE(useEq->isOn());
    EXPECT_TRUE(window->settings().UseEqualyzer);
    EXPECT_TRUE(mixer->EnableCheckBox->isOn());
    EXPECT_EQ(equalizerCalls(), std::vector<std::string>{"P 65 80,0"});

    // The "Presets" menu through the command table.
    const struct {
        const char* item;
        const char* record;
        int position;
    } menu[] = {
        {"SetAllMax", "P 65 80,80", 0},
        {"SetAllMin", "P 65 -80,-80", 160},
        {"ResetEqualyzer", "P 65 0,0", 80},
        {"ResetEqualyzer", "P 65 0,0", 80}, // unchanged sliders are sent again
    };
    for (const auto& c : menu) {
        mark();
        action(c.item)->trigger();
        EXPECT_EQ(equalizerCalls(), std::vector<std::string>{c.record}) << c.item;
        EXPECT_EQ(child<SkinnedSlider>("eqScroll10")->value(), c.position) << c.item;
    }

    // The mixer's "Simple Equalyzer" moves the page's sliders: High at 80.
    mark();
    mixer->AbDial3->setValue(160);
    EXPECT_EQ(child<SkinnedSlider>("eqScroll8")->value(), 40);
    EXPECT_EQ(child<SkinnedSlider>("eqScroll10")->value(), 160);
    ASSERT_FALSE(equalizerCalls().empty());
    EXPECT_EQ(equalizerCalls().back(), "P 65 0,40");
}

// Every choice of the output reaches the decoder, the one shown too: after
// a restart the sound may play elsewhere than the list shows, and choosing
// the shown entry again is how the user sends it back.
TEST_F(SoundWiring, OutputChoices_AreSentAlsoWhenTheShownOneIsChosenAgain) {
    TaudioPage page(window->player().settings(),
                    {"System default output", "Speakers", "Headphones"});
    ASSERT_TRUE(page.wavemapperCheck->isChecked());
    const auto choose = [&page](int index) {
        page.devCombo->setCurrentIndex(index);
        emit page.devCombo->activated(index);
    };
    const struct {
        const char* action;
        std::function<void()> act;
        std::vector<std::string> sent;
    } steps[] = {
        {"the device shown, chosen", [&] { choose(0); }, {"S 49 /dev/wave/0"}},
        {"another device", [&] { choose(2); }, {"S 49 /dev/wave/2"}},
        {"that device again", [&] { choose(2); }, {"S 49 /dev/wave/2"}},
        {"Wave Mapper, already chosen",
         [&] { page.wavemapperCheck->click(); },
         {"S 49 /dev/wave/0"}},
        {"DirectX Output",
         [&] { page.usedirectxCheck->click(); },
         {"S 49 /dev/wave/0", "S 49 /dev/dsound/0"}},
        {"DirectX Output again", [&] { page.usedirectxCheck->click(); }, {"S 49 /dev/dsound/0"}},
        {"Wave Mapper", [&] { page.wavemapperCheck->click(); }, {"S 49 /dev/wave/0"}},
    };
    for (const auto& step : steps) {
        mark();
        step.act();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return callsStartingWith("S 49 ").size() >= step.sent.size(); }, 2000));
        EXPECT_EQ(callsStartingWith("S 49 "), step.sent) << step.action;
    }
}

TEST_F(SoundWiring, PresetsListApplyAndStartupPreset) {
    const QString folder = window->shell().programFolder() + "Presets/";
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("boost", "0\r\n20\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n-80\r\n0\r\n0\r\n0\r\n");
    write("broken", "0\r\n10\r\nten\r\n");
    write("named.txt", "0\r\n");
    window->refreshPresetList();
    auto* list = child<QListWidget>("presetList");
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    EXPECT_TRUE(names.contains("boost") && names.contains("broken"));
    EXPECT_FALSE(names.contains("named.txt"));
    EXPECT_EQ(child<SkinnedSlider>("presetlistScroll")->maximum(), list->count() - 1);

    window->presetListClick(int(names.indexOf("boost")));
    EXPECT_EQ(window->equalizerPositions(),
              (std::array<int, 10>{60, 80, 80, 80, 80, 80, 80, 160, 80, 80}));
    EXPECT_EQ(child<SkinnedSlider>("presetlistScroll")->value(), names.indexOf("boost"));

    // mixer.ini's start-up preset, missing keys flat.
    QFile ini(window->shell().programFolder() + "mixer.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Options]\r\nEqualyzerTrack2=5\r\n");
    ini.close();
    action("ReloadStatupPreset1")->trigger();
    EXPECT_EQ(window->equalizerPositions(),
              (std::array<int, 10>{80, 5, 80, 80, 80, 80, 80, 80, 80, 80}));
}

TEST_F(SoundWiring, MainVolumeWithAttenuationIsNotMovedByItsOwnEcho) {
    auto* master = child<SkinnedSlider>("masterScroll");
    auto* label = child<vardeck::widgets::SkinLabel>("masterLabel");
    QTest::mouseClick(child<LampSwitch>("attLed"), Qt::LeftButton);
    master->setPosition(0);
    EXPECT_EQ(label->text(), "20%");
    ASSERT_FALSE(volumeCalls().empty());
    EXPECT_EQ(volumeCalls().back(), "III 57 -1 -1 20");

    // The decoder confirms 20 (the balance report after it shows it was
    // handled): the slider stays at the top. Another mixer then sets 70: the
    // slider follows. Neither is sent back.
    mark();
    postVolume(XA_MSG_NOTIFY_OUTPUT_MASTER_LEVEL, 20);
    postVolume(XA_MSG_NOTIFY_OUTPUT_BALANCE, 33);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mixer->masterBalance->value() == 33; }, 5000));
    EXPECT_EQ(master->value(), 0);
    postVolume(XA_MSG_NOTIFY_OUTPUT_MASTER_LEVEL, 70);
    ASSERT_TRUE(QTest::qWaitFor([&] { return master->value() == 30; }, 5000));
    EXPECT_TRUE(volumeCalls().empty());
    EXPECT_EQ(label->text(), "70%");

    // Mute sends the mute command and still the level.
    mark();
    QTest::mouseClick(child<LampSwitch>("muteLed"), Qt::LeftButton);
    EXPECT_EQ(callsStartingWith("N 20").size(), 1u);
    EXPECT_EQ(volumeCalls().back(), "III 57 -1 -1 14");
}

TEST_F(SoundWiring, SpectrumEventDrawsIntoTheBoxAndMetersFollow) {
    auto* im = child<vardeck::widgets::PictureBox>("im");
    const QImage background = im->picture();
    quint8 left[64];
    quint8 right[64] = {};
    std::fill(std::begin(left), std::end(left), quint8(200)); // bars 40 pixels high
    window->player().decoder().component().OnNotifyspectrum(left, right, 64);
    const QImage drawn = im->picture();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_NE(drawn, background);
    // Bar 1 covers x = 7 ... 10 from the bottom row up to row H - 40.
    EXPECT_NE(drawn.pixelColor(8, 75 - 20), background.pixelColor(8, 75 - 20));

    // "None" draws nothing; the box keeps what it shows.
    window->setSpectrumStyle(TSpectrumStyle::None);
    std::fill(std::begin(left), std::end(left), quint8(0));
    window->player().decoder().component().OnNotifyspectrum(left, right, 64);
    EXPECT_EQ(im->picture(), drawn);

    // "Song Tags only" puts the tag labels where the box was, and back.
    window->setSpectrumStyle(TSpectrumStyle::SongTagsOnly);
    EXPECT_FALSE(child<QWidget>("Panel6")->isVisible());
    EXPECT_TRUE(child<QWidget>("yearLabel")->isVisible());
    window->setSpectrumStyle(TSpectrumStyle::Spectrographer);
    EXPECT_TRUE(child<QWidget>("Panel6")->isVisible());
    EXPECT_FALSE(child<QWidget>("commentLabel")->isVisible());

    // Stopped: the meters rest at 0 and the box shows its background again.
    window->RefreshTimerTimer();
    EXPECT_EQ(child<vardeck::widgets::SegmentMeter>("dbmeter2")->value(), 0);
    EXPECT_EQ(im->picture(), background);
}

// The spectrum is fetched and drawn only while its box is on the screen.
TEST_F(SoundWiring, SpectrumTick_FetchesOnlyWhileTheBoxIsShown) {
    Txaudiomitspectrum& component = window->player().decoder().component();
    int drawn = 0;
    auto draw = component.OnNotifyspectrum;
    component.OnNotifyspectrum = [&](const quint8* left, const quint8* right, int bands) {
        ++drawn;
        draw(left, right, bands);
    };
    window->speckTimerTimer();
    EXPECT_EQ(drawn, 1) << "the title page shows the box";
    window->btnPlaylistClick();
    window->speckTimerTimer();
    EXPECT_EQ(drawn, 1) << "fetched for a box on a page not shown";
    window->btnMainClick();
    window->showMinimized();
    window->speckTimerTimer();
    EXPECT_EQ(drawn, 1) << "fetched for a minimized window";
    window->showNormal();
    window->speckTimerTimer();
    EXPECT_EQ(drawn, 2);
}

TEST_F(SoundWiring, PlayThenStop_TheMetersRest) {
    const auto postState = [&](int state) {
        XA_Message message{};
        message.code = XA_MSG_NOTIFY_PLAYER_STATE;
        message.data.state = state;
        stub.post(&message);
    };
    auto* stateLabel = child<vardeck::widgets::SkinLabel>("stateLabel");
    const auto meters = [&] {
        std::vector<int> values;
        for (const char* name :
             {"dbmeter1", "dbmeter2", "dbmeter3", "dbmeter4", "dbmeter5", "dbmeter6"})
            values.push_back(child<vardeck::widgets::SegmentMeter>(name)->value());
        return values;
    };
    postState(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stateLabel->text() == "PLAYING"; }, 5000));
    quint8 left[64];
    quint8 right[64] = {};
    std::fill(std::begin(left), std::end(left), quint8(200));
    window->player().decoder().component().OnNotifyspectrum(left, right, 64);
    // The spectrum is drawn more often than the meters tick: a meter
    // reading is shown with the next spectrum drawing, one paint for both.
    window->RefreshTimerTimer();
    EXPECT_EQ(meters()[1], 0);
    window->speckTimerTimer();
    ASSERT_GT(meters()[1], 0); // lit while playing
    // A slower spectrum would hold the meters back: they show at once.
    window->setSpectrumSpeed(300);
    std::fill(std::begin(left), std::end(left), quint8(0));
    for (int i = 0; i < 30; ++i) // the peaks fall two pixels a drawing
        window->player().decoder().component().OnNotifyspectrum(left, right, 64);
    window->RefreshTimerTimer();
    EXPECT_EQ(meters()[1], 500); // L = 1, the resting peak
    window->setSpectrumSpeed(40);

    // The stop comes through the decoder's own report; its last refresh
    // must already know that the player stopped.
    postState(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stateLabel->text() == "STOPPED"; }, 5000));
    EXPECT_EQ(meters(), std::vector<int>(6, 0));
    EXPECT_FALSE(child<vardeck::app::FrameLane>("RefreshTimer")->isActive());
}

TEST_F(SoundWiring, MixerOpensFromItsButtonAndMenuAndFollowsThePitchSetting) {
    ASSERT_FALSE(mixer->isVisible());
    window->show();
    QTest::mouseClick(child<vardeck::widgets::FlatPictureButton>("mixerBtn"), Qt::LeftButton);
    EXPECT_TRUE(mixer->isVisible());
    mixer->hide();
    action("ShowAudioMixer1")->trigger();
    EXPECT_TRUE(mixer->isVisible());

    window->player().settings().edit([](TVardeckSettings& s) { s.PitchPosition = 1500; });
    EXPECT_EQ(mixer->PitchRoll->value(), 1500);
    mixer->PitchRoll->setPosition(1200);
    EXPECT_EQ(window->settings().PitchPosition, 1200);

    // A stored pitch shown in the dial is where its next move starts: a
    // move back to where the dial itself was last is sent too.
    window->player().settings().edit([](TVardeckSettings& s) { s.PitchPosition = 1400; });
    mixer->PitchRoll->setPosition(1200);
    EXPECT_EQ(window->settings().PitchPosition, 1200);
}

TEST_F(SoundWiring, PresetDial_NamesThePresetItApplies_AfterPresetsChangedOnDisk) {
    const QString folder = window->presetSaveFolder();
    QDir().mkpath(folder);
    for (const char* name : {"b", "c", "d"})
        ASSERT_TRUE(savePreset(folder + name, window->equalizerPositions()).isEmpty());
    window->refreshPresetList();
    auto* list = child<QListWidget>("presetList");
    ASSERT_GE(list->count(), 3);
    mixer->mixerBtnClick();
    // A preset saved meanwhile sorts first; the main list was read before.
    ASSERT_TRUE(savePreset(folder + "a", window->equalizerPositions()).isEmpty());
    mixer->AbDial4->setValue(1);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(mixer->prstLabel->text(), list->item(1)->text());
}

TEST_F(SoundWiring, PresetManager_AsksThroughTheProgramsBoxes) {
    const QString folder = window->presetSaveFolder();
    QDir().mkpath(folder);
    ASSERT_TRUE(savePreset(folder + "mine", window->equalizerPositions()).isEmpty());
    // Were a box shown for real, nobody would answer it: close it, so that
    // the test fails instead of waiting.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal->inherits("QMessageBox"))
            modal->close();
    });
    closer.start(500);
    vardeck::core::setDialogAnswerer([&](QDialog& dialog) {
        if (&dialog == presets) {
            presets->presetEdit->setText("mine");
            presets->deleteBtn->click(); // asks first
        }
        return int(QDialog::Accepted);
    });
    window->player().commands().trigger(vardeck::app::CommandId::PresetManager);
    vardeck::core::setDialogAnswerer({});

    QFile log(qEnvironmentVariable("VARDECK_TEST_LOG"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("box Preset Manager: Delete Current Preset?"));
    EXPECT_FALSE(QFileInfo::exists(folder + "mine")); // answered OK, the test mode's default
}

// The "Display" page of the options window, wired as at start.
class DisplayOptions : public SoundWiring {
protected:
    void SetUp() override {
        SoundWiring::SetUp();
        options = new TopForm(window.get());
        vardeck::core::wireDisplayOptions(*window, *options);
        page = static_cast<TdisplayPage*>(options->page(TopForm::DisplayPage));
        ASSERT_NE(page, nullptr);
    }
    vardeck::app::FrameLane* speckTimer() const {
        return child<vardeck::app::FrameLane>("speckTimer");
    }
    void drawBars(quint8 value) {
        quint8 left[64];
        quint8 right[64] = {};
        std::fill(std::begin(left), std::end(left), value);
        window->player().decoder().component().OnNotifyspectrum(left, right, 64);
    }

    TopForm* options = nullptr;
    TdisplayPage* page = nullptr;
};

TEST_F(DisplayOptions, EachStyleShowsTheBoxOrTheTagsAndRunsTheTimerAsDrawn) {
    window->player().handlePlayerState(XA_PLAYER_STATE_PLAYING);
    const struct {
        QRadioButton* button;
        TSpectrumStyle style;
        bool box;
        bool timer;
    } cases[] = {
        {page->tgpnCheck, TSpectrumStyle::SongTagsOnly, false, false},
        {page->pkCheck, TSpectrumStyle::PeaksOnly, true, true},
        {page->nfxCheck, TSpectrumStyle::None, true, false},
        {page->sdCheck, TSpectrumStyle::Solid, true, true},
        {page->RadioButton5, TSpectrumStyle::Spectrographer, true, true},
    };
    for (const auto& c : cases) {
        c.button->click();
        SCOPED_TRACE(c.button->text().toStdString());
        EXPECT_EQ(window->spectrumStyle(), c.style);
        EXPECT_EQ(child<QWidget>("Panel6")->isVisible(), c.box);
        for (const char* label : {"yearLabel", "genereLabel", "commentLabel"})
            EXPECT_EQ(child<QWidget>(label)->isVisible(), !c.box) << label;
        EXPECT_EQ(speckTimer()->isActive(), c.timer);
    }
}

TEST_F(DisplayOptions, ColoursAndSpeedsReachTheBoxTheTimersAndTheSettings) {
    // One colour for all three bar panels draws every bar in it; a cancelled
    // dialog keeps the panel's colour.
    std::optional<QColor> answer = QColor(0, 0, 255);
    TDisplayPageLinks links = page->links();
    links.chooseColor = [&answer](const QColor&, QWidget*) { return answer; };
    page->setLinks(links);
    for (TcolorPanel* panel : {page->speckColor1, page->speckColor2, page->speckColor3})
        QTest::mouseClick(panel, Qt::LeftButton);
    answer.reset();
    QTest::mouseClick(page->speckColor1, Qt::LeftButton);
    EXPECT_EQ(page->speckColor1->color(), QColor(0, 0, 255));
    drawBars(200); // 40 pixels high
    const QImage drawn = child<vardeck::widgets::PictureBox>("im")->picture();
    EXPECT_EQ(drawn.pixelColor(8, 75 - 5), QColor(0, 0, 255));
    EXPECT_EQ(drawn.pixelColor(8, 75 - 38), QColor(0, 0, 255));

    page->RxSlider1->setValue(100);
    EXPECT_EQ(speckTimer()->interval(), 100);
    page->meterTrack->setValue(120);
    EXPECT_EQ(window->settings().MeterSpeed, 120);
    EXPECT_EQ(child<vardeck::app::FrameLane>("RefreshTimer")->interval(), 120);
    QTest::mouseClick(page->disablemeterChcek, Qt::LeftButton);
    EXPECT_TRUE(window->settings().DisableMeter);
}

TEST_F(DisplayOptions, PageShowsTheStoredMeterSettings) {
    window->player().settings().edit([](TVardeckSettings& s) {
        s.MeterSpeed = 80;
        s.DisableMeter = true;
    });
    EXPECT_EQ(page->meterTrack->value(), 80);
    EXPECT_TRUE(page->disablemeterChcek->isChecked());
}

TEST_F(DisplayOptions, MouseOverThePictureRunsTheSpectrumWhilePausedUntilThePeaksRest) {
    auto* picture = child<vardeck::widgets::PictureBox>("Image2");
    window->player().handlePlayerState(XA_PLAYER_STATE_PLAYING);
    drawBars(200);
    window->player().handlePlayerState(XA_PLAYER_STATE_PAUSED);
    ASSERT_FALSE(speckTimer()->isActive());

    // "None" and a stopped player keep it off.
    page->nfxCheck->click();
    QTest::mouseMove(picture, QPoint(20, 20));
    EXPECT_FALSE(speckTimer()->isActive());
    page->RadioButton5->click();
    QTest::mouseMove(picture, QPoint(30, 30));
    ASSERT_TRUE(speckTimer()->isActive());
    // The silent spectrum lets the peaks fall onto the bars; then it stops.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !speckTimer()->isActive(); }, 5000));
    // Paused with the spectrum at rest, nothing moves: the one clock rests.
    EXPECT_FALSE(window->shell().frameClock().timer()->isActive());

    window->player().handlePlayerState(XA_PLAYER_STATE_STOPPED);
    QTest::mouseMove(picture, QPoint(40, 40));
    EXPECT_FALSE(speckTimer()->isActive());
}

TEST_F(DisplayOptions, OptionsWindowOpensOnTheDisplayPageFromTheButtonAndMenus) {
    for (const char* item : {"ShowOptionsWindow1", "ShowGeneralOptions1", "ShowOptions1"}) {
        action(item)->trigger();
        EXPECT_TRUE(options->isVisible()) << item;
        EXPECT_EQ(options->PageControl->currentWidget(), page);
        QTest::mouseClick(options->okButton, Qt::LeftButton);
        EXPECT_FALSE(options->isVisible());
    }
    QTest::mouseClick(child<vardeck::widgets::FlatPictureButton>("optionbtn"), Qt::LeftButton);
    EXPECT_TRUE(options->isVisible());
}

} // namespace
