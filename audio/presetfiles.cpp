// Preset files and the start-up preset.
#include "audio/presetfiles.h"

#include "config/settingsstore.h"
#include "platform/filenametext.h"
#include "platform/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {
// Lists, reads, writes and deletes equalizer presets, looking in the user's own folder before the
// shipped one. Files store gains around zero while the sliders count downwards from the top, so
// readPreset and presetText both convert with 80 - x. Reading also clamps to the slider range, as
// does the start-up preset, whose values come from the settings store.
constexpr int FlatPosition = 80;
constexpr int SliderMaximum = 160;
} // namespace

QStringList listPresets(const QString& folder) {
    QStringList names;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& entry : entries)
        if (!entry.fileName().contains(QLatin1Char('.')))
            names << entry.fileName();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString shippedPresetFolder() {
    return QString::fromStdU16String(
               vardeck::platform::fileNameToUtf16(vardeck::platform::executableFolder())) +
           QStringLiteral("Presets/");
}

QStringList presetChoices(const QString& ownFolder) {
    QStringList names = listPresets(ownFolder);
    // Own names are already in the list, so a shipped "rock" is dropped when an own "Rock" exists.
    // The additions land at the end, hence the second sort.
    for (const QString& name : listPresets(shippedPresetFolder()))
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

QString presetChoicePath(const QString& ownFolder, const QString& name) {
    // Plain concatenation: ownFolder must end with a separator.
    const QString own = ownFolder + name;
    return QFileInfo::exists(own) ? own : shippedPresetFolder() + name;
}

TPresetRead readPreset(const QString& path) {
    TPresetRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot open file \"%1\". %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        return result;
    }
    // Lines end in CR LF as written, or in LF alone.
    QList<QByteArray> lines = file.readAll().split('\n');
    // A final line feed leaves an empty last element; without this it would be reported as an
    // invalid number instead of a missing line. An empty file ends up with no lines and fails at
    // index 1.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (int k = 1; k <= 10; ++k) {
        if (k >= lines.size()) {
            result.error = QStringLiteral("List index out of bounds (%1)").arg(k);
            return result;
        }
        // Trimming also removes the CR left by splitting at LF.
        const QByteArray text = lines[k].trimmed();
        bool ok = false;
        const int value = text.toInt(&ok);
        if (!ok) {
            result.error = QStringLiteral("'%1' is not a valid integer value")
                               .arg(QString::fromLocal8Bit(text));
            return result;
        }
        // 80 becomes position 0 and -80 becomes 160; an excessive 100 would give -20 and is held
        // at 0.
        result.positions.push_back(std::clamp(FlatPosition - value, 0, SliderMaximum));
    }
    return result;
}

QByteArray presetText(const TSliderPositions& positions) {
    QByteArray text = "0\r\n";
    for (int position : positions)
        text += QByteArray::number(FlatPosition - position) + "\r\n";
    text += "0\r\n";
    return text;
}

QString savePreset(const QString& path, const TSliderPositions& positions) {
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing preset intact. An empty result means success.
    if (!file.open(QIODevice::WriteOnly) || file.write(presetText(positions)) < 0 || !file.commit())
        return QStringLiteral("Cannot create file \"%1\". %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

bool deletePreset(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir() && QFile::remove(path);
}

TSliderPositions readStartupPreset(const QString& mixerIni) {
    // The settings store reads the file; the sliders take only their range.
    TSliderPositions positions = readStartupPreset(mixerIni.toStdString());
    for (int& position : positions)
        position = std::clamp(position, 0, SliderMaximum);
    return positions;
}
