// TjumpForm: "Jump to Song".
#include "ui/dialogs/jumpUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Searches a snapshot of the playlist lines and turns a double-clicked result into a playlist
// index. Showing the window or editing the search text takes a new snapshot into m_lines and
// refills the list box from it, and the double click looks its line up in that same snapshot.
// m_lines must therefore be replaced together with the list's contents.
TjumpForm* jumpForm = nullptr;

TjumpForm::TjumpForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jumpForm"));
    setWindowTitle(QStringLiteral("Jump to Song"));

    playlistLabel = new QLabel(QStringLiteral("Playlist"), this);
    playListBox = new QListWidget(this);
    playListBox->setObjectName(QStringLiteral("playListBox"));
    playListBox->setUniformItemSizes(true); // long lists lay out in constant time
    playListBox->setMinimumSize(360, 240);
    searchLabel = new QLabel(QStringLiteral("Text to Search"), this);
    jumpEdit = new QLineEdit(this);
    jumpEdit->setObjectName(QStringLiteral("jumpEdit"));
    CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    // With no button taking Enter, pressing it in the search field does not close the window.
    CloseBtn->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(playlistLabel);
    layout->addWidget(playListBox);
    layout->addWidget(searchLabel);
    layout->addWidget(jumpEdit);
    layout->addLayout(buttons);

    connect(jumpEdit, &QLineEdit::textChanged, this, &TjumpForm::jumpEditChange);
    connect(playListBox, &QListWidget::itemDoubleClicked, this, &TjumpForm::playListBoxDblClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TjumpForm::~TjumpForm() {
    if (jumpForm == this)
        jumpForm = nullptr;
}

QStringList TjumpForm::filterLines(const QStringList& lines, const QString& text) {
    // Trimming serves only the blank test; spaces around a real search text still count in the
    // match.
    if (text.trimmed().isEmpty())
        return lines;
    const QString wanted = text.toUpper();
    QStringList found;
    for (const QString& line : lines)
        if (line.toUpper().contains(wanted))
            found.append(line);
    return found;
}

void TjumpForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_lines = OnPlaylistLines ? OnPlaylistLines() : QStringList();
    fillList(m_lines);
}

void TjumpForm::jumpEditChange() {
    if (OnPlaylistLines)
        m_lines = OnPlaylistLines();
    fillList(filterLines(m_lines, jumpEdit->text()));
}

void TjumpForm::playListBoxDblClick() {
    const QListWidgetItem* chosen = playListBox->currentItem();
    if (!chosen || !chosen->isSelected())
        return;
    // A row of the filtered list is not a playlist index, so the text is sought in the full
    // snapshot. With lines A, B, C filtered to B alone, its row is 0 but the index found is 1.
    const int index = int(m_lines.lastIndexOf(chosen->text()));
    if (index >= 0 && OnJumpTo)
        OnJumpTo(index);
}

void TjumpForm::fillList(const QStringList& lines) {
    playListBox->clear();
    playListBox->addItems(lines);
}
