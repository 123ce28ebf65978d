// TcopyForm: "Copy all Play list file to a Directory", copies every song
// file of the playlist into a folder (on a thread of its own, so the window
// keeps answering and can cancel) and can replace the playlist by the songs
// then found in that folder. Created hidden at start and kept until the
// program ends; shown modally.
#pragma once

#include "media/playlistcopy.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace vardeck::media {
class TMPEGAudioList;
}

class TcopyForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its controls; the folder field holds the current
    // working folder.
    explicit TcopyForm(QWidget* parent = nullptr);
    ~TcopyForm() override;

    // The playlist whose files are copied (asked when the copy starts).
    std::function<const vardeck::media::TMPEGAudioList*()> OnPlaylist;
    // With "Add to Playlist" ticked and the copy complete: replaces the
    // playlist by these files (full paths, in order) and redraws it.
    std::function<void(const std::vector<std::string>& files)> OnReplacePlaylist;
    // Shows the end report of a copy that did not complete or left songs
    // out (title, text). Without it an information box is shown.
    std::function<void(const QString& title, const QString& text)> OnReport;
    // Picks a folder for the browse button (start folder in, chosen folder
    // out, empty for none). Without it the toolkit's folder dialog, which
    // can create folders.
    std::function<QString(const QString& start)> OnChooseFolder;

    // True from OK until the copy's end has been handled.
    bool copying() const { return m_worker.joinable(); }

public slots:
    // Starts copying the playlist's files into the folder of DirectoryEdit1.
    void okBtnClick();
    // Stops a running copy; the file being copied is dropped whole.
    void cancelBtnClick();
    // Lets the user pick the folder (OnChooseFolder or the folder dialog).
    void browseClick();

signals:
    // A copy has ended (completed, failed in part, or cancelled).
    void copyFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showProgress(const vardeck::media::CopyProgress& progress);
    void finishCopy(const vardeck::media::CopyReport& report);
    void report(const QString& text);
    void setCopying(bool copying);
    void stopWorker();

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* DirectoryEdit1 = nullptr;
    QToolButton* browseButton = nullptr;
    QGroupBox* copyGroup = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* progressLabel = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancelBtn = nullptr;
    QPushButton* closeBtn = nullptr;

    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    QString m_folder; // the folder of the running copy, as typed
};

// The program's one TcopyForm, set when the windows are created at start.
extern TcopyForm* copyForm;
