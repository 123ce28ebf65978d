// The "Text File List" page of the file browser: a small rich-text editor
// holding lines about files, with its formatting bar, loaded from rich or
// plain text and saved as rich text.
#pragma once

#include "ui/browser/browserservices.h"

#include <QWidget>

class QComboBox;
class QTextCharFormat;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace vardeck::browser {

class TextListPage : public QWidget {
    Q_OBJECT

public:
    explicit TextListPage(QWidget* parent = nullptr);

    void setServices(const BrowserServices* services) { m_services = services; }

    // Appends `line` as a paragraph at the end of the text list.
    void appendLine(const QString& line);

    // Fills the font list with the installed faces, sorted, the first chosen
    // (the font database is slow to read: done when first needed).
    void fillFontList();

    // Replaces the text list with the file at `path`: rich text when it is,
    // else plain text. Errors are reported in a message box; the text list
    // then stays as it was. Returns true when loaded.
    bool loadFromFile(const QString& path);
    // Writes the text list as rich text to `path`, after "OK to overwrite %s"
    // when the file exists. Returns true when written.
    bool saveWithConfirmation(const QString& path);
    // Writes without asking. Errors are reported in a message box.
    bool saveToFile(const QString& path);

    // The controls, named as the handlers use them.
    QToolButton* textListButton;
    QToolButton* BoldButton;
    QToolButton* ItalicButton;
    QToolButton* UnderlineButton;
    QToolButton* LeftAlign;
    QToolButton* CenterAlign;
    QToolButton* RightAlign;
    QToolButton* BulletsButton;
    QComboBox* FontName;
    QSpinBox* FontSize;
    QTextEdit* textRichEdit;

public slots:
    void BoldButtonClick();
    void ItalicButtonClick();
    void UnderlineButtonClick();
    void LeftAlignClick();
    void CenterAlignClick();
    void RightAlignClick();
    void BulletsButtonClick();
    void FontNameChange();
    void SpinEdit1Change();
    void LoadFIle1Click();
    void SaveAs1Click();

private:
    // Applies `format` to the selection, or to the document's default
    // attributes when nothing is selected.
    void applyCharFormat(const QTextCharFormat& format);
    void setAlignment(int tag);
    void report(const QString& text);

    const BrowserServices* m_services = nullptr;
};

} // namespace vardeck::browser
