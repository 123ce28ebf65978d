// The song information, statistics, copy and browser windows, linked to the
// player layer through the command table and the windows' callbacks. Each is
// made by the command that first shows it.
#include "ui/windowlinks.h"

#include "app/corefilenames.h"
#include "app/player.h"
#include "platform/programfolder.h"
#include "ui/browser/browserUnit.h"
#include "ui/dialogs/dialogs.h"
#include "ui/mainwindow/mixerUnit.h"
#include "ui/song/copyUnit.h"
#include "ui/song/mpegUnit.h"
#include "ui/song/statsUnit.h"
#include "ui/windows.h"

namespace vardeck::core {

namespace {

// Sets the commands that open the windows and gives each window its callbacks when it is made. A
// command's handler asks windowOnFirstUse() for its window; the first call creates it and runs the
// linking lambda once, later calls return the same window. The callbacks reach the player when
// they are called, so windows work on its present state, while settings are copied in at creation
// and then followed through SettingsModel::changed. The handlers hold references to the main
// window and the player, which must outlive them.
TmpegForm& tagWindow(TVardeckClass& mainWindow, app::SettingsModel& settings) {
    return windowOnFirstUse(mpegForm, &mainWindow, [&settings](TmpegForm& form) {
        form.ShownTag = media::TagChoice(settings.values().ShownTag);
        // The form is the connection's context object, so the handler, which refers to the form,
        // is dropped when the form is destroyed.
        QObject::connect(&settings, &app::SettingsModel::changed, &form,
                         [&settings, &form](const QString& key) {
                             if (key == QLatin1String("ShownTag"))
                                 form.ShownTag = media::TagChoice(settings.values().ShownTag);
                         });
        form.OnError = [&form](const QString& title, const QString& text) {
            messageBox(&form, title, text, QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok);
        };
    });
}

void linkTagWindow(TVardeckClass& mainWindow, app::Player& player) {
    // The tag window opens only on a file that exists.
    const auto showSongInfo = [&mainWindow, &player](const QString& path) {
        if (isRegularFile(path))
            tagWindow(mainWindow, player.settings()).showFile(path);
    };
    app::CommandTable& commands = player.commands();
    // The current file is looked up when the command runs, not when it is linked. A path that is
    // no regular file opens nothing and gives no message.
    commands.setAction(app::CommandId::ShowSongInfo,
                       [&player, showSongInfo] { showSongInfo(player.currentFile()); });
    commands.setAction(app::CommandId::FileInformation, [&mainWindow, &player, showSongInfo] {
        const int line = mainWindow.selectedPlaylistLine();
        if (line >= 0 && line < player.count())
            showSongInfo(player.entryFile(line));
    });
}

void linkListWindows(TVardeckClass& mainWindow, app::Player& player) {
    const auto statistics = [&mainWindow, &player]() -> TplayliststatForm& {
        return windowOnFirstUse(
            playliststatForm, &mainWindow, [&mainWindow, &player](TplayliststatForm& form) {
                // Hands out a pointer to the player's own playlist, asked for anew at each call,
                // so the window must not delete it.
                form.OnPlaylist = [&player] { return &player.playlist(); };
                form.OnDurationText = [&mainWindow] { return mainWindow.playlistTotalText(); };
            });
    };
    const auto copy = [&mainWindow, &player]() -> TcopyForm& {
        return windowOnFirstUse(copyForm, &mainWindow, [&player](TcopyForm& form) {
            form.OnPlaylist = [&player] { return &player.playlist(); };
            // The names are converted first, then the old list is cleared and the new songs are
            // added in the order of files. An empty vector thus leaves the playlist cleared.
            form.OnReplacePlaylist = [&player](const std::vector<std::string>& files) {
                QStringList songs;
                for (const std::string& file : files)
                    songs << fileNameText(file);
                player.clear();
                player.addFiles(songs);
            };
            form.OnReport = [&form](const QString& title, const QString& text) {
                messageBox(&form, title, text, QMessageBox::Information, QMessageBox::Ok,
                           QMessageBox::Ok);
            };
        });
    };

    app::CommandTable& commands = player.commands();
    commands.setAction(app::CommandId::PlaylistStatistics,
                       [statistics] { execModal(statistics()); });
    commands.setAction(app::CommandId::CopyPlaylist, [copy] { execModal(copy()); });
}

// Runs once, when the browser is made. The services hold references to the form, the player and
// the main window; the form keeps them for its lifetime.
void linkBrowserForm(TbrowserForm& form, TVardeckClass& mainWindow, app::Player& player) {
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
    // The transport buttons go through the command table, so they run whatever action is set for
    // that command at the time.
    services.pause = [&player] { player.commands().trigger(app::CommandId::Pause); };
    services.stop = [&player] { player.commands().trigger(app::CommandId::Stop); };
    services.previous = [&player] { player.commands().trigger(app::CommandId::Previous); };
    services.next = [&player] { player.commands().trigger(app::CommandId::Next); };
    services.showMainWindow = [&mainWindow] {
        mainWindow.show();
        mainWindow.raise();
        mainWindow.activateWindow();
    };
    services.messageBox = [&form](const QString& title, const QString& text,
                                  QMessageBox::StandardButtons buttons,
                                  QMessageBox::StandardButton defaultButton) {
        return messageBox(&form, title, text, QMessageBox::Question, buttons, defaultButton);
    };
    services.execModal = [](QDialog& dialog) { return execModal(dialog); };
    services.keptFilesFolder = QString::fromStdString(platform::programFolder());
    form.setServices(std::move(services));

    // The line template is the setting BrowserQuery: the field shows the
    // model's value and every edit of the field goes back into the model.
    app::SettingsModel& settings = player.settings();
    // The field is filled before browserQueryChanged is connected below, so this first value is
    // not sent back to the model as an edit.
    form.setBrowserQuery(settings.values().BrowserQuery);
    form.setShownTag(media::TagChoice(settings.values().ShownTag));
    // The comparison keeps the field's own edits from being written back into it: once an edit is
    // stored, field and model are equal and the field is left alone. A value changed elsewhere
    // differs and is shown.
    QObject::connect(&settings, &app::SettingsModel::changed, &form,
                     [&settings, &form](const QString& key) {
                         if (key == QLatin1String("BrowserQuery") &&
                             form.browserQuery() != settings.values().BrowserQuery)
                             form.setBrowserQuery(settings.values().BrowserQuery);
                         else if (key == QLatin1String("ShownTag"))
                             form.setShownTag(media::TagChoice(settings.values().ShownTag));
                     });
    // The settings object is the context here and the form the sender, so the connection ends with
    // whichever is destroyed first.
    QObject::connect(&form, &TbrowserForm::browserQueryChanged, &settings,
                     [&settings](const QString& text) {
                         settings.edit([&text](TVardeckSettings& s) { s.BrowserQuery = text; });
                     });
}

void linkBrowser(TVardeckClass& mainWindow, app::Player& player) {
    player.commands().setAction(app::CommandId::ShowBrowser, [&mainWindow, &player] {
        TbrowserForm& form =
            windowOnFirstUse(browserForm, &mainWindow, [&mainWindow, &player](TbrowserForm& made) {
                linkBrowserForm(made, mainWindow, player);
            });
        // Shown without execModal(), unlike the statistics and copy windows, so the main window
        // stays usable. Raising and activating bring a browser that is already open to the front.
        form.show();
        form.raise();
        form.activateWindow();
    });
}

} // namespace

// Only sets command handlers and makes none of these windows. The three calls set different
// commands, so their order does not matter.
void linkSongWindows(TVardeckClass& mainWindow, app::Player& player) {
    linkTagWindow(mainWindow, player);
    linkListWindows(mainWindow, player);
    linkBrowser(mainWindow, player);
}

} // namespace vardeck::core
