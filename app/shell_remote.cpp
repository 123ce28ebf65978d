// The commands a second start hands over, the items of a command line, and
// the hot keys.
#include "app/shell.h"

#include "app/addressrules.h"
#include "app/commandline.h"
#include "app/filenames.h"
#include "app/hotkeys.h"
#include "app/player.h"
#include "media/playlistfiles.h"

#include <utility>

namespace vardeck::app {

// Both must hold: the item has the form of an internet address, and the rules allow it under the
// current settings.
bool Shell::isCommandLineAddress(const QString& item) const {
    return media::isInternetAddress(fileNameBytes(item)) &&
           isAddressAllowed(item, m_player.settings().values());
}

bool Shell::addCommandLineItem(const QString& item) {
    // An empty result means the item was a skin file. It counts as handled even when its
    // installation failed, since installSkins() has then shown the error.
    if (installSkins({item}).isEmpty())
        return true;
    if (isRegularFile(item)) {
        // A playlist adds its entries, never itself as a song.
        if (isPlaylistFileName(item))
            m_player.loadList(item);
        else
            m_player.addFile(item); // redrawn by the player
        return true;
    }
    // Tried only after the file test, so an existing file wins over an address.
    if (isCommandLineAddress(item)) {
        m_player.playlist().AddAddress(fileNameBytes(item));
        // The address goes straight into the playlist object, past the player, so the change has
        // to be announced here.
        m_player.announcePlaylist();
        return true;
    }
    return false;
}

// Nothing is reported back: an unknown word, or a path that names nothing usable, is dropped
// silently.
void Shell::executeRemoteCommand(const QString& text) {
    const RemoteCommand command = parseRemoteCommand(text);
    switch (command.kind) {
    case RemoteCommand::None:
        return;
    case RemoteCommand::Word:
        // The remote words are the command table's.
        if (const auto id = CommandTable::byRemoteWord(command.word))
            m_player.commands().trigger(*id);
        return;
    case RemoteCommand::AddFile:
        addCommandLineItem(command.path);
        return;
    case RemoteCommand::OpenFile:
        // A skin handed over is worn, never opened as a song.
        if (installSkins({command.path}).isEmpty())
            return;
        // openRemoteFile() does not check its path again, so whatever is neither a file nor an
        // allowed address must stop here.
        if (isRegularFile(command.path) || isCommandLineAddress(command.path))
            openRemoteFile(command.path);
        return;
    }
}

// A playlist is loaded and played through the player; a single song is added to the list and then
// opened on the decoder directly.
void Shell::openRemoteFile(const QString& path) {
    if (isRegularFile(path) && isPlaylistFileName(path)) {
        m_player.loadList(path);
        m_player.play();
        return;
    }
    addCommandLineItem(path);
    DecoderFacade& decoder = m_player.decoder();
    decoder.inputOpen(path);
    m_player.analyse(path);
    m_player.setCurrentFile(path);
    // Without Autostart the song is left opened, analysed and current, but is not started here.
    if (m_player.settings().values().Autostart) {
        decoder.inputOpen(m_player.currentFile());
        decoder.play();
        m_player.analyse(m_player.currentFile());
        m_player.sendEqualizer();
    }
}

int Shell::instanceStatus(int code) const {
    // A shell without a window answers 0 for the place and size, not -1, which is kept for unknown
    // codes.
    const QRect geometry = m_face.windowGeometry ? m_face.windowGeometry() : QRect();
    switch (code) {
    case 106:
        return geometry.x();
    case 107:
        return geometry.y();
    case 108:
        return geometry.width();
    case 109:
        return geometry.height();
    case 110:
        return m_player.playlistIndex();
    case 111:
        return m_player.count();
    case 123:
        return 100;
    default:
        return -1;
    }
}

// The same song dropped twice along with a skin leaves two entries in m_droppedPaths, skin
// included, and one song to add.
void Shell::dropFiles(const QStringList& paths) {
    m_droppedPaths.clear();
    for (const QString& path : paths)
        if (!m_droppedPaths.contains(path))
            m_droppedPaths << path;
    QStringList songs;
    // The name alone is not enough: a folder named like a song is left out by the file test.
    for (const QString& path : installSkins(m_droppedPaths))
        if (isMpegFileName(path) && isRegularFile(path))
            songs << path;
    m_player.addFiles(songs);
}

// True says that the key belongs to the table, not that its command could run: the result of
// trigger() is not passed on.
bool Shell::pressKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    if (autoRepeat)
        return false;
    const std::optional<CommandId> command = hotKeyCommand(key, modifiers);
    if (!command)
        return false;
    m_player.commands().trigger(*command);
    return true;
}

} // namespace vardeck::app
