// Skin files: the keys of a skin's [Skin] section with their defaults, the
// skin folder and the list of installed skins.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <string>

namespace vardeck::skins {

// A file of the skin folder that cannot be opened; what() is
// "Cannot open file <path>".
class EFOpenError : public std::runtime_error {
public:
    explicit EFOpenError(const std::string& path);
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Every key that takes effect, in the order applying a skin reads them, with
// the value a missing key takes.
struct SkinFile {
    QString mainBitmap = "defaultmain.bmp";        // MainBitmap
    QString mainMinimizedBitmap = "minimized.bmp"; // MainMinimizedBitmap
    int scrollLabelBackground = 12632256;          // ScrollLabelBackground (silver)
    int scrollLabelColor = 0;                      // ScrollLabelColor (black)
    QString labelsFontName = "MS Sans Serif";      // LabelsFontName
    int labelsFontSize = 8;                        // LabelsFontSize, points
    bool stretch = false;                          // Stetch
    int mainHeight = 300;                          // MainHeight
    int mainWidth = 500;                           // MainWidth
    QString volumeUp = "volup.bmp";                // VolumeUp
    QString volumeBk = "volbk.bmp";                // VolumeBk
    QString volumeDw = "voldw.bmp";                // Volumedw
    QString volumeTh = "volth.bmp";                // Volumeth
    QString sliderL = "slil.bmp";                  // SliderL
    QString sliderBk = "slibk.bmp";                // SliderBk
    QString sliderTh = "slith.bmp";                // Sliderth
    QString sliderR = "slir.bmp";                  // SliderR
    QString title = "no title";                    // Title
    QString author = "no author";                  // Author
    QString comment = "no comment";                // Comment
    bool useCaptionsInButtons = false;             // UseCaptionsInButtons
    int windowBevel = 0;                           // WindowBevel
};

// The section that holds a skin's keys.
inline constexpr const char* SkinSection = "Skin";
// The skin used when the chosen one has no file.
inline constexpr const char* DefaultSkinName = "default";

// Reads the skin file at `path`; a missing file or key gives the default.
// Font names are cut to 255 characters.
SkinFile readSkinFile(const std::string& path);

// A colour value of a skin file: 0x00BBGGRR for a plain colour; a value
// with the high byte 0x80 names a system colour by its index (window, text,
// button face...), taken from the application's palette.
QColor skinColor(int value);

// The path of a file of the skin folder, `Skins/` + the bare file name: the
// program folder's Skins/ when the file is there, else the one shipped
// beside the executable. Any folder part of `name` is ignored, so a skin
// file cannot reach outside the skin folder.
std::string skinFilePath(const QString& name);

// True when `name` can name a skin: a plain file name, no folder part.
bool isPlainSkinName(const QString& name);

// Names of all files without an extension in the skin folders (the
// program folder's and the shipped one), sorted by name ignoring case,
// each name once.
QStringList skinNames();

} // namespace vardeck::skins
