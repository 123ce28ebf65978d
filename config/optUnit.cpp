// TopForm: "Player Options".
#include "config/optUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

// Shows the options dialog: a column of links on the left and a stack of pages on the right. The
// constructor creates a hidden link for each row of MapLinks; setPage later installs a page,
// reveals its link and restacks the column, and showPage switches the stack. Page values index
// both m_pages and m_links. The global opForm is cleared by the destructor if it still points to
// the form being destroyed.
TopForm* opForm = nullptr;

namespace {

constexpr int MapWidth = 120;
constexpr int PageTop = 32;
constexpr int PageHeight = 320;
constexpr int ClientWidth = 584;
constexpr int ClientHeight = 397;

// The map column's links from top to bottom, with the page each shows.
struct MapLink {
    TopForm::Page page;
    const char* caption;
};
// The row order decides the order on screen, independently of the Page values. A page passed to
// setPage needs a row here, because its link is shown without a check.
constexpr MapLink MapLinks[] = {
    {TopForm::SystemPage, "System"},   {TopForm::WindowsPage, "Windows"}, {TopForm::InternetPage, "Internet"},
    {TopForm::PlayerPage, "Player"},   {TopForm::DisplayPage, "Display"}, {TopForm::DialogPage, "Dialog"},
    {TopForm::GeneralPage, "General"}, {TopForm::AudioPage, "Audio "},
};

} // namespace

TopForm::TopForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("opForm"));
    setWindowTitle(QStringLiteral("Player Options"));
    setFixedSize(ClientWidth, ClientHeight);

    settingsLabel = new QLabel(QStringLiteral("Settings Panel"), this);
    settingsLabel->setObjectName(QStringLiteral("settingsLabel"));
    settingsLabel->setGeometry(8, 6, 300, 20);
    QFont bold = settingsLabel->font();
    bold.setBold(true);
    settingsLabel->setFont(bold);

    auto* map = new QWidget(this);
    map->setObjectName(QStringLiteral("mapColumn"));
    map->setGeometry(0, PageTop, MapWidth, PageHeight);
    // A plain QWidget does not paint its palette's background unless this is set.
    map->setAutoFillBackground(true);
    QPalette white = map->palette();
    white.setColor(QPalette::Window, Qt::white);
    map->setPalette(white);
    for (const MapLink& link : MapLinks) {
        auto* button = new QPushButton(QString::fromLatin1(link.caption), map);
        button->setObjectName(QStringLiteral("mapLink%1").arg(int(link.page)));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { color: blue; text-decoration: underline; border: none; "
                                             "text-align: left; background: white; }"));
        button->hide(); // until its page is there
        // Captured by value, so the click handler does not depend on the loop variable.
        const Page page = link.page;
        connect(button, &QPushButton::clicked, this, [this, page] { showPage(page); });
        m_links[std::size_t(page)] = button;
    }

    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Leaves 8 pixels on either side of the stack: x is 128 and the width 584 - 120 - 16 = 448.
    PageControl->setGeometry(MapWidth + 8, PageTop, ClientWidth - MapWidth - 16, PageHeight);

    okButton = new QPushButton(QStringLiteral("&OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(ClientWidth - 88, ClientHeight - 36, 80, 25);
    connect(okButton, &QPushButton::clicked, this, &TopForm::okButtonClick);
}

TopForm::~TopForm() {
    if (opForm == this)
        opForm = nullptr;
}

// Installs or replaces the page at `index`. The new page must not be the widget already there,
// since that one is scheduled for deletion.
void TopForm::setPage(Page index, QWidget* page) {
    const auto i = std::size_t(index);
    if (m_pages[i]) {
        // removeWidget only takes the page out of the stack, so it has to be deleted separately;
        // deleteLater waits until running event handlers have returned.
        PageControl->removeWidget(m_pages[i]);
        m_pages[i]->deleteLater();
    }
    // Taken after the removal and before the insertion, so replacing the only page also shows the
    // new one.
    const bool first = PageControl->count() == 0;
    m_pages[i] = page;
    PageControl->addWidget(page);
    // The links of the pages present, one under the other in map order.
    m_links[i]->show();
    // All links are placed again because a new page may belong above existing ones. With only
    // System and Player present they sit at 12 and 38, without gaps for absent pages.
    int top = 12;
    for (const MapLink& link : MapLinks)
        if (m_pages[std::size_t(link.page)]) {
            m_links[std::size_t(link.page)]->setGeometry(16, top, MapWidth - 24, 20);
            top += 26;
        }
    if (first)
        showPage(index);
}

void TopForm::showPage(Page index) {
    // A page that has not been installed is ignored, and the current one stays.
    if (QWidget* page = m_pages[std::size_t(index)]) {
        PageControl->setCurrentWidget(page);
        m_current = index;
    }
}

// Hiding keeps the form and its pages alive, so it can be shown again as it was.
void TopForm::okButtonClick() { hide(); }
