// TcopyForm: "Copy all Play list file to a Directory".
#include "ui/song/copyUnit.h"

#include "app/filenames.h"

#include "media/mpegaudiolist.h"
#include "platform/filefacts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

using vardeck::media::CopyProgress;
using vardeck::media::CopyReport;

// Copies the playlist's song files into a chosen folder on a worker thread while the window keeps
// answering. okBtnClick gathers the paths and starts m_worker; the thread touches no widget but
// posts its progress and the final report to the GUI thread, where showProgress and finishCopy
// handle them. The joinable m_worker is itself the running state that copying() reports, so
// finishCopy has to join it before a new copy or a close can go ahead. A cancel only sets the
// atomic m_cancel and still ends in finishCopy.
TcopyForm* copyForm = nullptr;

namespace {

// Failures listed in the end report; the rest are counted.
constexpr std::size_t ListedFailures = 20;

QString fromPath(const std::string& path) {
    return vardeck::app::fileNameText(path);
}

// One decimal, in units of 1024 * 1024 bytes: 1572864 bytes give 1.5.
QString megabytes(uint64_t bytes) {
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

// The parts after the copied count appear only when they have something to tell: 12 copied, 3
// already there and 1 failure give "12 files copied, 3 already there, 1 failed". finishCopy uses
// the text as status line and as the head of its reports.
QString summary(const CopyReport& report) {
    QString text = QStringLiteral("%1 files copied").arg(report.copied);
    if (report.alreadyThere > 0)
        text += QStringLiteral(", %1 already there").arg(report.alreadyThere);
    if (!report.notCopied.empty())
        text += QStringLiteral(", %1 not copied").arg(report.notCopied.size());
    if (!report.failures.empty())
        text += QStringLiteral(", %1 failed").arg(report.failures.size());
    if (report.cancelled)
        text += QStringLiteral(", cancelled");
    return text;
}

} // namespace

TcopyForm::TcopyForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("copyForm"));
    setWindowTitle(QStringLiteral("Copy all Play list file to a Directory"));

    Label3 = new QLabel(
        QStringLiteral("This window allow you to copy all playlist file to a specified directory \n"
                       "and to rebuild a new playlist with the copyed files."),
        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label1 = new QLabel(QStringLiteral("Destination Directory"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DirectoryEdit1 = new QLineEdit(QDir::currentPath(), this);
    DirectoryEdit1->setObjectName(QStringLiteral("DirectoryEdit1"));
    browseButton = new QToolButton(this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    browseButton->setText(QStringLiteral("..."));

    copyGroup = new QGroupBox(QStringLiteral("Copy Operation"), this);
    Label2 = new QLabel(QStringLiteral("Ready"), copyGroup);
    Label2->setObjectName(QStringLiteral("Label2"));
    progressLabel = new QLabel(copyGroup);
    progressLabel->setObjectName(QStringLiteral("progressLabel"));
    Gauge1 = new QProgressBar(copyGroup);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setTextVisible(false);
    // Steps of a thousandth: the bar takes int values, which a 64-bit byte count may exceed, so
    // showProgress scales to this range.
    Gauge1->setRange(0, 1000);
    Gauge1->setValue(0);
    auto* operation = new QVBoxLayout(copyGroup);
    operation->addWidget(Label2);
    operation->addWidget(Gauge1);
    operation->addWidget(progressLabel);

    CheckBox1 = new QCheckBox(QStringLiteral("Add to Playlist"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    okBtn = new QPushButton(QStringLiteral("&OK"), this);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    cancelBtn = new QPushButton(QStringLiteral("C&ancel"), this);
    cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    // The idle state, as setCopying(false) would set it.
    cancelBtn->setEnabled(false);
    closeBtn = new QPushButton(QStringLiteral("&Close"), this);
    closeBtn->setObjectName(QStringLiteral("closeBtn"));
    // Otherwise Enter in the folder field would press one of these buttons and could start a copy.
    for (QPushButton* button : {okBtn, cancelBtn, closeBtn})
        button->setAutoDefault(false);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(DirectoryEdit1);
    folderRow->addWidget(browseButton);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    buttons->addWidget(okBtn);
    buttons->addWidget(cancelBtn);
    buttons->addWidget(closeBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addWidget(Label1);
    layout->addLayout(folderRow);
    layout->addWidget(copyGroup);
    layout->addLayout(buttons);
    // Taken after the layouts are filled, since the size hint depends on them.
    setFixedSize(sizeHint().expandedTo(QSize(352, 202)));

    connect(okBtn, &QPushButton::clicked, this, &TcopyForm::okBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &TcopyForm::cancelBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &TcopyForm::reject);
    connect(browseButton, &QToolButton::clicked, this, &TcopyForm::browseClick);
}

// The thread uses this object and m_cancel, so it has to end before the members go; destroying a
// joinable std::thread would also terminate the program. Calls still queued for this window are
// dropped by QObject's destructor.
TcopyForm::~TcopyForm() {
    stopWorker();
    if (copyForm == this)
        copyForm = nullptr;
}

// Blocks until the copy has ended. The worker's queued calls do not wait for the GUI thread, so
// the join cannot lock up on them.
void TcopyForm::stopWorker() {
    if (!m_worker.joinable())
        return;
    m_cancel = true;
    m_worker.join();
}

// The folder field turns read-only instead of disabled, so its text can still be selected during a
// copy.
void TcopyForm::setCopying(bool copying) {
    okBtn->setEnabled(!copying);
    cancelBtn->setEnabled(copying);
    closeBtn->setEnabled(!copying);
    DirectoryEdit1->setReadOnly(copying);
    browseButton->setEnabled(!copying);
    CheckBox1->setEnabled(!copying);
}

void TcopyForm::okBtnClick() {
    if (copying())
        return;
    std::vector<std::string> sources;
    // The names are copied here on the GUI thread, so the worker needs no access to the playlist.
    // Without a handler or a playlist the list stays empty, and the copy still runs through to
    // finishCopy.
    if (const vardeck::media::TMPEGAudioList* list = OnPlaylist ? OnPlaylist() : nullptr) {
        sources.reserve(std::size_t(list->Count()));
        for (int i = 0; i < list->Count(); ++i)
            if (!(*list)[i].IsInternet()) // an address has no file to copy
                sources.push_back((*list)[i].FileName());
    }
    // Kept for the messages and the listing at the end; the worker gets its own copy as bytes.
    m_folder = DirectoryEdit1->text();
    const std::string folder = vardeck::app::fileNameBytes(m_folder);
    // Reset before the thread starts: a flag left from an earlier cancel would count against the
    // new copy.
    m_cancel = false;
    Gauge1->setValue(0);
    progressLabel->clear();
    setCopying(true);

    m_worker = std::thread([this, sources = std::move(sources), folder] {
        vardeck::media::CopyCallbacks callbacks;
        callbacks.cancel = &m_cancel;
        // Called during the copy on the worker thread. The progress is captured by value because
        // the queued call runs later, on the GUI thread.
        callbacks.progress = [this](const CopyProgress& progress) {
            QMetaObject::invokeMethod(
                this, [this, progress] { showProgress(progress); }, Qt::QueuedConnection);
        };
        const CopyReport report = vardeck::media::copySongFiles(sources, folder, callbacks);
        // Posted last. Queued calls from one thread to one object keep their order, so finishCopy
        // runs after the last showProgress.
        QMetaObject::invokeMethod(
            this, [this, report] { finishCopy(report); }, Qt::QueuedConnection);
    });
}

// The controls stay in their copying state until the worker has stopped and finishCopy runs.
void TcopyForm::cancelBtnClick() {
    m_cancel = true;
}

void TcopyForm::showProgress(const CopyProgress& progress) {
    // An index equal to the count names no current file; the last text then stays.
    if (progress.fileIndex < progress.fileCount)
        Label2->setText(fromPath(vardeck::platform::fileNamePart(progress.source)) +
                        QStringLiteral(" to ") + m_folder);
    // Bytes give the finer measure: 3 of 12 million are 0.25, which sets the bar to 250. With no
    // bytes in total the file count steps in, and with no files either the bar is full, so nothing
    // is divided by zero.
    const double done =
        progress.bytesTotal > 0  ? double(progress.bytesDone) / double(progress.bytesTotal)
        : progress.fileCount > 0 ? double(progress.fileIndex) / double(progress.fileCount)
                                 : 1.0;
    Gauge1->setValue(int(done * 1000.0));
    // fileIndex counts from 0: index 2 of 5 shows as 3/5, and index 5 stays at 5/5.
    progressLabel->setText(QStringLiteral("%1/%2 files, %3 of %4 MB")
                               .arg(std::min(progress.fileIndex + 1, progress.fileCount))
                               .arg(progress.fileCount)
                               .arg(megabytes(progress.bytesDone), megabytes(progress.bytesTotal)));
}

void TcopyForm::finishCopy(const CopyReport& report) {
    // Joining makes copying() false, without which reject and closeEvent would keep the window
    // open.
    if (m_worker.joinable())
        m_worker.join(); // its last act was to post this
    setCopying(false);
    const QString text = summary(report);
    if (report.cancelled || !report.failures.empty()) {
        // Incomplete: the playlist stays as it is and the window open.
        Label2->setText(text);
        // A cancel without failures needs no report; the status line already tells it.
        if (!report.failures.empty()) {
            QStringList lines{text + QLatin1Char(':')};
            // With 23 failures, 20 are listed and the line below adds "and 3 more".
            for (std::size_t i = 0; i < report.failures.size() && i < ListedFailures; ++i) {
                const auto& failure = report.failures[i];
                lines << fromPath(failure.message) + QStringLiteral(" (") +
                             QString::fromLocal8Bit(std::strerror(failure.error)) +
                             QLatin1Char(')');
            }
            if (report.failures.size() > ListedFailures)
                lines << QStringLiteral("and %1 more").arg(report.failures.size() - ListedFailures);
            // The parameter hides the method of the same name, hence the this->.
            this->report(lines.join(QLatin1Char('\n')));
        }
        emit copyFinished();
        return;
    }
    Gauge1->setValue(Gauge1->maximum());
    Label2->setText(QStringLiteral("Ready"));
    if (!report.notCopied.empty()) {
        // Files in the folder are never replaced: the user learns which
        // songs stayed out, and the rest of the copy stands.
        QStringList lines{text +
                          QStringLiteral(". Not copied, a different file of the same name is in ") +
                          m_folder + QLatin1Char(':')};
        for (std::size_t i = 0; i < report.notCopied.size() && i < ListedFailures; ++i)
            lines << fromPath(report.notCopied[i]);
        if (report.notCopied.size() > ListedFailures)
            lines << QStringLiteral("and %1 more").arg(report.notCopied.size() - ListedFailures);
        this->report(lines.join(QLatin1Char('\n')));
    }
    // The list comes from the folder, not from the report, so it can also hold songs that were
    // there before the copy.
    if (CheckBox1->isChecked() && OnReplacePlaylist)
        OnReplacePlaylist(vardeck::media::listSongFiles(vardeck::app::fileNameBytes(m_folder)));
    emit copyFinished();
    accept();
}

void TcopyForm::report(const QString& text) {
    if (OnReport)
        OnReport(windowTitle(), text);
    else
        QMessageBox::information(this, windowTitle(), text);
}

void TcopyForm::browseClick() {
    const QString start = DirectoryEdit1->text();
    const QString chosen =
        OnChooseFolder ? OnChooseFolder(start)
                       : QFileDialog::getExistingDirectory(this, Label1->text(), start,
                                                           QFileDialog::DontUseNativeDialog);
    // An empty answer means no choice was made; the field keeps its text.
    if (!chosen.isEmpty())
        DirectoryEdit1->setText(chosen);
}

void TcopyForm::reject() {
    if (copying()) { // Close and Escape stop the copy first
        cancelBtnClick();
        return;
    }
    QDialog::reject();
}

// Closing by the window frame arrives here. The event is ignored so the window lives on until
// finishCopy has run; as a cancelled copy leaves it open, the user then closes it again.
void TcopyForm::closeEvent(QCloseEvent* event) {
    if (copying()) {
        cancelBtnClick();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
