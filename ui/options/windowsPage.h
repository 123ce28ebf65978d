// TwindowsPage: the options window's "Windows" page: the shell icon, the
// file-type list, "Autoregister at Player Start", the two descriptions and
// "Register Icons Relations". A view over the settings model.
#pragma once

#include "app/settingsmodel.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

class TwindowsPage : public QWidget {
    Q_OBJECT

public:
    // `iconFiles`: the "*.ico" files of Icons/, full paths, sorted by name
    // ignoring case.
    TwindowsPage(vardeck::app::SettingsModel& settings, QStringList iconFiles,
                 QWidget* parent = nullptr);

    // The registration (pegicoregBtnClick's work), with its error shown by
    // the caller.
    std::function<void()> registerTypes;

    QGroupBox* iconGroup; // "Filer Icon Related Images (N)"
    QLabel* pegicoImage;  // the preview
    QSlider* pegicoTrack;
    QListWidget* filetypesList;  // MP1, MP2, MP3, M3U, PLS
    QCheckBox* autoregCheck;     // "Autoregister at Player Start"
    QPushButton* pegicoregBtn;   // "Register Icons Relations"
    QLineEdit* mpegdescEdit;     // "Song File Description"
    QLineEdit* playlistdescEdit; // "Playlist File Description"

    // The preview's picture (the wizard shows it too).
    QPixmap iconPreview() const;

public slots:
    void pegicoregBtnClick();
    void pegicoTrackChange();

private:
    vardeck::app::SettingsModel& m_settings;
    QStringList m_iconFiles;
};
