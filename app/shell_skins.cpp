// Classic skins handed to the shell: a .wsz dropped on a face or named on a
// command line is installed into the user's skin folder and chosen.
#include "app/shell.h"

#include "app/filenames.h"
#include "skins/classic/classicskinlist.h"

namespace vardeck::app {

QStringList Shell::installSkins(const QStringList& paths) {
    QStringList others;
    QString chosen;
    for (const QString& path : paths) {
        if (!isClassicSkinFileName(path) || !isRegularFile(path)) {
            others << path;
            continue;
        }
        // The archive is read before anything is copied: a broken or
        // hostile one leaves the folder and the current skin as they were.
        runShowingErrors([&] { chosen = skins::classic::installClassicSkin(path); });
    }
    // The face applies the skin as the skin page's "Apply" does; the shell
    // keeps no skin of its own.
    if (!chosen.isEmpty())
        emit skinChosen(chosen);
    return others;
}

} // namespace vardeck::app
