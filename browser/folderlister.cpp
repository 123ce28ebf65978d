// The listing engine: one worker job per listing, results delivered to the
// user-interface thread as queued calls that a newer listing makes void.
#include "browser/folderlister.h"

#include "app/filenames.h"
#include "browser/folderlisting.h"
#include "browser/linetemplate.h"
#include "media/mpegaudio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <cstring>

namespace vardeck::browser {

namespace {
// The first batch goes out quickly so lines show at once; later ones are
// bigger so the list's model is not redrawn for every file.
constexpr qint64 firstBatchMs = 10;
constexpr qint64 batchMs = 40;
} // namespace

FolderLister::FolderLister(QObject* parent) : QObject(parent) {
    m_pool.setMaxThreadCount(2);
}

FolderLister::~FolderLister() {
    cancel();
    m_pool.waitForDone();
}

void FolderLister::cancel() {
    if (m_job)
        m_job->cancelled = true;
    m_job.reset();
    ++m_generation;
    m_running = false;
}

void FolderLister::start(const QString& folder, const QString& pattern, const QString& lineTemplate,
                         const QByteArray& codePage) {
    cancel();
    m_job = std::make_shared<Job>();
    m_running = true;
    const quint64 generation = m_generation;
    auto job = m_job;
    m_pool.start([this, job, generation, folder, pattern, lineTemplate, codePage] {
        runJob(job, generation, folder, pattern, lineTemplate, codePage);
    });
}

void FolderLister::waitForFinished() {
    if (!m_running)
        return;
    // The last delivery, or a cancel() from a handler meanwhile, ends it.
    while (m_running)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void FolderLister::runJob(std::shared_ptr<Job> job, quint64 generation, QString folder,
                          QString pattern, QString lineTemplate, QByteArray codePage) {
    // Runs `body` on the user-interface thread unless a newer listing began.
    const auto deliver = [this, generation](auto body) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, body = std::move(body)] {
                if (generation == m_generation && m_running)
                    body();
            },
            Qt::QueuedConnection);
    };

    const std::string folderBytes = app::fileNameBytes(folder);
    const FolderListing listing = listFolder(folderBytes, app::fileNameBytes(pattern));
    if (listing.error != 0 && listing.names.empty()) {
        const QString message =
            QStringLiteral("Cannot read folder %1: %2")
                .arg(folder, QString::fromLocal8Bit(std::strerror(listing.error)));
        deliver([this, message] {
            m_running = false;
            emit failed(message);
        });
        return;
    }
    QStringList names;
    names.reserve(qsizetype(listing.names.size()));
    for (const std::string& name : listing.names)
        names.push_back(app::fileNameText(name));
    deliver([this, names] { emit listed(names); });

    // The worker's own song entry: the browser's entry belongs to the
    // user-interface thread. No error box from here: a file that cannot be
    // read becomes a marked line.
    media::TMPEGAudio song;
    song.OnOpenError = [](media::TMPEGAudioRecord&) { return int(media::AnswerIgnore); };
    song.AutoAnalyze = false;
    song.ShownTag = m_shownTag;
    const std::string prefix = withTrailingSlash(folderBytes);
    const QString folderPrefix = app::fileNameText(prefix);

    const LineTemplate lineFormat(lineTemplate);
    ListingTotals totals;
    QList<ListedLine> batch;
    QElapsedTimer sinceBatch;
    sinceBatch.start();
    bool first = true;
    for (int i = 0; i < names.size(); ++i) {
        if (job->cancelled)
            return;
        song.SetFileName(prefix + listing.names[std::size_t(i)]);
        const bool readable = song.Analyze() == 0;
        ListedLine line;
        line.text = lineFormat.expand(
            lineFormat.valuesOf(song, i, folderPrefix + names[i], codePage.constData()));
        line.damaged = !readable || !song.IsValid();
        line.seconds = song.Data.Duration;
        line.bytes = readable ? song.Data.FileLength : 0;
        totals.files += 1;
        totals.seconds += line.seconds;
        totals.bytes += line.bytes;
        batch.push_back(std::move(line));
        if (sinceBatch.elapsed() >= (first ? firstBatchMs : batchMs)) {
            deliver([this, batch] { emit linesReady(batch); });
            batch.clear();
            sinceBatch.restart();
            first = false;
        }
    }
    if (job->cancelled)
        return;
    deliver([this, batch, totals] {
        if (!batch.isEmpty())
            emit linesReady(batch);
        m_running = false;
        emit finished(totals);
    });
}

} // namespace vardeck::browser
