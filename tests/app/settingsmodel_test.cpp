// The settings model: per-key notifications, apply steps registered once
// and run by the load and by live edits.
#include "app/settingsmodel.h"

#include "testhome.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <vector>

using vardeck::app::SettingsModel;
using namespace vardeck::test;

namespace {
// The temporary stream is closed at the end of its statement, so the text is in the file before
// the path is handed to a model.
std::string iniIn(const std::filesystem::path& folder, const std::string& text) {
    const auto path = folder / "vardeck.ini";
    std::ofstream(path) << text;
    return path.string();
}
} // namespace

TEST(SettingsModel, Edit_AnnouncesEachChangedKey_AndRunsItsStepsOnceInLoadOrder) {
    SettingsModel model(iniIn(makeTempDir("ini"), ""));
    std::vector<std::string> ran;
    model.onApply(TSettingsStep::Equalizer, [&](const TVardeckSettings& s) {
        // The array counts from zero and the key names from one: index 2 is announced as
        // EqualyzerTrack3.
        ran.push_back("Equalizer " + std::to_string(s.EqualyzerTrack[2]));
    });
    model.onApply(TSettingsStep::Pitch, [&](const TVardeckSettings& s) {
        ran.push_back("Pitch " + std::to_string(s.PitchPosition));
    });
    model.onApply(TSettingsStep::RepeatCaption,
                  [&](const TVardeckSettings&) { ran.push_back("Repeat"); });
    QSignalSpy changed(&model, &SettingsModel::changed);

    // The pitch is set first on purpose of the check below: neither the steps nor the
    // announcements follow the order of assignment.
    model.edit([](TVardeckSettings& s) {
        s.PitchPosition = 1500;
        s.EqualyzerTrack[2] = 20;
        s.UseEqualyzer = true; // a second key of the same step
    });
    // Two equalizer keys changed, yet their step ran once. The repeat step did not run, as none of
    // its keys changed.
    EXPECT_EQ(ran, (std::vector<std::string>{"Equalizer 20", "Pitch 1500"}));
    QStringList keys;
    for (const auto& args : changed)
        keys << args.at(0).toString();
    EXPECT_EQ(keys, (QStringList{"UseEqualyzer", "EqualyzerTrack3", "PitchPosition"}));

    ran.clear();
    changed.clear();
    // An edit that leaves a value equal counts as no change: no step runs and nothing is
    // announced.
    model.edit([](TVardeckSettings& s) { s.PitchPosition = 1500; }); // unchanged
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(changed.count(), 0);
}

TEST(SettingsModel, ApplyStep_RegisteredTwice_Throws) {
    SettingsModel model(iniIn(makeTempDir("ini"), ""));
    model.onApply(TSettingsStep::Pitch, [](const TVardeckSettings&) {});
    // Each step takes a single function. A second one is refused with an exception instead of
    // replacing or joining the first.
    EXPECT_THROW(model.onApply(TSettingsStep::Pitch, [](const TVardeckSettings&) {}),
                 std::logic_error);
}

TEST(SettingsModel, Load_RunsTheSameStepsAtTheirPlaces_AndAnnouncesEveryKey) {
    // The three values differ from what the test's own variables start with, and MeterSpeed has no
    // step registered here, so it must arrive without one.
    SettingsModel model(
        iniIn(makeTempDir("ini"), "[Options]\nRepeat=-1\nPitchPosition=2000\nMeterSpeed=120\n"));
    std::vector<int> pitches;
    int repeatAtCaption = 0;
    model.onApply(TSettingsStep::Pitch,
                  [&](const TVardeckSettings& s) { pitches.push_back(s.PitchPosition); });
    model.onApply(TSettingsStep::RepeatCaption,
                  [&](const TVardeckSettings& s) { repeatAtCaption = s.Repeat; });
    QSignalSpy changed(&model, &SettingsModel::changed);
    model.load();
    // The pitch step runs once per load and already sees the value read from the file.
    EXPECT_EQ(pitches, std::vector<int>{2000});
    EXPECT_EQ(repeatAtCaption, -1);
    EXPECT_EQ(model.values().MeterSpeed, 120);
    // A load announces all keys, including those the file does not mention, unlike an edit, which
    // announces just the changed ones.
    EXPECT_EQ(changed.count(), int(settingKeys().size()));

    // A later edit runs the very step the load ran.
    model.edit([](TVardeckSettings& s) { s.PitchPosition = 900; });
    EXPECT_EQ(pitches, (std::vector<int>{2000, 900}));
}

TEST(SettingsModel, Save_WritesTheModelsValues) {
    const auto folder = makeTempDir("ini");
    SettingsModel model(iniIn(folder, ""));
    model.edit([](TVardeckSettings& s) {
        s.PlaylistIndex = 41;
        s.Skin = QStringLiteral("Blue");
    });
    // The edit alone is not relied on to reach the disk; the file is read back only after this
    // call.
    model.save();
    // A second model on the same file shows that the values come from the disk and not from the
    // first model's memory.
    SettingsModel again((folder / "vardeck.ini").string());
    again.load();
    EXPECT_EQ(again.values().PlaylistIndex, 41);
    EXPECT_EQ(again.values().Skin, QStringLiteral("Blue"));
}
