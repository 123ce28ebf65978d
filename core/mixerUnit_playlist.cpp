// The main window's playlist commands and view. First versions; the
// playlist issue adds the owner-drawn lines, saving, loading and searching.
#include "core/mixerUnit.h"

#include "core/dialogs.h"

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

void TVardeckClass::eqRefClick() {
    // The equalizer page sends its bands here once it exists.
}
