// The plug-in host through its option groups: loading general plug-ins by
// file position, skipping what cannot be loaded, "Config", the autoload at
// start-up, and a visualisation module fed on each meter tick.
#include "app/filenames.h"
#include "app/frameclock.h"
#include "app/player.h"
#include "app/shell.h"
#include "audio/xaudiomitspectrum.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "plugins/generalpluginhost.h"
#include "plugins/hostwindow.h"
#include "plugins/pluginguard.h"
#include "plugins/vispluginhost.h"
#include "testhome.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/options/generalPage.h"
#include "ui/options/optUnit.h"
#include "ui/plugins/generalpluginsgroup.h"
#include "ui/plugins/vispluginsgroup.h"
#include "ui/pluginwiring.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <csignal>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace vardeck;
namespace fs = std::filesystem;

namespace {

// The folder comes in as a macro, so this does not compile unless the build defines it as a path
// string. The libraries in it are copied out and never changed in place.
const fs::path FixtureDir = PLUGIN_FIXTURE_DIR;

// The target name is the caller's choice because the tests depend on it: the gen_ or vis_ prefix
// decides which host sees the file, and the letter after it decides its position. A copy that
// fails throws and so ends the test.
void copyFixture(const char* fixture, const fs::path& folder, const std::string& name) {
    fs::copy_file(FixtureDir / fixture, folder / name, fs::copy_options::overwrite_existing);
}

// A real library whose ELF header names another machine (AArch64), which
// dlopen refuses as it refuses a library built for another architecture.
void writeForeignLibrary(const fs::path& path) {
    fs::copy_file(FixtureDir / "gen_fixture.so", path, fs::copy_options::overwrite_existing);
    // Opened for reading and writing together, since writing alone would empty the copy and leave
    // nothing but the patched bytes.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(18); // e_machine
    // The field is two bytes with the low byte first: 183 + 0 * 256 = 183. The cast is needed
    // because 183 does not fit a signed char and braces refuse a narrowing conversion.
    const char aarch64[2] = {char(183), 0};
    file.write(aarch64, 2);
}

struct Counts {
    int init = 0;
    int config = 0;
};

// Asks the very library the record came from. Copies under different paths are loaded separately
// and count separately. Without the exported function both counts stay 0, so an expected 1 fails
// instead of crashing.
Counts countsOf(const winampGeneralPurposePlugin* record) {
    using CountsFn = void (*)(int*, int*);
    const auto fn = reinterpret_cast<CountsFn>(dlsym(record->hDllInstance, "fixture_counts"));
    Counts counts;
    if (fn)
        fn(&counts.init, &counts.config);
    return counts;
}

// The order of the members matters: the host is built from the folder and the window, and the
// group from the host and the settings. Destruction runs the other way round, so the group goes
// first.
class GeneralPlugins : public ::testing::Test {
protected:
    fs::path folder = test::makeTempDir("Plugins");
    plugins::HostWindow window{{}};
    plugins::GeneralPluginHost host{{folder.string() + "/"}, window.window()};
    // A settings file in a directory of its own keeps these tests apart from the one in the test
    // home.
    app::SettingsModel settings{(test::makeTempDir("ini") / "vardeck.ini").string()};
    TGeneralPluginsGroup group{host, settings};
};

} // namespace

TEST_F(GeneralPlugins, NoGenLibraries_ListEmpty_ConfigDoesNothing_LoadDisabled) {
    copyFixture("vis_fixture.so", folder, "vis_scope.so"); // not a general plug-in
    group.pluginsloadBtn->click();
    EXPECT_EQ(group.genpluginComboBox->count(), 0);
    group.configpluginBtn->click();
    // The load itself switches the button off, not its success: nothing was found here.
    EXPECT_FALSE(group.pluginsloadBtn->isEnabled());
}

