// What the file browser needs from the rest of the program, handed in once
// after the windows are created (TbrowserForm::setServices). Every member may
// stay empty: the browser then does without (no playlist, no preview) or
// uses a plain Qt stand-in (message boxes, modal dialogs, the desktop's file
// manager).
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;

namespace vardeck::media {
class TMPEGAudio;
}

namespace vardeck::browser {

struct BrowserServices {
    // The playlist: adds one file (the playlist analyses it again and skips
    // what it cannot analyse); the browser calls drawPlaylist once after a
    // batch of adds.
    std::function<void(const QString& path)> addToPlaylist;
    std::function<void()> drawPlaylist;

    // The main player: opens `path` as its current file without touching
    // the playlist; playback starts when the decoder reports the input ready.
    std::function<void(const QString& path)> previewFile;
    // The main window's pause, stop, previous and next commands.
    std::function<void()> pause;
    std::function<void()> stop;
    std::function<void()> previous;
    std::function<void()> next;
    // Brings the main window to the front.
    std::function<void()> showMainWindow;
    // Opens a folder in the desktop's file manager (default: QDesktopServices).
    std::function<void(const QString& folder)> openFolder;

    // A message box; returns the button chosen (default: QMessageBox).
    std::function<QMessageBox::StandardButton(const QString& title, const QString& text,
                                              QMessageBox::StandardButtons buttons,
                                              QMessageBox::StandardButton defaultButton)>
        messageBox;
    // Runs a dialog modally and returns its result (default: QDialog::exec).
    std::function<int(QDialog& dialog)> execModal;

    // Writes and removes tags (default: TMPEGAudio::WriteTag and RemoveTag,
    // which change a file's tag safely in place); results as those.
    std::function<int(media::TMPEGAudio& song)> writeTag;
    std::function<int(media::TMPEGAudio& song)> removeTag;

    // The folder of the kept files, where "AddressBrw.txt" lives (the
    // program folder, ending in '/').
    QString keptFilesFolder;
    // The code page tags are read and written in (iconv name; empty: the
    // default, Windows-1252).
    QString codePage;
};

} // namespace vardeck::browser
