// The decoder's apply steps of the settings load: equalizer record, output
// names, quality, pitch and priority, sent through the component to a
// stand-in decoder.
#include "audio/audiosettings.h"
#include "config/settingsstore.h"
#include "testhome.h"
#include "xaudiostubcontrol.h"

#include <gtest/gtest.h>

#include <fstream>

using vardeck::test::XaudioStubControl;

namespace {

// The array holds indeterminate values until fill() sets all ten sliders.
std::array<int, 10> allAt(int position) {
    std::array<int, 10> p;
    p.fill(position);
    return p;
}

} // namespace

TEST(EqualizerRecord, LinearMappingAndBandLayout) {
    // In linear mode a band's value is 80 minus the slider position, so position 0 gives +80, 80
    // gives 0 and 160 gives -80.
    const XA_EqualizerInfo top = equalizerRecord(allAt(0), true);
    // Taking the array by reference keeps its length of 32, which std::begin and std::end need; a
    // plain pointer would not compile here.
    const auto all80 = [](const int8_t(&bands)[32]) {
        return std::all_of(std::begin(bands), std::end(bands), [](int8_t v) { return v == 80; });
    };
    EXPECT_TRUE(all80(top.left) && all80(top.right)) << "all sliders at the top: 64 bytes of +80";
    const XA_EqualizerInfo bottom = equalizerRecord(allAt(160), true);
    EXPECT_EQ(bottom.right[31], -80);
    EXPECT_EQ(equalizerRecord(allAt(80), true).left[7], 0);

    // Index 7 is the eighth slider. Its position 40 gives 80 - 40 = 40, and it alone feeds bands
    // 20 to 31, in both channels.
    std::array<int, 10> only8 = allAt(80);
    only8[7] = 40;
    const XA_EqualizerInfo record = equalizerRecord(only8, true);
    for (int band = 0; band < 32; ++band) {
        EXPECT_EQ(record.left[band], band >= 20 ? 40 : 0) << band;
        EXPECT_EQ(record.right[band], record.left[band]) << band;
    }

    // Each of the first eight sliders has its own value, so the expected record shows how many
    // bands each one feeds: 1, 1, 2, 2, 2, 6, 6 and 12, which makes 32. The last two stand at 160
    // and would show up as -80 if they fed a band.
    std::array<int, 10> steps{0, 10, 20, 30, 40, 50, 60, 70, 160, 160};
    const int8_t expected[32] = {80, 70, 60, 60, 50, 50, 40, 40, 30, 30, 30, 30, 30, 30, 20, 20,
                                 20, 20, 20, 20, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    EXPECT_TRUE(
        std::equal(std::begin(expected), std::end(expected), equalizerRecord(steps, true).left))
        << "sliders 9 and 10 feed no band";
}

TEST(EqualizerRecord, LogarithmicMapping) {
    struct Case {
        int offset;
        int value;
    };
    // The offset is counted from the middle position 80, and a positive one lies below it. The
    // values do not fall steadily with distance: 1 gives -2, 6 gives 0 and 44 gives -1 again. The
    // pairs 5 and 6, and 43 and 44, sit on either side of a change.
    const Case cases[] = {{1, -2}, {2, -2},  {3, -1},  {5, -1}, {6, 0},
                          {43, 0}, {44, -1}, {80, -1}, {0, 0},  {-3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(equalizerRecord(allAt(80 + c.offset), false).left[0], c.value) << c.offset;
}

TEST(DecoderApplySteps, SettingsLoadSendsStoredValuesDeviceBeforeDriver) {
    XaudioStubControl stub(XAUDIO_STUB_PATH);
    // Declared after the stub control, so it is destroyed before it.
    Txaudiomitspectrum player;
    player.setXaudioPath(QString::fromStdString(stub.path()));
    const auto ini = vardeck::test::makeTempDir("apply") / "vardeck.ini";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before load() reads it.
    std::ofstream(ini)
        << "[Options]\nOutputDeviceIndex=2\nUseWaveMapper=1\nOutQuality=1\nPitchPosition=1500\n"
           "CodecPriority=4\nUseEqualyzer=1\nEqualyzerTrack1=0\nLinearEqualyzation=0\n";
    TSettingsHooks hooks;
    // The hooks must be bound before load(), which sends the values to the decoder through them.
    bindDecoderApplySteps(hooks, player);
    TVardeckSettings live;
    TSettingsStore(ini.string()).load(live, hooks);

    // The whole list is compared, so an extra, missing or reordered call fails too. The file
    // stores no replay gain, yet both of its values are sent, as 0.
    EXPECT_EQ(stub.calls(),
              (std::vector<std::string>{
                  "player_new",
                  "P 65 80,0", // linear: the curve held before LinearEqualyzation is read
                  "S 49 /dev/wave/2",
                  "S 49 /dev/wave/0", // the wave mapper replaces the device
                  "I 63 1",
                  "SI 36 OUTPUT.DIRECTSOUND.PITCH 1500",
                  "SI 36 CODEC.REPLAYGAIN 0",
                  "SI 36 CODEC.REPLAYGAIN.PREAMP 0",
                  "player_set_priority 4",
              }));
}

TEST(DecoderApplySteps, MissingDecoder_LoadCompletesThenReportsIt) {
    Txaudiomitspectrum player;
    player.setXaudioPath("/nonexistent/libxaudio.so");
    const auto ini = vardeck::test::makeTempDir("apply") / "vardeck.ini";
    std::ofstream(ini) << "[Options]\nSkin=blue\nRipperCommandLine=--rip\n";
    TSettingsHooks hooks;
    bindDecoderApplySteps(hooks, player);
    // Declared outside the try block, so that what was loaded can still be checked after load()
    // has thrown.
    TVardeckSettings live;
    try {
        TSettingsStore(ini.string()).load(live, hooks);
        // Reached only when load() returns normally; it ends the test at once, before the checks
        // below.
        FAIL() << "the missing decoder was not reported";
    } catch (const EXaudioException& e) {
        EXPECT_STREQ(e.what(), "Cannot Load Xaudio DLL (/nonexistent/libxaudio.so)");
    }
    EXPECT_EQ(live.Skin, "blue");
    EXPECT_EQ(live.RipperCommandLine, "--rip") << "settings after the failing step still loaded";
}
