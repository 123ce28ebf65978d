// TdialogPage: the options window's "Dialog" page: the title templates with
// their legend, the five tray speed buttons, the display and playlist
// switches, "Refresh Playlist" and the playlist icon. A view over the
// settings model; the model's apply steps put edits into effect.
#pragma once

#include "app/settingsmodel.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

struct TDialogPageLinks {
    // Redraws the main window's playlist ("Refresh Playlist").
    std::function<void()> refreshPlaylist;
    // The "*.ico" files of Icons/, full paths, sorted by name ignoring case.
    QStringList iconFiles;
    // Whether the desktop has a tray for the icon; none: always one.
    std::function<bool()> trayAvailable;
};

class TdialogPage : public QWidget {
    Q_OBJECT

public:
    TdialogPage(vardeck::app::SettingsModel& settings, TDialogPageLinks links,
                QWidget* parent = nullptr);

    QLineEdit* LabelInserQueryEdit;    // "Scroll Label Text", ScrollQuery
    QLineEdit* playlistInserQueryEdit; // "Playlist line description", PlaylistQuery
    QCheckBox* playTrayCheck;
    QCheckBox* pausetrayCheck;
    QCheckBox* stoptrayCheck;
    QCheckBox* prevtrayCheck;
    QCheckBox* nexttrayCheck;
    QCheckBox* autostartCheck; // "Song Autostart after Open"
    QCheckBox* systrayBox;     // "View Incon on Systray"
    QLabel* systrayNote;       // why the option shows no icon, where there is no tray
    QCheckBox* remaningCheck;  // "Show Time Remaning"
    QCheckBox* hookCheck;      // "Hook to Screen Borders"
    QCheckBox* appendCheck;    // "Append when Existing"
    QCheckBox* relativeCheck;  // "Playlist Relative Path"
    QCheckBox* validonlyCheck; // "Export Valid Only"
    QPushButton* Button1;      // "Refresh Playlist"
    QLabel* playlisticonImage; // the preview
    QSlider* playlisticonTrackBar;

public slots:
    void Button1Click();
    // Shows or hides the note that the desktop has no tray.
    void showTrayAvailability(bool available);

private:
    void showPlaylistIcon();

    vardeck::app::SettingsModel& m_settings;
    TDialogPageLinks m_links;
};
