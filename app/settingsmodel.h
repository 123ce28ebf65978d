// SettingsModel: the live values of vardeck.ini with a notification per key.
// The key table (config/settingskeys.h) says which keys exist, their
// defaults, the load and save order and where the apply steps run; the model
// holds the values, runs each registered apply step at its place in the load
// and again whenever a key it applies is edited later.
#pragma once

#include "config/settingskeys.h"
#include "config/settingsstore.h"
#include "config/vardecksettings.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <string>

namespace vardeck::app {

class SettingsModel : public QObject {
    Q_OBJECT

public:
    using Apply = std::function<void(const TVardeckSettings&)>;

    // `iniPath`: the settings file (TSettingsStore::defaultPath() when empty).
    explicit SettingsModel(std::string iniPath = {}, QObject* parent = nullptr);

    const TVardeckSettings& values() const { return m_values; }
    const std::string& path() const { return m_path; }

    // Changes values; every key whose value changed is announced with
    // changed(), then the apply steps of those keys run, each once, in load
    // order.
    void edit(const std::function<void(TVardeckSettings&)>& change);

    // Runs the apply step `step` again with the values as they are: for a
    // control whose user picked the value its key already holds, which must
    // reach its target again all the same (the output device chosen anew).
    // Nothing when no step is registered.
    void reapply(TSettingsStep step);

    // Registers the apply step `step`, once for the whole run (a second
    // registration throws std::logic_error). The load runs it at its place
    // when it is due; a later edit of one of its keys runs it again.
    void onApply(TSettingsStep step, Apply apply);
    bool hasApply(TSettingsStep step) const;

    // Reads every key of the file in load order, announcing each value and
    // running the steps at their places. Errors of the steps are gathered
    // and the first is rethrown once the load is complete (the store's rule).
    void load(const TSettingsEnvironment& environment = {});

    // Writes every key in save order. Throws "Unable to write to <path>" at
    // the first refused key.
    void save() const;

signals:
    // `key` (its exact name in the file) has a new value.
    void changed(const QString& key);

private:
    void announce(TVardeckSettings& before);

    std::string m_path;
    TVardeckSettings m_values;
    std::array<Apply, TSettingsStepCount> m_apply;
};

} // namespace vardeck::app