TEST_F(GeneralPlugins, UnloadableFilesSkipped_NextKeepsItsSlot_ConfigReachesIt) {
    std::ofstream(folder / "gen_a_text.so") << "not a library\n";
    writeForeignLibrary(folder / "gen_b_foreign.so");
    copyFixture("gen_fixture_noentry.so", folder, "gen_c_noentry.so");
    copyFixture("gen_fixture.so", folder, "gen_d_good.so");
    copyFixture("gen_fixture.so", folder, "gen_e_good.so");

    ::testing::internal::CaptureStderr();
    group.pluginsloadBtn->click();
    // Each file left out says why, for the plug-in's author.
    const std::string told = ::testing::internal::GetCapturedStderr();
    const std::string a = "vardeck: plug-in " + (folder / "gen_a_text.so").string() + ": ";
    const std::string c = "vardeck: plug-in " + (folder / "gen_c_noentry.so").string() + ": ";
    EXPECT_NE(told.find(a + "file too short\n"), std::string::npos) << told;
    EXPECT_NE(told.find("gen_b_foreign.so: "), std::string::npos) << told;
    EXPECT_NE(told.find(c + "no entry point winampGetGeneralPurposePlugin"), std::string::npos)
        << told;
    EXPECT_EQ(told.find("gen_d_good.so"), std::string::npos) << told;

    ASSERT_EQ(group.genpluginComboBox->count(), 2);
    EXPECT_EQ(group.genpluginComboBox->itemText(0), "Fixture Plug-in");
    EXPECT_EQ(group.genpluginComboBox->currentIndex(), 0);
    EXPECT_FALSE(group.pluginsloadBtn->isEnabled());
    for (int slot : {0, 1, 2})
        EXPECT_EQ(host.slot(slot), nullptr) << slot;
    winampGeneralPurposePlugin* d = host.slot(3);
    winampGeneralPurposePlugin* e = host.slot(4);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(d->hwndParent, window.window());
    EXPECT_EQ(countsOf(d).init, 1);
    EXPECT_EQ(countsOf(e).init, 1);

    // The second entry of the list is the plug-in of slot 4.
    group.genpluginComboBox->setCurrentIndex(1);
    group.configpluginBtn->click();
    EXPECT_EQ(countsOf(d).config, 0);
    EXPECT_EQ(countsOf(e).config, 1);

    // Loaded once per run.
    host.load();
    EXPECT_EQ(countsOf(e).init, 1);
}

TEST_F(GeneralPlugins, HostWindow_AnswersRequests) {
    plugins::HostQueries queries;
    queries.playState = [] { return 1; };
    queries.listPosition = [] { return 2; };
    queries.title = [](int index) {
        return index == 2 ? std::string("Artist - Song") : std::string();
    };
    plugins::HostWindow host(queries);
    vardeck_window* w = host.window();
    EXPECT_EQ(w->send_message(w, WM_WA_IPC, 0, IPC_ISPLAYING), 1);
    const intptr_t position = w->send_message(w, WM_WA_IPC, 0, IPC_GETLISTPOS);
    EXPECT_STREQ(reinterpret_cast<const char*>(
                     w->send_message(w, WM_WA_IPC, position, IPC_GETPLAYLISTTITLE)),
                 "Artist - Song");
    EXPECT_EQ(w->send_message(w, WM_WA_IPC, 7, IPC_GETPLAYLISTTITLE), 0);
    EXPECT_EQ(w->send_message(w, 0x10, 0, IPC_ISPLAYING), 0);
}

// A port asks for the file and then the title of an entry, and reads both:
// each kind of request keeps its own text until the next of its kind.
TEST_F(GeneralPlugins, HostWindow_FileTextLivesUntilTheNextFileRequest) {
    plugins::HostQueries queries;
    queries.file = [](int index) { return "/music/" + std::to_string(index) + ".mp3"; };
    queries.title = [](int index) { return "Title " + std::to_string(index); };
    plugins::HostWindow host(queries);
    vardeck_window* w = host.window();
    const auto ask = [w](int index, int request) {
        return reinterpret_cast<const char*>(w->send_message(w, WM_WA_IPC, index, request));
    };
    const char* file = ask(3, IPC_GETPLAYLISTFILE);
    const char* title = ask(3, IPC_GETPLAYLISTTITLE);
    EXPECT_STREQ(file, "/music/3.mp3");
    EXPECT_STREQ(title, "Title 3");
    const char* next = ask(4, IPC_GETPLAYLISTFILE);
    EXPECT_STREQ(next, "/music/4.mp3");
    EXPECT_STREQ(title, "Title 3");
}

