// Finding and installing classic skins.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace vardeck::skins::classic {

struct ClassicSkinLocation {
    QString name; // the Skin setting's value: file name without .wsz, or folder name
    QString path; // the .wsz file or the folder
};

// $XDG_DATA_HOME/vardeck/Skins (default ~/.local/share/vardeck/Skins), where
// installed skins go; without a trailing '/'.
QString userClassicSkinFolder();

// Whether `path` is a classic skin folder: it holds main.bmp (or main.png,
// as unpacked skins of other players do) in any case.
bool isClassicSkinFolder(const QString& path);

// The classic skins of the program folder's Skins/, of the Skins/ shipped
// beside the executable and of userClassicSkinFolder(), in that order, each
// name once (the first found wins), sorted by name ignoring case: *.wsz
// files (extension in any case) and classic skin folders.
QVector<ClassicSkinLocation> findClassicSkins();

// The classic skin called `name`, as findClassicSkins() lists it; an empty
// path when there is none.
ClassicSkinLocation findClassicSkin(const QString& name);

struct SkinChoice {
    enum class Kind { Own, Classic };
    QString name;
    Kind kind;
    QString path; // empty for our own skins (their files name them)
};

// What the skin page offers: `ownSkinNames` (skins::skinNames()) first, then
// the classic skins whose name no own skin already takes.
QVector<SkinChoice> listSkinChoices(const QStringList& ownSkinNames);

// What the Skin setting's value `name` names, by the same rule as
// listSkinChoices(): one of ours when `ownSkinNames` holds it, else a
// classic skin findClassicSkin() finds, else one of ours by that name (our
// skins' own fall-back to the default then applies).
SkinChoice resolveSkinChoice(const QString& name, const QStringList& ownSkinNames);

// Copies the .wsz file `path` into userClassicSkinFolder() and returns the
// name it has there. The archive is read first, so a broken or hostile one
// is never copied. A name already taken (in that folder, by one of our own
// skins, or by a classic skin findClassicSkin() finds first) gets " (2)",
// " (3)"...; a skin of the same name and the same bytes is not copied
// again. Throws
// ClassicSkinError "Cannot install the skin <file>: <reason>".
QString installClassicSkin(const QString& path);

} // namespace vardeck::skins::classic
