// The options window over the settings model, with all nineteen windows
// created as the program creates them (offscreen platform): every page shows
// the loaded values, its edits reach the file at exit, and the named
// handlers take effect.
#include "app/frameclock.h"
#include "app/player.h"
#include "audio/xaudiomitspectrum.h"
#include "config/settingsstore.h"
#include "platform/inifile.h"
#include "programprocess.h"
#include "ui/dialogs/dialogs.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/mainwindow/traybuttons.h"
#include "ui/options/audioPage.h"
#include "ui/options/optUnit.h"
#include "ui/options/skinPage.h"
#include "ui/options/winoptionsUnit.h"
#include "ui/optionswiring.h"
#include "ui/widgets/scope.h"
#include "ui/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDial>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <gtest/gtest.h>

using namespace vardeck::test;

namespace {

std::filesystem::path iniPath() {
    return testHome() / "vardeck.ini";
}

// Run this before start(), because start() loads the file. Removing the old file first keeps keys
// of an earlier test from leaking in, and an empty list therefore means a load with no stored
// options.
void writeIni(const std::vector<std::pair<std::string, std::string>>& keys) {
    std::filesystem::remove(iniPath());
    vardeck::platform::IniFile ini(iniPath().string());
    for (const auto& [key, value] : keys)
        ini.writeString("Options", key, value);
}

std::string stored(const std::string& key) {
    return vardeck::platform::IniFile(iniPath().string()).readString("Options", key, "<none>");
}

// The icons the program ships, in the test's program folder.
void copyIcons() {
    // SetUp runs this before each test, so the copy has to overwrite what an earlier one left.
    // Three icons give the icon sliders positions 0 to 2, which the range checks and the slide(2)
    // edit rely on.
    const auto icons = testHome() / "Icons";
    std::filesystem::create_directories(icons);
    for (const char* name : {"Disc.ico", "Equalizer.ico", "Play.ico"})
        std::filesystem::copy_file(programDir() / "Icons" / name, icons / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

// Fresh temporary XDG folders for this process and the tools it starts.
QString freshDesktop() {
    // The variables are set for the whole process and inherited by the tools it starts, so call
    // this before anything looks up the folders. The returned list file need not exist yet;
    // contentOf() reads it as empty until then.
    const auto root = makeTempDir("xdg");
    qputenv("XDG_DATA_HOME", (root / "data").string().c_str());
    qputenv("XDG_CONFIG_HOME", (root / "config").string().c_str());
    return QString::fromStdString((root / "config" / "mimeapps.list").string());
}

// A recording stand-in for the program `name`, first on PATH: each call
// appends its arguments to the returned file.
QString recordingProgram(const char* name) {
    // The script has to bear exactly the name the program looks up, hence a folder of its own for
    // it. "$*" joins the arguments of one call into one line, and even a call without arguments
    // writes a line, so the record's existence alone proves a start.
    const auto folder = makeTempDir("opener");
    const std::string record = (folder / "opened.txt").string();
    const QString script = QString::fromStdString((folder / name).string());
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    file.write(("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + record + "'\n").c_str());
    // Closing flushes the script and gives up the write handle; a file still open for writing
    // cannot be executed on Linux.
    file.close();
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The old PATH stays behind the new folder, so other programs are still found while this one
    // wins over an installed program of the same name.
    qputenv("PATH", QByteArray::fromStdString(folder.string()) + ":" + qgetenv("PATH"));
    return QString::fromStdString(record);
}

// A file that cannot be opened reads as an empty string, which lets a waiting loop poll it before
// the other process has written anything.
QString contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Fixture whose windows are not created in SetUp: a test first writes its settings file and
// prepares the environment, then calls start(). Before start() there is no window, so settings()
// and control() must not be used.
class OptionsWindow : public ::testing::Test {
protected:
    void SetUp() override { copyIcons(); }
    // The answerer is cleared so that one test's answers do not reach the next one's dialogs. The
    // windows go here too, since the reset() in start() would create the new set before destroying
    // an old one.
    void TearDown() override {
        vardeck::core::setDialogAnswerer({});
        window.reset();
    }
    // Creates and loads but shows nothing. Tests that need the window open call opForm->show()
    // themselves; others reach the controls through opForm->page() without it.
    void start() {
        window.reset(vardeck::core::createWindows());
        window->player().settings().load();
    }
    // With T as QWidget a control of any class is found by its name; a narrower T also checks the
    // class. A failure is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value, so the caller may get null.
    template <typename T> T* control(TopForm::Page page, const char* name) {
        QWidget* holder = opForm->page(page);
        T* found = holder ? holder->findChild<T*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    vardeck::app::SettingsModel& settings() { return window->player().settings(); }

    std::unique_ptr<TVardeckClass> window;
};

// One control of a page: the key it shows, a stored value it must show after
// the load, the user's edit and what the file holds after the save.
struct ControlCase {
    TopForm::Page page;
    const char* control;
    const char* key;
    const char* loaded;
    // The helpers below cast the widget without a check, so a row must pair its control with the
    // helper for that kind of widget.
    std::function<bool(QWidget*)> shows;
    std::function<void(QWidget*)> edit;
    // Differs from `loaded` in every row; with equal values the final comparison would pass even
    // if the edit had been lost.
    const char* saved;
};

// Goes through the common button base, so it serves check boxes and radio buttons alike.
std::function<bool(QWidget*)> isChecked(bool on) {
    return [on](QWidget* w) { return static_cast<QAbstractButton*>(w)->isChecked() == on; };
}
// The lambda keeps the pointer and not a copy of the text, so pass a string literal or something
// else that outlives the table.
std::function<bool(QWidget*)> hasText(const char* text) {
    return [text](QWidget* w) { return static_cast<QLineEdit*>(w)->text() == QLatin1String(text); };
}
// Serves sliders and the pitch dial, which share this base class.
std::function<bool(QWidget*)> hasValue(int value) {
    return [value](QWidget* w) { return static_cast<QAbstractSlider*>(w)->value() == value; };
}
std::function<bool(QWidget*)> hasIndex(int index) {
    return [index](QWidget* w) { return static_cast<QComboBox*>(w)->currentIndex() == index; };
}
// click() acts like the user: it emits clicked(), which setChecked() does not, and does nothing on
// a disabled button. It can check a radio button but not uncheck it, so the radio button rows
// start unchecked.
std::function<void(QWidget*)> click() {
    return [](QWidget* w) { static_cast<QAbstractButton*>(w)->click(); };
}
// Sends real key events, so textEdited() fires, which setText() would not cause. Selecting
// everything first makes the typing replace the old text; otherwise "%2" typed into "%1 by %2"
// would be added to it.
std::function<void(QWidget*)> type(const char* text) {
    return [text](QWidget* w) {
        auto* edit = static_cast<QLineEdit*>(w);
        edit->selectAll();
        QTest::keyClicks(edit, QLatin1String(text));
    };
}
// setValue() clamps to the control's range, so a row's value has to lie inside it or the saved
// number will differ.
std::function<void(QWidget*)> slide(int value) {
    return [value](QWidget* w) { static_cast<QAbstractSlider*>(w)->setValue(value); };
}
// setCurrentIndex() does not emit activated(), the signal of a user's choice, so it is emitted by
// hand afterwards, when the index is already the new one.
std::function<void(QWidget*)> choose(int index) {
    return [index](QWidget* w) {
        auto* combo = static_cast<QComboBox*>(w);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    };
}

using P = TopForm;
// The rows run in this order on one window, and some depend on an earlier one.
// "externalripperCheck" must precede the ripper fields and "someprotocolsCheck" the protocol
// boxes, since those are disabled until then and would ignore keys and clicks. Some controls show
// their key reversed or scaled: UseInternalRipper=1 leaves "External" unchecked, and
// PitchPosition=1202 puts the dial at 601, while dial 450 saves 900.
const ControlCase Controls[] = {
    {P::DialogPage, "LabelInserQueryEdit", "ScrollQuery", "%1 by %2", hasText("%1 by %2"),
     type("%2"), "%2"},
    {P::DialogPage, "playlistInserQueryEdit", "PlaylistQuery", "%8 %2", hasText("%8 %2"),
     type("%10"), "%10"},
    {P::DialogPage, "playTrayCheck", "PlayTrayIcon", "1", isChecked(true), click(), "0"},
    {P::DialogPage, "pausetrayCheck", "PauseTrayIcon", "0", isChecked(false), click(), "1"},
    {P::DialogPage, "stoptrayCheck", "StopTrayIcon", "1", isChecked(true), click(), "0"},
    {P::DialogPage, "prevtrayCheck", "PrevTrayIcon", "0", isChecked(false), click(), "1"},
    {P::DialogPage, "nexttrayCheck", "NextTrayIcon", "0", isChecked(false), click(), "1"},
    {P::DialogPage, "autostartCheck", "Autostart", "0", isChecked(false), click(), "1"},
    {P::DialogPage, "remaningCheck", "TimeRemaning", "1", isChecked(true), click(), "0"},
    {P::DialogPage, "hookCheck", "HookFormToScreenBorders", "1", isChecked(true), click(), "0"},
    {P::DialogPage, "appendCheck", "PlaylistAppend", "1", isChecked(true), click(), "0"},
    {P::DialogPage, "relativeCheck", "PlaylistRelativeDir", "0", isChecked(false), click(), "1"},
    {P::DialogPage, "validonlyCheck", "PlaylistExportValidOnly", "1", isChecked(true), click(),
     "0"},
    {P::DialogPage, "playlisticonTrackBar", "PlaylistIcon", "1", hasValue(1), slide(2), "2"},
    {P::GeneralPage, "externalripperCheck", "UseInternalRipper", "1", isChecked(false), click(),
     "0"},
    {P::GeneralPage, "ripperEdit", "RipperApplication", "/bin/ripper", hasText("/bin/ripper"),
     type("/x"), "/x"},
    {P::GeneralPage, "cmdlineripperEdit", "RipperCommandLine", "-q", hasText("-q"), type("-v"),
     "-v"},
    {P::WindowsPage, "pegicoTrack", "IconIndex", "2", hasValue(2), slide(0), "0"},
    {P::WindowsPage, "autoregCheck", "RegisterTypesAtStart", "0", isChecked(false), click(), "1"},
    {P::WindowsPage, "mpegdescEdit", "MPEGDescription", "Songs", hasText("Songs"), type("Tunes"),
     "Tunes"},
    {P::WindowsPage, "playlistdescEdit", "PlaylistDescription", "Lists", hasText("Lists"),
     type("L"), "L"},
    {P::AudioPage, "usedirectxCheck", "UseWaveMapper", "1", isChecked(false), click(), "0"},
    {P::AudioPage, "QualQuarter", "OutQuality", "1", isChecked(false), click(), "2"},
    {P::AudioPage, "logCheck", "LinearEqualyzation", "1", isChecked(false), click(), "0"},
    {P::AudioPage, "freedeviceChek", "FreeDevice", "1", isChecked(true), click(), "0"},
    {P::AudioPage, "codecpriorityTrack", "CodecPriority", "3", hasIndex(3), choose(1), "1"},
    {P::AudioPage, "PitchRoll", "PitchPosition", "1202", hasValue(601), slide(450), "900"},
    {P::SystemPage, "pausewarningCheck", "WarningsEnable", "0", isChecked(false), click(), "1"},
    {P::SystemPage, "usedmemCheck", "UsedMemWarning", "0", isChecked(false), click(), "1"},
    {P::SystemPage, "pausewarningTrack", "PercentWarningLevel", "70", hasValue(70), slide(85),
     "85"},
    {P::DisplayPage, "apppriorityTrack", "ApplicationPriority", "3", hasIndex(3), choose(2), "2"},
    {P::DisplayPage, "disablemeterChcek", "DisableMeter", "1", isChecked(true), click(), "0"},
    {P::InternetPage, "someprotocolsCheck", "AllowAllProtocols", "1", isChecked(false), click(),
     "0"},
    {P::InternetPage, "icyCheck", "ICYProtocol", "0", isChecked(false), click(), "1"},
    {P::InternetPage, "httpCheck", "HTTPProtocol", "1", isChecked(true), click(), "0"},
    {P::InternetPage, "weekupdateCheck", "Update", "3", isChecked(false), click(), "1"},
    {P::PlayerPage, "shownTagCombo", "ShownTag", "1", hasIndex(1), choose(0), "0"},
    {P::PlayerPage, "replayGainCombo", "ReplayGainMode", "2", hasIndex(2), choose(1), "1"},
};

} // namespace

TEST_F(OptionsWindow, EveryControl_ShowsTheLoadedValueAndItsEditIsSavedAtExit) {
    // All rows go into one file and are loaded once, so a key may appear in just one row.
    std::vector<std::pair<std::string, std::string>> keys;
    for (const ControlCase& c : Controls)
        keys.emplace_back(c.key, c.loaded);
    writeIni(keys);
    start();
    ASSERT_FALSE(opForm->pagesBuilt()); // nothing is built before the window shows
    EXPECT_EQ(opForm->PageControl, nullptr);
    opForm->show();
    ASSERT_TRUE(opForm->pagesBuilt());
    EXPECT_EQ(opForm->PageControl->currentWidget(), opForm->page(TopForm::SystemPage));

    // Each row is checked right before its own edit, so an edit that disturbs the value of a later
    // row shows up as a failure of that later row.
    for (const ControlCase& c : Controls) {
        QWidget* w = control<QWidget>(c.page, c.control);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(c.shows(w)) << c.control << " does not show " << c.key << "=" << c.loaded;
        c.edit(w);
    }
    opForm->okButton->click();
    EXPECT_FALSE(opForm->isVisible());
    // "&OK" saves nothing; the save at exit does.
    EXPECT_EQ(stored("ScrollQuery"), "%1 by %2");
    // By now the model holds "%2" for ScrollQuery while the file still had "%1 by %2". The
    // explicit save() writes all edits at once, and the loop then compares the file with every
    // row.
    settings().save();
    for (const ControlCase& c : Controls)
        EXPECT_EQ(stored(c.key), c.saved) << c.control;
}

// Nothing is saved here: each change is checked in the model or in another widget straight after
// the edit that causes it.
TEST_F(OptionsWindow, Handlers_TakeEffectAsTheValuesChange) {
    writeIni({{"PlayTrayIcon", "1"},
              {"AllowAllProtocols", "0"},
              {"UseInternalRipper", "0"},
              {"PercentWarningLevel", "70"},
              {"IconIndex", "1"},
              {"PitchPosition", "1400"}});
    start();
    auto* tray = window->findChild<vardeck::core::TrayButtons*>("trayButtons");
    ASSERT_NE(tray, nullptr);
    EXPECT_TRUE(tray->isShown(vardeck::core::TrayButtons::Play)); // the load ran the tray step
    EXPECT_FALSE(tray->isShown(vardeck::core::TrayButtons::Next));

    control<QCheckBox>(P::DialogPage, "playTrayCheck")->click();
    EXPECT_FALSE(tray->isShown(vardeck::core::TrayButtons::Play));
    control<QCheckBox>(P::DialogPage, "nexttrayCheck")->click();
    EXPECT_TRUE(tray->isShown(vardeck::core::TrayButtons::Next));

    // Protocol boxes follow "Allow All"; "No Internet Connections" leaves them.
    auto* http = control<QCheckBox>(P::InternetPage, "httpCheck");
    // Enabled because the file holds AllowAllProtocols=0.
    EXPECT_TRUE(http->isEnabled());
    control<QRadioButton>(P::InternetPage, "allowprotocolsCheck")->click();
    EXPECT_FALSE(http->isEnabled());
    control<QRadioButton>(P::InternetPage, "noprotocolsCheck")->click();
    EXPECT_FALSE(http->isEnabled());
    // "noprotocolsCheck" and "someprotocolsCheck" both leave this setting false, so it cannot tell
    // the two apart. The next check makes sure that the choice is not moved to the other button by
    // a refresh from the setting.
    EXPECT_FALSE(settings().values().AllowAllProtocols);
    EXPECT_TRUE(control<QRadioButton>(P::InternetPage, "noprotocolsCheck")->isChecked());
    control<QRadioButton>(P::InternetPage, "someprotocolsCheck")->click();
    EXPECT_TRUE(http->isEnabled());

    // The ripper fields are enabled exactly with "External".
    auto* ripper = control<QLineEdit>(P::GeneralPage, "ripperEdit");
    EXPECT_TRUE(ripper->isEnabled());
    control<QRadioButton>(P::GeneralPage, "internalRipper")->click();
    EXPECT_FALSE(ripper->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(P::GeneralPage, "cmdlineripperEdit")->isEnabled());

    // Threshold caption, icon group title and slider range.
    auto* threshold = control<QGroupBox>(P::SystemPage, "pausewarningLabel");
    EXPECT_EQ(threshold->title(), "Pause at 70%");
    control<QSlider>(P::SystemPage, "pausewarningTrack")->setValue(55);
    EXPECT_EQ(threshold->title(), "Pause at 55%");
    EXPECT_EQ(control<QGroupBox>(P::WindowsPage, "iconGroup")->title(),
              "Filer Icon Related Images (3)");
    // Positions count from 0, so three images end at 2.
    EXPECT_EQ(control<QSlider>(P::WindowsPage, "pegicoTrack")->maximum(), 2);
    EXPECT_EQ(control<QSlider>(P::DialogPage, "playlisticonTrackBar")->maximum(), 2);

    // The pitch dial and its reset; the mixer's slider follows the setting.
    auto* dial = control<QDial>(P::AudioPage, "PitchRoll");
    // The dial works in half steps of the setting: 1400 / 2 = 700, and back again 501 * 2 = 1002.
    EXPECT_EQ(dial->value(), 700);
    dial->setValue(501);
    EXPECT_EQ(settings().values().PitchPosition, 1002); // always even
    control<QPushButton>(P::AudioPage, "resetpitchBtn")->click();
    EXPECT_EQ(settings().values().PitchPosition, 1000);
    // The reset goes to the setting and the dial has to follow it: 1000 / 2 = 500.
    EXPECT_EQ(dial->value(), 500);
    // An odd setting falls between two steps and goes to the even one: 1001 gives 500.5 and so
    // 500, 1003 gives 501.5 and so 502. Plain integer division would give 501 for the second.
    EXPECT_EQ(TaudioPage::pitchStep(1001), 500); // halves to even
    EXPECT_EQ(TaudioPage::pitchStep(1003), 502);

    // "Refresh Playlist" redraws with the changed template.
    ASSERT_EQ(window->player().addFile(songIn(makeTempDir("songs"))), 0);
    // Draws once with the old template, so that the new line below can be put down to the later
    // steps.
    window->DrawPlaylist();
    auto* playlistTemplate = control<QLineEdit>(P::DialogPage, "playlistInserQueryEdit");
    playlistTemplate->setText(QStringLiteral("line %8"));
    control<QPushButton>(P::DialogPage, "Button1")->click();
    EXPECT_EQ(window->playlistLines().value(0), "line 1");
}

TEST_F(OptionsWindow, TrayOption_SaysWhyWhereTheDesktopHasNoTray) {
    writeIni({{"ViewOnSysTray", "1"}});
    start();
    opForm->show();
    auto* note = control<QLabel>(P::DialogPage, "systrayNote");
    ASSERT_NE(note, nullptr);
    // The offscreen platform has no tray, like a desktop without a panel.
    ASSERT_FALSE(window->trayAvailable());
    // The user's choice stays ticked even though it cannot take effect now; the note explains it
    // instead of the option being changed.
    EXPECT_TRUE(control<QCheckBox>(P::DialogPage, "systrayBox")->isChecked());
    // isHidden() is asked and not isVisible(): the window opens on the System page, so a note on
    // the Dialogs page is not visible either way. isHidden() tells whether the note itself was
    // hidden.
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(note->text().contains("No system tray"));
    emit window->trayAvailabilityChanged(true); // a panel came
    EXPECT_TRUE(note->isHidden());
    emit window->trayAvailabilityChanged(false);
    EXPECT_FALSE(note->isHidden());
}

TEST_F(OptionsWindow, MachinePresets_AskFirstAndCancelChangesNothing) {
    writeIni({});
    start();
    bool answer = false;
    int asked = 0;
    // Takes the place of the question to the user, which would otherwise block the test. `answer`
    // is captured by reference, so setting it to true later changes the reply without a new
    // function.
    opForm->confirmPresets = [&] {
        ++asked;
        return answer;
    };
    // A copy by value; a reference would follow the model and compare equal to itself after any
    // change.
    const TVardeckSettings before = settings().values();
    opForm->autoconfigComboClick(0); // "Autonfigure Player" does nothing
    EXPECT_EQ(asked, 0);
    opForm->autoconfigComboClick(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(settings().values(), before);

    answer = true;
    // The entries are applied one after another to the same settings, so each preset has to write
    // all four values. For example, entry 1 turns DisableMeter on and entry 2 must turn it off
    // again.
    struct Case {
        int entry;
        bool waveMapper;
        int quality;
        bool disableMeter;
        bool warnings;
    } cases[] = {{1, false, 2, true, true},
                 {2, false, 1, false, true},
                 {3, true, 0, false, true},
                 {4, true, 0, false, false}};
    for (const Case& c : cases) {
        opForm->autoconfigComboClick(c.entry);
        const TVardeckSettings& s = settings().values();
        EXPECT_EQ(s.UseWaveMapper, c.waveMapper) << c.entry;
        EXPECT_EQ(s.OutQuality, c.quality) << c.entry;
        EXPECT_EQ(s.DisableMeter, c.disableMeter) << c.entry;
        EXPECT_EQ(s.WarningsEnable, c.warnings) << c.entry;
    }
}

TEST_F(OptionsWindow, ExternalRipper_StartsTheProgramWithItsArgumentsWithoutAShell) {
    writeIni({{"UseInternalRipper", "0"}});
    start();
    const auto folder = makeTempDir("ripper");
    const QString record = QString::fromStdString((folder / "args.txt").string());
    // The space in the name checks that the location is taken whole and not split like the command
    // line.
    const QString script = QString::fromStdString((folder / "my ripper").string());
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes one argument per line, which keeps "my disc" distinguishable from two arguments.
        // $0 is the script's own path, so the output lands beside it under the name in `args`. The
        // enclosing block closes the file before the script is started.
        file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString args = script + QStringLiteral(".args");

    // Empty location: nothing starts, nothing is shown.
    settings().edit([](TVardeckSettings& s) { s.RipperApplication.clear(); });
    window->player().commands().trigger(vardeck::app::CommandId::CdRipper);

    settings().edit([&](TVardeckSettings& s) {
        s.RipperApplication = script;
        // Splits into four arguments: the quotes group "my disc" and are dropped, while ";touch"
        // and "$HOME/pwned" arrive as written. A shell would have ended the command at the
        // semicolon and expanded the variable.
        s.RipperCommandLine = QStringLiteral("-o \"my disc\" ;touch $HOME/pwned");
    });
    window->player().commands().trigger(vardeck::app::CommandId::CdRipper);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(args) && QFileInfo(args).size() > 0; }, 10000));
    // The file has content as soon as the first argument is written; the pause gives the script
    // time to write the rest.
    QTest::qWait(200);
    QFile file(args);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"-o", "my disc", ";touch", "$HOME/pwned"}));
}

