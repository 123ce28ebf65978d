// The settings table: keys, types, fields, ranges; apply steps; save order.
#include "settingskeys.h"

#include <algorithm>

namespace {

#define FIELD(member) +[](TVardeckSettings& s) -> auto& { return s.member; }
#define KEY(name, member) TSettingKey{name, FIELD(member)}
#define CLAMPED(name, member, lo, hi) TSettingKey{name, FIELD(member), TSettingRange::Clamp, lo, hi}

const TSettingKey Keys[] = {
    KEY("PlayerStayOnTop", PlayerStayOnTop),
    KEY("Plug-insAutostart", PluginsAutostart),
    KEY("Skin", Skin),
    KEY("PositionX", PositionX),
    KEY("PositionY", PositionY),
    KEY("Repeat", Repeat),
    KEY("Shuffle", Shuffle),
    KEY("BrowserQuery", BrowserQuery),
    KEY("MonthUpdate", MonthUpdate),
    KEY("DayUpdate", DayUpdate),
    TSettingKey{"Update", FIELD(Update), TSettingRange::KeepCurrent, 0, 3},
    KEY("PlaylistIndex", PlaylistIndex),
    KEY("UseEqualyzer", UseEqualyzer),
    CLAMPED("EqualyzerTrack1", EqualyzerTrack[0], 0, 160),
    CLAMPED("EqualyzerTrack2", EqualyzerTrack[1], 0, 160),
    CLAMPED("EqualyzerTrack3", EqualyzerTrack[2], 0, 160),
    CLAMPED("EqualyzerTrack4", EqualyzerTrack[3], 0, 160),
    CLAMPED("EqualyzerTrack5", EqualyzerTrack[4], 0, 160),
    CLAMPED("EqualyzerTrack6", EqualyzerTrack[5], 0, 160),
    CLAMPED("EqualyzerTrack7", EqualyzerTrack[6], 0, 160),
    CLAMPED("EqualyzerTrack8", EqualyzerTrack[7], 0, 160),
    CLAMPED("EqualyzerTrack9", EqualyzerTrack[8], 0, 160),
    CLAMPED("EqualyzerTrack10", EqualyzerTrack[9], 0, 160),
    KEY("PlaylistIcon", PlaylistIcon),
    KEY("OutputDeviceIndex", OutputDeviceIndex),
    KEY("UseWaveMapper", UseWaveMapper),
    TSettingKey{"OutQuality", FIELD(OutQuality), TSettingRange::KeepCurrent, 0, 2},
    CLAMPED("PitchPosition", PitchPosition, 0, 2000),
    KEY("LinearEqualyzation", LinearEqualyzation),
    KEY("FreeDevice", FreeDevice),
    KEY("ScrollQuery", ScrollQuery),
    KEY("PlayTrayIcon", PlayTrayIcon),
    KEY("PauseTrayIcon", PauseTrayIcon),
    KEY("StopTrayIcon", StopTrayIcon),
    KEY("PrevTrayIcon", PrevTrayIcon),
    KEY("NextTrayIcon", NextTrayIcon),
    KEY("DisableMeter", DisableMeter),
    CLAMPED("MeterSpeed", MeterSpeed, 1, 300),
    KEY("Autostart", Autostart),
    KEY("ViewOnSysTray", ViewOnSysTray),
    KEY("TimeRemaning", TimeRemaning),
    KEY("HookFormToScreenBorders", HookFormToScreenBorders),
    KEY("PlaylistQuery", PlaylistQuery),
    KEY("PlaylistAppend", PlaylistAppend),
    KEY("PlaylistRelativeDir", PlaylistRelativeDir),
    KEY("PlaylistExportValidOnly", PlaylistExportValidOnly),
    KEY("IconIndex", IconIndex),
    KEY("RegisterMPEG1", RegisterMPEG1),
    KEY("RegisterMPEG2", RegisterMPEG2),
    KEY("RegisterMPEG3", RegisterMPEG3),
    KEY("RegisterPlaylistM3U", RegisterPlaylistM3U),
    KEY("RegisterPlaylistPLS", RegisterPlaylistPLS),
    KEY("RegisterTypesAtStart", RegisterTypesAtStart),
    KEY("MPEGDescription", MPEGDescription),
    KEY("PlaylistDescription", PlaylistDescription),
    KEY("ApplicationPriority", ApplicationPriority),
    KEY("CodecPriority", CodecPriority),
    KEY("CPUPowerWarning", CPUPowerWarning),
    KEY("UsedMemWarning", UsedMemWarning),
    KEY("AllWarnings", AllWarnings),
    KEY("WarningsEnable", WarningsEnable),
    CLAMPED("PercentWarningLevel", PercentWarningLevel, 0, 100),
    KEY("AllowAllProtocols", AllowAllProtocols),
    KEY("HTTPProtocol", HTTPProtocol),
    KEY("FTPProtocol", FTPProtocol),
    KEY("UPDProtocol", UPDProtocol),
    KEY("ICYProtocol", ICYProtocol),
    KEY("UseInternalRipper", UseInternalRipper),
    KEY("RipperApplication", RipperApplication),
    KEY("RipperCommandLine", RipperCommandLine),
};

#undef CLAMPED
#undef KEY
#undef FIELD

using S = TSettingsStep;
const TSettingsStepPlace Steps[] = {
    {S::StayOnTop, "Plug-insAutostart", "StayOnTop"},
    {S::WindowPosition, "PositionY", "WindowPosition"},
    {S::UpdateLookUp, "Update", "UpdateLookUp"},
    {S::ShuffleCaption, "Update", "ShuffleCaption"},
    {S::RepeatCaption, "Update", "RepeatCaption"},
    {S::Equalizer, "PlaylistIcon", "Equalizer"},
    {S::PlaylistIcon, "PlaylistIcon", "PlaylistIcon"},
    {S::OutputDevice, "OutputDeviceIndex", "OutputDevice"},
    {S::OutputDriver, "UseWaveMapper", "OutputDriver"},
    {S::OutQuality, "OutQuality", "OutQuality"},
    {S::Pitch, "PitchPosition", "Pitch"},
    {S::TrayButtons, "NextTrayIcon", "TrayButtons"},
    {S::RefreshTimer, "HookFormToScreenBorders", "RefreshTimer"},
    {S::SysTray, "HookFormToScreenBorders", "SysTray"},
    {S::IconPreview, "IconIndex", "IconPreview"},
    {S::Priorities, "CodecPriority", "Priorities"},
    {S::ProtocolChoice, "ICYProtocol", "ProtocolChoice"},
    {S::RipperChoice, "UseInternalRipper", "RipperChoice"},
    {S::ShellRegistration, "RipperCommandLine", "ShellRegistration"},
};

const std::string_view SaveOrder[] = {
    "BrowserQuery", "PlayerStayOnTop", "Plug-insAutostart", "Update", "Repeat", "Shuffle", "PlaylistIndex",
    "PositionX", "PositionY", "UseEqualyzer", "EqualyzerTrack1", "EqualyzerTrack2", "EqualyzerTrack3",
    "EqualyzerTrack4", "EqualyzerTrack5", "EqualyzerTrack6", "EqualyzerTrack7", "EqualyzerTrack8",
    "EqualyzerTrack9", "EqualyzerTrack10", "Skin", "OutputDeviceIndex", "UseWaveMapper", "OutQuality",
    "PitchPosition", "LinearEqualyzation", "FreeDevice", "PlaylistIcon", "ScrollQuery", "PlayTrayIcon",
    "PauseTrayIcon", "StopTrayIcon", "PrevTrayIcon", "NextTrayIcon", "DisableMeter", "MeterSpeed", "Autostart",
    "ViewOnSysTray", "TimeRemaning", "HookFormToScreenBorders", "PlaylistQuery", "PlaylistAppend",
    "PlaylistRelativeDir", "PlaylistExportValidOnly", "IconIndex", "RegisterMPEG1", "RegisterMPEG2",
    "RegisterMPEG3", "RegisterPlaylistM3U", "RegisterPlaylistPLS", "RegisterTypesAtStart", "MPEGDescription",
    "PlaylistDescription", "ApplicationPriority", "CodecPriority", "CPUPowerWarning", "UsedMemWarning",
    "AllWarnings", "WarningsEnable", "PercentWarningLevel", "AllowAllProtocols", "HTTPProtocol", "FTPProtocol",
    "UPDProtocol", "ICYProtocol", "UseInternalRipper", "RipperApplication", "RipperCommandLine",
};

} // namespace

std::span<const TSettingKey> settingKeys() { return Keys; }
std::span<const TSettingsStepPlace> settingsSteps() { return Steps; }
std::span<const std::string_view> settingsSaveOrder() { return SaveOrder; }

const TSettingKey* findSettingKey(std::string_view name) {
    const auto it = std::find_if(std::begin(Keys), std::end(Keys), [&](const TSettingKey& k) { return k.name == name; });
    return it == std::end(Keys) ? nullptr : &*it;
}
