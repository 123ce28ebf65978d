// TskinPage: the options window's "Player" page: our skins of Skins/ and the
// classic skins beside them (marked "(classic)"), the chosen one's title,
// author and comment, "Apply", "Default" and "Skin Wizard".
#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

struct TSkinPageLinks {
    // Makes `name` the current skin name and applies it (skinBtnClick);
    // a classic skin's plain name, without its mark.
    std::function<void(const QString& name)> applySkin;
    // The skin wizard, modal.
    std::function<void()> showSkinWizard;
};

class TskinPage : public QWidget {
    Q_OBJECT

public:
    explicit TskinPage(TSkinPageLinks links, QWidget* parent = nullptr);

    QListWidget* skinList;
    QLineEdit* skintitleEdit; // initial "none"
    QLineEdit* skinauthorEdit;
    QLineEdit* skincommentEdit;
    QPushButton* applyskinBtn;   // "Apply"
    QPushButton* defaultskinBtn; // "Default"
    QPushButton* skinwizBtn;     // "Skin Wizard"

public slots:
    // Reads the skin folders again (the skin wizard wrote a skin).
    void rereadSkins();
    // Shows the title, author and comment of a skin (the current one of the
    // list, or the one applied).
    void showSkinInfo(const QString& title, const QString& author, const QString& comment);
    // Shows the information of the list's current skin.
    void skinListClick();
    void applyskinBtnClick();
    void defaultskinBtnClick();
    void skinwizBtnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TSkinPageLinks m_links;
};