// The header's own example, built as C and as C++: both export the entry
// point under its plain name, load, and answer "Config" with the title.
TEST_F(GeneralPlugins, HeadersExample_BuiltAsCAndAsCpp_LoadsAndConfigures) {
    copyFixture("gen_hello_c.so", folder, "gen_hello_c.so");
    copyFixture("gen_hello_cpp.so", folder, "gen_hello_cpp.so");
    plugins::HostQueries queries;
    queries.listPosition = [] { return 0; };
    queries.title = [](int index) {
        return index == 0 ? std::string("Artist - Song") : std::string();
    };
    plugins::HostWindow titled(queries);
    plugins::GeneralPluginHost helloHost{{folder.string() + "/"}, titled.window()};
    helloHost.load();
    ASSERT_EQ(helloHost.plugins().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(helloHost.plugins()[std::size_t(i)].path);
        EXPECT_EQ(helloHost.plugins()[std::size_t(i)].description, "Hello");
        ::testing::internal::CaptureStdout();
        helloHost.configure(i);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "now: Artist - Song\n");
    }
}

TEST(GeneralPluginsAutoload, LoadedAtStartUp_LoadButtonAlreadyDisabled) {
    const fs::path plugins = test::testHome() / "Plugins";
    fs::create_directories(plugins);
    copyFixture("gen_fixture.so", plugins, "gen_autoload.so");
    std::ofstream(test::testHome() / "vardeck.ini") << "[Options]\nPlug-insAutostart=1\n";
    qputenv("VARDECK_TEST_LOG",
            QByteArray::fromStdString((test::makeTempDir("log") / "boxes.log").string()));

    auto* player = new app::Player;
    TVardeckClass window(player);
    player->setParent(&window);
    TopForm options(&window);
    core::wirePlugins(window, *player, options);
    window.shell().runStartupSequence();

    auto* group = options.findChild<TGeneralPluginsGroup*>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->pluginsautostartCheck->isChecked());
    EXPECT_EQ(group->genpluginComboBox->count(), 1);
    EXPECT_FALSE(group->pluginsloadBtn->isEnabled());
    options.show();
    EXPECT_FALSE(group->pluginsloadBtn->isEnabled());
    fs::remove_all(plugins);
    qunsetenv("VARDECK_TEST_LOG");
}

// A plug-in that crashes in config(), pressed in a real session: the options
// changed before are in the file, and the crash is known at the next start,
// which leaves the plug-in out of its autoload until it is loaded by hand.
TEST(GeneralPluginsCrash, CrashInConfig_KeepsTheSessionsSettings_NextAutoloadSkipsIt) {
    // The session runs in a fresh run of this test program, which the crash
    // ends (a fork of a process with the toolkit's threads may hang); both
    // runs use the program folder that the first made.
    if (qEnvironmentVariableIsEmpty("VARDECK_CRASH_TEST_HOME"))
        qputenv("VARDECK_CRASH_TEST_HOME",
                QByteArray::fromStdString(test::makeTempDir("home").string()));
    const fs::path home = qEnvironmentVariable("VARDECK_CRASH_TEST_HOME").toStdString();
    platform::setProgramFolderOverride(home.string());
    fs::create_directories(home / "Plugins");
    copyFixture("gen_crash_config.so", home / "Plugins", "gen_crash.so");
    const std::string path = (home / "Plugins" / "gen_crash.so").string();
    std::ofstream(home / "vardeck.ini") << "[Options]\nPlug-insAutostart=0\n";
    qputenv("VARDECK_TEST_LOG",
            QByteArray::fromStdString((test::makeTempDir("log") / "boxes.log").string()));

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto* player = new app::Player;
            TVardeckClass window(player);
            player->setParent(&window);
            TopForm options(&window);
            core::wirePlugins(window, *player, options);
            window.shell().runStartupSequence();
            auto* group = options.findChild<TGeneralPluginsGroup*>();
            group->pluginsautostartCheck->click(); // a change of this session
            group->pluginsloadBtn->click();
            group->configpluginBtn->click();
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGSEGV), "");

    EXPECT_EQ(platform::IniFile((home / "vardeck.ini").string())
                  .readInteger("Options", "Plug-insAutostart", 0),
              1);
    plugins::PluginGuard guard(home.string() + "/");
    const std::optional<plugins::PluginGuard::Crash> crash = guard.takeCrash();
    ASSERT_TRUE(crash.has_value());
    EXPECT_EQ(crash->path, path);
    EXPECT_EQ(crash->call, "config");
    EXPECT_FALSE(guard.takeCrash().has_value()); // told once

    plugins::HostWindow window{{}};
    plugins::GeneralPluginHost autoloaded{{(home / "Plugins").string() + "/"}, window.window()};
    autoloaded.guardCalls(&guard, {});
    autoloaded.load(true);
    EXPECT_TRUE(autoloaded.plugins().empty());
    EXPECT_TRUE(guard.hasCrashed(path));
    plugins::GeneralPluginHost byHand{{(home / "Plugins").string() + "/"}, window.window()};
    byHand.guardCalls(&guard, {});
    byHand.load();
    EXPECT_EQ(byHand.plugins().size(), 1u);
    EXPECT_FALSE(guard.hasCrashed(path)); // its init returned: autoloaded again from now on

    platform::setProgramFolderOverride({});
    qunsetenv("VARDECK_CRASH_TEST_HOME");
    qunsetenv("VARDECK_TEST_LOG");
}

