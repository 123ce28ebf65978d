// The settings table: keys, types, fields, ranges; apply steps; save order.
#include "settingskeys.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// The unary plus turns the captureless lambda into a plain function pointer. Its deduced return
// type, bool&, int& or QString&, picks the alternative of TSettingField, and TSettingKey::type()
// derives the key's type from that index, so no row has to state it. `member` may also be an array
// element, as in EqualyzerTrack[0].
#define FIELD(member)                                                                              \
    +[](TVardeckSettings & s) -> auto& {                                                           \
        return s.member;                                                                           \
    }
// Leaves the range at Any with bounds 0 and 0; readKey looks at them for int fields only.
#define KEY(name, member)                                                                          \
    TSettingKey {                                                                                  \
        name, FIELD(member)                                                                        \
    }
// The bounds are only stored in the row: readKey hands them to readSettingInteger, while writeKey
// writes the number without consulting them.
#define CLAMPED(name, member, lo, hi)                                                              \
    TSettingKey {                                                                                  \
        name, FIELD(member), TSettingRange::Clamp, lo, hi                                          \
    }
// A key that also goes to the decoder: its reading rule is the decoder's.
#define DECODER(name, member) decoderRow(name, FIELD(member))

// Takes range and bounds from decoderSettingKey, so they are not repeated in this table. As this
// is an ordinary function call, Keys may be filled at program start rather than at compile time,
// and static initialisers in other source files cannot rely on it.
TSettingKey decoderRow(std::string_view name, TSettingField field) {
    const TDecoderKey& key = decoderSettingKey(name);
    return TSettingKey{name, field, key.range, key.min, key.max};
}

// Row order is load order, and apply steps run between rows, so moving a row can change what a
// step sees. MonthUpdate and DayUpdate have to precede Update, because the UpdateLookUp step runs
// right after Update and is decided from them; Repeat and Shuffle precede it for their caption
// steps. A new key needs an entry in SaveOrder as well.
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
    DECODER("UseEqualyzer", UseEqualyzer),
    DECODER("EqualyzerTrack1", EqualyzerTrack[0]),
    DECODER("EqualyzerTrack2", EqualyzerTrack[1]),
    DECODER("EqualyzerTrack3", EqualyzerTrack[2]),
    DECODER("EqualyzerTrack4", EqualyzerTrack[3]),
    DECODER("EqualyzerTrack5", EqualyzerTrack[4]),
    DECODER("EqualyzerTrack6", EqualyzerTrack[5]),
    DECODER("EqualyzerTrack7", EqualyzerTrack[6]),
    DECODER("EqualyzerTrack8", EqualyzerTrack[7]),
    DECODER("EqualyzerTrack9", EqualyzerTrack[8]),
    DECODER("EqualyzerTrack10", EqualyzerTrack[9]),
    KEY("PlaylistIcon", PlaylistIcon),
    DECODER("OutputDeviceIndex", OutputDeviceIndex),
    DECODER("UseWaveMapper", UseWaveMapper),
    DECODER("OutQuality", OutQuality),
    DECODER("PitchPosition", PitchPosition),
    // Beyond the classic keys: which tag is shown, and ReplayGain.
    TSettingKey{"ShownTag", FIELD(ShownTag), TSettingRange::KeepCurrent, 0, 1},
    DECODER("ReplayGainMode", ReplayGainMode),
    DECODER("ReplayGainPreamp", ReplayGainPreamp),
    DECODER("LinearEqualyzation", LinearEqualyzation),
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
    DECODER("CodecPriority", CodecPriority),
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

#undef DECODER
#undef CLAMPED
#undef KEY
#undef FIELD

