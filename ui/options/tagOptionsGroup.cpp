// TtagOptionsGroup: tag choice and ReplayGain controls.
#include "ui/options/tagOptionsGroup.h"

#include "ui/options/settingsbinding.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

// The model is not kept as a member: the three bindings at the end are the group's whole link to
// it.
TtagOptionsGroup::TtagOptionsGroup(vardeck::app::SettingsModel& settings, QWidget* parent)
    : QWidget(parent) {
    auto* tags = new QGroupBox(QStringLiteral("Song Tags"), this);
    shownTagCombo = new QComboBox(tags);
    shownTagCombo->setObjectName(QStringLiteral("shownTagCombo"));
    // The position of an entry is the number stored in ShownTag, so new entries belong at the end;
    // moving one would change the meaning of settings already saved.
    shownTagCombo->addItems(
        {QStringLiteral("ID3v2 where present, else ID3v1"), QStringLiteral("ID3v1 only")});
    shownTagHelp = new QLabel(
        QStringLiteral(
            "ID3v2 texts are shown in full and in Unicode. An ID3v1 text is read in the chosen "
            "code page, except when its bytes are valid UTF-8 with at least one multi-byte "
            "character: then it was written in UTF-8 and is shown so. Song-data files keep "
            "the ID3v1 tag."),
        tags);
    shownTagHelp->setObjectName(QStringLiteral("shownTagHelp"));
    shownTagHelp->setWordWrap(true);
    auto* tagsLayout = new QFormLayout(tags);
    tagsLayout->addRow(QStringLiteral("Show"), shownTagCombo);
    // A row given one widget spans both columns, which leaves the wrapped help text the full
    // width.
    tagsLayout->addRow(shownTagHelp);

    auto* gain = new QGroupBox(QStringLiteral("ReplayGain"), this);
    replayGainCombo = new QComboBox(gain);
    replayGainCombo->setObjectName(QStringLiteral("replayGainCombo"));
    // Here too the position is the stored value: "Album" is index 2 of ReplayGainMode.
    replayGainCombo->addItems(
        {QStringLiteral("Off"), QStringLiteral("Track"), QStringLiteral("Album")});
    preampSpin = new QSpinBox(gain);
    preampSpin->setObjectName(QStringLiteral("preampSpin"));
    preampSpin->setRange(-15, 15);
    preampSpin->setSuffix(QStringLiteral(" dB"));
    auto* gainLayout = new QFormLayout(gain);
    gainLayout->addRow(QStringLiteral("Level by"), replayGainCombo);
    gainLayout->addRow(QStringLiteral("Songs without values"), preampSpin);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tags);
    layout->addWidget(gain);
    // Takes up the spare height, so the two groups stay together at the top.
    layout->addStretch();

    // Bound only after the entries and the range are in place: a combo box cannot take an index it
    // has no entry for, and a spin box clamps to the range it has.
    vardeck::config::bindIndex(shownTagCombo, settings, "ShownTag");
    vardeck::config::bindIndex(replayGainCombo, settings, "ReplayGainMode");
    vardeck::config::bindSpin(preampSpin, settings, "ReplayGainPreamp");
}