TEST_F(OptionsWindow, Wizard_RegistersExactlyTheTickedTypes) {
    // Must come before the wizard runs, so that the registration goes to the temporary folders and
    // not to the user's own desktop settings.
    const QString mimeApps = freshDesktop();
    writeIni({});
    start();
    // Called in place of the dialog's own event loop, and its return value serves as the dialog's
    // result. The cast is unchecked, so the wizard has to be the only dialog this test opens.
    vardeck::core::setDialogAnswerer([](QDialog& dialog) {
        auto& wizard = static_cast<TwizoptionsForm&>(dialog);
        for (const char* name : {"mp1Check", "mp2Check", "m3uCheck"})
            wizard.findChild<QCheckBox*>(name)->setChecked(false);
        wizard.updateCheck->setChecked(false);
        // One button serves both steps: the first click leads to the last page, where it reads
        // "&Finish", and the second completes the wizard.
        wizard.nextBtn->click();
        EXPECT_EQ(wizard.nextBtn->text(), "&Finish");
        wizard.nextBtn->click();
        return dialog.result();
    });
    opForm->show(); // the button is there once the window shows
    opForm->wizoptionsBtn->click();
    const TVardeckSettings& s = settings().values();
    EXPECT_FALSE(s.RegisterMPEG1);
    EXPECT_FALSE(s.RegisterMPEG2);
    EXPECT_TRUE(s.RegisterMPEG3);
    EXPECT_FALSE(s.RegisterPlaylistM3U);
    EXPECT_TRUE(s.RegisterPlaylistPLS);
    // The ticked MPEG3 and PLS types must appear with their desktop entries; the absent lines show
    // that unticked types are left out and not just stored as false.
    const QString list = contentOf(mimeApps);
    EXPECT_TRUE(list.contains("audio/mpeg=vardeck.desktop;")) << list.toStdString();
    EXPECT_TRUE(list.contains("audio/x-scpls=vardeck-playlist.desktop;"));
    EXPECT_FALSE(list.contains("audio/mp2"));
    EXPECT_FALSE(list.contains("audio/x-mpegurl"));
}