// A plug-in asks the running player for the current file: a name that is
// not UTF-8 comes back as the file system's own bytes, which open the file.
TEST(GeneralPluginsAutoload, PlaylistFile_IsTheNamesOwnBytes) {
    const fs::path plugins = test::testHome() / "Plugins";
    fs::create_directories(plugins);
    copyFixture("gen_fixture.so", plugins, "gen_asks.so");
    std::ofstream(test::testHome() / "vardeck.ini") << "[Options]\nPlug-insAutostart=1\n";
    qputenv("VARDECK_TEST_LOG",
            QByteArray::fromStdString((test::makeTempDir("log") / "boxes.log").string()));
    const std::string song = (test::makeTempDir("songs") / "caf\xE9.mp3").string(); // Latin-1 bytes
    fs::copy_file(test::fixtureDir() / "mpeg1_32k_64k_mono.mp3", song);

    auto* player = new app::Player;
    TVardeckClass window(player);
    player->setParent(&window);
    TopForm options(&window);
    core::wirePlugins(window, *player, options);
    window.shell().runStartupSequence();
    player->addFile(app::fileNameText(song));
    ASSERT_EQ(player->count(), 1);

    void* handle = dlopen((plugins / "gen_asks.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    const auto entry = reinterpret_cast<winampGeneralPurposePluginGetter>(
        dlsym(handle, "winampGetGeneralPurposePlugin"));
    auto* w = static_cast<vardeck_window*>(entry()->hwndParent);
    ASSERT_NE(w, nullptr);
    const auto* file =
        reinterpret_cast<const char*>(w->send_message(w, WM_WA_IPC, 0, IPC_GETPLAYLISTFILE));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::string(file), song);
    EXPECT_TRUE(std::ifstream(file).good());
    dlclose(handle);
    fs::remove_all(plugins);
    qunsetenv("VARDECK_TEST_LOG");
}

namespace {

struct VisState {
    int init, render, quit, config;
    int minWave, maxWave;
    HWND parent;
    HINSTANCE instance;
    int settings[6];
    int low[2], high[2];
    int crossings[2];
    int peakIndex[2];
    int peakValue[2];
};

// A tone as the sample tap gives it: `left` Hz and `right` Hz at 44.1 kHz,
// `amplitude` of 32767.
std::function<int(int16_t*, int16_t*)> toneSource(double left, double right, double amplitude) {
    return [=](int16_t* l, int16_t* r) {
        for (int i = 0; i < plugins::VisFrame::Samples; ++i) {
            l[i] = int16_t(amplitude * std::sin(2 * M_PI * left * i / 44100.0));
            r[i] = int16_t(amplitude * std::sin(2 * M_PI * right * i / 44100.0));
        }
        return plugins::VisFrame::Samples;
    };
}

class VisPlugins : public ::testing::Test {
protected:
    fs::path folder = test::makeTempDir("Plugins");
    plugins::HostWindow window{{}};
    plugins::VisPluginHost host{{folder.string() + "/"}, window.window()};
    TVisPluginsGroup group{host};
    QStringList messages;

