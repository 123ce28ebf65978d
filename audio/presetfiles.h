// Equalizer preset files in Presets/ and the start-up preset in mixer.ini.
//
// A preset file is named after the preset, has no extension and holds twelve
// lines ending in CR LF: "0", then one integer per slider (`eqScroll1`
// first) as 80 - position, so +80 is full boost and -80 full cut, then "0".
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

using TSliderPositions = std::array<int, 10>;

// The preset names in `folder`: regular files without a dot in their name
// (the mask "*."), sorted ignoring case.
QStringList listPresets(const QString& folder);

// The presets that ship with the program: Presets/ beside the executable.
QString shippedPresetFolder();
// The presets to choose from: those of `ownFolder` (the program folder's
// Presets/, where presets are saved) and the shipped ones, one of each name
// (the own one wins, names compared ignoring case), sorted ignoring case.
QStringList presetChoices(const QString& ownFolder);
// The file of the chosen preset `name`: the own folder's, else the shipped.
QString presetChoicePath(const QString& ownFolder, const QString& name);

struct TPresetRead {
    // Positions read, slider 1 first; fewer than ten when `error` is set
    // (the sliders before the faulty line are still applied).
    std::vector<int> positions;
    QString error; // empty when all ten were read
};
// Reads a preset file. A missing or unreadable file, fewer than eleven lines,
// or a line 2-11 that is no integer stops the reading there with an error
// text. Values are turned into positions (80 - value) clamped to 0 ... 160.
TPresetRead readPreset(const QString& path);

// The file's text for ten positions.
QByteArray presetText(const TSliderPositions& positions);
// Writes the preset; an error text when the file system refuses it.
QString savePreset(const QString& path, const TSliderPositions& positions);
// Deletes the file when it exists; false when there was none or it stayed.
bool deletePreset(const QString& path);

// `EqualyzerTrack1` ... `EqualyzerTrack10` of section "Options" in
// `mixerIni` (the settings store's readStartupPreset), clamped to the
// sliders' 0..160; missing keys (or a missing file) give 80.
TSliderPositions readStartupPreset(const QString& mixerIni);
