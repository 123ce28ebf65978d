// Preset files in Presets/, the shipped presets and the start-up preset.
#include "audio/presetfiles.h"
#include "testhome.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fstream>

namespace {

QString folderOf(const std::filesystem::path& p) {
    // The trailing slash is needed because file names are appended to the folder as they are.
    return QString::fromStdString(p.string()) + '/';
}

void write(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps the line ends exactly as given. The stream is a temporary, so the file is
    // flushed and closed when the statement ends and can be read at once.
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace

TEST(PresetFiles, SaveReadRoundTripAndFileFormat) {
    const auto dir = vardeck::test::makeTempDir("presets");
    const QString folder = folderOf(dir);
    // The values cover both ends of the slider, 0 and 160, and the neighbours of the middle, where
    // the stored sign changes.
    const TSliderPositions positions{0, 17, 40, 79, 80, 81, 120, 159, 160, 3};
    ASSERT_EQ(savePreset(folder + "mine", positions), QString());
    QFile file(folder + "mine");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A 0 line comes first and last, with ten gains of 80 - position between them: position 0 is
    // stored as 80, 81 as -1 and 160 as -80.
    EXPECT_EQ(
        file.readAll(),
        QByteArray("0\r\n80\r\n63\r\n40\r\n1\r\n0\r\n-1\r\n-40\r\n-79\r\n-80\r\n77\r\n0\r\n"));

    // Reading turns each gain back with the same formula, so the positions come out unchanged.
    const TPresetRead read = readPreset(folder + "mine");
    EXPECT_EQ(read.error, QString());
    EXPECT_EQ(read.positions, std::vector<int>(positions.begin(), positions.end()));

    EXPECT_TRUE(deletePreset(folder + "mine"));
    EXPECT_FALSE(QFile::exists(folder + "mine"));
    EXPECT_FALSE(deletePreset(folder + "mine")) << "no file: nothing to do";
}

TEST(PresetFiles, ReadingStopsAtTheFaultyLine) {
    const auto dir = vardeck::test::makeTempDir("faulty");
    struct Case {
        const char* text;
        std::vector<int> positions;
        bool error;
    };
    // The first line is no slider value. What was read before a fault is kept along with the
    // error: "loud" ends the third case after 80 - 1 = 79 and 80 - 2 = 78, and the 4 behind it is
    // not used. A gain of 200 would give -120 and becomes 0; -200 would give 280 and becomes 160.
    const Case cases[] = {
        {"0\n20\n-20\n0\n0\n0\n0\n0\n0\n0\n0\n0\n",
         {60, 100, 80, 80, 80, 80, 80, 80, 80, 80},
         false},                                          // LF ends too
        {"0\n20\n-20\n", {60, 100}, true},                // too short
        {"0\r\n1\r\n2\r\nloud\r\n4\r\n", {79, 78}, true}, // no integer
        {"0\r\n200\r\n-200\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n",
         {0, 160, 80, 80, 80, 80, 80, 80, 80, 80},
         false}, // out of range: clamped to the slider
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same file is overwritten for each case, since opening it for output empties it.
        write(dir / "p", c.text);
        const TPresetRead read = readPreset(folderOf(dir) + "p");
        EXPECT_EQ(read.positions, c.positions);
        EXPECT_EQ(!read.error.isEmpty(), c.error) << read.error.toStdString();
    }
    EXPECT_FALSE(readPreset(folderOf(dir) + "missing").error.isEmpty());
}

TEST(PresetFiles, ListShowsNamesWithoutExtensionSortedIgnoringCase) {
    const auto dir = vardeck::test::makeTempDir("list");
    for (const char* name : {"rock", "Bass", "jazz.txt", "acoustic", "with.dot"})
        write(dir / name, "0\n");
    std::filesystem::create_directory(dir / "folder");
    // Names with a dot and the subfolder are left out. A sort by character code would put "Bass"
    // before "acoustic".
    EXPECT_EQ(listPresets(folderOf(dir)), (QStringList{"acoustic", "Bass", "rock"}));
    EXPECT_TRUE(listPresets(folderOf(dir / "none")).isEmpty());
}

TEST(PresetFiles, ShippedPresetsAreListedAndRead) {
    // This reads the presets lying beside the built program, so they must have been put there
    // before the test runs.
    const QString folder = folderOf(vardeck::test::programDir() / "Presets");
    const QStringList names = listPresets(folder);
    EXPECT_EQ(names, (QStringList{"bass", "classical", "flat", "pop", "rock", "vocal"}));
    for (const QString& name : names) {
        const TPresetRead read = readPreset(folder + name);
        EXPECT_EQ(read.error, QString()) << name.toStdString();
        EXPECT_EQ(read.positions.size(), 10u) << name.toStdString();
    }
    EXPECT_EQ(readPreset(folder + "flat").positions, std::vector<int>(10, 80));
}

TEST(PresetFiles, StartupPresetFromMixerIni) {
    const auto dir = vardeck::test::makeTempDir("mixer");
    // The ini holds slider positions directly, not gains. Key case does not matter, 0x40 is read
    // as hexadecimal 64, and tracks without a key stay at the middle, 80.
    write(dir / "mixer.ini",
          "[options]\nEqualyzerTrack1=0\nequalyzertrack3=0x40\nEqualyzerTrack10=160\n");
    EXPECT_EQ(readStartupPreset(QString::fromStdString((dir / "mixer.ini").string())),
              (TSliderPositions{0, 80, 64, 80, 80, 80, 80, 80, 80, 160}));
    TSliderPositions flat;
    flat.fill(80);
    EXPECT_EQ(readStartupPreset(QString::fromStdString((dir / "none.ini").string())), flat);
}
