// TSettingsStore: loading vardeck.ini into the settings record with its apply
// steps, saving it back, and the start-up equalizer preset of mixer.ini.
#pragma once

#include "settingskeys.h"
#include "vardecksettings.h"

#include <QDate>
#include <QSize>

#include <array>
#include <functional>
#include <optional>
#include <string>

// Where the load takes the defaults that depend on the machine and the day.
struct TSettingsEnvironment {
    std::function<QSize()> screenSize; // the whole screen; 0 x 0 when unset
    std::function<QSize()> windowSize; // the main window now; 0 x 0 when unset
    std::function<QDate()> today = [] { return QDate::currentDate(); };
};

// What the load calls as it goes: an apply hook per step (unset hooks are
// skipped) and, after every key read, `keyLoaded` so that the control that
// holds the key can mirror it.
class TSettingsHooks {
public:
    using Apply = std::function<void(const TVardeckSettings&)>;
    using KeyLoaded = std::function<void(const TSettingKey&, const TVardeckSettings&)>;

    void on(TSettingsStep step, Apply apply) { m_apply[static_cast<int>(step)] = std::move(apply); }
    const Apply& hook(TSettingsStep step) const { return m_apply[static_cast<int>(step)]; }

    KeyLoaded keyLoaded;

private:
    std::array<Apply, TSettingsStepCount> m_apply;
};

class TSettingsStore {
public:
    // `iniPath`: the settings file, normally defaultPath().
    explicit TSettingsStore(std::string iniPath, TSettingsEnvironment environment = {});

    // ProgramFolder + "vardeck.ini".
    static std::string defaultPath();

    const std::string& path() const { return m_path; }

    // The load (`reloadoptionsBtnClick`): reads every key in table order into
    // `live` and runs the apply steps at their places. A missing file or key
    // gives the key's default; an unreadable number gives the default.
    //
    // An exception from an apply hook does not stop the load: the remaining
    // keys are still read and applied, so that a failing step (a missing
    // decoder, say) cannot leave settings at defaults that the save at exit
    // would then write over the user's. The first such exception is rethrown
    // once the load is complete.
    void load(TVardeckSettings& live, const TSettingsHooks& hooks) const;

    // The save (`saveiniBtnClick`): writes every key but MonthUpdate and
    // DayUpdate in save order, one at a time. Throws
    // vardeck::platform::IniWriteError ("Unable to write to <path>") at the
    // first refused write; keys written before it stay written.
    // `beforeWrite`, when set, is called with each key name just before that
    // key is written.
    void save(const TVardeckSettings& live,
              const std::function<void(std::string_view key)>& beforeWrite = {}) const;

    // The update look-up's date stamp: MonthUpdate and DayUpdate of `today`,
    // written at once. Throws IniWriteError.
    void writeUpdateStamp(QDate today) const;

private:
    TVardeckSettings loadDefaults(const TVardeckSettings& live) const;
    bool stepDue(TSettingsStep step, const TVardeckSettings& live) const;
    QDate today() const;

    std::string m_path;
    TSettingsEnvironment m_environment;
};

// Caption of the shuffle button for a state: -1 "Shuffle (On)", 0
// "Shuffle (Off)"; any other state leaves the caption as it is (nullopt).
std::optional<QString> shuffleButtonCaption(int shuffle);
// The same for the repeat button: "Repeat (On)" / "Repeat (Off)".
std::optional<QString> repeatButtonCaption(int repeat);

// Whether the update schedule `update` asks for a look-up today, given the
// stored month and day of the last one. Bare day and month numbers are
// compared; the year plays no part.
bool updateLookUpDue(int update, int monthUpdate, int dayUpdate, QDate today);

// The start-up equalizer preset: EqualyzerTrack1 ... EqualyzerTrack10 of
// section "Options" in the file at `mixerIniPath` (normally ProgramFolder +
// "mixer.ini"), each a slider position; missing keys give 80. The program
// never writes this file.
std::array<int, 10> readStartupPreset(const std::string& mixerIniPath);