TEST_F(OptionsWindow, UpdateLookUp_StoresTheDateAndOpensTheProjectPage) {
    // Put on PATH before the click, so that the recorder is started and no real browser opens.
    const QString opened = recordingProgram("xdg-open");
    writeIni({{"Update", "3"}});
    start();
    control<QPushButton>(P::InternetPage, "updateBtn")->click();
    const QDate today = QDate::currentDate();
    // Read without a call to save(): unlike an ordinary option edit, the look-up writes its date
    // to the file at once.
    EXPECT_EQ(stored("MonthUpdate"), std::to_string(today.month()));
    EXPECT_EQ(stored("DayUpdate"), std::to_string(today.day()));
    // The opener runs as a separate process, so its record is polled for up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return contentOf(opened).contains(vardeck::core::ProjectPage); }, 10000))
        << contentOf(opened).toStdString();
}

TEST_F(OptionsWindow, OpeningTheWindow_BuildsThePagesOnceAndPluginGroupsLandOnGeneral) {
    writeIni({});
    start();
    auto* group = new QGroupBox(QStringLiteral("General"));
    group->setObjectName(QStringLiteral("pluginGroup"));
    // Handed over before any page exists, so the group has to be kept until the pages are built
    // and then put into the General page's plugin area.
    opForm->addPluginGroup(group);
    opForm->show();
    // Built as the window opens, its content is on the screen with it.
    EXPECT_TRUE(opForm->findChild<QWidget*>(QStringLiteral("scrollArea"))->isVisible());
    EXPECT_TRUE(opForm->okButton->isVisible());
    EXPECT_TRUE(opForm->PageControl->currentWidget()->isVisible());
    QWidget* general = opForm->page(TopForm::GeneralPage);
    EXPECT_EQ(group->parentWidget(), general->findChild<QWidget*>("pluginArea"));
    opForm->hide();
    opForm->show();
    // The same pointer after hiding and showing means that the widgets, and whatever was entered
    // in them, survive closing the window.
    EXPECT_EQ(opForm->page(TopForm::GeneralPage), general); // not built again
    for (int page = 0; page < TopForm::PageCount; ++page)
        EXPECT_NE(opForm->page(TopForm::Page(page)), nullptr) << page;
}