    void SetUp() override {
        group.showMessage = [this](const QString& text) { messages << text; };
    }
    // The plug-in's state while it is loaded.
    static VisState* stateOf(void* handle) {
        using StateFn = VisState* (*)();
        const auto fn = reinterpret_cast<StateFn>(dlsym(handle, "fixture_state"));
        return fn ? fn() : nullptr;
    }
    bool isLoaded(const fs::path& path) const {
        // RTLD_NOLOAD loads nothing and gives a handle only if the library is already in memory.
        // Success adds a reference, which is closed again so that asking does not keep the library
        // loaded.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }
};

} // namespace

TEST_F(VisPlugins, RunningModuleRendersEachTick_CloseQuitsAndUnloads) {
    std::ofstream(folder / "vis_a_text.so") << "text";
    copyFixture("vis_fixture.so", folder, "vis_b_scope.so");

    group.Button2->click();
    ASSERT_EQ(group.vispluginsComboBox->count(), 1);
    EXPECT_EQ(group.vispluginsComboBox->itemText(0), "Fixture Visuals");
    EXPECT_FALSE(group.Button2->isEnabled());
    EXPECT_FALSE(isLoaded(folder / "vis_b_scope.so")); // listed, then unloaded

    group.vispluginsComboBoxClick();
    ASSERT_EQ(group.vispliginsmodComboBox->count(), 4);
    EXPECT_EQ(group.vispliginsmodComboBox->itemText(1), "Fixture Bars");

    group.Button3->click();
    EXPECT_EQ(group.vispliginsmodComboBox->property("Tag").toInt(), 1);
    // Held open by the test as well, so the plug-in's state stays readable
    // after the host lets it go.
    void* handle = dlopen((folder / "vis_b_scope.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    VisState* state = stateOf(handle);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->init, 1);
    EXPECT_EQ(state->parent, window.window());
    EXPECT_NE(state->instance, nullptr);

    group.meterTick(); // nothing plays: the centre line, no spectrum
    EXPECT_EQ(state->minWave, 128);
    EXPECT_EQ(state->maxWave, 128);
    EXPECT_EQ(state->peakValue[0], 0);
    group.sampleSource = toneSource(440, 660, 8000);
    for (int tick = 0; tick < 2; ++tick)
        group.meterTick();
    EXPECT_EQ(state->render, 3);
    // 8000 of 32767 is 31 of 128 about the centre line.
    EXPECT_EQ(state->minWave, 128 - 32);
    EXPECT_EQ(state->maxWave, 128 + 31);
    EXPECT_EQ(state->crossings[0], 11); // 440 Hz over 576 frames
    EXPECT_EQ(state->crossings[1], 17); // 660 Hz
    EXPECT_EQ(state->peakIndex[0], 11); // i * 44100 / 1152 Hz
    EXPECT_EQ(state->peakIndex[1], 17);
    // -12.3 dB of full scale at five steps a decibel from 255.
    EXPECT_NEAR(state->peakValue[0], 255 - 5 * 12.3, 4);
    const int expected[6] = {4, 2, 1, 10, 2, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(state->settings[i], expected[i]) << i;

    group.Button5->click();
    EXPECT_EQ(state->config, 1);

    group.Button4->click();
    EXPECT_EQ(state->quit, 1);
    EXPECT_EQ(group.vispliginsmodComboBox->property("Tag").toInt(), 0);
    group.meterTick(); // nothing runs any more
    EXPECT_EQ(state->render, 3);
    dlclose(handle);
    EXPECT_FALSE(isLoaded(folder / "vis_b_scope.so")); // the host's own handle is closed too
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(VisPlugins, ChosenFileGone_ShowsError_ModulesKept) {
    copyFixture("vis_fixture.so", folder, "vis_scope.so");
    group.Button2->click();
    group.vispluginsComboBoxClick();
    ASSERT_EQ(group.vispliginsmodComboBox->count(), 4);
    fs::remove(folder / "vis_scope.so");
    group.vispluginsComboBoxClick(); // unloads the one before, cannot load again
    EXPECT_EQ(messages, QStringList{"Error Loading Plugin!"});
    EXPECT_EQ(group.vispliginsmodComboBox->count(), 4);
}

// The convention's answers: Init non-zero is a module that did not start;
// Render non-zero asks the host to end the module.
TEST_F(VisPlugins, InitFailing_DoesNotRun_RenderAskingToEnd_EndsTheModule) {
    copyFixture("vis_fixture.so", folder, "vis_scope.so");
    group.Button2->click();
    group.vispluginsComboBoxClick();
    void* handle = dlopen((folder / "vis_scope.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    VisState* state = stateOf(handle);

    group.vispliginsmodComboBox->setCurrentIndex(2); // "Fixture Failing"
    group.Button3->click();
    EXPECT_EQ(state->init, 1);
    EXPECT_EQ(group.vispliginsmodComboBox->property("Tag").toInt(), 0);
    EXPECT_EQ(messages, QStringList{"Error Loading Plugin!"});
    group.meterTick();
    EXPECT_EQ(state->render, 0);
    EXPECT_EQ(state->quit, 0); // Quit undoes a start that never was

    group.vispliginsmodComboBox->setCurrentIndex(3); // "Fixture Ending", ends on its second Render
    group.Button3->click();
    EXPECT_EQ(group.vispliginsmodComboBox->property("Tag").toInt(), 1);
    group.meterTick();
    group.meterTick();
    EXPECT_EQ(state->quit, 1);
    EXPECT_EQ(group.vispliginsmodComboBox->property("Tag").toInt(), 0);
    group.meterTick();
    EXPECT_EQ(state->render, 2);
    dlclose(handle);
    EXPECT_FALSE(isLoaded(folder / "vis_scope.so"));
}

TEST_F(VisPlugins, Oscilloscope_DrawsTheWaveform_ClosedWithTheModule) {
    fs::copy_file(fs::path(VARDECK_PROGRAM_DIR) / "Plugins" / "vis_scope.so",
                  folder / "vis_scope.so");
    group.Button2->click();
    ASSERT_EQ(group.vispluginsComboBox->count(), 1);
    EXPECT_EQ(group.vispluginsComboBox->itemText(0), "Vardeck Oscilloscope");
    group.vispluginsComboBoxClick();
    group.Button3->click();
    QWidget* scope = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "scopeWindow")
            scope = w;
    ASSERT_NE(scope, nullptr);
    EXPECT_TRUE(scope->isVisible());

    const auto traced = [scope] {
        const QImage image = scope->grab().toImage();
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += image.pixelColor(x, y).green() > 100;
        return lit;
    };
    group.sampleSource = toneSource(440, 660, 20000);
    group.meterTick();
    EXPECT_GT(traced(), scope->width()); // two traces across the window
    group.Button4->click();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), "scopeWindow");
}

namespace {

// The program's windows joined as at start-up, with the real decoder library
// playing into the silent output (which keeps real time).
struct WiredProgram {
    app::Player* player = new app::Player;
    TVardeckClass window{player};
    TopForm options{&window};

    WiredProgram() {
        player->setParent(&window);
        window.player().decoder().component().setXaudioPath(
            QString::fromStdString((test::programDir() / "libxaudio.so").string()));
        core::wirePlugins(window, *player, options);
        window.shell().runStartupSequence();
        window.startDecoder();
        window.player().decoder().component().SetOutputName(QStringLiteral("null:"));
    }
    ~WiredProgram() { window.player().decoder().component().Stop(); }
};

} // namespace

// The visualisation group is on the General page, between the general
// purpose group and "Ripper to Use", and the page holds all three.
TEST(VisPluginsGroupPlace, ShownOnTheGeneralPage_BetweenTheGeneralGroupAndTheRipper) {
    qputenv("VARDECK_TEST_LOG",
            QByteArray::fromStdString((test::makeTempDir("log") / "boxes.log").string()));
    WiredProgram program;
    program.options.setPageMaker(
        TopForm::GeneralPage, [&program] { return new TgeneralPage(program.player->settings()); });
    program.options.show();
    program.options.showPage(TopForm::GeneralPage);
    QWidget* page = program.options.page(TopForm::GeneralPage);
    ASSERT_NE(page, nullptr);
    auto* visual = page->findChild<TVisPluginsGroup*>();
    auto* general = page->findChild<TGeneralPluginsGroup*>();
    auto* ripper = page->findChild<QWidget*>("ripperGroup");
    ASSERT_TRUE(visual && general && ripper);
    EXPECT_TRUE(visual->isVisible());
    EXPECT_EQ(visual->title(), "Visual (Experimantal)");
    const auto onPage = [page](QWidget* w) {
        return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
    };
    EXPECT_LE(onPage(general).bottom(), onPage(visual).top());
    EXPECT_LE(onPage(visual).bottom(), onPage(ripper).top());
    EXPECT_LE(onPage(ripper).bottom(), page->height());
    for (QWidget* control : visual->findChildren<QWidget*>())
        EXPECT_TRUE(visual->rect().contains(control->geometry()))
            << control->objectName().toStdString();
    qunsetenv("VARDECK_TEST_LOG");
}

// A real tone plays (8000 of 32767; stereo 440 Hz left and 660 Hz right,
// mono 440 Hz in both): a running module sees it in its waveform and its
// spectrum on every refresh tick.
TEST(VisPluginsSound, RealTone_ReachesTheModulesWaveformAndSpectrum_OnEachRefreshTick) {
    struct Case {
        const char* song;
        double rate;
        double left, right; // Hz
    };
    const Case cases[] = {
        {"mpeg1_44k_128k_stereo.mp3", 44100, 440, 660},
        {"mpeg1_32k_64k_mono.mp3", 32000, 440, 440},
    };
    qputenv("VARDECK_TEST_LOG",
            QByteArray::fromStdString((test::makeTempDir("log") / "boxes.log").string()));
    const fs::path plugins = test::testHome() / "Plugins";
    fs::create_directories(plugins);
    copyFixture("vis_fixture.so", plugins, "vis_record.so");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        WiredProgram program;
        auto* group = program.options.findChild<TVisPluginsGroup*>();
        ASSERT_NE(group, nullptr);
        group->Button2->click();
        ASSERT_EQ(group->vispluginsComboBox->count(), 1);
        group->vispluginsComboBoxClick();
        group->Button3->click();
        void* handle = dlopen((plugins / "vis_record.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr);
        using StateFn = VisState* (*)();
        VisState* state = reinterpret_cast<StateFn>(dlsym(handle, "fixture_state"))();
        const int rendersBefore = state->render;

        int ticks = 0;
        QObject::connect(program.window.shell().refreshTimer(), &app::FrameLane::timeout,
                         [&ticks] { ++ticks; });
        program.player->addFile(QString::fromStdString((test::fixtureDir() / c.song).string()));
        program.player->setPlaylistIndex(0);
        program.window.btnPlayClick();
        // Well into the song, past the start of the sample tap.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 12; }, 10000));
        program.window.shell().refreshTimer()->stop();
        EXPECT_EQ(state->render - rendersBefore, ticks); // one Render a tick
        const double crossings[2] = {2 * c.left * 576 / c.rate, 2 * c.right * 576 / c.rate};
        for (int channel = 0; channel < 2; ++channel) {
            SCOPED_TRACE(channel);
            EXPECT_NEAR(state->low[channel], 128 - 31, 4);
            EXPECT_NEAR(state->high[channel], 128 + 31, 4);
            EXPECT_NEAR(state->crossings[channel], crossings[channel], 2);
            // At i * rate / 1152 Hz.
            EXPECT_NEAR(state->peakIndex[channel], crossings[channel], 1);
            EXPECT_NEAR(state->peakValue[channel], 255 - 5 * 12.3, 10);
        }
        group->Button4->click();
        dlclose(handle);
    }
    fs::remove_all(plugins);
    qunsetenv("VARDECK_TEST_LOG");
}
