// The observable settings: values, per-key notifications, apply steps.
#include "app/settingsmodel.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace vardeck::app {

namespace {

// True when the value of `key` differs between the two records. The field
// accessors take a mutable record; they only read here.
bool settingDiffers(const TSettingKey& key, TVardeckSettings& a, TVardeckSettings& b) {
    return std::visit([&](auto field) { return field(a) != field(b); }, key.field);
}

} // namespace

SettingsModel::SettingsModel(std::string iniPath, QObject* parent)
    : QObject(parent),
      m_path(iniPath.empty() ? TSettingsStore::defaultPath() : std::move(iniPath)) {
    // Checks the table once: a save order or step place that names no key
    // must fail here, not when the settings are written at exit.
    settingsSaveKeys();
}

void SettingsModel::onApply(TSettingsStep step, Apply apply) {
    Apply& slot = m_apply[static_cast<int>(step)];
    if (slot)
        throw std::logic_error("settings apply step registered twice");
    slot = std::move(apply);
}

void SettingsModel::reapply(TSettingsStep step) {
    if (const Apply& apply = m_apply[static_cast<int>(step)])
        apply(m_values);
}

bool SettingsModel::hasApply(TSettingsStep step) const {
    return bool(m_apply[static_cast<int>(step)]);
}

void SettingsModel::edit(const std::function<void(TVardeckSettings&)>& change) {
    TVardeckSettings before = m_values;
    change(m_values);
    if (before == m_values)
        return;
    announce(before);
}

void SettingsModel::announce(TVardeckSettings& before) {
    std::vector<TSettingsStep> due;
    for (const TSettingKey& key : settingKeys()) {
        if (!settingDiffers(key, before, m_values))
            continue;
        emit changed(QString::fromUtf8(key.name.data(), qsizetype(key.name.size())));
        for (TSettingsStep step : liveStepsFor(key.name))
            if (std::find(due.begin(), due.end(), step) == due.end())
                due.push_back(step);
    }
    std::sort(due.begin(), due.end());
    for (TSettingsStep step : due)
        if (const Apply& apply = m_apply[static_cast<int>(step)])
            apply(m_values);
}

void SettingsModel::load(const TSettingsEnvironment& environment) {
    TSettingsHooks hooks;
    for (int step = 0; step < TSettingsStepCount; ++step)
        if (m_apply[step])
            hooks.on(static_cast<TSettingsStep>(step), m_apply[step]);
    hooks.keyLoaded = [this](const TSettingKey& key, const TVardeckSettings&) {
        emit changed(QString::fromUtf8(key.name.data(), qsizetype(key.name.size())));
    };
    TSettingsStore(m_path, environment).load(m_values, hooks);
}

void SettingsModel::save() const {
    TSettingsStore(m_path).save(m_values);
}

} // namespace vardeck::app
