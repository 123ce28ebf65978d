// Skin file reading, colours and the skin folder.
#include "skins/skinfile.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/inifile.h"
#include "platform/programfolder.h"

namespace vardeck::skins {

// Reads skin files into SkinFile values, turns their colour numbers into QColor, and finds skin
// files by name. Reading never fails for a missing key, since the defaults held in SkinFile stand
// in. Path lookup and listing both cover the program's folder and the shipped one, so a user's
// skin and a shipped skin of one name appear as a single entry.
EFOpenError::EFOpenError(const std::string& path)
    : std::runtime_error("Cannot open file " + path), m_path(path) {}

namespace {

QString readText(const platform::IniFile& ini, const char* key, const QString& fallback) {
    return QString::fromStdString(ini.readString(SkinSection, key, fallback.toStdString()));
}

// System colours by their index (the low byte of a 0x80...... value).
QColor systemColor(int index) {
    const QPalette pal = QGuiApplication::palette();
    switch (index) {
    case 5:
        return pal.color(QPalette::Base); // window background
    case 8:
        return pal.color(QPalette::Text); // window text
    case 13:
        return pal.color(QPalette::Highlight); // selection
    case 14:
        return pal.color(QPalette::HighlightedText);
    case 15:
        return pal.color(QPalette::Button); // button face
    case 16:
        return pal.color(QPalette::Dark); // button shadow
    case 18:
        return pal.color(QPalette::ButtonText);
    case 20:
        return pal.color(QPalette::Light); // button highlight
    // An index without a case of its own gets the window colour.
    default:
        return pal.color(QPalette::Window);
    }
}

} // namespace

// Each read passes the field's current value as its fallback, so the defaults live only in
// SkinFile's initialisers and a new key needs its default there.
SkinFile readSkinFile(const std::string& path) {
    const platform::IniFile ini(path);
    SkinFile s;
    s.mainBitmap = readText(ini, "MainBitmap", s.mainBitmap);
    s.mainMinimizedBitmap = readText(ini, "MainMinimizedBitmap", s.mainMinimizedBitmap);
    s.scrollLabelBackground =
        ini.readInteger(SkinSection, "ScrollLabelBackground", s.scrollLabelBackground);
    s.scrollLabelColor = ini.readInteger(SkinSection, "ScrollLabelColor", s.scrollLabelColor);
    s.labelsFontName = readText(ini, "LabelsFontName", s.labelsFontName).left(255);
    s.labelsFontSize = ini.readInteger(SkinSection, "LabelsFontSize", s.labelsFontSize);
    // This spelling of the key must match the one buildSkin writes; changing it in one place alone
    // would lose the setting.
    s.stretch = ini.readBool(SkinSection, "Stetch", s.stretch);
    s.mainHeight = ini.readInteger(SkinSection, "MainHeight", s.mainHeight);
    s.mainWidth = ini.readInteger(SkinSection, "MainWidth", s.mainWidth);
    s.volumeUp = readText(ini, "VolumeUp", s.volumeUp);
    s.volumeBk = readText(ini, "VolumeBk", s.volumeBk);
    s.volumeDw = readText(ini, "Volumedw", s.volumeDw);
    s.volumeTh = readText(ini, "Volumeth", s.volumeTh);
    s.sliderL = readText(ini, "SliderL", s.sliderL);
    s.sliderBk = readText(ini, "SliderBk", s.sliderBk);
    s.sliderTh = readText(ini, "Sliderth", s.sliderTh);
    s.sliderR = readText(ini, "SliderR", s.sliderR);
    s.title = readText(ini, "Title", s.title);
    s.author = readText(ini, "Author", s.author);
    s.comment = readText(ini, "Comment", s.comment);
    s.useCaptionsInButtons =
        ini.readBool(SkinSection, "UseCaptionsInButtons", s.useCaptionsInButtons);
    s.windowBevel = ini.readInteger(SkinSection, "WindowBevel", s.windowBevel);
    return s;
}

QColor skinColor(int value) {
    // Unsigned, so that the shift brings in zeros: a negative int would otherwise give a high byte
    // that never equals 0x80. For example, 0x8000000F selects index 15, the button face.
    const auto v = static_cast<std::uint32_t>(value);
    if ((v >> 24) == 0x80)
        return systemColor(static_cast<int>(v & 0xFF));
    // Red sits in the lowest byte: 0x000000FF is pure red, and 12632256 (0xC0C0C0) gives 192, 192,
    // 192.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Backslashes are refused on every platform, as skinFilePath also treats them as folder
// separators.
bool isPlainSkinName(const QString& name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\\');
}

std::string skinFilePath(const QString& name) {
    // Skin files written on Windows may name a bitmap with a folder part.
    QString bare = name;
    // Without a separator both searches give -1, so the cut starts at 0 and keeps the whole name.
    // For "art\main.bmp" the larger index is 3, and the cut from 4 leaves "main.bmp".
    bare = bare.mid(std::max(bare.lastIndexOf('/'), bare.lastIndexOf('\\')) + 1);
    // "." and ".." are no file names: left as they are, they would lead out.
    if (bare == QLatin1String(".") || bare == QLatin1String(".."))
        bare.clear();
    return platform::shippedPath("Skins/" + bare.toStdString());
}

QStringList skinNames() {
    QStringList names;
    const std::string folders[] = {platform::programFolder() + "Skins",
                                   platform::executableFolder() + "Skins"};
    for (const std::string& folder : folders) {
        // Stepped with an error code: a folder that fails while being read
        // (a pulled medium, a lost network share) lists what was read.
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            // Kept apart from the loop's error code, so an entry whose type cannot be read is
            // skipped without ending the listing.
            std::error_code typeError;
            if (!it->is_regular_file(typeError))
                continue;
            const QString name = QString::fromStdString(it->path().filename().string());
            // A dot anywhere rules a name out, which keeps bitmaps such as "volup.bmp" from being
            // listed as skins.
            if (!name.contains('.') && !names.contains(name))
                names.append(name);
        }
    }
    // The duplicate test above respects case, so "Blue" and "blue" both stay and compare equal
    // here; their order between themselves is not fixed.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

} // namespace vardeck::skins