using S = TSettingsStep;
// Rows must follow the order of their afterKey in Keys; rows sharing a key run as listed, so
// Update is followed by UpdateLookUp, ShuffleCaption and RepeatCaption. afterKey matters to the
// load and liveKeys to later edits, so they can differ: ShuffleCaption follows Update on load but
// answers an edit of Shuffle. Where a liveKeys list is split over several literals, each piece but
// the last must end in a blank, or two names fuse into one unknown key.
const TSettingsStepPlace Steps[] = {
    {S::StayOnTop, "Plug-insAutostart", "StayOnTop", "PlayerStayOnTop"},
    {S::WindowPosition, "PositionY", "WindowPosition", "PositionX PositionY"},
    {S::UpdateLookUp, "Update", "UpdateLookUp"},
    {S::ShuffleCaption, "Update", "ShuffleCaption", "Shuffle"},
    {S::RepeatCaption, "Update", "RepeatCaption", "Repeat"},
    {S::Equalizer, "PlaylistIcon", "Equalizer",
     "UseEqualyzer EqualyzerTrack1 EqualyzerTrack2 EqualyzerTrack3 EqualyzerTrack4 EqualyzerTrack5 "
     "EqualyzerTrack6 EqualyzerTrack7 EqualyzerTrack8 EqualyzerTrack9 EqualyzerTrack10 "
     "LinearEqualyzation"},
    {S::PlaylistIcon, "PlaylistIcon", "PlaylistIcon", "PlaylistIcon"},
    {S::OutputDevice, "OutputDeviceIndex", "OutputDevice", "OutputDeviceIndex"},
    {S::OutputDriver, "UseWaveMapper", "OutputDriver", "UseWaveMapper"},
    {S::OutQuality, "OutQuality", "OutQuality", "OutQuality"},
    {S::Pitch, "PitchPosition", "Pitch", "PitchPosition"},
    {S::ReplayGain, "ReplayGainPreamp", "ReplayGain", "ReplayGainMode ReplayGainPreamp"},
    {S::TrayButtons, "NextTrayIcon", "TrayButtons",
     "PlayTrayIcon PauseTrayIcon StopTrayIcon PrevTrayIcon NextTrayIcon"},
    {S::RefreshTimer, "HookFormToScreenBorders", "RefreshTimer", "MeterSpeed"},
    {S::SysTray, "HookFormToScreenBorders", "SysTray", "ViewOnSysTray"},
    {S::IconPreview, "IconIndex", "IconPreview", "IconIndex"},
    {S::Priorities, "CodecPriority", "Priorities", "ApplicationPriority CodecPriority"},
    {S::ProtocolChoice, "ICYProtocol", "ProtocolChoice", "AllowAllProtocols"},
    {S::RipperChoice, "UseInternalRipper", "RipperChoice", "UseInternalRipper"},
    {S::ShellRegistration, "RipperCommandLine", "ShellRegistration"},
};

// The order differs from Keys: BrowserQuery is first here but eighth there. Each key except
// MonthUpdate and DayUpdate must appear exactly once, or settingsSaveKeys() throws and save()
// stops before its first write.
const std::string_view SaveOrder[] = {
    "BrowserQuery",
    "PlayerStayOnTop",
    "Plug-insAutostart",
    "Update",
    "Repeat",
    "Shuffle",
    "PlaylistIndex",
    "PositionX",
    "PositionY",
    "UseEqualyzer",
    "EqualyzerTrack1",
    "EqualyzerTrack2",
    "EqualyzerTrack3",
    "EqualyzerTrack4",
    "EqualyzerTrack5",
    "EqualyzerTrack6",
    "EqualyzerTrack7",
    "EqualyzerTrack8",
    "EqualyzerTrack9",
    "EqualyzerTrack10",
    "Skin",
    "OutputDeviceIndex",
    "UseWaveMapper",
    "OutQuality",
    "PitchPosition",
    "ShownTag",
    "ReplayGainMode",
    "ReplayGainPreamp",
    "LinearEqualyzation",
    "FreeDevice",
    "PlaylistIcon",
    "ScrollQuery",
    "PlayTrayIcon",
    "PauseTrayIcon",
    "StopTrayIcon",
    "PrevTrayIcon",
    "NextTrayIcon",
    "DisableMeter",
    "MeterSpeed",
    "Autostart",
    "ViewOnSysTray",
    "TimeRemaning",
    "HookFormToScreenBorders",
    "PlaylistQuery",
    "PlaylistAppend",
    "PlaylistRelativeDir",
    "PlaylistExportValidOnly",
    "IconIndex",
    "RegisterMPEG1",
    "RegisterMPEG2",
    "RegisterMPEG3",
    "RegisterPlaylistM3U",
    "RegisterPlaylistPLS",
    "RegisterTypesAtStart",
    "MPEGDescription",
    "PlaylistDescription",
    "ApplicationPriority",
    "CodecPriority",
    "CPUPowerWarning",
    "UsedMemWarning",
    "AllWarnings",
    "WarningsEnable",
    "PercentWarningLevel",
    "AllowAllProtocols",
    "HTTPProtocol",
    "FTPProtocol",
    "UPDProtocol",
    "ICYProtocol",
    "UseInternalRipper",
    "RipperApplication",
    "RipperCommandLine",
};

} // namespace

// The span views a static array, so it and pointers to its rows stay valid until the program ends.
std::span<const TSettingKey> settingKeys() {
    return Keys;
}
std::span<const TSettingsStepPlace> settingsSteps() {
    return Steps;
}
std::span<const std::string_view> settingsSaveOrder() {
    return SaveOrder;
}

const TSettingKey* findSettingKey(std::string_view name) {
    const auto it = std::find_if(std::begin(Keys), std::end(Keys),
                                 [&](const TSettingKey& k) { return k.name == name; });
    // Gives the address of the row inside Keys, not of a copy, so settingsSaveKeys() can hold on
    // to it.
    return it == std::end(Keys) ? nullptr : &*it;
}