TEST_F(OptionsWindow, AudioPage_ListsTheDeviceOutputsAsTheDecoderReportsThem) {
    writeIni({});
    start();
    Txaudiomitspectrum& component = window->player().decoder().component();
    // Calls the component's notification handler directly, as if the decoder had found a device,
    // so the result does not depend on the machine's sound hardware.
    const auto report = [&component](const char* name, const char* description) {
        component.OnNotifyOutputDeviceInfo(&component, 0, 0, 0, QString::fromLatin1(name),
                                           QString::fromLatin1(description));
    };
    report("/dev/wave/0", "Default Output");
    report("hw:0,0", "Not a device output");
    report("/DEV/wave/1", "Speakers");
    // Asking for the control builds the page, so the three reports above must have been kept until
    // now, while the one below has to reach the finished list.
    auto* devices = control<QComboBox>(P::AudioPage, "devCombo");
    report("/dev/dsound/0", "Direct Output"); // after the page was built
    ASSERT_EQ(devices->count(), 3);
    // "hw:0,0" is left out and "/DEV/wave/1" is taken in spite of its capitals, so "Speakers" is
    // at 1 and the late "Direct Output" at 2.
    EXPECT_EQ(devices->itemText(1), "Speakers");
    EXPECT_EQ(devices->itemText(2), "Direct Output");
    devices->setCurrentIndex(2);
    emit devices->activated(2);
    // The list position is stored, not the number in the reported name, which is 0 for
    // "/dev/dsound/0".
    EXPECT_EQ(settings().values().OutputDeviceIndex, 2); // opened as "/dev/wave/2"
}

