// The settings table: every key of vardeck.ini in load order with its type
// and field, the apply steps that run between keys, and the save order.
#pragma once

#include "vardecksettings.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class TSettingType { Bool, Int, String };

// How a field is reached in the settings record.
using TSettingField = std::variant<bool& (*)(TVardeckSettings&), int& (*)(TVardeckSettings&),
                                   QString& (*)(TVardeckSettings&)>;

struct TSettingKey {
    std::string_view name;
    TSettingField field;
    TSettingRange range = TSettingRange::Any;
    int min = 0;
    int max = 0;

    TSettingType type() const { return static_cast<TSettingType>(field.index()); }
};

// The apply steps of the load: each runs right after the key it follows
// (several after one key run in this order). Conditional steps run only
// when their condition holds (see TSettingsStore::load).
enum class TSettingsStep {
    StayOnTop,         // menu check and window stay-on-top follow PlayerStayOnTop
    WindowPosition,    // the main window moves to PositionX, PositionY
    UpdateLookUp,      // the update look-up, only when the schedule says it is due
    ShuffleCaption,    // only for Shuffle -1 or 0: shuffleButtonCaption()
    RepeatCaption,     // only for Repeat -1 or 0: repeatButtonCaption()
    Equalizer,         // the equalizer is re-sent to the decoder
    PlaylistIcon,      // playlist-icon preview and path
    OutputDevice,      // the device list selection is applied
    OutputDriver,      // wave mapper or direct output, after the device
    OutQuality,        // decoder quality sent
    Pitch,             // pitch dial set and sent
    ReplayGain,        // ReplayGain mode and pre-amp sent to the decoder
    TrayButtons,       // the five tray speed buttons shown or hidden
    RefreshTimer,      // display refresh timer takes MeterSpeed
    SysTray,           // tray icon and task-bar button follow ViewOnSysTray
    IconPreview,       // shell icon preview refreshed
    Priorities,        // program and decoder priorities applied
    ProtocolChoice,    // protocol boxes enabled exactly when not all are allowed
    RipperChoice,      // ripper fields enabled exactly when the external one is chosen
    ShellRegistration, // only when RegisterTypesAtStart is set
};
inline constexpr int TSettingsStepCount = static_cast<int>(TSettingsStep::ShellRegistration) + 1;

struct TSettingsStepPlace {
    TSettingsStep step;
    std::string_view afterKey;
    std::string_view name;
    // The keys whose live edit (after the load) runs this step again,
    // separated by blanks; empty for steps that only the load runs.
    std::string_view liveKeys = {};
};

// Every key, in the order the load reads them.
std::span<const TSettingKey> settingKeys();
// Every apply step, in the order the load runs them.
std::span<const TSettingsStepPlace> settingsSteps();
// Key names in the order the save writes them (every key but MonthUpdate and
// DayUpdate, which only the update look-up writes).
std::span<const std::string_view> settingsSaveOrder();

// The rows of the save order, resolved once; the table is checked first
// (checkSettingsTable) and a table that fails the check throws
// std::logic_error naming the first fault.
std::span<const TSettingKey* const> settingsSaveKeys();

// The row of `name` (exact spelling), or null.
const TSettingKey* findSettingKey(std::string_view name);

// The faults of a settings table, one text each, none for a sound table: a
// key named twice; a save-order name that is no key, is written twice, or a
// key (other than MonthUpdate and DayUpdate) that the save never writes; a
// step placed after, or edited live by, a key that does not exist; steps out
// of load order.
std::vector<std::string> checkSettingsTable(std::span<const TSettingKey> keys,
                                            std::span<const TSettingsStepPlace> steps,
                                            std::span<const std::string_view> saveOrder);

// The steps that a live edit of `key` runs again, in load order (worked
// out once for all keys).
std::span<const TSettingsStep> liveStepsFor(std::string_view key);