namespace {

// Splits at blanks only; leading, trailing and repeated blanks yield no empty words. The results
// are views into `text`, whose characters must outlive them; the lists in Steps are string
// literals and do.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> result;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        // Only blanks are left, as after a trailing blank, so there is no further word to cut out.
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        // The last word has no blank after it, so find() gives npos and min() takes the remaining
        // size instead. For "PositionX PositionY" the first word ends at 9; the rest is "
        // PositionY", and once its blank is removed the second word ends at 9 too.
        const std::size_t end = std::min(text.find(' '), text.size());
        result.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return result;
}

// The index doubles as the key's place in load order. It searches the span it is given rather than
// Keys, so checkSettingsTable can judge whatever table it is handed. For a name present twice the
// first row counts.
int keyPosition(std::span<const TSettingKey> keys, std::string_view name) {
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].name == name)
            return int(i);
    return -1;
}

std::string quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

} // namespace

// Collects the faults of all three parts instead of stopping at the first: duplicate keys, then
// the save order, then the steps. settingsSaveKeys() reports the front one, so this order decides
// which fault is seen.
std::vector<std::string> checkSettingsTable(std::span<const TSettingKey> keys,
                                            std::span<const TSettingsStepPlace> steps,
                                            std::span<const std::string_view> saveOrder) {
    std::vector<std::string> faults;
    std::set<std::string_view> seen;
    // insert() reports false for a name already present, so a key listed three times yields two
    // faults.
    for (const TSettingKey& key : keys)
        if (!seen.insert(key.name).second)
            faults.push_back("key " + quoted(key.name) + " is named twice");

    // Takes in only names that are real keys; the pass after the next loop uses it to find the
    // keys that the save order forgot.
    std::set<std::string_view> saved;
    for (std::string_view name : saveOrder) {
        if (keyPosition(keys, name) < 0)
            faults.push_back("save order names " + quoted(name) + ", which is no key");
        else if (!saved.insert(name).second)
            faults.push_back("save order writes " + quoted(name) + " twice");
    }
    // The two exempt keys are written by TSettingsStore::writeUpdateStamp() instead.
    for (const TSettingKey& key : keys)
        if (key.name != "MonthUpdate" && key.name != "DayUpdate" && !saved.count(key.name))
            faults.push_back("save order leaves out " + quoted(key.name));

    // Starts below index 0, so a step after the very first key passes. Equal positions pass too,
    // since several steps may follow one key: three sit at Update, index 10. A step after
    // PositionY, index 4, placed behind those would be reported, and lastPlace would stay at 10
    // for judging the rows that follow.
    int lastPlace = -1;
    for (const TSettingsStepPlace& place : steps) {
        const int position = keyPosition(keys, place.afterKey);
        if (position < 0)
            faults.push_back("step " + quoted(place.name) + " follows " + quoted(place.afterKey) +
                             ", which is no key");
        else if (position < lastPlace)
            faults.push_back("step " + quoted(place.name) + " is out of load order");
        else
            lastPlace = position;
        // Runs even when the step's own place was faulty. An empty list yields no words, so steps
        // that only the load runs pass.
        for (std::string_view key : words(place.liveKeys))
            if (keyPosition(keys, key) < 0)
                faults.push_back("step " + quoted(place.name) + " is edited by " + quoted(key) +
                                 ", which is no key");
    }
    return faults;
}

std::span<const TSettingKey* const> settingsSaveKeys() {
    // The lambda runs on the first call, and later calls reuse its result. If it throws, the
    // static stays uninitialised and the next call checks the table again.
    static const std::vector<const TSettingKey*> rows = [] {
        const std::vector<std::string> faults = checkSettingsTable(Keys, Steps, SaveOrder);
        if (!faults.empty())
            throw std::logic_error("settings table: " + faults.front());
        std::vector<const TSettingKey*> resolved;
        // The check has shown each of these names to be a key, so no lookup here gives null and
        // save() can dereference every entry.
        for (std::string_view name : SaveOrder)
            resolved.push_back(findSettingKey(name));
        return resolved;
    }();
    return rows;
}

std::span<const TSettingsStep> liveStepsFor(std::string_view key) {
    // Every edit asks this for each changed key: split the steps' key lists
    // once, not per call.
    static const std::map<std::string_view, std::vector<TSettingsStep>> byKey = [] {
        std::map<std::string_view, std::vector<TSettingsStep>> steps;
        // Walking Steps in the outer loop keeps each key's list in load order. afterKey plays no
        // part: an edit of PlaylistIcon gives the PlaylistIcon step alone, although Equalizer
        // follows the same key on load.
        for (const TSettingsStepPlace& place : Steps)
            for (std::string_view edited : words(place.liveKeys))
                steps[edited].push_back(place.step);
        return steps;
    }();
    const auto found = byKey.find(key);
    // An unknown name and a key that no step lists, such as Skin, both end here.
    if (found == byKey.end())
        return {};
    // The span views a vector in the static map, so it outlives the call. Conditions such as that
    // of ShuffleCaption are not tested here.
    return found->second;
}
