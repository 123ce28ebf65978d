// The listing engine of the file browser: analyses the files of one folder
// on a worker thread and hands their lines over in batches, so that a folder
// of thousands of songs fills the list progressively while the window keeps
// answering.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include "media/mpegaudio.h"

#include <atomic>
#include <memory>

namespace vardeck::browser {

// One line of the file list.
struct ListedLine {
    QString text;
    bool damaged = false; // the file could not be read or is no MPEG audio
    int seconds = 0;
    qint64 bytes = 0;
};

// The statistics of a whole listing.
struct ListingTotals {
    int files = 0;
    qint64 bytes = 0;
    qint64 seconds = 0;
};

class FolderLister : public QObject {
    Q_OBJECT

public:
    explicit FolderLister(QObject* parent = nullptr);
    // Cancels the listing and waits for the worker to stop (it stops between
    // two files).
    ~FolderLister() override;

    // Starts listing `folder` with `pattern` ("*.mp?"); every line is
    // `lineTemplate` expanded for its file, its tag texts read in `codePage`
    // (an iconv name). A listing still running is cancelled: nothing more
    // arrives from it.
    void start(const QString& folder, const QString& pattern, const QString& lineTemplate,
               const QByteArray& codePage);
    // Stops the running listing; no more signals come from it.
    void cancel();
    bool isRunning() const { return m_running; }
    // The tag the lines show from the next listing on.
    void setShownTag(media::TagChoice choice) { m_shownTag = choice; }
    // Runs the event loop until the current listing has finished or was
    // cancelled (the window keeps answering meanwhile).
    void waitForFinished();

signals:
    // The folder was read: the names of its listed files, in list order.
    void listed(const QStringList& names);
    // The next lines, in list order, right after those sent before.
    void linesReady(const QList<vardeck::browser::ListedLine>& lines);
    // Every line was sent.
    void finished(const vardeck::browser::ListingTotals& totals);
    // The folder could not be read; `message` says why. No lines follow.
    void failed(const QString& message);

private:
    struct Job {
        std::atomic<bool> cancelled{false};
    };
    void runJob(std::shared_ptr<Job> job, quint64 generation, QString folder, QString pattern,
                QString lineTemplate, QByteArray codePage);

    QThreadPool m_pool;
    std::shared_ptr<Job> m_job;
    quint64 m_generation = 0;
    bool m_running = false;
    std::atomic<media::TagChoice> m_shownTag{media::TagChoice::Id3v2First};
};

} // namespace vardeck::browser

Q_DECLARE_METATYPE(vardeck::browser::ListedLine)
Q_DECLARE_METATYPE(vardeck::browser::ListingTotals)
