// TskinPage: listing, inspecting and choosing skins.
#include "ui/options/skinPage.h"
#include "ui/options/pagecontrols.h"

#include "skins/classic/classicskininfo.h"
#include "skins/classic/classicskinlist.h"
#include "skins/skinfile.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

namespace classic = vardeck::skins::classic;

// Each entry keeps the Skin setting's plain name and, for a classic skin,
// its file or folder; its text marks a classic skin as such.
constexpr int nameRole = Qt::UserRole;
constexpr int classicPathRole = Qt::UserRole + 1;

// The field reads "none" until showSkinInfo first fills it. `top` is the caption's; captionedEdit
// puts the edit 15 below it and 21 high, so a row started at 40 ends at 76 and the next fits at
// 80.
QLineEdit* infoField(QWidget* parent, const char* name, const char* caption, int top) {
    QLineEdit* edit =
        vardeck::config::captionedEdit(parent, name, QString::fromLatin1(caption), {200, top}, 226);
    edit->setText(QStringLiteral("none"));
    edit->setReadOnly(true);
    return edit;
}

// Buttons are 25 high, so the constructor's tops of 140, 172 and 204 leave gaps of 7.
QPushButton* button(QWidget* parent, const char* name, const char* caption, int top) {
    return vardeck::config::placedControl<QPushButton>(parent, name, QString::fromLatin1(caption),
                                                       {200, top, 110, 25});
}

} // namespace

TskinPage::TskinPage(TSkinPageLinks links, QWidget* parent)
    : QWidget(parent), m_links(std::move(links)) {
    setObjectName(QStringLiteral("skinPage"));
    skinList = new QListWidget(this);
    skinList->setObjectName(QStringLiteral("skinList"));
    skinList->setGeometry(0, 0, 190, 300);
    skintitleEdit = infoField(this, "skintitleEdit", "Title", 0);
    skinauthorEdit = infoField(this, "skinauthorEdit", "Author", 40);
    skincommentEdit = infoField(this, "skincommentEdit", "Comment", 80);
    applyskinBtn = button(this, "applyskinBtn", "Apply", 140);
    defaultskinBtn = button(this, "defaultskinBtn", "Default", 172);
    skinwizBtn = button(this, "skinwizBtn", "Skin Wizard", 204);
    // The list is filled before currentItemChanged is connected, so the first filling reads no
    // skin's details.
    rereadSkins();

    // The current entry, however it became so: a click or the arrow keys.
    connect(skinList, &QListWidget::currentItemChanged, this, &TskinPage::skinListClick);
    connect(applyskinBtn, &QPushButton::clicked, this, &TskinPage::applyskinBtnClick);
    connect(defaultskinBtn, &QPushButton::clicked, this, &TskinPage::defaultskinBtnClick);
    connect(skinwizBtn, &QPushButton::clicked, this, &TskinPage::skinwizBtnClick);
}

// Clearing deletes the old entries, and the new list does not restore the earlier choice. The
// three info fields are not touched here.
void TskinPage::rereadSkins() {
    skinList->clear();
    for (const classic::SkinChoice& choice :
         classic::listSkinChoices(vardeck::skins::skinNames())) {
        const bool isClassic = choice.kind == classic::SkinChoice::Kind::Classic;
        // Giving the list as parent appends the item and hands it over, so no separate add is
        // needed.
        auto* item = new QListWidgetItem(
            isClassic ? choice.name + QStringLiteral(" (classic)") : choice.name, skinList);
        item->setData(nameRole, choice.name);
        // Left unset for other skins; skinListClick tells the two kinds apart by it.
        if (isClassic)
            item->setData(classicPathRole, choice.path);
    }
}

void TskinPage::showSkinInfo(const QString& title, const QString& author, const QString& comment) {
    // The first pair fixes the element type for the two braced ones. The texts go by pointer, so
    // none is copied.
    for (auto [field, text] : {std::pair{skintitleEdit, &title},
                               {skinauthorEdit, &author},
                               {skincommentEdit, &comment}}) {
        field->setText(*text);
        // A text longer than the field shows its start, not its end.
        field->setCursorPosition(0);
    }
}

void TskinPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The fields end at the page's right edge, which the page's scroll bar
    // moves in when the page is taller than its place.
    for (QLineEdit* field : {skintitleEdit, skinauthorEdit, skincommentEdit}) {
        QRect place = field->geometry();
        // A right edge is left + width - 1: at a page width of 426 it is 425, giving the field its
        // initial 226. On a page 230 wide the lower bound wins, 240 over 229, so the field never
        // collapses.
        place.setRight(std::max(place.left() + 40, width() - 1));
        field->setGeometry(place);
    }
}

void TskinPage::skinListClick() {
    const QListWidgetItem* item = skinList->currentItem();
    // No entry is current, for instance in an empty list; the fields then keep their text.
    if (!item)
        return;
    // An unset role reads as an empty string, which leads on to the skin file looked up by name.
    const QString classicPath = item->data(classicPathRole).toString();
    if (!classicPath.isEmpty()) {
        const classic::ClassicSkinInfo skin = classic::readClassicSkinInfo(classicPath);
        showSkinInfo(skin.title, skin.author, skin.comment);
        return;
    }
    const vardeck::skins::SkinFile skin =
        vardeck::skins::readSkinFile(vardeck::skins::skinFilePath(item->data(nameRole).toString()));
    showSkinInfo(skin.title, skin.author, skin.comment);
}

void TskinPage::applyskinBtnClick() {
    const QListWidgetItem* item = skinList->currentItem();
    // The current entry need not be a selected one, so both are checked before applying.
    if (!item || !item->isSelected() || !m_links.applySkin)
        return;
    // Passes on the plain name, without the " (classic)" shown in the list.
    m_links.applySkin(item->data(nameRole).toString());
}

// Works without a selection and leaves the list's current entry as it is.
void TskinPage::defaultskinBtnClick() {
    if (m_links.applySkin)
        m_links.applySkin(QStringLiteral("default"));
}

void TskinPage::skinwizBtnClick() {
    // With the link unset the button does nothing.
    if (m_links.showSkinWizard)
        m_links.showSkinWizard();
}
