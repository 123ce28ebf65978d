// The text list editor of the file browser.
#include "ui/browser/textlistpage.h"

#include "browser/rtfreader.h"
#include "browser/rtfwriter.h"
#include "media/codepage.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMenu>
#include <QSaveFile>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

namespace vardeck::browser {

namespace {

// Builds a rich-text editor with a formatting bar and moves its text between a QTextDocument and
// files. The character handlers put one attribute into a format and hand it to applyCharFormat,
// which picks the selection or the document's default font; alignment and bullets work on whole
// paragraphs instead. Loading tries rich text before plain text, and saving runs from the file
// dialog through the overwrite question to the writer. Dialogs and message boxes go through the
// services' callbacks where these are set, else straight through Qt. The services are held by a
// plain pointer and not owned, so they must stay valid while the page uses them.
constexpr auto FileFilter = "Rich Text Files (*.RTF *.rtf);;Text Files (*.TXT *.txt)";
constexpr auto ErrorTitle = "TARN Vardeck";

// The parent owns the button. A checkable button has already flipped when clicked is sent, so the
// handlers read isChecked as the state the user wants.
QToolButton* toggle(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(true);
    return button;
}

// Plain text: UTF-8 when it is valid UTF-8, else the 8-bit code page. Bytes
// with zero bytes in them are no text.
bool readPlainText(const QByteArray& bytes, QString& text) {
    // ASCII text stored as UTF-16 has a zero in every second byte, so such a file is turned away
    // here, with `text` left untouched.
    if (bytes.contains('\0'))
        return false;
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    // UTF-8 is tested first because an 8-bit page would read its bytes as wrong letters: C3 A9 is
    // one é in UTF-8 but two characters in an 8-bit page. A lone E9 before a space is not valid
    // UTF-8 and goes through the code page.
    text = media::isValidUtf8(view) ? QString::fromUtf8(bytes)
                                    : QString::fromStdString(media::toUtf8(view));
    // A byte order mark is not part of the text and would stay as an invisible first character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

} // namespace

TextListPage::TextListPage(QWidget* parent) : QWidget(parent) {
    textListButton = new QToolButton(this);
    textListButton->setObjectName(QStringLiteral("textListButton"));
    textListButton->setText(QStringLiteral("Text List"));
    textListButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(textListButton);
    QAction* load = menu->addAction(QStringLiteral("Load Tetx List From File"));
    menu->addSeparator();
    QAction* save = menu->addAction(QStringLiteral("Save Tetx List to file"));
    load->setObjectName(QStringLiteral("LoadFIle1"));
    save->setObjectName(QStringLiteral("SaveAs1"));
    textListButton->setMenu(menu);

    BoldButton = toggle("BoldButton", QStringLiteral("B"), this);
    ItalicButton = toggle("ItalicButton", QStringLiteral("I"), this);
    UnderlineButton = toggle("UnderlineButton", QStringLiteral("U"), this);
    LeftAlign = toggle("LeftAlign", QStringLiteral("Left"), this);
    CenterAlign = toggle("CenterAlign", QStringLiteral("Center"), this);
    RightAlign = toggle("RightAlign", QStringLiteral("Right"), this);
    BulletsButton = toggle("BulletsButton", QStringLiteral("Bullets"), this);
    // The tags carry the alignment each sets.
    LeftAlign->setProperty("tag", 0);
    RightAlign->setProperty("tag", 1);
    CenterAlign->setProperty("tag", 2);

    FontName = new QComboBox(this);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontSize = new QSpinBox(this);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setRange(5, 120);
    FontSize->setValue(8);

    textRichEdit = new QTextEdit(this);
    textRichEdit->setObjectName(QStringLiteral("textRichEdit"));
    // Pasted text arrives without its formatting and takes on the look of the list.
    textRichEdit->setAcceptRichText(false);
    textRichEdit->setLineWrapMode(QTextEdit::NoWrap);
    textRichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textRichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The default font starts at the size the spin box shows, so that bar and text agree before
    // the first change.
    QFont defaultFont = textRichEdit->document()->defaultFont();
    defaultFont.setPointSize(FontSize->value());
    textRichEdit->document()->setDefaultFont(defaultFont);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             textListButton, BoldButton, ItalicButton, UnderlineButton, LeftAlign, CenterAlign,
             RightAlign, BulletsButton, FontName, FontSize})
        bar->addWidget(w);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(textRichEdit);

