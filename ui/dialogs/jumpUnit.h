// TjumpForm: "Jump to Song", searches the playlist view's lines and makes a
// found entry current. Created hidden at start and kept until the program
// ends; the search text stays between showings.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TjumpForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its controls.
    explicit TjumpForm(QWidget* parent = nullptr);
    ~TjumpForm() override;

    // The playlist view's formatted lines, in order (asked on each showing).
    std::function<QStringList()> OnPlaylistLines;
    // Makes playlist entry `index` current and plays it.
    std::function<void(int index)> OnJumpTo;

    // The lines of `lines` that contain `text`, compared in upper case, in
    // their order; all of them for an empty or blank text.
    static QStringList filterLines(const QStringList& lines, const QString& text);

public slots:
    // Rebuilds the result list from the playlist lines and the search text.
    void jumpEditChange();
    // Finds the playlist entry whose line equals the chosen line (the last
    // one when several are equal) and hands it to OnJumpTo. The window stays.
    void playListBoxDblClick();

protected:
    // Each showing refills the list with every line of the playlist view.
    void showEvent(QShowEvent* event) override;

private:
    void fillList(const QStringList& lines);

    QStringList m_lines; // the playlist view's lines at the last showing
    QLabel* playlistLabel = nullptr;
    QListWidget* playListBox = nullptr;
    QLabel* searchLabel = nullptr;
    QLineEdit* jumpEdit = nullptr;
    QPushButton* CloseBtn = nullptr;
};

// The program's one TjumpForm, set when the windows are created at start.
extern TjumpForm* jumpForm;
