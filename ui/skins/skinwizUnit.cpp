// TskinwizardForm: "Skin Wizard".
#include "ui/skins/skinwizUnit.h"

#include "platform/programfolder.h"
#include "skins/skinbuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUrl>

#include <stdexcept>

// Runs a modal wizard whose pages collect bitmaps, colours, a font, measures and titles for a new
// skin. The constructor creates the pages first, then the buttons, the replaceable dialog hooks
// and the connections, since the connections need the controls to exist. The controls themselves
// hold the state: next and back only move the stacked pages, and nothing is written until Finish
// on the last page. Then `choices()` gathers the values, `buildSkin` writes the files, and signals
// report the result. Each showing restarts at the first page, but leaves the fields as they were.
TskinwizardForm* skinwizardForm = nullptr;

namespace {

// The colour list's entries, 0x00BBGGRR as skin files hold colours.
struct NamedColor {
    // Also the text shown in the list, while `value` becomes the item's data and is what a skin
    // gets.
    const char* name;
    int value;
};
// Red is in the lowest byte, so Maroon is 0x000080 and Navy 0x800000, the reverse of the usual
// RRGGBB notation.
constexpr NamedColor Colors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
};

// `initial` is looked up by value among the item data, so it must be one of the values in Colors.
// Another value would leave nothing selected, and `choices()` would then read 0, which is black.
QComboBox* colorCombo(QWidget* parent, const char* name, int initial) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    for (const NamedColor& color : Colors) {
        QPixmap swatch(12, 12);
        // QColor takes red, green, blue, so the bytes are unpacked from the lowest up: Maroon,
        // 0x000080, gives red 128, green 0, blue 0.
        swatch.fill(
            QColor(color.value & 0xFF, (color.value >> 8) & 0xFF, (color.value >> 16) & 0xFF));
        combo->addItem(QIcon(swatch), QString::fromLatin1(color.name), color.value);
    }
    // For example, 0xC0C0C0 is found at index 8, Silver.
    combo->setCurrentIndex(combo->findData(initial));
    return combo;
}

