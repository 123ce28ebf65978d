// TpresetForm: "Preset Manager", saving and deleting equalizer presets in
// Presets/. Created hidden at start and kept until the program ends; shown
// modally by the main window's "Preset Manager" menu entry, which refreshes
// its own preset list when the window closes.
#pragma once

#include "audio/presetfiles.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// What the window needs from the rest of the program.
struct TPresetFormLinks {
    // The Presets/ folder, ending in '/' (set before the window is shown).
    QString folder;
    // Positions of `eqScroll1` ... `eqScroll10`.
    std::function<TSliderPositions()> positions;
    // Asks "Delete Current Preset?" (caption "Preset Manager", OK/Cancel);
    // true for OK. Unset: a message box.
    std::function<bool(const QString& caption, const QString& text)> confirm;
    // Reports an error the way the toolkit does. Unset: a message box.
    std::function<void(const QString& text)> showError;
};

class TpresetForm : public QDialog {
    Q_OBJECT

public:
    // A hidden window with its caption; closing it only hides it.
    explicit TpresetForm(QWidget* parent = nullptr);
    ~TpresetForm() override;

    void setLinks(TPresetFormLinks links);
    const TPresetFormLinks& links() const { return m_links; }

    QLineEdit* presetEdit;
    QListWidget* presetFileBox;
    QPushButton* okBtn;
    QPushButton* saveBtn;
    QPushButton* deleteBtn;

public slots:
    void FormShow();
    void presetFileBoxClick();
    void saveBtnClick();
    void presetEditKeyPress();
    void deleteBtnClick();
    void okBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Re-reads Presets/ into the list.
    void rereadList();
    // Saves under the name field; false (after reporting) when refused.
    bool save();

    TPresetFormLinks m_links;
};

// The program's one TpresetForm, set when the windows are created at start.
extern TpresetForm* presetForm;
