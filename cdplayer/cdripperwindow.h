// TCDRipperForm: "CD Ripper", the ripper's window: a drive or a CUE/BIN
// image, its audio tracks to tick, a target folder, and the rip with
// progress per track and Cancel. The rip runs on a thread of its own; while
// it runs only Cancel is enabled, so nothing it works on can change.
#pragma once

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace vardeck::cdplayer {
class Disc;
}

class TCDRipperForm : public QDialog {
    Q_OBJECT

public:
    explicit TCDRipperForm(QWidget* parent = nullptr);
    ~TCDRipperForm() override;

    QComboBox* driveComboBox; // the drives found, then images opened
    QPushButton* imageBtn;    // "Open Image..."
    QPushButton* readBtn;     // "Read Disc"
    QTreeWidget* trackList;   // one checkable line per audio track
    QLineEdit* folderEdit;
    QPushButton* folderBtn; // "Browse..."
    QProgressBar* trackProgress;
    QLabel* statusLabel;
    QPushButton* ripBtn;    // "Rip"
    QPushButton* cancelBtn; // "Cancel"
    QPushButton* closeBtn;  // "Close"

    // Shows a failure in a message box unless replaced (tests).
    std::function<void(const QString&)> showMessage;

    // Reads the disc in `source` (a device or a ".cue" file) into the list.
    Q_INVOKABLE bool openSource(const QString& source);
    bool isRipping() const { return m_ripping; }

public slots:
    void readBtnClick();
    void imageBtnClick();
    void folderBtnClick();
    void ripBtnClick();
    void cancelBtnClick();

signals:
    // A rip ended (done, cancelled or failed).
    void ripFinished();

private:
    void setRipping(bool ripping);
    void showTracks();

    std::shared_ptr<vardeck::cdplayer::Disc> m_disc; // shared with a running rip
    std::shared_ptr<std::atomic<bool>> m_cancel;
    bool m_ripping = false;
};
