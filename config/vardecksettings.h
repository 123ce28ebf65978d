// TVardeckSettings: the live values of every setting of vardeck.ini. The
// controls that edit a setting mirror its field here; the initial values
// below are the controls' initial states and the settings' defaults.
#pragma once

#include "decodersettings.h"

#include <QString>

#include <array>

// Fields are named after their keys (section "Options"); `PluginsAutostart`
// is the key "Plug-insAutostart". Fields the settings store computes a default
// for at load time (positions, the update date, BrowserQuery) start as shown.
// The keys that go to the decoder are in TDecoderSettings.
struct TVardeckSettings : TDecoderSettings {
    bool PlayerStayOnTop = false;
    bool PluginsAutostart = false;
    QString Skin = QStringLiteral("default");
    int PositionX = 0;
    int PositionY = 0;
    int Repeat = 0;  // -1 on, 0 off
    int Shuffle = 0; // -1 on, 0 off
    QString BrowserQuery = QStringLiteral("%8 [%7] %1 %2");
    int MonthUpdate = 0;
    int DayUpdate = 0;
    int Update = 3; // 0 every day, 1 every week, 2 every month, 3 manual only
    int PlaylistIndex = 0;
    int PlaylistIcon = 0;
    bool FreeDevice = false;
    QString ScrollQuery = QStringLiteral("(%8) - %10 - [%7] %1 %2");
    bool PlayTrayIcon = false;
    bool PauseTrayIcon = false;
    bool StopTrayIcon = false;
    bool PrevTrayIcon = false;
    bool NextTrayIcon = false;
    bool DisableMeter = false;
    int MeterSpeed = 59; // milliseconds, 1-300
    bool Autostart = true;
    bool ViewOnSysTray = false;
    bool TimeRemaning = false;
    bool HookFormToScreenBorders = false;
    QString PlaylistQuery = QStringLiteral("%8 [%7] %1 %2");
    bool PlaylistAppend = false;
    bool PlaylistRelativeDir = true;
    bool PlaylistExportValidOnly = false;
    int IconIndex = 0;
    bool RegisterMPEG1 = true;
    bool RegisterMPEG2 = true;
    bool RegisterMPEG3 = true;
    bool RegisterPlaylistM3U = true;
    bool RegisterPlaylistPLS = true;
    bool RegisterTypesAtStart = false;
    QString MPEGDescription = QStringLiteral("MPEG File");
    QString PlaylistDescription = QStringLiteral("Playlist File");
    int ApplicationPriority = 0; // "IDLE" ... "Time Critical"
    bool CPUPowerWarning = true;
    bool UsedMemWarning = false;
    bool AllWarnings = false;
    bool WarningsEnable = false;
    int PercentWarningLevel = 100;
    bool AllowAllProtocols = true;
    bool HTTPProtocol = false;
    bool FTPProtocol = false;
    bool UPDProtocol = false;
    bool ICYProtocol = false;
    bool UseInternalRipper = true;
    QString RipperApplication = QStringLiteral("Playlist FIle");
    QString RipperCommandLine = QStringLiteral("Playlist FIle");
    int ShownTag = 0; // 0 ID3v2 where the file has one, else ID3v1; 1 ID3v1 only

    bool operator==(const TVardeckSettings&) const = default;
};
