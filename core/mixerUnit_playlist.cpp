// The main window's playlist commands and view. First versions; the
// playlist issue adds the owner-drawn lines, saving, loading and searching.
#include "core/mixerUnit.h"

#include "core/dialogs.h"

#include <QFileInfo>
#include <QListWidget>

using namespace vardeck::core;

void TVardeckClass::clearplaylistBtnClick() {
    if (messageBox(this, QStringLiteral("VardeckClass.Playlist"),
                   QStringLiteral("Delete Current Playlist?"), QMessageBox::Question,
                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) != QMessageBox::Ok)
        return;
    playlistClear();
    DrawPlaylist();
    PlaylistIndex = 0;
}

void TVardeckClass::DrawPlaylist() {
    plListBox->clear();
    const int count = playlistCount();
    for (int i = 0; i < count; ++i)
        plListBox->addItem(QStringLiteral("%1. %2").arg(i + 1).arg(
            QFileInfo(playlistFileName(i)).completeBaseName()));
}

void TVardeckClass::eqRefClick() {
    // The equalizer page sends its bands here once it exists.
}
