// TplayliststatForm: "Playlist Statistics".
#include "ui/song/statsUnit.h"

#include "media/mpegaudiolist.h"
#include "media/playliststats.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Shows a fixed-size dialog of five figure labels and one total line. Each showing runs refresh,
// which asks the owner's two callbacks for the playlist and the total text, so figures are never
// kept from one showing to the next. Both callbacks may be unset: the figures then come from an
// empty list and the total is blank.
TplayliststatForm* playliststatForm = nullptr;

TplayliststatForm::TplayliststatForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("playliststatForm"));
    setWindowTitle(QStringLiteral("Playlist Statistics"));

    statisticsGroup = new QGroupBox(QStringLiteral("Statistics"), this);
    const auto label = [this](const char* name, const char* text) {
        auto* made = new QLabel(QString::fromLatin1(text), statisticsGroup);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    Label1 = label("Label1", "Tagged");
    Label2 = label("Label2", "Bitrate");
    Label3 = label("Label3", "Max Bitrate");
    Label4 = label("Label4", "Less Bitrate");
    Label5 = label("Label5", "Frequency");
    statsLabel = label("statsLabel", "stats");
    statsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* figures = new QGridLayout(statisticsGroup);
    figures->addWidget(Label1, 0, 0);
    figures->addWidget(Label2, 1, 0);
    figures->addWidget(Label3, 2, 0);
    figures->addWidget(Label4, 3, 0);
    figures->addWidget(Label5, 4, 0);
    // Row 0, column 1, five rows high and one column wide: the total sits centred beside all five
    // labels.
    figures->addWidget(statsLabel, 0, 1, 5, 1);

    closeBtn = new QPushButton(QStringLiteral("&Close"), this);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(statisticsGroup);
    layout->addLayout(buttons);
    // Measured last, once the layouts hold their widgets. 376 x 173 is a minimum for each side
    // separately: a hint of 300 x 190 gives 376 x 190.
    setFixedSize(sizeHint().expandedTo(QSize(376, 173)));

    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TplayliststatForm::~TplayliststatForm() {
    // Another instance may be the registered one, and destroying this window must leave that
    // pointer alone.
    if (playliststatForm == this)
        playliststatForm = nullptr;
}

void TplayliststatForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    refresh();
}

void TplayliststatForm::refresh() {
    const vardeck::media::TMPEGAudioList* list = OnPlaylist ? OnPlaylist() : nullptr;
    // Stands in when the callback is unset or returns null, so the counting code needs no null
    // case.
    const vardeck::media::TMPEGAudioList empty;
    const auto texts =
        vardeck::media::playlistStatsTexts(vardeck::media::playlistStats(list ? *list : empty));
    Label1->setText(QString::fromStdString(texts.tagged));
    Label2->setText(QString::fromStdString(texts.bitRate));
    Label3->setText(QString::fromStdString(texts.maxBitRate));
    Label4->setText(QString::fromStdString(texts.minBitRate));
    Label5->setText(QString::fromStdString(texts.frequency));
    statsLabel->setText(OnDurationText ? OnDurationText() : QString());
}
