// TpresetForm: "Preset Manager".
#include "ui/audio/presetUnit.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

// Saves, lists and deletes equalizer presets, each one a file in the folder given by m_links. The
// name field decides which file is meant: a click in the list merely copies a name into it, and
// saving and deleting both read it from there. The list is read from the folder again on every
// show and after the Save and Delete buttons, so it follows the disk. setLinks has to supply the
// folder before the window is shown.
TpresetForm* presetForm = nullptr;

namespace {

// Auto-default is off because Enter in the name field already saves through returnPressed; a
// default button would be pressed by the same key.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int top) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(208, top, 75, 25);
    b->setAutoDefault(false);
    return b;
}

// A preset name must stay one file inside Presets/.
bool validName(const QString& name) {
    // "a/b" would lead into another folder, and "." and ".." name folders themselves; a dot inside
    // a name, as in "a.b", is accepted.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

} // namespace

TpresetForm::TpresetForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("presetForm"));
    setWindowTitle(QStringLiteral("Preset Manager"));
    setFixedSize(289, 278);

    auto* nameLabel = new QLabel(QStringLiteral("Name"), this);
    nameLabel->setGeometry(8, 8, 193, 14);
    presetEdit = new QLineEdit(QStringLiteral("noname"), this);
    presetEdit->setObjectName(QStringLiteral("presetEdit"));
    presetEdit->setGeometry(8, 24, 193, 21);
    auto* listLabel = new QLabel(QStringLiteral("Preset List"), this);
    listLabel->setGeometry(10, 64, 191, 14);
    presetFileBox = new QListWidget(this);
    presetFileBox->setObjectName(QStringLiteral("presetFileBox"));
    presetFileBox->setGeometry(10, 80, 191, 193);
    okBtn = button(this, "okBtn", QStringLiteral("&OK"), 24);
    saveBtn = button(this, "saveBtn", QStringLiteral("&Save"), 80);
    deleteBtn = button(this, "deleteBtn", QStringLiteral("&Delete"), 120);

    // itemClicked comes from the mouse, so moving through the list with the keys leaves the name
    // field alone.
    connect(presetFileBox, &QListWidget::itemClicked, this, &TpresetForm::presetFileBoxClick);
    connect(presetEdit, &QLineEdit::returnPressed, this, &TpresetForm::presetEditKeyPress);
    connect(saveBtn, &QPushButton::clicked, this, &TpresetForm::saveBtnClick);
    connect(deleteBtn, &QPushButton::clicked, this, &TpresetForm::deleteBtnClick);
    connect(okBtn, &QPushButton::clicked, this, &TpresetForm::okBtnClick);
}

TpresetForm::~TpresetForm() {
    if (presetForm == this)
        presetForm = nullptr;
}

void TpresetForm::setLinks(TPresetFormLinks links) {
    m_links = std::move(links);
}

void TpresetForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TpresetForm::FormShow() {
    rereadList();
}

void TpresetForm::rereadList() {
    // addItems appends, so without clearing first every refresh would double the entries.
    presetFileBox->clear();
    presetFileBox->addItems(listPresets(m_links.folder));
}

void TpresetForm::presetFileBoxClick() {
    if (const QListWidgetItem* item = presetFileBox->currentItem())
        presetEdit->setText(item->text());
}

bool TpresetForm::save() {
    const QString name = presetEdit->text();
    // Plain joining, which is why the folder has to end in '/'.
    const QString path = m_links.folder + name;
    TSliderPositions positions;
    // Without a positions link a preset with all sliders at 80 is saved.
    positions.fill(80);
    if (m_links.positions)
        positions = m_links.positions();
    // An empty string means success. A refused name never reaches savePreset but gets an error
    // text of its own, so both failures are reported in the same way below.
    const QString error = validName(name) ? savePreset(path, positions)
                                          : QStringLiteral("Cannot create file \"%1\".").arg(path);
    if (error.isEmpty())
        return true;
    if (m_links.showError)
        m_links.showError(error);
    else
        QMessageBox::critical(this, windowTitle(), error);
    return false;
}

// The result can be ignored: save() has already reported a failure, and the window stays open
// either way.
void TpresetForm::saveBtnClick() {
    save();
    rereadList();
}

// Closes only after a successful save, so a refused name stays in the field to be corrected. The
// list needs no refresh, as the next show reads it again.
void TpresetForm::presetEditKeyPress() {
    if (save())
        accept();
}

void TpresetForm::deleteBtnClick() {
    const QString name = presetEdit->text();
    const QString path = m_links.folder + name;
    // Works on the typed name, which may differ from the selected row. A missing file or a folder
    // ends here without a question.
    if (validName(name) && QFileInfo(path).isFile()) {
        const QString caption = QStringLiteral("Preset Manager");
        const QString text = QStringLiteral("Delete Current Preset?");
        const bool ok =
            m_links.confirm
                ? m_links.confirm(caption, text)
                : QMessageBox::question(this, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                                        QMessageBox::Ok) == QMessageBox::Ok;
        if (ok)
            deletePreset(path);
    }
    rereadList();
}

// Closes without saving; the name field and the sliders are not looked at.
void TpresetForm::okBtnClick() {
    accept();
}