    connect(load, &QAction::triggered, this, &TextListPage::LoadFIle1Click);
    connect(save, &QAction::triggered, this, &TextListPage::SaveAs1Click);
    connect(BoldButton, &QToolButton::clicked, this, &TextListPage::BoldButtonClick);
    connect(ItalicButton, &QToolButton::clicked, this, &TextListPage::ItalicButtonClick);
    connect(UnderlineButton, &QToolButton::clicked, this, &TextListPage::UnderlineButtonClick);
    connect(LeftAlign, &QToolButton::clicked, this, &TextListPage::LeftAlignClick);
    connect(CenterAlign, &QToolButton::clicked, this, &TextListPage::CenterAlignClick);
    connect(RightAlign, &QToolButton::clicked, this, &TextListPage::RightAlignClick);
    connect(BulletsButton, &QToolButton::clicked, this, &TextListPage::BulletsButtonClick);
    // activated is sent for a choice by the user, not for setCurrentIndex, so fillFontList can
    // select an entry without changing the text's font.
    connect(FontName, &QComboBox::activated, this, &TextListPage::FontNameChange);
    // This must come after the setup: setRange and setValue above already change the value, and
    // the handler would then use textRichEdit before it was created.
    connect(FontSize, &QSpinBox::valueChanged, this, &TextListPage::SpinEdit1Change);
}

void TextListPage::fillFontList() {
    // A filled list is kept, so repeated calls are cheap and do not reset the user's choice. If no
    // families were found the count stays 0 and the next call tries again.
    if (FontName->count() > 0)
        return;
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    FontName->addItems(families);
    FontName->setCurrentIndex(families.isEmpty() ? -1 : 0);
}

void TextListPage::appendLine(const QString& line) {
    QTextDocument* document = textRichEdit->document();
    // A cursor of its own, so the place of the user's cursor or selection does not decide where
    // the line goes.
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    // An empty document still has one block, whose length of 1 is its paragraph separator. The
    // first line fills that block; a new one would leave a blank paragraph on top.
    const bool empty = document->blockCount() == 1 && document->firstBlock().length() <= 1;
    // The fresh formats keep the new paragraph from inheriting the bullets, alignment or bold of
    // the one before it.
    if (!empty)
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QString text = line;
    // A newline given to insertText would start a new paragraph. The line separator breaks the
    // line inside the same one, so "a\nb" shows as two lines but remains one block.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    cursor.insertText(text, QTextCharFormat());
}

void TextListPage::applyCharFormat(const QTextCharFormat& format) {
    QTextCursor cursor = textRichEdit->textCursor();
    if (cursor.hasSelection()) {
        // Merging changes just the properties set in `format`: making a selection bold keeps its
        // italics, sizes and fonts.
        cursor.mergeCharFormat(format);
        return;
    }
    QTextDocument* document = textRichEdit->document();
    // With no selection the present default font is copied and the attributes found in `format`
    // are laid over it. The hasProperty tests matter because an unset property reads as a default:
    // without them, a click on Bold would also clear italic and underline.
    QFont font = document->defaultFont();
    if (format.hasProperty(QTextFormat::FontWeight))
        font.setBold(format.fontWeight() > QFont::Normal);
    if (format.hasProperty(QTextFormat::FontItalic))
        font.setItalic(format.fontItalic());
    // setFontUnderline stores an underline style and not the older flag, so both properties are
    // looked for.
    if (format.hasProperty(QTextFormat::TextUnderlineStyle) ||
        format.hasProperty(QTextFormat::FontUnderline))
        font.setUnderline(format.fontUnderline());
    if (format.hasProperty(QTextFormat::FontFamilies) &&
        !format.fontFamilies().toStringList().isEmpty())
        font.setFamily(format.fontFamilies().toStringList().first());
    if (format.hasProperty(QTextFormat::FontPointSize))
        font.setPointSizeF(format.fontPointSize());
    // This restyles text throughout the document, except where characters carry their own value
    // for an attribute.
    document->setDefaultFont(font);
}

void TextListPage::BoldButtonClick() {
    QTextCharFormat format;
    format.setFontWeight(BoldButton->isChecked() ? QFont::Bold : QFont::Normal);
    applyCharFormat(format);
}

void TextListPage::ItalicButtonClick() {
    QTextCharFormat format;
    format.setFontItalic(ItalicButton->isChecked());
    applyCharFormat(format);
}

void TextListPage::UnderlineButtonClick() {
    QTextCharFormat format;
    format.setFontUnderline(UnderlineButton->isChecked());
    applyCharFormat(format);
}

void TextListPage::FontNameChange() {
    QTextCharFormat format;
    format.setFontFamilies({FontName->currentText().left(255)});
    applyCharFormat(format);
}

void TextListPage::SpinEdit1Change() {
    QTextCharFormat format;
    format.setFontPointSize(FontSize->value());
    applyCharFormat(format);
}

void TextListPage::setAlignment(int tag) {
    // Tag 1 is right and 2 is centered; 0 falls to left, as does a button without a tag, since
    // toInt on an invalid property gives 0.
    const Qt::Alignment alignment = tag == 1   ? Qt::AlignRight
                                    : tag == 2 ? Qt::AlignHCenter
                                               : Qt::AlignLeft;
    QTextCursor cursor = textRichEdit->textCursor();
    QTextBlockFormat format;
    // AlignAbsolute keeps left at the left edge in right-to-left paragraphs too, where Qt would
    // otherwise mirror it.
    format.setAlignment(alignment | Qt::AlignAbsolute);
    // Without a selection this changes the cursor's paragraph, unlike applyCharFormat, which turns
    // to the document default. Merging keeps the list and indent.
    cursor.mergeBlockFormat(format);
}