TEST_F(OptionsWindow, SkinPage_ShowsASkinsInfoAppliesTheChosenOneAndDefault) {
    const auto skins = testHome() / "Skins";
    std::filesystem::create_directories(skins);
    for (const auto& entry : std::filesystem::directory_iterator(programDir() / "Skins"))
        std::filesystem::copy_file(entry.path(), skins / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    // Written before the page is built, so its first reading of the folder finds it. The Comment
    // key is left out on purpose to get the "no comment" text checked below.
    std::ofstream(skins / "Blue") << "[Skin]\r\nTitle=Blue Sky\r\nAuthor=Someone\r\n";
    writeIni({});
    start();
    auto* page = opForm->page(TopForm::PlayerPage)->findChild<TskinPage*>();
    ASSERT_NE(page, nullptr);
    const QStringList names = [&] {
        QStringList all;
        for (int i = 0; i < page->skinList->count(); ++i)
            all << page->skinList->item(i)->text();
        return all;
    }();
    ASSERT_TRUE(names.contains("Blue")) << names.join(',').toStdString();

    page->applyskinBtn->click(); // nothing chosen: nothing happens
    EXPECT_EQ(settings().values().Skin, "default");
    // `names` was read in row order, so an index in it is also the row in the list.
    page->skinList->setCurrentRow(int(names.indexOf("Blue")));
    // Called directly, because selecting a row from code is not a click. It fills the information
    // fields and leaves the setting alone; the Apply button changes that.
    page->skinListClick();
    EXPECT_EQ(page->skintitleEdit->text(), "Blue Sky");
    EXPECT_EQ(page->skincommentEdit->text(), "no comment");
    EXPECT_EQ(settings().values().Skin, "default"); // shown, not applied
    page->applyskinBtn->click();
    EXPECT_EQ(settings().values().Skin, "Blue");
    page->defaultskinBtn->click();
    EXPECT_EQ(settings().values().Skin, "default");
}

TEST_F(OptionsWindow, OverloadWatch_ShowsTheLoadAndFeedsTheMonitorWhileTicked) {
    writeIni({});
    start();
    auto* usage = window->findChild<QLabel*>("usageLabel");
    ASSERT_NE(usage, nullptr);
    auto* timer = window->findChild<vardeck::app::FrameLane*>("cpuTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive()) << "a stopped player is not woken for the watch";
    auto* scope = control<vardeck::widgets::Scope>(P::SystemPage, "Scope1");
    control<QCheckBox>(P::SystemPage, "sysmonCheck")->click();
    EXPECT_TRUE(timer->isActive());
    // A short interval brings the two samples within the waiting time and makes the 50 ms pause
    // below worth about ten ticks.
    timer->setInterval(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return scope->values().size() >= 2; }, 5000));
    EXPECT_TRUE(usage->text().endsWith(" %")) << usage->text().toStdString();
    control<QCheckBox>(P::SystemPage, "sysmonCheck")->click();
    EXPECT_FALSE(timer->isActive());
    // Taken after the timer has stopped; a sample added later would make the count differ after
    // the pause.
    const std::size_t shown = scope->values().size();
    QTest::qWait(50);
    EXPECT_EQ(scope->values().size(), shown); // stopped with the tick

    // Playing, the watch ticks (its warning pauses playing); stopped, not.
    emit window->player().playerStateChanged(vardeck::app::Player::Playing);
    // The box is unticked at this point, so it is the playing state alone that starts the timer,
    // and pausing stops it again.
    EXPECT_TRUE(timer->isActive());
    emit window->player().playerStateChanged(vardeck::app::Player::Paused);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(OptionsWindow, ControlPanel_StartsTheDesktopsSettingsProgram) {
    // First on PATH, so the button starts this recorder even where the real settings program is
    // installed. The file's existence is enough, as the arguments do not matter here.
    const QString started = recordingProgram("gnome-control-center");
    writeIni({});
    start();
    opForm->show();
    opForm->controlpanelBtn->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(started); }, 10000));
}
