// Building a skin from the skin wizard's choices: the bitmaps copied into
// the skin folder, then the skin file's keys written in a fixed order.
#pragma once

#include <QString>

#include <stdexcept>
#include <string>

namespace vardeck::skins {

// A copy target that cannot be created; what() is "Cannot create file <path>".
class EFCreateError : public std::runtime_error {
public:
    explicit EFCreateError(const std::string& path);
};

// What the wizard's controls hold.
struct SkinWizardChoices {
    QString mainBitmap = "defaultmain.bmp";
    QString minimizedBitmap = "minimized.bmp";
    bool captions = true;
    int textColor = 0;              // 0x00BBGGRR
    int backgroundColor = 12632256; // silver
    QString fontName = "MS Sans Serif";
    int fontSize = 8;
    bool stretch = false;
    int height = 300;
    int width = 500;
    bool bevel = false;
    int bevelWidth = 2;
    QString fileName = "NewSkin";
    QString title = "New Skin";
    QString author = "Skin WIzard";
    QString comment = "no comment";
};

// Builds the skin `choices.fileName` in `skinFolder` (ending in '/', created
// when missing) and returns the skin file's path:
// 1. A bitmap other than its default name is copied into the folder under
//    its own file name, replacing a file of that name; a bare name is taken
//    from the folder itself, and a bitmap that already lies there is used
//    in place. Throws EFOpenError for a bitmap that cannot be read,
//    EFCreateError for a target that cannot be written.
// 2. The keys Title, Author, Comment, MainBitmap, MainMinimizedBitmap,
//    ScrollLabelColor, ScrollLabelBackground, Stetch, UseCaptionsInButtons,
//    LabelsFontName, LabelsFontSize, MainHeight, MainWidth, WindowBevel are
//    written in this order; other keys of an existing file stay. A skin that
//    so far ships only with the program is copied first so it keeps them.
//    Throws platform::IniWriteError ("Unable to write to <path>") at the
//    first refused key.
// A file name that is not a plain name (empty, a folder part) throws
// EFCreateError before anything is written.
std::string buildSkin(const SkinWizardChoices& choices, const std::string& skinFolder);

} // namespace vardeck::skins
