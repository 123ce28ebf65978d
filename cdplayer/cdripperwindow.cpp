// TCDRipperForm: "CD Ripper".
#include "cdplayer/cdripperwindow.h"

#include "cdplayer/disc.h"
#include "cdplayer/trackripper.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QTreeWidget>

#include <vector>

using vardeck::cdplayer::Disc;
using vardeck::cdplayer::DiscTrack;
using vardeck::cdplayer::RipOutcome;

namespace {

// A second of CD audio is 75 sectors, and a part of a second is dropped: 13575 sectors are 181
// seconds, shown as "3:01".
QString lengthText(long sectors) {
    const long seconds = sectors / 75;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Hands back the same pointer with its own type, so a widget is created, named and stored in one
// expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TCDRipperForm::TCDRipperForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cdRipperForm"));
    setWindowTitle(QStringLiteral("CD Ripper"));
    resize(520, 400);

    driveComboBox = named(new QComboBox(this), "driveComboBox");
    driveComboBox->setGeometry(8, 8, 260, 24);
    readBtn = named(new QPushButton(QStringLiteral("Read Disc"), this), "readBtn");
    readBtn->setGeometry(276, 8, 110, 24);
    imageBtn = named(new QPushButton(QStringLiteral("Open Image..."), this), "imageBtn");
    imageBtn->setGeometry(394, 8, 118, 24);
    trackList = named(new QTreeWidget(this), "trackList");
    trackList->setGeometry(8, 40, 504, 230);
    trackList->setHeaderLabels(
        {QStringLiteral("Track"), QStringLiteral("Title"), QStringLiteral("Length")});
    trackList->setRootIsDecorated(false);
    trackList->header()->resizeSection(1, 330);
    (new QLabel(QStringLiteral("Save to"), this))->setGeometry(8, 280, 60, 24);
    folderEdit =
        named(new QLineEdit(QStandardPaths::writableLocation(QStandardPaths::MusicLocation), this),
              "folderEdit");
    folderEdit->setGeometry(68, 280, 330, 24);
    folderBtn = named(new QPushButton(QStringLiteral("Browse..."), this), "folderBtn");
    folderBtn->setGeometry(406, 280, 106, 24);
    trackProgress = named(new QProgressBar(this), "trackProgress");
    trackProgress->setGeometry(8, 312, 504, 20);
    statusLabel = named(new QLabel(this), "statusLabel");
    statusLabel->setGeometry(8, 336, 504, 20);
    ripBtn = named(new QPushButton(QStringLiteral("Rip"), this), "ripBtn");
    ripBtn->setGeometry(232, 366, 88, 26);
    cancelBtn = named(new QPushButton(QStringLiteral("Cancel"), this), "cancelBtn");
    cancelBtn->setGeometry(328, 366, 88, 26);
    closeBtn = named(new QPushButton(QStringLiteral("Close"), this), "closeBtn");
    closeBtn->setGeometry(424, 366, 88, 26);

    showMessage = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };

    connect(readBtn, &QPushButton::clicked, this, &TCDRipperForm::readBtnClick);
    connect(imageBtn, &QPushButton::clicked, this, &TCDRipperForm::imageBtnClick);
    connect(folderBtn, &QPushButton::clicked, this, &TCDRipperForm::folderBtnClick);
    connect(ripBtn, &QPushButton::clicked, this, &TCDRipperForm::ripBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &TCDRipperForm::cancelBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::close);

    // The drives are looked up once, here; images join the list later through openSource.
    for (const std::string& drive : vardeck::cdplayer::cdDrives())
        driveComboBox->addItem(QString::fromStdString(drive));
    if (driveComboBox->count() == 0)
        statusLabel->setText(QStringLiteral("No CD drive found. Open a disc image instead."));
    // Has to follow the filling of the drive list, since its count decides whether Read Disc is
    // enabled. Rip starts disabled, as no disc is open yet.
    setRipping(false);
}

// Asks a running rip to stop but does not wait for it. The worker holds its own references to the
// disc and the flag, so both outlive the window for as long as it needs them.
TCDRipperForm::~TCDRipperForm() {
    if (m_cancel)
        m_cancel->store(true);
}

// Also called with false when no rip has run, to bring the buttons in line with a newly opened
// disc or a longer drive list.
void TCDRipperForm::setRipping(bool ripping) {
    m_ripping = ripping;
    for (QWidget* w : std::initializer_list<QWidget*>{driveComboBox, readBtn, imageBtn, trackList,
                                                      folderEdit, folderBtn, ripBtn, closeBtn})
        w->setEnabled(!ripping);
    // The loop above has just switched both buttons on with the rest, so these narrower conditions
    // must come after it: Read Disc needs an entry to read, Rip needs an open disc.
    readBtn->setEnabled(!ripping && driveComboBox->count() > 0);
    ripBtn->setEnabled(!ripping && m_disc);
    cancelBtn->setEnabled(ripping);
}

// Opens into a local pointer first, so a failure leaves the previous disc and its track list in
// place and ready to rip. Refused during a rip.
bool TCDRipperForm::openSource(const QString& source) {
    if (m_ripping)
        return false;
    std::string error;
    std::shared_ptr<Disc> disc = Disc::open(QFile::encodeName(source).toStdString(), error);
    if (!disc) {
        statusLabel->setText(QString::fromStdString(error));
        showMessage(QString::fromStdString(error));
        return false;
    }
    m_disc = std::move(disc);
    // The text must be in the list before it can be made current, because the box is not editable.
    // The search keeps a source opened twice from being listed twice.
    if (driveComboBox->findText(source) < 0)
        driveComboBox->addItem(source);
    driveComboBox->setCurrentText(source);
    showTracks();
    // The box may have gained its first entry and there is a disc now, so Read Disc and Rip are
    // worked out again.
    setRipping(false);
    return true;
}

