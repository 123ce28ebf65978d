// joins with display: test scaffolding for the three calls the playlist view
// provides (playlistLines, selectedPlaylistLine, removePlaylistLine), built
// on the plain list widget until the view's own file is merged. core's
// CMakeLists.txt leaves this file out as soon as mixerUnit_display.cpp exists.
#include "core/mixerUnit.h"

#include <QListWidget>

QStringList TVardeckClass::playlistLines() const {
    QStringList lines;
    for (int i = 0; i < plListBox->count(); ++i)
        lines.append(plListBox->item(i)->text());
    return lines;
}

int TVardeckClass::selectedPlaylistLine() const {
    const QListWidgetItem* item = plListBox->currentItem();
    return item && item->isSelected() ? plListBox->row(item) : -1;
}

void TVardeckClass::removePlaylistLine(int index) { delete plListBox->takeItem(index); }
