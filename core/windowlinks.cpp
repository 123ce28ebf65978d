// The song information, statistics, copy and browser windows, linked to the
// player layer through the command table and the windows' callbacks.
#include "core/windowlinks.h"

#include "app/player.h"
#include "browser/browserUnit.h"
#include "core/dialogs.h"
#include "core/filenames.h"
#include "core/mixerUnit.h"
#include "media/ui/copyUnit.h"
#include "media/ui/mpegUnit.h"
#include "media/ui/statsUnit.h"
#include "platform/programfolder.h"

namespace vardeck::core {

namespace {

// The tag window opens only on a file that exists.
void showSongInfo(const QString& path) {
    if (mpegForm && isRegularFile(path))
        mpegForm->showFile(path);
}

void linkTagWindow(TVardeckClass& mainWindow, app::Player& player) {
    app::SettingsModel& settings = player.settings();
    mpegForm->ShownTag = media::TagChoice(settings.values().ShownTag);
    QObject::connect(&settings, &app::SettingsModel::changed, mpegForm, [&settings](const QString& key) {
        if (key == QLatin1String("ShownTag"))
            mpegForm->ShownTag = media::TagChoice(settings.values().ShownTag);
    });
    mpegForm->OnError = [](const QString& title, const QString& text) {
        messageBox(mpegForm, title, text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
    };
    app::CommandTable& commands = player.commands();
    commands.setAction(app::CommandId::ShowSongInfo, [&player] { showSongInfo(player.currentFile()); });
    commands.setAction(app::CommandId::FileInformation, [&mainWindow, &player] {
        const int line = mainWindow.selectedPlaylistLine();
        if (line >= 0 && line < player.count())
            showSongInfo(player.entryFile(line));
    });
}

void linkListWindows(TVardeckClass& mainWindow, app::Player& player) {
    playliststatForm->OnPlaylist = [&player] { return &player.playlist(); };
    playliststatForm->OnDurationText = [&mainWindow] { return mainWindow.playlistTotalText(); };

    copyForm->OnPlaylist = [&player] { return &player.playlist(); };
    copyForm->OnReplacePlaylist = [&player](const std::vector<std::string>& files) {
        QStringList songs;
        for (const std::string& file : files)
            songs << fileNameText(file);
        player.clear();
        player.addFiles(songs);
    };
    copyForm->OnReport = [](const QString& title, const QString& text) {
        messageBox(copyForm, title, text, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok);
    };

    app::CommandTable& commands = player.commands();
    commands.setAction(app::CommandId::PlaylistStatistics, [] { execModal(*playliststatForm); });
    commands.setAction(app::CommandId::CopyPlaylist, [] { execModal(*copyForm); });
}

void linkBrowser(TVardeckClass& mainWindow, app::Player& player) {
    browser::BrowserServices services;
    // The browser adds its rows one by one and asks for one redraw at the
    // end: a redraw per row would make adding N rows cost N full redraws.
    services.addToPlaylist = [&player](const QString& path) { player.addFile(path, false); };
    services.drawPlaylist = [&player] { player.announcePlaylist(); };
    // A preview opens the file as the current song without touching the
    // list; the decoder's "input ready" starts it.
    services.previewFile = [&player](const QString& path) {
        player.decoder().inputOpen(path);
        player.analyse(path);
        player.setCurrentFile(path);
    };
    services.pause = [&player] { player.commands().trigger(app::CommandId::Pause); };
    services.stop = [&player] { player.commands().trigger(app::CommandId::Stop); };
    services.previous = [&player] { player.commands().trigger(app::CommandId::Previous); };
    services.next = [&player] { player.commands().trigger(app::CommandId::Next); };
    services.showMainWindow = [&mainWindow] {
        mainWindow.show();
        mainWindow.raise();
        mainWindow.activateWindow();
    };
    services.messageBox = [](const QString& title, const QString& text, QMessageBox::StandardButtons buttons,
                             QMessageBox::StandardButton defaultButton) {
        return messageBox(browserForm, title, text, QMessageBox::Question, buttons, defaultButton);
    };
    services.execModal = [](QDialog& dialog) { return execModal(dialog); };
    services.keptFilesFolder = QString::fromStdString(platform::programFolder());
    browserForm->setServices(std::move(services));

    // The line template is the setting BrowserQuery: the field shows the
    // model's value and every edit of the field goes back into the model.
    app::SettingsModel& settings = player.settings();
    browserForm->setBrowserQuery(settings.values().BrowserQuery);
    browserForm->setShownTag(media::TagChoice(settings.values().ShownTag));
    QObject::connect(&settings, &app::SettingsModel::changed, browserForm, [&settings](const QString& key) {
        if (key == QLatin1String("BrowserQuery") && browserForm->browserQuery() != settings.values().BrowserQuery)
            browserForm->setBrowserQuery(settings.values().BrowserQuery);
        else if (key == QLatin1String("ShownTag"))
            browserForm->setShownTag(media::TagChoice(settings.values().ShownTag));
    });
    QObject::connect(browserForm, &TbrowserForm::browserQueryChanged, &settings, [&settings](const QString& text) {
        settings.edit([&text](TVardeckSettings& s) { s.BrowserQuery = text; });
    });

    player.commands().setAction(app::CommandId::ShowBrowser, [] {
        browserForm->show();
        browserForm->raise();
        browserForm->activateWindow();
    });
}

} // namespace

// The three calls may stand in any order, since each sets commands of its own and none opens a
// window.
void linkSongWindows(TVardeckClass& mainWindow, app::Player& player) {
    linkTagWindow(mainWindow, player);
    linkListWindows(mainWindow, player);
    linkBrowser(mainWindow, player);
}

} // namespace vardeck::core