// Adds one row per entry of info.tracks, in the same order. ripBtnClick relies on row i being
// tracks[i], so the list must not be sorted or filtered. The number shown may differ from the row:
// behind a data track 1, row 0 is track 2.
void TCDRipperForm::showTracks() {
    trackList->clear();
    const auto& info = m_disc->info();
    for (const DiscTrack& track : info.tracks) {
        const auto tag = vardeck::cdplayer::tagFor(info, track);
        auto* item = new QTreeWidgetItem(trackList, {QString::number(track.number),
                                                     QString::fromStdString(tag.title),
                                                     lengthText(track.sectors())});
        item->setCheckState(0, Qt::Checked);
    }
    const QString disc = QString::fromStdString(info.title);
    // The disc title is filled in last, so a "%1" inside it is not taken for a place marker.
    statusLabel->setText(QStringLiteral("%1 audio tracks%2")
                             .arg(info.tracks.size())
                             .arg(disc.isEmpty() ? QString() : QStringLiteral(": ") + disc));
    trackProgress->setValue(0);
}

// The current entry may be a drive or an image opened earlier; openSource takes both. The button
// is disabled on an empty list, but the slot is public and checks for itself.
void TCDRipperForm::readBtnClick() {
    if (driveComboBox->count() == 0) {
        showMessage(QStringLiteral("No CD drive found."));
        return;
    }
    openSource(driveComboBox->currentText());
}

void TCDRipperForm::imageBtnClick() {
    const QString cue = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open Disc Image"), QString(), QStringLiteral("CUE Sheets (*.cue)"));
    // An empty name means the dialog was cancelled.
    if (!cue.isEmpty())
        openSource(cue);
}

void TCDRipperForm::folderBtnClick() {
    const QString folder = QFileDialog::getExistingDirectory(this, QString(), folderEdit->text());
    if (!folder.isEmpty())
        folderEdit->setText(folder);
}

// Gathers everything the rip needs on the window's thread, then hands it to a worker by value.
void TCDRipperForm::ripBtnClick() {
    if (m_ripping || !m_disc)
        return;
    std::vector<DiscTrack> chosen;
    for (int i = 0; i < trackList->topLevelItemCount(); ++i)
        if (trackList->topLevelItem(i)->checkState(0) == Qt::Checked)
            chosen.push_back(m_disc->info().tracks[std::size_t(i)]);
    const QString folder = folderEdit->text();
    if (chosen.empty() || folder.isEmpty()) {
        showMessage(chosen.empty() ? QStringLiteral("Tick the tracks to rip.")
                                   : QStringLiteral("Choose a folder to save to."));
        return;
    }
    // The music folder of a fresh account (the default) is not there yet.
    if (!QDir().mkpath(folder)) {
        showMessage(QStringLiteral("Cannot create the folder %1.").arg(folder));
        return;
    }
    // The trailing slash makes this a prefix that a file name can follow directly.
    const std::string target = QFile::encodeName(QDir(folder).absolutePath()).toStdString() + "/";
    // Each rip gets a fresh flag, so an earlier Cancel cannot stop this one. It is set before
    // setRipping enables the Cancel button.
    m_cancel = std::make_shared<std::atomic<bool>>(false);
    setRipping(true);

    // The thread works on the disc and the chosen tracks only; the window
    // hears of it through queued calls and cannot change either meanwhile.
    QPointer<TCDRipperForm> self(this);
    auto cancel = m_cancel;
    std::shared_ptr<Disc> disc = m_disc;
    QThread* worker = QThread::create([self, cancel, disc, chosen, target] {
        // Called from the worker, invokeMethod queues the call for the window's thread, the one
        // place where widgets may be touched. It runs later, so the calls capture values such as
        // number and percent, not references to the worker's locals.
        const auto post = [self](auto&& call) {
            QMetaObject::invokeMethod(self.data(), std::move(call));
        };
        QString failure;
        int done = 0;
        for (const DiscTrack& track : chosen) {
            const int number = track.number;
            post([self, number] {
                if (self)
                    self->statusLabel->setText(QStringLiteral("Ripping track %1...").arg(number));
            });
            const RipOutcome outcome = vardeck::cdplayer::ripTrack(
                *disc, track, target,
                [&](int percent) {
                    post([self, percent] {
                        if (self)
                            self->trackProgress->setValue(percent);
                    });
                },
                *cancel);
            // A cancelled or failed track ends the loop before it is counted: a cancel during the
            // third track leaves done at 2.
            if (outcome.kind == RipOutcome::Cancelled)
                break;
            if (outcome.kind == RipOutcome::Failed) {
                failure = QString::fromStdString(outcome.message);
                break;
            }
            ++done;
        }
        const bool cancelled = cancel->load();
        // Queued after all progress calls, so it runs last. The controls come back before the
        // message box opens, and ripFinished follows once showMessage has returned. A failure
        // takes precedence over the cancelled text.
        post([self, failure, done, cancelled] {
            if (!self)
                return;
            self->setRipping(false);
            if (!failure.isEmpty()) {
                self->statusLabel->setText(failure);
                self->showMessage(failure);
            } else {
                self->statusLabel->setText(
                    cancelled ? QStringLiteral("Cancelled. Tracks ripped: %1.").arg(done)
                              : QStringLiteral("Tracks ripped: %1.").arg(done));
            }
            emit self->ripFinished();
        });
    });
    // The thread object has no parent, so closing or deleting the window does not destroy it while
    // it runs; it is deleted once it has finished.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

// Only raises the flag. The controls stay disabled until the worker's last call arrives. Before
// the first rip there is no flag.
void TCDRipperForm::cancelBtnClick() {
    if (m_cancel)
        m_cancel->store(true);
}
