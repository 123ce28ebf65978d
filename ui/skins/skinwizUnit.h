// TskinwizardForm: "Skin Wizard", a five-page wizard that builds a skin file
// from two bitmaps, colours, a font, a size and a bevel. Created hidden at
// start and shown modally; its fields keep their values between showings.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace vardeck::skins {
struct SkinWizardChoices;
}

class TskinwizardForm : public QDialog {
    Q_OBJECT

public:
    explicit TskinwizardForm(QWidget* parent = nullptr);
    ~TskinwizardForm() override;

    static constexpr int PageCount = 5;

    QStackedWidget* Notebook1;
    QPushButton* backBtn;  // "<< &Backward"
    QPushButton* nextBtn;  // "&Next >>", "&Finish" on the last page
    QPushButton* closeBtn; // "&Close"
    // Page 2, "Bitmaps Selection".
    QLineEdit* FilenameEdit1; // "Main Skin"
    QLineEdit* FilenameEdit2; // "Minimized Skin"
    QCheckBox* CheckBox2;     // "Put the Captions on the Bottons"
    // Page 3, "Text Colors".
    QComboBox* ColorComboBox1; // "Upper Text Color"; item data 0x00BBGGRR
    QComboBox* ColorComboBox2; // "Scroll Label Background Color"
    QLabel* fontLabel;
    QPushButton* fontBtn; // "Select Font"
    // Page 4, "Bitmaps Options".
    QCheckBox* CheckBox1; // "Stretch Bitmaps to this measures"
    QSpinBox* SpinEdit1;  // "Heigth"
    QSpinBox* SpinEdit2;  // "Width"
    QCheckBox* CheckBox4; // "Add 3D Bevel to Bitmap"
    QSpinBox* SpinEdit3;  // bevel width
    // Page 5, "Press Finish to Create the Skin".
    QCheckBox* CheckBox3; // "Apply the Skin"
    QLineEdit* Edit1;     // "File Name"
    QLineEdit* Edit2;     // "Title"
    QLineEdit* Edit3;     // "Author"
    QLineEdit* Edit4;     // "Comment"
    QCheckBox* CheckBox5; // "Open File in Notepad"

    // The choices the controls hold now.
    vardeck::skins::SkinWizardChoices choices() const;

    // Replaceable for tests: the font dialog (nothing when cancelled), the
    // message box of a failed build, and the desktop's opener that shows a
    // file in the user's text editor.
    std::function<std::optional<QFont>(const QFont& current)> chooseFont;
    std::function<void(const QString&)> showMessage;
    std::function<void(const QString& path)> openInTextEditor;

public slots:
    void FormShow();
    void nextBtnClick();
    void backBtnClick();
    void closeBtnClick();
    void fontBtnClick();
    void CheckBox1Click();
    void CheckBox4Click();

signals:
    // A skin file was written: the skin list should read Skins/ again.
    void skinWritten(const QString& name);
    // "Apply the Skin" was ticked: `name` becomes the current skin and is applied.
    void applySkinRequested(const QString& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createPages();
    void build();
};

// The program's one TskinwizardForm, set when the windows are created at start.
extern TskinwizardForm* skinwizardForm;
