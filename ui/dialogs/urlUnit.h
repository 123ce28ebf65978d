// TurlForm: "Open URL", opens an internet song by its address. Created hidden
// at start and kept until the program ends; its address list is the history
// kept in "Bookmarks.txt" in the program folder.
#pragma once

#include "app/addressrules.h"

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
struct TVardeckSettings;

class TurlForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its controls; the address list is read from
    // "Bookmarks.txt" when that file exists, its first line selected.
    explicit TurlForm(QWidget* parent = nullptr);
    ~TurlForm() override;

    // The live settings whose protocol switches OK obeys (the main window's
    // record, which outlives this window). Without them every address is
    // allowed.
    void setSettings(const TVardeckSettings* settings) { m_settings = settings; }
    // What OK does with an accepted address (the main window opens it).
    std::function<void(const QString& address)> OnOpenAddress;

    // Where the address list is kept: ProgramFolder + "Bookmarks.txt".
    static QString bookmarksPath();

public slots:
    // OK: an allowed, non-blank address is handed to OnOpenAddress and the
    // window closes; a refused one is dropped and the window stays open.
    void OKBtnClick();
    // Enter in the address field: the text becomes a new line of the list,
    // then OK.
    void urlComboReturnPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Each showing writes the list to "Bookmarks.txt"; hiding writes it too,
    // so an address typed this time is kept even if the window is not
    // shown again before the program ends.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void loadBookmarks();
    void saveBookmarks() const;

    const TVardeckSettings* m_settings = nullptr;
    QLabel* exampleLabel = nullptr;
    QComboBox* urlCombo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
};

// The program's one TurlForm, set when the windows are created at start.
extern TurlForm* urlForm;
