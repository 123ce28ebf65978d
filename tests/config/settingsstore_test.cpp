// The settings store against real files: defaults, round trip, reading
// rules, refused writes, the load order with its apply steps, mixer.ini.
#include "config/settingsstore.h"
#include "platform/inifile.h"
#include "testhome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using vardeck::platform::IniWriteError;

namespace {

// Wednesday 15 May 2024.
const QDate Wednesday(2024, 5, 15);

// Fixed answers for what the store would otherwise ask of the system, so defaults do not depend on
// the machine or the day. With a window size of 0 the default position is simply half the screen.
TSettingsEnvironment environment(QDate today = Wednesday) {
    TSettingsEnvironment env;
    env.screenSize = [] { return QSize(1920, 1080); };
    env.windowSize = [] { return QSize(0, 0); };
    env.today = [today] { return today; };
    return env;
}

// Each test works in a temporary folder of its own, where vardeck.ini does not exist until the
// test writes or saves it.
class SettingsTest : public ::testing::Test {
protected:
    fs::path folder = vardeck::test::makeTempDir("settings");
    std::string path = (folder / "vardeck.ini").string();

    // Replaces the whole file, so keys of an earlier call are gone. The stream is a temporary and
    // closes at the end of the statement, before any load. `options` has to bring its own line
    // ends.
    void writeIni(const std::string& options) const {
        std::ofstream(path) << "[Options]\n" << options;
    }
    std::string fileText() const {
        std::ifstream in(path);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Loads into a new record. Tests that depend on what the record held before the load call the
    // store themselves.
    TVardeckSettings load(QDate today = Wednesday, TSettingsHooks hooks = {}) const {
        TVardeckSettings live;
        TSettingsStore(path, environment(today)).load(live, hooks);
        return live;
    }
    // Every step the load ran, by name.
    std::vector<std::string> stepsRun(QDate today = Wednesday) const {
        std::vector<std::string> ran;
        TSettingsHooks hooks;
        // One hook per step of the table, each with its own copy of the name. A step that is not
        // due leaves no entry, which is how the conditional steps are checked.
        for (const TSettingsStepPlace& place : settingsSteps())
            hooks.on(place.step, [&ran, name = place.name](const TVardeckSettings&) {
                ran.emplace_back(name);
            });
        load(today, hooks);
        return ran;
    }
    static bool contains(const std::vector<std::string>& all, const std::string& one) {
        return std::find(all.begin(), all.end(), one) != all.end();
    }
};

// A record whose every field differs from its default.
TVardeckSettings everyKeyChanged() {
    TVardeckSettings s;
    int n = 0;
    for (const TSettingKey& key : settingKeys()) {
        // The running number goes into texts and unlimited integers, so two keys that were mixed
        // up on saving or loading would show different values.
        ++n;
        std::visit(
            [&](auto field) {
                // `field` is the key's accessor and returns a reference into the record; its type
                // selects the branch at compile time.
                auto& value = field(s);
                using T = std::decay_t<decltype(value)>;
                // A limited integer goes to its minimum plus 1, or plus 2 if it is there already:
                // with a minimum of 1, 59 becomes 2 and 2 becomes 3. The range must therefore
                // reach at least two above its minimum, or clamping on load would change the
                // value. Unlimited ones become negative, -21 for the third key, and texts get a
                // non-ASCII letter.
                if constexpr (std::is_same_v<T, bool>)
                    value = !value;
                else if constexpr (std::is_same_v<T, int>)
                    value = key.range == TSettingRange::Any
                                ? -n * 7
                                : key.min + (value == key.min + 1 ? 2 : 1);
                else
                    value = QString::fromUtf8("Wert %1 für ").arg(n) +
                            QString::fromUtf8(key.name.data(), key.name.size());
            },
            key.field);
    }
    return s;
}

} // namespace

TEST_F(SettingsTest, EmptyFile_GivesTheDefaults) {
    // An empty file and a missing one must give the same defaults.
    for (const bool fileExists : {true, false}) {
        if (fileExists)
            std::ofstream(path) << "";
        else
            fs::remove(path);
        std::vector<QString> captions;
        TSettingsHooks hooks;
        // State 0 has a caption, so the optional can be dereferenced; for a state without one the
        // step does not run.
        hooks.on(TSettingsStep::ShuffleCaption, [&](const TVardeckSettings& s) {
            captions.push_back(*shuffleButtonCaption(s.Shuffle));
        });
        hooks.on(TSettingsStep::RepeatCaption, [&](const TVardeckSettings& s) {
            captions.push_back(*repeatButtonCaption(s.Repeat));
        });
        const TVardeckSettings s = load(Wednesday, hooks);

        EXPECT_EQ(s.Skin, "default");
        EXPECT_EQ(s.PositionX, 960) << "top-left corner at the screen's centre";
        EXPECT_EQ(s.PositionY, 540);
        EXPECT_EQ(s.Repeat, 0);
        EXPECT_EQ(s.Shuffle, 0);
        // The order of the entries also shows that the shuffle step runs before the repeat step.
        EXPECT_EQ(captions, (std::vector<QString>{"Shuffle (Off)", "Repeat (Off)"}));
        EXPECT_FALSE(s.UseEqualyzer);
        EXPECT_EQ(s.EqualyzerTrack, (std::array<int, 10>{80, 80, 80, 80, 80, 80, 80, 80, 80, 80}));
        EXPECT_TRUE(s.UseWaveMapper);
        EXPECT_EQ(s.OutQuality, 0);
        EXPECT_EQ(s.PitchPosition, 1000);
        EXPECT_EQ(s.ScrollQuery, "(%8) - %10 - [%7] %1 %2");
        EXPECT_EQ(s.PlaylistQuery, "%8 [%7] %1 %2");
        EXPECT_EQ(s.BrowserQuery, "%8 [%7] %1 %2");
        EXPECT_TRUE(s.RegisterMPEG1 && s.RegisterMPEG2 && s.RegisterMPEG3 &&
                    s.RegisterPlaylistM3U && s.RegisterPlaylistPLS);
        EXPECT_EQ(s.MPEGDescription, "MPEG File");
        EXPECT_EQ(s.PlaylistDescription, "Playlist File");
        EXPECT_TRUE(s.UseInternalRipper);
        EXPECT_EQ(s.RipperApplication, "Playlist FIle");
        EXPECT_EQ(s.RipperCommandLine, "Playlist FIle");
        EXPECT_TRUE(s.AllowAllProtocols);
        EXPECT_EQ(s.Update, 3) << "manual updates";
        // Month and day default to the environment's today, 15 May.
        EXPECT_EQ(s.MonthUpdate, 5);
        EXPECT_EQ(s.DayUpdate, 15);
        EXPECT_EQ(s.MeterSpeed, 59);
        EXPECT_TRUE(s.Autostart);
        EXPECT_TRUE(s.LinearEqualyzation);
        EXPECT_TRUE(s.PlaylistRelativeDir);
        EXPECT_TRUE(s.CPUPowerWarning);
        EXPECT_EQ(s.PercentWarningLevel, 100);
        // Schedule 3 is manual, so an untouched configuration does not look for updates at start.
        EXPECT_FALSE(contains(stepsRun(), "UpdateLookUp"));
    }
}

TEST_F(SettingsTest, PositionDefault_HalvesTowardZero) {
    TSettingsEnvironment env = environment();
    // Odd differences show the rounding: (1365 - 300) / 2 is 532.5 and becomes 532, while (100 -
    // 301) / 2 is -100.5 and becomes -100. Rounding down would give -101.
    env.screenSize = [] { return QSize(1365, 100); };
    env.windowSize = [] { return QSize(300, 301); };
    TVardeckSettings live;
    TSettingsStore(path, env).load(live, {});
    EXPECT_EQ(live.PositionX, 532);
    EXPECT_EQ(live.PositionY, -100) << "(100 - 301) / 2 rounded toward zero";
}

TEST_F(SettingsTest, BrowserQueryDefault_IsThePlaylistTemplateBeforeItsLoad) {
    TVardeckSettings live;
    // BrowserQuery is loaded before PlaylistQuery, so its default is the template the record held
    // until then. PlaylistQuery then gets its own fixed default, and the two differ.
    live.PlaylistQuery = "%1 only";
    TSettingsStore(path, environment()).load(live, {});
    EXPECT_EQ(live.BrowserQuery, "%1 only");
    EXPECT_EQ(live.PlaylistQuery, "%8 [%7] %1 %2");
}

TEST_F(SettingsTest, SaveAndLoad_KeepEveryKey) {
    const TVardeckSettings saved = everyKeyChanged();
    TSettingsStore(path, environment()).save(saved);
    TVardeckSettings expected = saved;
    expected.MonthUpdate = 5; // not written by the save: today's date again
    expected.DayUpdate = 15;
    // Compares the complete record; the loop below repeats it key by key for a useful message.
    EXPECT_TRUE(load() == expected);

    // The record field by field, to name a key that was lost.
    TVardeckSettings loaded = load();
    for (const TSettingKey& key : settingKeys())
        std::visit([&](auto field) { EXPECT_EQ(field(loaded), field(expected)) << key.name; },
                   key.field);
}

TEST_F(SettingsTest, Save_WritesEveryKeyButTheUpdateDateInSaveOrder) {
    TSettingsStore(path, environment()).save(TVardeckSettings{});
    // Reads the file as text instead of loading it, so order and duplicates stay visible. The
    // section line has no equals sign and is skipped.
    std::vector<std::string> written;
    std::istringstream lines(fileText());
    for (std::string line; std::getline(lines, line);)
        if (const auto eq = line.find('='); eq != std::string::npos)
            written.push_back(line.substr(0, eq));
    const std::vector<std::string> order(settingsSaveOrder().begin(), settingsSaveOrder().end());
    EXPECT_EQ(written, order);

    std::set<std::string> tableKeys;
    for (const TSettingKey& key : settingKeys())
        tableKeys.emplace(key.name);
    // The two date keys belong to writeUpdateStamp; a normal save must leave them out.
    tableKeys.erase("MonthUpdate");
    tableKeys.erase("DayUpdate");
    // A set hides duplicates, so the sizes are compared as well.
    EXPECT_EQ(std::set<std::string>(written.begin(), written.end()), tableKeys);
    EXPECT_EQ(written.size(), tableKeys.size()) << "each key once";
    // The file has CRLF line ends; getline above leaves the CR in the value part, so the key names
    // are not affected.
    EXPECT_NE(fileText().find("UseWaveMapper=1\r\n"), std::string::npos) << "booleans as 0/1";
    EXPECT_NE(fileText().find("UseEqualyzer=0\r\n"), std::string::npos);
}

TEST_F(SettingsTest, Numbers_ReadHexadecimalAndFallBackToTheDefault) {
    struct Case {
        const char* text;
        int track3;
    };
    // 0x and $ both introduce hexadecimal: 0x40 is 4 * 16 = 64 and $7F is 127. A number out of
    // range is clamped, so -5 gives 0, while text that is no number, such as a bare "0x", gives
    // the default 80.
    const Case cases[] = {{"0x40", 64}, {"0X40", 64}, {"$7F", 127}, {"100", 100},
                          {"-5", 0},    {"abc", 80},  {"", 80},     {"0x", 80}};
    for (const Case& c : cases) {
        writeIni(std::string("EqualyzerTrack3=") + c.text + "\nUseEqualyzer=" + c.text + "\n");
        const TVardeckSettings s = load();
        EXPECT_EQ(s.EqualyzerTrack[2], c.track3) << c.text << " (sliders clamp to 0-160)";
    }
    writeIni("UseEqualyzer=0x2\nAutostart=junk\nUseWaveMapper=0\n");
    const TVardeckSettings s = load();
    EXPECT_TRUE(s.UseEqualyzer) << "any non-zero integer is true";
    EXPECT_TRUE(s.Autostart) << "unreadable: the default";
    EXPECT_FALSE(s.UseWaveMapper);
}

TEST_F(SettingsTest, Ranges_SlidersClampAndAnUnknownScheduleChangesNothing) {
    writeIni("MeterSpeed=0\nPitchPosition=5000\nPercentWarningLevel=-3\nUpdate=9\nRepeat=1\n");
    TVardeckSettings live;
    // Differs from the default 3, so the check below can tell "kept as it was" from "reset to the
    // default".
    live.Update = 1;
    TSettingsStore(path, environment()).load(live, {});
    // Sliders go to the nearer end of their range: 0 is raised to 1, 5000 lowered to 2000 and -3
    // raised to 0.
    EXPECT_EQ(live.MeterSpeed, 1);
    EXPECT_EQ(live.PitchPosition, 2000);
    EXPECT_EQ(live.PercentWarningLevel, 0);
    EXPECT_EQ(live.Update, 1) << "a value outside 0..3 selects nothing";
    EXPECT_EQ(live.Repeat, 1) << "other states are kept as read";
}

TEST_F(SettingsTest, ScrollQueryOver1023Characters_IsCut) {
    writeIni("ScrollQuery=" + std::string(1500, 'q') + "\n");
    EXPECT_EQ(load().ScrollQuery, QString(1023, 'q'));

    // A cut through a two-byte character drops the half character.
    writeIni("ScrollQuery=" + std::string(1022, 'q') + "\xC3\xA9xyz\n");
    // The limit counts bytes: 1022 letters and the first byte of é make 1023, and that lone byte
    // is dropped rather than shown as a broken character.
    EXPECT_EQ(load().ScrollQuery, QString(1022, 'q'));

    // Text written in an 8-bit code page still loads.
    writeIni("Skin=K\xF6nig\n");
    // A lone F6 byte is not valid UTF-8, so the text must be taken as 8-bit characters, where F6
    // is ö.
    EXPECT_EQ(load().Skin, QString::fromUtf8("König"));
}

TEST_F(SettingsTest, LineBreakInAValue_CannotAddAKey) {
    TVardeckSettings s;
    s.ScrollQuery = "%1\nPlaylistIndex=99\r\nSkin=evil";
    // The text above contains PlaylistIndex=99; if it reached the file as a line of its own, this
    // 4 could be read back as 99.
    s.PlaylistIndex = 4;
    TSettingsStore(path, environment()).save(s);
    const TVardeckSettings loaded = load();
    EXPECT_EQ(loaded.PlaylistIndex, 4);
    EXPECT_EQ(loaded.Skin, "default");
    // Each line break character becomes one space, so \n leaves one space and \r\n leaves two.
    EXPECT_EQ(loaded.ScrollQuery, "%1 PlaylistIndex=99  Skin=evil");
}

TEST_F(SettingsTest, RefusedWrite_StopsTheSaveAtThatKey) {
    writeIni("Skin=old\nRipperCommandLine=old\n");
    TVardeckSettings s;
    s.BrowserQuery = "new browser";
    s.Update = 1;
    s.Skin = "new";
    s.RipperCommandLine = "new";
    std::vector<std::string> attempted;
    try {
        // The callback hears of a key before it is written. Taking away write permission at "Skin"
        // therefore makes the write of that same key the first to be refused.
        TSettingsStore(path, environment()).save(s, [&](std::string_view key) {
            attempted.emplace_back(key);
            if (key == "Skin")
                fs::permissions(path, fs::perms::owner_read | fs::perms::group_read |
                                          fs::perms::others_read);
        });
        FAIL() << "the save went through a read-only file";
    } catch (const IniWriteError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // The keys already written stay in the file: a save is not undone when it fails part way.
    // BrowserQuery and Update come before Skin in the save order, RipperCommandLine after it.
    EXPECT_EQ(attempted.back(), "Skin") << "nothing after the refused key is tried";
    const TVardeckSettings loaded = load();
    EXPECT_EQ(loaded.BrowserQuery, "new browser") << "written before the refusal";
    EXPECT_EQ(loaded.Update, 1);
    EXPECT_EQ(loaded.Skin, "old");
    EXPECT_EQ(loaded.RipperCommandLine, "old");
}

TEST_F(SettingsTest, ReadOnlyFile_FailsAtTheFirstKeyAndStaysAsItWas) {
    writeIni("Skin=mine\n");
    const std::string before = fileText();
    fs::permissions(path, fs::perms::owner_read);
    // The inner catch checks the message and throws again, so the outer macro still sees the
    // exception and checks its type.
    EXPECT_THROW(
        {
            try {
                TSettingsStore(path, environment()).save(TVardeckSettings{});
            } catch (const IniWriteError& e) {
                EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
                throw;
            }
        },
        IniWriteError);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // Compares the bytes, so a save that emptied the file before failing would be noticed.
    EXPECT_EQ(fileText(), before);
}

TEST(SettingsTable, Check_PassesTheTable_AndNamesEachFaultOfABrokenOne) {
    // No entries means no faults: this run checks the program's real tables, the rest of the test
    // uses small ones made for it.
    EXPECT_TRUE(checkSettingsTable(settingKeys(), settingsSteps(), settingsSaveOrder()).empty());
    EXPECT_EQ(settingsSaveKeys().size(), settingsSaveOrder().size());

    // The plus turns the lambda into a plain function pointer, as a key's field needs. The three
    // keys can share it, since the checks here go by names.
    const auto field = +[](TVardeckSettings& s) -> int& { return s.Repeat; };
    const TSettingKey keys[] = {{"Repeat", field}, {"Shuffle", field}, {"MonthUpdate", field}};
    // MonthUpdate is missing here and still counts as no fault, because the update date is not
    // part of a save.
    const std::string_view goodOrder[] = {"Shuffle", "Repeat"};
    // The steps follow the order of the keys they come after, Repeat before Shuffle. The optional
    // last text names the keys that edit the step, separated by spaces.
    const TSettingsStepPlace goodSteps[] = {
        {TSettingsStep::RepeatCaption, "Repeat", "RepeatCaption", "Repeat"},
        {TSettingsStep::ShuffleCaption, "Shuffle", "ShuffleCaption"}};
    EXPECT_TRUE(checkSettingsTable(keys, goodSteps, goodOrder).empty());

    // Each row breaks one rule. In "Repeat Pich" the first name is a key and passes, so the
    // message names just the second. The last row has the two good steps swapped, so RepeatCaption
    // comes after a step that belongs to a later key.
    const struct {
        std::vector<std::string_view> order;
        std::vector<TSettingsStepPlace> steps;
        const char* fault;
    } cases[] = {
        {{"Shuffle", "Repeat", "Shufle"}, {}, "save order names \"Shufle\", which is no key"},
        {{"Shuffle", "Repeat", "Repeat"}, {}, "save order writes \"Repeat\" twice"},
        {{"Shuffle"}, {}, "save order leaves out \"Repeat\""},
        {{"Shuffle", "Repeat"},
         {{TSettingsStep::Pitch, "Pitch", "Pitch"}},
         "step \"Pitch\" follows \"Pitch\", which is no key"},
        {{"Shuffle", "Repeat"},
         {{TSettingsStep::Pitch, "Repeat", "Pitch", "Repeat Pich"}},
         "step \"Pitch\" is edited by \"Pich\", which is no key"},
        {{"Shuffle", "Repeat"},
         {goodSteps[1], goodSteps[0]},
         "step \"RepeatCaption\" is out of load order"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> faults = checkSettingsTable(keys, c.steps, c.order);
        // Compares the whole list, so a second message caused by the same mistake would also fail.
        EXPECT_EQ(faults, std::vector<std::string>{c.fault});
    }
}

TEST_F(SettingsTest, Load_RunsKeysAndApplyStepsInTableOrder) {
    // Every conditional step due: a daily schedule last run on day 0, states
    // -1/0, registration at start.
    writeIni("Update=0\nDayUpdate=0\nShuffle=-1\nRepeat=0\nRegisterTypesAtStart=1\n");
    std::vector<std::string> order;
    TSettingsHooks hooks;
    // Keys and steps report into the same list, which makes their order relative to each other
    // visible.
    hooks.keyLoaded = [&](const TSettingKey& key, const TVardeckSettings&) {
        order.emplace_back(key.name);
    };
    for (const TSettingsStepPlace& place : settingsSteps())
        hooks.on(place.step, [&, name = place.name](const TVardeckSettings&) {
            order.push_back("step " + std::string(name));
        });
    load(Wednesday, hooks);

    // Builds the order from the tables: each key, then the steps placed after it, in the order of
    // the step table.
    std::vector<std::string> expected;
    for (const TSettingKey& key : settingKeys()) {
        expected.emplace_back(key.name);
        for (const TSettingsStepPlace& place : settingsSteps())
            if (place.afterKey == key.name)
                expected.push_back("step " + std::string(place.name));
    }
    // Needs every step to have run, hence the settings above that make the conditional ones due.
    EXPECT_EQ(order, expected);

    // The orderings the behaviour rests on.
    const auto at = [&](const std::string& what) {
        // Position of a key or step in the run; a name that is not there gets the list's size.
        return std::find(order.begin(), order.end(), what) - order.begin();
    };
    EXPECT_LT(at("Plug-insAutostart"), at("step StayOnTop"));
    EXPECT_LT(at("step StayOnTop"), at("Skin"));
    // BrowserQuery takes its default from the playlist template held before the load, so it must
    // be read first.
    EXPECT_LT(at("BrowserQuery"), at("PlaylistQuery"));
    EXPECT_LT(at("step UpdateLookUp"), at("step ShuffleCaption"));
    EXPECT_LT(at("step ShuffleCaption"), at("step RepeatCaption"));
    EXPECT_LT(at("step RepeatCaption"), at("PlaylistIndex"));
    EXPECT_LT(at("EqualyzerTrack10"), at("step Equalizer"));
    EXPECT_LT(at("step Equalizer"), at("LinearEqualyzation"))
        << "the refresh uses the curve held before the load";
    EXPECT_LT(at("step OutputDevice"), at("step OutputDriver"))
        << "a wave mapper replaces the device";
    EXPECT_LT(at("step TrayButtons"), at("DisableMeter"));
    EXPECT_EQ(order.back(), "step ShellRegistration");
}

TEST_F(SettingsTest, ConditionalSteps_RunOnlyWhenDue) {
    const QDate sunday(2024, 5, 19);
    struct Case {
        const char* ini;
        QDate today;
        const char* step;
        bool runs;
    };
    // Schedule 0 is due when the stored day is not today's: 14 against 15 runs, 15 does not.
    // Schedule 1 is due on a Sunday, 2 when the stored month differs, so 12 in December does not
    // run and 4 in May does. 3 is manual, and 7 is no schedule and leaves the record's own value.
    // Caption steps run for the states 0 and -1 and for no other tried here.
    const Case cases[] = {
        {"Update=0\n", Wednesday, "UpdateLookUp", false}, // no DayUpdate: the default is today
        {"Update=0\nDayUpdate=14\n", Wednesday, "UpdateLookUp", true},
        {"Update=0\nDayUpdate=15\n", Wednesday, "UpdateLookUp", false},
        {"Update=1\n", sunday, "UpdateLookUp", true},
        {"Update=1\n", Wednesday, "UpdateLookUp", false},
        {"Update=2\nMonthUpdate=12\n", QDate(2024, 12, 31), "UpdateLookUp", false},
        {"Update=2\nMonthUpdate=4\n", Wednesday, "UpdateLookUp", true},
        {"Update=3\nDayUpdate=1\nMonthUpdate=1\n", sunday, "UpdateLookUp", false},
        {"Update=7\nDayUpdate=1\n", sunday, "UpdateLookUp", false},
        {"Repeat=1\n", Wednesday, "RepeatCaption", false},
        {"Repeat=-1\n", Wednesday, "RepeatCaption", true},
        {"Shuffle=2\n", Wednesday, "ShuffleCaption", false},
        {"RegisterTypesAtStart=0\n", Wednesday, "ShellRegistration", false},
        {"RegisterTypesAtStart=1\n", Wednesday, "ShellRegistration", true},
    };
    for (const Case& c : cases) {
        writeIni(c.ini);
        EXPECT_EQ(contains(stepsRun(c.today), c.step), c.runs)
            << c.ini << c.today.toString().toStdString();
    }
    EXPECT_EQ(repeatButtonCaption(-1), QString("Repeat (On)"));
    EXPECT_EQ(shuffleButtonCaption(-1), QString("Shuffle (On)"));
    // A state with no caption gives nullopt, which matches the caption step not running for
    // Repeat=1.
    EXPECT_EQ(repeatButtonCaption(1), std::nullopt);
}

TEST_F(SettingsTest, FailingApplyStep_LoadGoesOnAndRethrowsTheFirstError) {
    writeIni("UseEqualyzer=1\nRipperCommandLine=--fast\nRegisterTypesAtStart=1\n");
    TSettingsHooks hooks;
    // Two steps fail, the equalizer first and the registration as the last step of the load, so
    // the message shows which of the two errors is kept.
    hooks.on(TSettingsStep::Equalizer,
             [](const TVardeckSettings&) { throw std::runtime_error("decoder missing"); });
    hooks.on(TSettingsStep::ShellRegistration,
             [](const TVardeckSettings&) { throw std::runtime_error("List index out of bounds"); });
    // Declared outside the try block so that the values loaded despite the error can be examined
    // afterwards.
    TVardeckSettings live;
    try {
        TSettingsStore(path, environment()).load(live, hooks);
        FAIL() << "no error reported";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "decoder missing");
    }
    EXPECT_TRUE(live.UseEqualyzer);
    EXPECT_EQ(live.RipperCommandLine, "--fast") << "keys after the failing step are loaded";
}

TEST_F(SettingsTest, UpdateStamp_WritesMonthAndDayOnly) {
    writeIni("Skin=mine\nUpdate=0\n");
    // Month 11 and day 3 both differ from today's 5 and 15, so the values read back cannot be the
    // defaults.
    TSettingsStore(path, environment()).writeUpdateStamp(QDate(2024, 11, 3));
    const TVardeckSettings s = load();
    EXPECT_EQ(s.MonthUpdate, 11);
    EXPECT_EQ(s.DayUpdate, 3);
    EXPECT_EQ(s.Skin, "mine");
}

TEST_F(SettingsTest, StartupPreset_ReadsMixerIniWithDefault80) {
    const std::string mixer = (folder / "mixer.ini").string();
    std::ofstream(mixer)
        << "[options]\nequalyzertrack1=0\nEqualyzerTrack3=0x40\nEqualyzerTrack10=160\n";
    // The file writes its section and first key in lower case, and they must still be found. 0x40
    // reads as 64, and the seven tracks not listed get 80.
    EXPECT_EQ(readStartupPreset(mixer),
              (std::array<int, 10>{0, 80, 64, 80, 80, 80, 80, 80, 80, 160}));
    EXPECT_EQ(readStartupPreset((folder / "missing.ini").string()),
              (std::array<int, 10>{80, 80, 80, 80, 80, 80, 80, 80, 80, 80}));
}

TEST(SettingsPath, DefaultPathIsInTheProgramFolder) {
    // Under test the program folder is the test home, so a default store does not touch a real
    // installation's settings.
    EXPECT_EQ(TSettingsStore::defaultPath(), (vardeck::test::testHome() / "vardeck.ini").string());
}

// The program entry reads the decoder's keys without the store (before the
// toolkit is loaded): what it reads must be what the store's load reads, or
// the first sound of a command-line song would differ from the settings the
// window then shows.
TEST_F(SettingsTest, DecoderKeys_ReadWithoutTheStoreAsTheStoreReadsThem) {
    for (const TDecoderKey& key : decoderSettingKeys()) {
        // The two tables are kept separately, so a limit changed in one has to be changed in the
        // other; this loop catches a difference by key.
        const TSettingKey* row = findSettingKey(key.name);
        ASSERT_NE(row, nullptr) << key.name;
        EXPECT_EQ(row->range, key.range) << key.name;
        EXPECT_EQ(row->min, key.min) << key.name;
        EXPECT_EQ(row->max, key.max) << key.name;
    }
    // The rows mix good, out-of-range and unreadable values, where two separate readers could
    // easily disagree: 999 and -4 lie outside the sliders' 0-160, $7D0 is 7 * 256 + 208 = 2000,
    // the top of the pitch range, and "junk" must fall back to the same default in both. The empty
    // row compares the defaults alone.
    const char* files[] = {
        "",
        "UseEqualyzer=1\nEqualyzerTrack1=0x10\nEqualyzerTrack8=999\nEqualyzerTrack10=-"
        "4\nLinearEqualyzation=0\n",
        "OutputDeviceIndex=3\nUseWaveMapper=0\nOutQuality=7\nPitchPosition=$7D0\nCodecPriority=4\n",
        "OutQuality=2\nReplayGainMode=2\nReplayGainPreamp=-40\nPitchPosition=junk\nUseWaveMapper="
        "junk\n",
        "ReplayGainMode=3\nReplayGainPreamp=12\nEqualyzerTrack5=160\nCodecPriority=-2\n",
    };
    for (const char* options : files) {
        writeIni(options);
        const TVardeckSettings live = load();
        // The cast limits the comparison to the decoder's part of the record; the other settings
        // are not known to this reader.
        EXPECT_EQ(readDecoderSettings(vardeck::platform::IniFile(path)),
                  static_cast<const TDecoderSettings&>(live))
            << options;
    }
}
