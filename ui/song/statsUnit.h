// TplayliststatForm: "Playlist Statistics", tagged songs and bit-rate and
// sample-rate figures of the whole playlist, computed on each showing.
// Created hidden at start and kept until the program ends; shown modally.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace vardeck::media {
class TMPEGAudioList;
}

class TplayliststatForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its controls.
    explicit TplayliststatForm(QWidget* parent = nullptr);
    ~TplayliststatForm() override;

    // The playlist to count (asked on each showing; null for none).
    std::function<const vardeck::media::TMPEGAudioList*()> OnPlaylist;
    // The main window's playlist total line, shown in statsLabel.
    std::function<QString()> OnDurationText;

    // Fills the labels from the playlist; done on each showing.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* statisticsGroup = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* statsLabel = nullptr;
    QPushButton* closeBtn = nullptr;
};

// The program's one TplayliststatForm, set when the windows are created at start.
extern TplayliststatForm* playliststatForm;
