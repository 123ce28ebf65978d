// TretagForm: "Rebuilt Tags", writes title and artist taken from file names
// into the tags of the file browser's selected files. Created hidden at start
// and kept until the program ends; the browser opens it modally.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vardeck::media {
class TMPEGAudio;
}

namespace vardeck::media::ui {

// How a file name is read: 0 the whole name is the title; 1 "<a> sep <b>";
// 2 "<open> a <close> b".
struct RetagRule {
    int mode = 0;
    bool artistFirst = true;       // mode 1: the part before the separator is the artist
    std::string separator = "-";   // mode 1
    std::string opening = "[";     // mode 2
    std::string closing = "]";     // mode 2
    bool bracketedIsArtist = true; // mode 2: the bracketed part is the artist
};

struct RetagTexts {
    std::string title;
    std::optional<std::string> artist; // none in mode 0: the artist stays
};

// The title and artist `rule` takes from `name` (a file name with its
// extension, no folder), by the positions of the first occurrences; parts
// are trimmed of blanks and control characters and the part that ends the
// name loses its last four characters (".mp3"). None when the name yields
// neither a title nor an artist: that file is left alone.
std::optional<RetagTexts> retagTextsOf(const RetagRule& rule, const std::string& name);

} // namespace vardeck::media::ui

class TretagForm : public QDialog {
    Q_OBJECT

public:
    // What the browser hands over before it opens the window.
    struct Source {
        QStringList names;    // the folder listing: file names, no folder, in list order
        QList<bool> selected; // the selection of each listed line
        QString folder;       // the browser's current folder
        vardeck::media::TMPEGAudio* song = nullptr; // the browser's song entry, used for every file
        // Writes the song's tag to its file safely; results as WriteTag.
        std::function<int(vardeck::media::TMPEGAudio&)> writeTag;
        // The code page of the tags (iconv name; empty: the default).
        QByteArray codePage;
    };

    explicit TretagForm(QWidget* parent = nullptr);
    ~TretagForm() override;

    void setSource(Source source);
    // Files whose tag could not be written by the last run, each as
    // "name: reason", in list order.
    const QStringList& failures() const { return m_failures; }
    // True when the last run was cancelled before its end.
    bool wasCancelled() const { return m_cancelled; }

    // The controls, named as the handlers use them.
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QComboBox* ComboBox5;
    QComboBox* ComboBox6;
    QComboBox* ComboBox7;
    QCheckBox* CheckBox1;
    QLabel* Label1;
    QProgressBar* ProgressBar1;
    QPushButton* okBtn;
    QPushButton* closebtn;

public slots:
    void RadioButtonClick();
    void ComboBox1Change();
    void ComboBox3Change();
    void ComboBox6Change();
    void ComboBox7Change();
    // Runs the chosen mode over the list and closes the window.
    void okBtnClick();
    // Closes the window; while a run is going, stops it after the current file.
    void closebtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    vardeck::media::ui::RetagRule rule() const;

    Source m_source;
    QStringList m_failures;
    bool m_running = false;
    bool m_cancelled = false;
};

// The program's one TretagForm, set when the windows are created at start.
extern TretagForm* retagForm;
