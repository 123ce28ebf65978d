// The options window's controls bound to keys of the settings model.
#include "ui/options/settingsbinding.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <optional>
#include <stdexcept>
#include <vector>

namespace vardeck::config {

namespace {

template <typename T> using Field = T& (*)(TVardeckSettings&);

// The field of `key`; a name that is no key of the given type is a fault of
// the program, found by the first test that builds the page.
template <typename T> Field<T> fieldOf(const char* key) {
    const TSettingKey* row = findSettingKey(key);
    if (!row || !std::holds_alternative<Field<T>>(row->field))
        throw std::logic_error(std::string("no setting of this type: ") + key);
    return std::get<Field<T>>(row->field);
}

template <typename T> T valueOf(const app::SettingsModel& model, Field<T> field) {
    // The field accessors take the record to write through; this only reads.
    return field(const_cast<TVardeckSettings&>(model.values()));
}

template <typename T> void store(app::SettingsModel& model, Field<T> field, const T& value) {
    model.edit([field, &value](TVardeckSettings& s) { field(s) = value; });
}

// Stores `value`; when the key holds it already, runs the step `again`
// (if any) in place of the edit, which would change nothing.
template <typename T>
void storeOrApplyAgain(app::SettingsModel& model, Field<T> field, const T& value,
                       std::optional<TSettingsStep> again) {
    if (again && valueOf(model, field) == value)
        model.reapply(*again);
    else
        store(model, field, value);
}

// Calls `show` now and when `key` changes, with the control's own signals
// blocked so that showing a value never writes it back.
void follow(QObject* control, app::SettingsModel& model, const char* key,
            std::function<void()> show) {
    const QString name = QString::fromLatin1(key);
    auto quietShow = [control, show] {
        const QSignalBlocker quiet(control);
        show();
    };
    quietShow();
    QObject::connect(&model, &app::SettingsModel::changed, control,
                     [name, quietShow](const QString& changed) {
                         if (changed == name)
                             quietShow();
                     });
}

void bindBool(QAbstractButton* box, app::SettingsModel& model, const char* key, bool inverted,
              std::optional<TSettingsStep> again = std::nullopt) {
    const Field<bool> field = fieldOf<bool>(key);
    follow(box, model, key, [box, &model, field, inverted] {
        const bool on = valueOf(model, field) != inverted;
        // A radio button is only ever ticked from here; unticking it is its
        // partner's business.
        if (on || !box->autoExclusive())
            box->setChecked(on);
    });
    QObject::connect(box, &QAbstractButton::clicked, &model, [box, &model, field, inverted, again] {
        storeOrApplyAgain(model, field, box->isChecked() != inverted, again);
    });
}

// A drop-down list over an integer key, with the step run again or none.
void bindIndexApplying(QComboBox* combo, app::SettingsModel& model, const char* key,
                       std::optional<TSettingsStep> again) {
    const Field<int> field = fieldOf<int>(key);
    follow(combo, model, key, [combo, &model, field] {
        const int index = valueOf(model, field);
        if (index >= 0 && index < combo->count())
            combo->setCurrentIndex(index);
    });
    QObject::connect(combo, &QComboBox::activated, &model, [&model, field, again](int index) {
        storeOrApplyAgain(model, field, index, again);
    });
}

} // namespace

void bindCheck(QAbstractButton* box, app::SettingsModel& model, const char* key) {
    bindBool(box, model, key, false);
}

void bindCheck(QAbstractButton* box, app::SettingsModel& model, const char* key,
               TSettingsStep again) {
    bindBool(box, model, key, false, again);
}

void bindCheckInverted(QAbstractButton* box, app::SettingsModel& model, const char* key) {
    bindBool(box, model, key, true);
}

void bindText(QLineEdit* edit, app::SettingsModel& model, const char* key) {
    const Field<QString> field = fieldOf<QString>(key);
    follow(edit, model, key, [edit, &model, field] {
        const QString value = valueOf(model, field);
        if (edit->text() != value)
            edit->setText(value);
    });
    QObject::connect(edit, &QLineEdit::textChanged, &model,
                     [&model, field](const QString& text) { store(model, field, text); });
}

void bindSlider(QAbstractSlider* slider, app::SettingsModel& model, const char* key) {
    const Field<int> field = fieldOf<int>(key);
    follow(slider, model, key,
           [slider, &model, field] { slider->setValue(valueOf(model, field)); });
    QObject::connect(slider, &QAbstractSlider::valueChanged, &model,
                     [&model, field](int value) { store(model, field, value); });
}

void bindSpin(QSpinBox* spin, app::SettingsModel& model, const char* key) {
    const Field<int> field = fieldOf<int>(key);
    follow(spin, model, key, [spin, &model, field] { spin->setValue(valueOf(model, field)); });
    QObject::connect(spin, &QSpinBox::valueChanged, &model,
                     [&model, field](int value) { store(model, field, value); });
}

void bindIndex(QComboBox* combo, app::SettingsModel& model, const char* key) {
    bindIndexApplying(combo, model, key, std::nullopt);
}

void bindIndex(QComboBox* combo, app::SettingsModel& model, const char* key, TSettingsStep again) {
    bindIndexApplying(combo, model, key, again);
}

void bindChoice(std::initializer_list<QAbstractButton*> buttons, app::SettingsModel& model,
                const char* key) {
    const Field<int> field = fieldOf<int>(key);
    const std::vector<QAbstractButton*> list(buttons);
    for (std::size_t n = 0; n < list.size(); ++n) {
        QAbstractButton* button = list[n];
        const int value = int(n);
        follow(button, model, key, [button, &model, field, value] {
            if (valueOf(model, field) == value)
                button->setChecked(true);
        });
        QObject::connect(button, &QAbstractButton::clicked, &model,
                         [&model, field, value](bool checked) {
                             if (checked)
                                 store(model, field, value);
                         });
    }
}

void followKeys(QObject* context, app::SettingsModel& model,
                std::initializer_list<const char*> keys, std::function<void()> follow) {
    QStringList names;
    for (const char* key : keys)
        names.append(QString::fromLatin1(key));
    follow();
    QObject::connect(&model, &app::SettingsModel::changed, context,
                     [names, follow](const QString& changed) {
                         if (names.contains(changed))
                             follow();
                     });
}

} // namespace vardeck::config
