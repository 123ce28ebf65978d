// TwizoptionsForm: "Progam Options", the first-run options wizard: the file
// types to register, then "Installation Finished" with "Look For a Update".
// Created hidden at start and kept until the program ends; shown modally by
// "/INSTALL" and the options window's "&Options Wizard".
#pragma once

#include <QDialog>
#include <QPixmap>

#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

class TwizoptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TwizoptionsForm(QWidget* parent = nullptr);
    ~TwizoptionsForm() override;

    // "&Finish": the five ticks (Mp1, Mp2, Mp3, M3u, Pls) into the options
    // window's file-type list, the registration, then the update look-up when
    // `lookForUpdate`.
    std::function<void(const std::array<bool, 5>& types, bool lookForUpdate)> OnFinish;
    // The options window's shell icon preview, for the top picture.
    std::function<QPixmap()> iconPreview;

    QLabel* topImage;
    QStackedWidget* Notebook1;
    std::array<QCheckBox*, 5> typeChecks; // "Mp1" ... "Pls"
    QCheckBox* updateCheck;               // "Look For a Update"
    QPushButton* closeBtn;                // "&Close"
    QPushButton* nextBtn;                 // "&Next" / "&Finish"

public slots:
    void nextBtnClick();
    void closeBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// The program's one TwizoptionsForm, set when the windows are created at start.
extern TwizoptionsForm* wizoptionsForm;
