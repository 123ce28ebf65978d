// TtagOptionsGroup: tag choice and ReplayGain controls.
#include "config/tagOptionsGroup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

// Turns each edit of the tag and ReplayGain controls into a plain number for the owner: a combo
// box passes its row index, the spin box its dB value. The lambdas look up m_links when a change
// happens, so links may be set after construction, and a control whose link is empty reports
// nothing. The show methods carry values the other way, with signals blocked so that displaying a
// stored value is not reported as an edit.
TtagOptionsGroup::TtagOptionsGroup(QWidget* parent) : QWidget(parent) {
    auto* tags = new QGroupBox(QStringLiteral("Song Tags"), this);
    shownTagCombo = new QComboBox(tags);
    shownTagCombo->setObjectName(QStringLiteral("shownTagCombo"));
    // Row order is the value passed to setShownTag, so a new choice belongs at the end.
    shownTagCombo->addItems({QStringLiteral("ID3v2 where present, else ID3v1"), QStringLiteral("ID3v1 only")});
    shownTagHelp = new QLabel(
        QStringLiteral("ID3v2 texts are shown in full and in Unicode. An ID3v1 text is read in the chosen "
                       "code page, except when its bytes are valid UTF-8 with at least one multi-byte "
                       "character: then it was written in UTF-8 and is shown so. Song-data files keep "
                       "the ID3v1 tag."),
        tags);
    shownTagHelp->setObjectName(QStringLiteral("shownTagHelp"));
    shownTagHelp->setWordWrap(true);
    auto* tagsLayout = new QFormLayout(tags);
    tagsLayout->addRow(QStringLiteral("Show"), shownTagCombo);
    tagsLayout->addRow(shownTagHelp);

    auto* gain = new QGroupBox(QStringLiteral("ReplayGain"), this);
    replayGainCombo = new QComboBox(gain);
    replayGainCombo->setObjectName(QStringLiteral("replayGainCombo"));
    replayGainCombo->addItems({QStringLiteral("Off"), QStringLiteral("Track"), QStringLiteral("Album")});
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
    layout->addStretch();

    connect(shownTagCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Qt sends -1 when the selection is cleared, which is no choice to pass on.
        if (m_links.setShownTag && index >= 0)
            m_links.setShownTag(index);
    });
    connect(replayGainCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_links.setReplayGainMode && index >= 0)
            m_links.setReplayGainMode(index);
    });
    connect(preampSpin, &QSpinBox::valueChanged, this, [this](int value) {
        if (m_links.setReplayGainPreamp)
            m_links.setReplayGainPreamp(value);
    });
}

void TtagOptionsGroup::showShownTag(int choice) {
    const QSignalBlocker quiet(shownTagCombo);
    // Out-of-range values clear the selection: with two rows, 2 becomes -1 and the box shows no
    // choice.
    shownTagCombo->setCurrentIndex(choice >= 0 && choice < shownTagCombo->count() ? choice : -1);
}

void TtagOptionsGroup::showReplayGain(int mode, int preampDb) {
    const QSignalBlocker quietMode(replayGainCombo);
    const QSignalBlocker quietPreamp(preampSpin);
    replayGainCombo->setCurrentIndex(mode >= 0 && mode < replayGainCombo->count() ? mode : -1);
    // The spin box clamps to its range, so 20 shows as 15 without being reported.
    preampSpin->setValue(preampDb);
}
