// TmpegForm: "Mpeg File Tags", what is known about one MPEG audio file and
// its ID3v1 tag, which it saves, removes or builds from the file name. It
// works on the file name only: every action analyses the file afresh with a
// song entry of its own. Created hidden at start and kept until the program
// ends; shown without blocking the main window.
#pragma once

#include <QDialog>
#include <QString>

#include "media/mpegaudio.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

class TmpegForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its controls and the genre list.
    explicit TmpegForm(QWidget* parent = nullptr);
    ~TmpegForm() override;

    // Shows the window for the file `path`: refills every field from the
    // file, also when the window is already open. Setting `fileEdit` and
    // calling show() does the same for a hidden window.
    void showFile(const QString& path);

    // The code page of tag texts (a setting may choose another).
    std::string CodePage = "WINDOWS-1252";
    // The tag the fields show (setting ShownTag).
    vardeck::media::TagChoice ShownTag = vardeck::media::TagChoice::Id3v2First;
    // Tells the user that a tag could not be written or removed (title,
    // text). Without it a warning box is shown.
    std::function<void(const QString& title, const QString& text)> OnError;

public slots:
    // Writes the tag from the fields into the file and closes the window; a
    // failed write is reported and the window stays with what was typed.
    void saveButtonClick();
    // Takes the tag off the file; the fields stay as they are.
    void updateButtonClick();
    // The title field := the file name without its last four characters.
    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Analyses the file in fileEdit and fills every field from it.
    void refresh();
    std::string filePath() const;
    void reportFailure(const QString& action, int result);

    QGroupBox* descriptionGroup = nullptr;
    QLineEdit* fileEdit = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label10 = nullptr;
    QSpinBox* trackSpinEdit = nullptr;
    QGroupBox* tagsGroup = nullptr;
    QLineEdit* titleEdit = nullptr;
    QLineEdit* artistEdit = nullptr;
    QLineEdit* albumEdit = nullptr;
    QLineEdit* commeneEdit = nullptr;
    QLineEdit* yearEdit = nullptr;
    QComboBox* genereComboBox = nullptr;
    QGroupBox* headerGroup = nullptr;
    QListWidget* headerListBox = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* updateButton = nullptr;
    QPushButton* closeButton = nullptr;
    // Beside the header facts: the song's front cover, read when shown.
    QLabel* coverLabel = nullptr;
    // Save writes an ID3v2 tag also to a file that has none yet.
    QCheckBox* writeId3v2CheckBox = nullptr;
};

// The program's one TmpegForm, set when the windows are created at start.
extern TmpegForm* mpegForm;
