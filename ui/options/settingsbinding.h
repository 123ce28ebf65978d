// Controls of the options window as views over the settings model: each
// shows the value of its key, writes a user's edit back into the model, and
// follows the key when it changes elsewhere (the load, another window). The
// apply steps of the model put an edited value into effect.
#pragma once

#include "app/settingsmodel.h"

#include <initializer_list>

class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace vardeck::config {

// A check box (or one radio button) over a boolean key.
void bindCheck(QAbstractButton* box, app::SettingsModel& model, const char* key);
// A radio button over a boolean key whose click, also on the choice the key
// already holds, puts it into effect: a click that changes nothing runs
// the apply step `again` (the output driver sent to the decoder anew).
void bindCheck(QAbstractButton* box, app::SettingsModel& model, const char* key,
               TSettingsStep again);
// A radio button over the opposite of a boolean key ("External" for
// UseInternalRipper).
void bindCheckInverted(QAbstractButton* box, app::SettingsModel& model, const char* key);
// An edit field over a string key; every typed change is stored.
void bindText(QLineEdit* edit, app::SettingsModel& model, const char* key);
// A slider or dial over an integer key.
void bindSlider(QAbstractSlider* slider, app::SettingsModel& model, const char* key);
// A spin box over an integer key.
void bindSpin(QSpinBox* spin, app::SettingsModel& model, const char* key);
// A drop-down list over an integer key holding the selected index.
void bindIndex(QComboBox* combo, app::SettingsModel& model, const char* key);
// The same, where choosing the entry the key already holds runs the apply
// step `again` (the output device sent to the decoder anew).
void bindIndex(QComboBox* combo, app::SettingsModel& model, const char* key, TSettingsStep again);
// Radio buttons over an integer key: button n selects the value n; a value
// no button has selects none (the buttons keep their state).
void bindChoice(std::initializer_list<QAbstractButton*> buttons, app::SettingsModel& model,
                const char* key);

// Runs `follow` now and whenever one of `keys` changes, for as long as
// `context` lives.
void followKeys(QObject* context, app::SettingsModel& model,
                std::initializer_list<const char*> keys, std::function<void()> follow);

} // namespace vardeck::config