void TextListPage::LeftAlignClick() {
    setAlignment(LeftAlign->property("tag").toInt());
}
void TextListPage::CenterAlignClick() {
    setAlignment(CenterAlign->property("tag").toInt());
}
void TextListPage::RightAlignClick() {
    setAlignment(RightAlign->property("tag").toInt());
}

void TextListPage::BulletsButtonClick() {
    QTextCursor cursor = textRichEdit->textCursor();
    QTextDocument* document = textRichEdit->document();
    // Partly selected paragraphs count in full: the loops run from the block holding the
    // selection's start to the one holding its end, which are the same block when nothing is
    // selected.
    QTextBlock block = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    // The edit block makes all paragraph changes a single undo step.
    cursor.beginEditBlock();
    if (BulletsButton->isChecked()) {
        QTextList* list = nullptr;
        for (;; block = block.next()) {
            // Paragraphs already in a list keep it. The first one without a list creates the new
            // list and later ones join it, so one click makes at most one list.
            if (!block.textList()) {
                if (!list) {
                    QTextCursor at(block);
                    list = at.createList(QTextListFormat::ListDisc);
                } else {
                    list->add(block);
                }
            }
            if (block == last || !block.isValid())
                break;
        }
    } else {
        for (;; block = block.next()) {
            if (QTextList* list = block.textList()) {
                list->remove(block);
                QTextCursor at(block);
                // The format is read after the removal, so it no longer names the list and setting
                // it does not put the block back. Qt moves the list's indent onto a removed block;
                // the zero brings the text back to the margin.
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                at.setBlockFormat(format);
            }
            if (block == last || !block.isValid())
                break;
        }
    }
    cursor.endEditBlock();
}

void TextListPage::report(const QString& text) {
    if (m_services && m_services->messageBox)
        m_services->messageBox(QLatin1String(ErrorTitle), text, QMessageBox::Ok, QMessageBox::Ok);
    else
        QMessageBox::critical(this, QLatin1String(ErrorTitle), text);
}

bool TextListPage::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("Cannot open file %1").arg(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns an empty array both for an empty file and for a failure, so the error state
    // has to tell them apart.
    if (file.error() != QFileDevice::NoError) {
        report(QStringLiteral("Failed to Load Stream"));
        return false;
    }
    QTextDocument* document = textRichEdit->document();
    // Rich text goes first because its source is also readable as plain text: the other order
    // would show the markup as the list.
    if (readRtf(bytes, *document))
        return true;
    QString text;
    if (!readPlainText(bytes, text)) {
        report(QStringLiteral("Failed to Load Stream"));
        return false;
    }
    // setPlainText also clears the undo history, so the former list cannot be brought back by
    // undo.
    textRichEdit->setPlainText(text);
    return true;
}

bool TextListPage::saveToFile(const QString& path) {
    // QSaveFile writes to a temporary file and puts it in place of the target on commit, so a
    // failed save leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        report(QStringLiteral("Cannot create file %1").arg(path));
        return false;
    }
    const QByteArray bytes = writeRtf(*textRichEdit->document());
    // A short write skips the commit, and the destructor then discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        report(QStringLiteral("Failed to Save Stream"));
        return false;
    }
    return true;
}

bool TextListPage::saveWithConfirmation(const QString& path) {
    if (QFileInfo::exists(path)) {
        const QString text = QStringLiteral("OK to overwrite %1").arg(path);
        const auto buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        const QMessageBox::StandardButton answer =
            m_services && m_services->messageBox
                ? m_services->messageBox(QStringLiteral("Confirm"), text, buttons, QMessageBox::Yes)
                : QMessageBox::question(this, QStringLiteral("Confirm"), text, buttons,
                                        QMessageBox::Yes);
        // No and Cancel both end here without a message. The caller gets the same false as for a
        // failed write, which saveToFile has reported.
        if (answer != QMessageBox::Yes)
            return false;
    }
    return saveToFile(path);
}

namespace {
// The file chosen in a file dialog run through the services; empty when
// the dialog was cancelled.
QString chooseFile(QWidget* parent, const BrowserServices* services, QFileDialog::AcceptMode mode,
                   const QString& caption) {
    QFileDialog dialog(parent, caption, QString(), QLatin1String(FileFilter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // The overwrite question is the editor's own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The services may run the dialog in place of exec; either way the result is compared with
    // QDialog::Accepted.
    const int result =
        services && services->execModal ? services->execModal(dialog) : dialog.exec();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}
} // namespace

void TextListPage::LoadFIle1Click() {
    const QString path = chooseFile(this, m_services, QFileDialog::AcceptOpen,
                                    QStringLiteral("Load Tetx List From File"));
    if (!path.isEmpty())
        loadFromFile(path);
}

void TextListPage::SaveAs1Click() {
    const QString path = chooseFile(this, m_services, QFileDialog::AcceptSave,
                                    QStringLiteral("Save Tetx List to file"));
    if (!path.isEmpty())
        saveWithConfirmation(path);
}

} // namespace vardeck::browser
