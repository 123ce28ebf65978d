// Building a skin from the skin wizard's choices.
#include "skins/skinbuild.h"

#include "platform/inifile.h"
#include "skins/skinfile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace vardeck::skins {

namespace fs = std::filesystem;

// Writes a skin to disk from the wizard's choices: the name is checked, the chosen bitmaps are
// copied, and the keys go into the skin file last. A failure leaves as an exception and undoes
// nothing, so bitmaps copied before it stay in the folder.
EFCreateError::EFCreateError(const std::string& path)
    : std::runtime_error("Cannot create file " + path) {}

namespace {

std::string local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Copies `chosen` into the skin folder unless it is the default name.
void copyBitmap(const QString& chosen, const QString& defaultName, const std::string& skinFolder) {
    if (chosen == defaultName)
        return;
    const QString name = QFileInfo(chosen).fileName();
    const std::string target = skinFolder + local(name);
    const std::string source = chosen.contains('/') ? local(chosen) : target;
    std::error_code ec;
    // Compares the files themselves, so a link or another spelling of the same path counts as in
    // place. If the target does not exist yet, this is false and the copy goes on; a missing bare
    // name then fails at the open below.
    if (fs::equivalent(source, target, ec))
        return; // already in place
    QFile in(QString::fromStdString(source));
    if (!in.open(QIODevice::ReadOnly))
        throw EFOpenError(source);
    const QByteArray bytes = in.readAll();
    QFile out(QString::fromStdString(target));
    // The flush is part of the test because buffered bytes may fail to reach the disk only then.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() ||
        !out.flush())
        throw EFCreateError(target);
}

} // namespace

std::string buildSkin(const SkinWizardChoices& c, const std::string& skinFolder) {
    const std::string path = skinFolder + local(c.fileName);
    if (!isPlainSkinName(c.fileName))
        throw EFCreateError(path);
    std::error_code ec;
    fs::create_directories(skinFolder, ec);
    copyBitmap(c.mainBitmap, "defaultmain.bmp", skinFolder);
    copyBitmap(c.minimizedBitmap, "minimized.bmp", skinFolder);

    // Resolves to the program folder's file or the shipped one. The copy only seeds a skin file
    // that does not exist yet; if it fails, the error is dropped and the keys below are still
    // written.
    const std::string shipped = skinFilePath(c.fileName);
    if (!fs::exists(path, ec) && shipped != path && fs::is_regular_file(shipped, ec))
        fs::copy_file(shipped, path, ec);

    platform::IniFile ini(path);
    const auto text = [&](const char* key, const QString& value) {
        ini.writeString(SkinSection, key, value.toStdString());
    };
    const auto number = [&](const char* key, int value) {
        ini.writeInteger(SkinSection, key, value);
    };
    text("Title", c.title);
    text("Author", c.author);
    text("Comment", c.comment);
    text("MainBitmap", QFileInfo(c.mainBitmap).fileName());
    text("MainMinimizedBitmap", QFileInfo(c.minimizedBitmap).fileName());
    number("ScrollLabelColor", c.textColor);
    number("ScrollLabelBackground", c.backgroundColor);
    ini.writeBool(SkinSection, "Stetch", c.stretch);
    ini.writeBool(SkinSection, "UseCaptionsInButtons", c.captions);
    text("LabelsFontName", c.fontName);
    number("LabelsFontSize", c.fontSize);
    number("MainHeight", c.height);
    number("MainWidth", c.width);
    // The width counts only with the bevel on: bevel off with width 2 writes 0.
    number("WindowBevel", c.bevel ? c.bevelWidth : 0);
    return path;
}

} // namespace vardeck::skins