// Returns the pointer with its own type, so a control can be created, named and stored in its
// member in one expression.
template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Appends a page to the notebook, so the order of the calls is the order in which the wizard shows
// the pages. The title takes the top 24 pixels, and callers place their controls below it.
QWidget* page(QStackedWidget* notebook, const char* caption) {
    auto* widget = new QWidget(notebook);
    auto* title = new QLabel(QString::fromLatin1(caption), widget);
    title->setObjectName(QStringLiteral("pageTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setGeometry(8, 4, 380, 20);
    notebook->addWidget(widget);
    return widget;
}

// A file field with a browse button for bitmaps.
QLineEdit* bitmapField(QWidget* parent, const char* name, const char* caption, const char* initial,
                       int top) {
    (new QLabel(QString::fromLatin1(caption), parent))->setGeometry(8, top, 200, 16);
    // The edit is a child of the page, which deletes it; the pointer handed back is for access
    // only.
    auto* edit = named(new QLineEdit(QString::fromLatin1(initial), parent), name);
    edit->setGeometry(8, top + 18, 320, 22);
    auto* browse = new QPushButton(QStringLiteral("..."), parent);
    browse->setGeometry(332, top + 18, 28, 22);
    // `edit` is the context object, so the connection ends with the field that the lambda
    // captures. It also serves as the dialog's parent.
    QObject::connect(browse, &QPushButton::clicked, edit, [edit] {
        // The field's present text is passed as the starting location of the dialog.
        const QString file = QFileDialog::getOpenFileName(edit, QString(), edit->text(),
                                                          QStringLiteral("Bitmaps Files (*.bmp)"));
        // A cancelled dialog returns an empty string, and the name already in the field must then
        // stay.
        if (!file.isEmpty())
            edit->setText(file);
    });
    return edit;
}

// The range has to be set before the value: a new QSpinBox allows 0 to 99, so an initial 300 would
// be cut to 99.
QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int value) {
    auto* box = named(new QSpinBox(parent), name);
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

} // namespace

TskinwizardForm::TskinwizardForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("skinwizardForm"));
    setWindowTitle(QStringLiteral("Skin Wizard"));
    setModal(true);
    // The controls are placed by fixed coordinates rather than layouts, so the window must not be
    // resized; moving one control means checking its neighbours by hand.
    setFixedSize(400, 300);

    Notebook1 = named(new QStackedWidget(this), "Notebook1");
    Notebook1->setGeometry(0, 0, 400, 256);
    // Must come after Notebook1 exists and before the connections below, which use fontBtn,
    // CheckBox1 and CheckBox4 from the pages.
    createPages();

    backBtn = named(new QPushButton(QStringLiteral("<< &Backward"), this), "backBtn");
    nextBtn = named(new QPushButton(QStringLiteral("&Next >>"), this), "nextBtn");
    closeBtn = named(new QPushButton(QStringLiteral("&Close"), this), "closeBtn");
    backBtn->setGeometry(128, 264, 84, 25);
    nextBtn->setGeometry(216, 264, 84, 25);
    closeBtn->setGeometry(308, 264, 84, 25);
    nextBtn->setDefault(true);

    // The hooks get working defaults here, and a caller may replace them after construction. This
    // one turns Qt's separate ok flag into an empty optional, because getFont returns a font even
    // when cancelled.
    chooseFont = [this](const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, current, this);
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    showMessage = [this](const QString& text) { QMessageBox::critical(this, windowTitle(), text); };
    openInTextEditor = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };

    connect(nextBtn, &QPushButton::clicked, this, &TskinwizardForm::nextBtnClick);
    connect(backBtn, &QPushButton::clicked, this, &TskinwizardForm::backBtnClick);
    connect(closeBtn, &QPushButton::clicked, this, &TskinwizardForm::closeBtnClick);
    connect(fontBtn, &QPushButton::clicked, this, &TskinwizardForm::fontBtnClick);
    connect(CheckBox1, &QCheckBox::toggled, this, &TskinwizardForm::CheckBox1Click);
    connect(CheckBox4, &QCheckBox::toggled, this, &TskinwizardForm::CheckBox4Click);
    // `toggled` reports only changes, so the initial unticked state has to be applied by hand;
    // otherwise the measures and the bevel width would start enabled.
    CheckBox1Click();
    CheckBox4Click();
}

TskinwizardForm::~TskinwizardForm() {
    // Clears the global only when it points at this form, so destroying a second instance leaves
    // the registered one reachable.
    if (skinwizardForm == this)
        skinwizardForm = nullptr;
}

