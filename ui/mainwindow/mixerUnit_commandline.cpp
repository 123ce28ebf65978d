// The command lines the main window runs: its own arguments at the end of the
// start-up sequence, and the commands a second start hands over.
#include "ui/mainwindow/mixerUnit.h"

#include "app/player.h"
#include "ui/options/winoptionsUnit.h"
#include "app/commandline.h"
#include "ui/dialogs/dialogs.h"
#include "app/corefilenames.h"
#include "ui/dialogs/urlUnit.h"
#include "media/playlistfiles.h"

using namespace vardeck::core;

bool TVardeckClass::isCommandLineAddress(const QString& item) const {
    return vardeck::media::isInternetAddress(fileNameBytes(item)) && isAddressAllowed(item, settings());
}

bool TVardeckClass::addCommandLineItem(const QString& item) {
    vardeck::app::Player& player = *m_player;
    if (isRegularFile(item)) {
        // A playlist adds its entries, never itself as a song.
        if (isPlaylistFileName(item))
            player.loadList(item);
        else
            player.addFile(item); // redrawn by the player
        return true;
    }
    if (isCommandLineAddress(item)) {
        player.playlist().AddAddress(fileNameBytes(item));
        player.announcePlaylist();
        return true;
    }
    return false;
}

void TVardeckClass::runStartupCommandLine() {
    const StartupCommand command = parseStartupArguments(m_startupArguments);
    switch (command.kind) {
    case StartupCommand::None:
        return;
    case StartupCommand::Install:
        if (wizoptionsForm)
            execModal(*wizoptionsForm);
        return;
    case StartupCommand::AddFile:
        for (const QString& path : command.paths)
            addCommandLineItem(path);
        return;
    case StartupCommand::OpenFile:
        break;
    }
    // The first item that names something plays as a single one would; the
    // others follow it in the list, in the order given.
    const auto first = std::find_if(command.paths.begin(), command.paths.end(), [this](const QString& path) {
        return isRegularFile(path) || isCommandLineAddress(path);
    });
    if (first == command.paths.end())
        return;
    startWithItem(*first);
    for (auto next = first + 1; next != command.paths.end(); ++next)
        addCommandLineItem(*next);
}

void TVardeckClass::startWithItem(const QString& path) {
    vardeck::app::Player& player = *m_player;
    if (isRegularFile(path) && isPlaylistFileName(path)) {
        player.loadList(path);
        player.setPlaylistIndex(0);
        btnPlayClick();
        return;
    }
    addCommandLineItem(path);
    player.setPlaylistIndex(player.count() - 1);
    if (path == player.decoder().headStartSong()) {
        // Started by the program entry before the window existed: shown and
        // taken over as Play would have started it, without opening it again.
        player.playingAlready(path);
        return;
    }
    btnPlayClick();
    // Play has opened, analysed and started this very song: opening it again
    // would start it over and analyse it twice before the first sound.
    if (player.currentFile() == path)
        return;
    player.decoder().inputOpen(path);
    GetPeg(path);
    player.setCurrentFile(path);
    if (settings().Autostart)
        btnPlayClick();
}

void TVardeckClass::ExecuteRemoteCommand(const QString& text) {
    const RemoteCommand command = parseRemoteCommand(text);
    switch (command.kind) {
    case RemoteCommand::None:
        return;
    case RemoteCommand::Word:
        // The remote words are the command table's.
        if (const auto id = vardeck::app::CommandTable::byRemoteWord(command.word))
            m_player->commands().trigger(*id);
        return;
    case RemoteCommand::AddFile:
        addCommandLineItem(command.path);
        return;
    case RemoteCommand::OpenFile:
        if (isRegularFile(command.path) || isCommandLineAddress(command.path))
            openRemoteFile(command.path);
        return;
    }
}

void TVardeckClass::openRemoteFile(const QString& path) {
    vardeck::app::Player& player = *m_player;
    if (isRegularFile(path) && isPlaylistFileName(path)) {
        player.loadList(path);
        btnPlayClick();
        return;
    }
    addCommandLineItem(path);
    player.decoder().inputOpen(path);
    GetPeg(path);
    player.setCurrentFile(path);
    if (settings().Autostart) {
        player.decoder().inputOpen(player.currentFile());
        player.decoder().play();
        GetPeg(player.currentFile());
        eqRefClick();
    }
}