// Makes one `page()` call per wizard page, and their number must equal PageCount: the navigation
// takes index PageCount - 1 as the finish page. A new page therefore needs both changed.
void TskinwizardForm::createPages() {
    QWidget* intro = page(Notebook1, "Skin Autobuild Wizard");
    auto* explanation = new QLabel(
        QStringLiteral(
            "This wizard builds a background skin for the player from your bitmaps and colours, "
            "without any programming. It does not set the sliders: a new skin uses the default "
            "slider bitmaps."),
        intro);
    explanation->setWordWrap(true);
    explanation->setGeometry(8, 32, 384, 120);

    QWidget* bitmaps = page(Notebook1, "Bitmaps Selection");
    FilenameEdit1 = bitmapField(bitmaps, "FilenameEdit1", "Main Skin", "defaultmain.bmp", 32);
    FilenameEdit2 = bitmapField(bitmaps, "FilenameEdit2", "Minimized Skin", "minimized.bmp", 78);
    auto* note =
        new QLabel(QStringLiteral("Leave a name unchanged to use the default bitmap."), bitmaps);
    note->setGeometry(8, 126, 384, 16);
    CheckBox2 = named(new QCheckBox(QStringLiteral("Put the Captions on the Bottons"), bitmaps),
                      "CheckBox2");
    CheckBox2->setGeometry(8, 152, 300, 20);
    CheckBox2->setChecked(true);

    QWidget* colors = page(Notebook1, "Text Colors");
    (new QLabel(QStringLiteral("Upper Text Color"), colors))->setGeometry(8, 32, 200, 16);
    ColorComboBox1 = colorCombo(colors, "ColorComboBox1", 0x000000);
    ColorComboBox1->setGeometry(8, 50, 180, 22);
    (new QLabel(QStringLiteral("Scroll Label Background Color"), colors))
        ->setGeometry(200, 32, 200, 16);
    ColorComboBox2 = colorCombo(colors, "ColorComboBox2", 0xC0C0C0);
    ColorComboBox2->setGeometry(200, 50, 180, 22);
    auto* fontGroup = new QGroupBox(QStringLiteral("Labels Font"), colors);
    fontGroup->setGeometry(8, 84, 372, 80);
    fontLabel = named(new QLabel(fontGroup), "fontLabel");
    // This label is both the preview and the store of the chosen font: `choices()` reads the
    // family and size back from it.
    fontLabel->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    fontLabel->setGeometry(12, 28, 240, 36);
    fontBtn = named(new QPushButton(QStringLiteral("Select Font"), fontGroup), "fontBtn");
    fontBtn->setGeometry(268, 30, 92, 25);

    QWidget* options = page(Notebook1, "Bitmaps Options");
    CheckBox1 = named(new QCheckBox(QStringLiteral("Stretch Bitmaps to this measures"), options),
                      "CheckBox1");
    CheckBox1->setGeometry(8, 32, 300, 20);
    auto* measures = new QGroupBox(QStringLiteral("Main Windows Measures"), options);
    measures->setGeometry(8, 56, 372, 56);
    (new QLabel(QStringLiteral("Heigth"), measures))->setGeometry(12, 26, 50, 20);
    SpinEdit1 = spin(measures, "SpinEdit1", 32, 1024, 300);
    SpinEdit1->setGeometry(64, 24, 80, 22);
    (new QLabel(QStringLiteral("Width"), measures))->setGeometry(170, 26, 50, 20);
    SpinEdit2 = spin(measures, "SpinEdit2", 32, 1024, 500);
    SpinEdit2->setGeometry(222, 24, 80, 22);
    CheckBox4 =
        named(new QCheckBox(QStringLiteral("Add 3D Bevel to Bitmap"), options), "CheckBox4");
    CheckBox4->setGeometry(8, 124, 220, 20);
    SpinEdit3 = spin(options, "SpinEdit3", 1, 10, 2);
    SpinEdit3->setGeometry(232, 122, 60, 22);

    QWidget* finish = page(Notebook1, "Press Finish to Create the Skin");
    CheckBox3 = named(new QCheckBox(QStringLiteral("Apply the Skin"), finish), "CheckBox3");
    CheckBox3->setGeometry(8, 30, 200, 20);
    auto* names = new QGroupBox(QStringLiteral("Skin Title"), finish);
    names->setGeometry(8, 54, 372, 140);
    // Builds one caption and edit row inside the group box; `top` is relative to that box, and the
    // rows are 28 pixels apart.
    const auto field = [names](const char* name, const char* caption, const char* text, int top) {
        (new QLabel(QString::fromLatin1(caption), names))->setGeometry(12, top + 2, 80, 20);
        auto* edit = named(new QLineEdit(QString::fromLatin1(text), names), name);
        edit->setGeometry(96, top, 264, 22);
        return edit;
    };
    Edit1 = field("Edit1", "File Name", "NewSkin", 22);
    Edit2 = field("Edit2", "Title", "New Skin", 50);
    Edit3 = field("Edit3", "Author", "Skin WIzard", 78);
    Edit4 = field("Edit4", "Comment", "no comment", 106);
    CheckBox5 = named(new QCheckBox(QStringLiteral("Open File in Notepad"), finish), "CheckBox5");
    CheckBox5->setGeometry(8, 200, 200, 20);
}

// Resets the form before the base class handles the event, so a reopened wizard does not start on
// the page where it was left.
void TskinwizardForm::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TskinwizardForm::FormShow() {
    Notebook1->setCurrentIndex(0);
    nextBtn->setText(QStringLiteral("&Next >>"));
    // The first page has nothing to type into: without this the focus went
    // to "<< &Backward", which took Enter and did nothing there.
    nextBtn->setFocus(Qt::OtherFocusReason);
    fontLabel->setText(fontLabel->font().family());
}

// With five pages, a click at index 3 shows index 4 and turns the caption into Finish; the next
// click finds index 4 and builds instead of moving on.
void TskinwizardForm::nextBtnClick() {
    const int index = Notebook1->currentIndex();
    if (index == PageCount - 1) {
        build();
        return;
    }
    Notebook1->setCurrentIndex(index + 1);
    if (index + 1 == PageCount - 1)
        nextBtn->setText(QStringLiteral("&Finish"));
}

void TskinwizardForm::backBtnClick() {
    if (Notebook1->currentIndex() > 0)
        Notebook1->setCurrentIndex(Notebook1->currentIndex() - 1);
    // Correct wherever the click happened, because after a step back the current page can't be the
    // last one.
    nextBtn->setText(QStringLiteral("&Next >>"));
}

// Discards nothing but the showing: no skin is written, and the entered values remain for the next
// time.
void TskinwizardForm::closeBtnClick() {
    reject();
}

void TskinwizardForm::fontBtnClick() {
    if (const std::optional<QFont> font = chooseFont(fontLabel->font())) {
        // Only family and size are carried over, so bold or italic picked in the dialog is
        // dropped. A font sized in pixels reports a point size of -1, and 8 is used in its place.
        QFont chosen(font->family(), font->pointSize() > 0 ? font->pointSize() : 8);
        fontLabel->setFont(chosen);
        fontLabel->setText(chosen.family());
    }
}

void TskinwizardForm::CheckBox1Click() {
    SpinEdit1->setEnabled(CheckBox1->isChecked());
    SpinEdit2->setEnabled(CheckBox1->isChecked());
}

void TskinwizardForm::CheckBox4Click() {
    SpinEdit3->setEnabled(CheckBox4->isChecked());
}

// Reads the controls without checking them, and includes the measures and bevel width even when
// their boxes are unticked; the `stretch` and `bevel` flags tell whether they apply.
vardeck::skins::SkinWizardChoices TskinwizardForm::choices() const {
    vardeck::skins::SkinWizardChoices c;
    c.mainBitmap = FilenameEdit1->text();
    c.minimizedBitmap = FilenameEdit2->text();
    c.captions = CheckBox2->isChecked();
    c.textColor = ColorComboBox1->currentData().toInt();
    c.backgroundColor = ColorComboBox2->currentData().toInt();
    c.fontName = fontLabel->font().family();
    c.fontSize = fontLabel->font().pointSize();
    c.stretch = CheckBox1->isChecked();
    c.height = SpinEdit1->value();
    c.width = SpinEdit2->value();
    c.bevel = CheckBox4->isChecked();
    c.bevelWidth = SpinEdit3->value();
    c.fileName = Edit1->text();
    c.title = Edit2->text();
    c.author = Edit3->text();
    c.comment = Edit4->text();
    return c;
}

// Failure arrives as an exception from `buildSkin`: its text is shown and the wizard stays open on
// the last page, so the user can correct a field and press Finish again.
void TskinwizardForm::build() {
    const vardeck::skins::SkinWizardChoices c = choices();
    std::string path;
    try {
        path = vardeck::skins::buildSkin(c, vardeck::platform::programFolder() + "Skins/");
    } catch (const std::exception& error) {
        showMessage(QString::fromLocal8Bit(error.what()));
        return;
    }
    // Sent before the apply request, so that a directly connected skin list can pick up the new
    // file before that skin is made current.
    emit skinWritten(c.fileName);
    if (CheckBox5->isChecked())
        openInTextEditor(QFile::decodeName(QByteArray::fromStdString(path)));
    if (CheckBox3->isChecked())
        emit applySkinRequested(c.fileName);
    // Closes the wizard only after the signals have gone out.
    accept();
}
