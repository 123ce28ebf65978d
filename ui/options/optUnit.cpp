// TopForm: "Player Options".
#include "ui/options/optUnit.h"

#include "app/settingsmodel.h"
#include "ui/options/wheelfocus.h"
#include "ui/widgets/glyphs.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

TopForm* opForm = nullptr;

namespace {

constexpr int MapWidth = 120;
constexpr int PageTop = 32;
constexpr int PageHeight = 320;
constexpr int ClientWidth = 584;
constexpr int ClientHeight = 397;
// The content below the bottom row: "&Options Wizard" and the tabs.
constexpr int ContentHeight = 620;

// The map column's links from top to bottom, with the page each shows and
// its picture.
struct MapLink {
    TopForm::Page page;
    const char* caption;
    vardeck::widgets::Glyph picture;
};
using vardeck::widgets::Glyph;
constexpr MapLink MapLinks[] = {
    {TopForm::SystemPage, "System", Glyph::Power},
    {TopForm::WindowsPage, "Windows", Glyph::Browser},
    {TopForm::InternetPage, "Internet", Glyph::Eject},
    {TopForm::PlayerPage, "Player", Glyph::Title},
    {TopForm::DisplayPage, "Display", Glyph::Equalizer},
    {TopForm::DialogPage, "Dialog", Glyph::Info},
    {TopForm::GeneralPage, "General", Glyph::Options},
    {TopForm::AudioPage, "Audio ", Glyph::Mixer},
};

// The machine-speed presets 1-4: driver, quality, "Disable Meter" and "Use
// System Warning".
struct MachinePreset {
    bool waveMapper;
    int quality;
    bool disableMeter;
    bool warnings;
};
constexpr MachinePreset MachinePresets[] = {
    {false, 2, true, true},  // Very Slow Machine
    {false, 1, false, true}, // Slow Machine
    {true, 0, false, true},  // Medim Machine
    {true, 0, false, false}, // Fast Machine
};

QPixmap mapPicture(Glyph glyph) {
    QPixmap picture(16, 16);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    vardeck::widgets::drawGlyph(painter, glyph, QRectF(1, 1, 14, 14), QColor(0, 0, 128));
    return picture;
}

const char* const LicenceNotes =
    "Vardeck is free software.\n\n"
    "It decodes MPEG audio with libmpg123 (LGPL 2.1), analyses spectra with FFTW (GPL 2), "
    "reads internet streams with libcurl (curl licence) and is built on Qt 6 (LGPL 3).\n";

} // namespace

TopForm::TopForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("opForm"));
    setWindowTitle(QStringLiteral("Player Options"));
    setFixedSize(ClientWidth, ClientHeight);
}

void TopForm::buildFrame() {
    if (scrollArea)
        return;
    // The content is taller than the client area: the window scrolls.
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setGeometry(0, 0, ClientWidth, ClientHeight);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No stop of Tab's: it scrolls to the control that has the focus.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("clientArea"));
    content->setFixedSize(ClientWidth - 18, ContentHeight);
    scrollArea->setWidget(content);

    settingsLabel = new QLabel(QStringLiteral("Settings Panel"), content);
    settingsLabel->setObjectName(QStringLiteral("settingsLabel"));
    settingsLabel->setGeometry(8, 6, 300, 20);
    QFont bold = settingsLabel->font();
    bold.setBold(true);
    settingsLabel->setFont(bold);

    auto* map = new QWidget(content);
    map->setObjectName(QStringLiteral("mapColumn"));
    map->setGeometry(0, PageTop, MapWidth, PageHeight);
    map->setAutoFillBackground(true);
    QPalette white = map->palette();
    white.setColor(QPalette::Window, Qt::white);
    map->setPalette(white);
    for (const MapLink& link : MapLinks) {
        auto* button = new QPushButton(QString::fromLatin1(link.caption), map);
        button->setObjectName(QStringLiteral("mapLink%1").arg(int(link.page)));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton { color: blue; text-decoration: underline; border: none; "
                           "text-align: left; background: white; }"));
        button->hide(); // until its page is there
        const Page page = link.page;
        connect(button, &QPushButton::clicked, this, [this, page] { showPage(page); });
        m_links[std::size_t(page)] = button;
        auto* picture = new QLabel(map);
        picture->setPixmap(mapPicture(link.picture));
        picture->hide();
        m_pictures[std::size_t(page)] = picture;
    }

    PageControl = new QStackedWidget(content);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setGeometry(MapWidth + 8, PageTop, ClientWidth - MapWidth - 34, PageHeight);

    const int bottom = PageTop + PageHeight + 8;
    controlpanelBtn = new QPushButton(QStringLiteral("Control Panel"), content);
    controlpanelBtn->setObjectName(QStringLiteral("controlpanelBtn"));
    controlpanelBtn->setGeometry(8, bottom, 100, 25);
    autoconfigCombo = new QComboBox(content);
    autoconfigCombo->setObjectName(QStringLiteral("autoconfigCombo"));
    autoconfigCombo->addItems({QStringLiteral("Autonfigure Player"),
                               QStringLiteral("Very Slow Machine (i486)"),
                               QStringLiteral("Slow Machine (Pentuom 100 or less)"),
                               QStringLiteral("Medim Machine (Pentium 200 MMX)"),
                               QStringLiteral("Fast Machine (Pentium II or Greather)")});
    autoconfigCombo->setCurrentIndex(0);
    autoconfigCombo->setGeometry(120, bottom, 260, 25);
    okButton = new QPushButton(QStringLiteral("&OK"), content);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(ClientWidth - 106, bottom, 80, 25);

    wizoptionsBtn = new QPushButton(QStringLiteral("&Options Wizard"), content);
    wizoptionsBtn->setObjectName(QStringLiteral("wizoptionsBtn"));
    wizoptionsBtn->setGeometry(280, 440, 209, 25);
    PageControl1 = new QTabWidget(content);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 474, ClientWidth - 34, 138);
    auto* mapLabel = new QLabel(QStringLiteral("Configuration Map"));
    mapLabel->setObjectName(QStringLiteral("mapLabel"));
    PageControl1->addTab(mapLabel, QStringLiteral("Map"));
    licenceMemo = new QPlainTextEdit(QString::fromLatin1(LicenceNotes));
    licenceMemo->setObjectName(QStringLiteral("licenceMemo"));
    licenceMemo->setReadOnly(true);
    PageControl1->addTab(licenceMemo, QStringLiteral("TabSheet1"));

    connect(okButton, &QPushButton::clicked, this, &TopForm::okButtonClick);
    connect(controlpanelBtn, &QPushButton::clicked, this, &TopForm::controlpanelBtnClick);
    connect(wizoptionsBtn, &QPushButton::clicked, this, &TopForm::wizoptionsBtnClick);
    connect(autoconfigCombo, &QComboBox::activated, this, &TopForm::autoconfigComboClick);
    vardeck::config::takeWheelOnlyWithFocus(this);
}

TopForm::~TopForm() {
    if (opForm == this)
        opForm = nullptr;
}

void TopForm::setPageMaker(Page index, PageMaker maker) {
    m_makers[std::size_t(index)] = std::move(maker);
    if (m_built)
        page(index);
}

void TopForm::setPage(Page index, QWidget* page) {
    buildFrame();
    const auto i = std::size_t(index);
    if (m_pages[i]) {
        PageControl->removeWidget(m_pages[i]);
        m_pages[i]->deleteLater();
    }
    m_makers[i] = nullptr;
    m_pages[i] = page;
    // Pages are kept in the stack in page order, whatever the order made.
    int position = 0;
    for (std::size_t j = 0; j < i; ++j)
        position += m_pages[j] ? 1 : 0;
    PageControl->insertWidget(position, page);
    placeLinks();
    if (index == GeneralPage)
        placePluginGroups();
    vardeck::config::takeWheelOnlyWithFocus(page);
    orderTabs();
    // The window opens on "System"; until that page is there, on the page
    // just put in.
    QWidget* shown = m_pages[std::size_t(m_current)];
    PageControl->setCurrentWidget(shown ? shown : page);
}

QWidget* TopForm::page(Page index) {
    const auto i = std::size_t(index);
    if (!m_pages[i] && m_makers[i]) {
        PageMaker maker = std::move(m_makers[i]);
        setPage(index, maker());
    }
    return m_pages[i];
}

void TopForm::buildPages() {
    buildFrame();
    m_built = true;
    for (int index = 0; index < PageCount; ++index)
        page(Page(index));
    showPage(m_current);
}

void TopForm::setVisible(bool visible) {
    // Before the window shows: children made once it is visible (in its show
    // event) would stay hidden, and the window would open blank.
    if (visible && !m_built)
        buildPages();
    QDialog::setVisible(visible);
}

void TopForm::placeLinks() {
    int top = 12;
    for (const MapLink& link : MapLinks) {
        const auto i = std::size_t(link.page);
        const bool present = m_pages[i] != nullptr;
        m_links[i]->setVisible(present);
        m_pictures[i]->setVisible(present);
        if (!present)
            continue;
        m_pictures[i]->setGeometry(8, top + 2, 16, 16);
        m_links[i]->setGeometry(28, top, MapWidth - 32, 20);
        top += 26;
    }
}

void TopForm::showPage(Page index) {
    buildFrame();
    if (QWidget* page = m_pages[std::size_t(index)]) {
        PageControl->setCurrentWidget(page);
        m_current = index;
    }
}

void TopForm::addPluginGroup(QWidget* group) {
    m_pluginGroups.push_back(group);
    placePluginGroups();
}

void TopForm::placePluginGroups() {
    QWidget* general = m_pages[std::size_t(GeneralPage)];
    if (!general)
        return;
    auto* area = general->findChild<QWidget*>(QStringLiteral("pluginArea"));
    if (!area || !area->layout())
        return;
    for (QWidget* group : m_pluginGroups)
        if (group->parentWidget() != area)
            area->layout()->addWidget(group);
    vardeck::config::takeWheelOnlyWithFocus(area);
    orderTabs();
}

void TopForm::orderTabs() {
    // Reading order: the map, the page shown (hidden pages are passed over),
    // the bottom row, then what lies below it. Pages are made after the
    // frame, so their controls would otherwise come last.
    // Only what Tab can reach: setTabOrder() ignores the others.
    std::vector<QWidget*> chain;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            chain.push_back(w);
    std::vector<QWidget*> order;
    for (const MapLink& link : MapLinks)
        order.push_back(m_links[std::size_t(link.page)]);
    for (QWidget* page : m_pages)
        if (page)
            for (QWidget* w : chain)
                if (page->isAncestorOf(w))
                    order.push_back(w);
    for (QWidget* w : chain)
        if (std::find(order.begin(), order.end(), w) == order.end())
            order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TopForm::okButtonClick() {
    hide();
}

const QStringList& TopForm::controlPanelPrograms() {
    static const QStringList programs = {
        QStringLiteral("gnome-control-center"),   QStringLiteral("systemsettings"),
        QStringLiteral("xfce4-settings-manager"), QStringLiteral("cinnamon-settings"),
        QStringLiteral("mate-control-center"),    QStringLiteral("lxqt-config"),
    };
    return programs;
}

void TopForm::controlpanelBtnClick() {
    // Fire and forget; with no settings program installed nothing happens.
    for (const QString& name : controlPanelPrograms()) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty()) {
            QProcess::startDetached(program, {});
            return;
        }
    }
}

void TopForm::wizoptionsBtnClick() {
    if (OnOptionsWizard)
        OnOptionsWizard();
}

void TopForm::autoconfigComboClick(int index) {
    if (index < 1 || index > int(std::size(MachinePresets)) || !m_settings)
        return;
    const bool ok = confirmPresets ? confirmPresets()
                                   : QMessageBox::question(this, QStringLiteral("Tarn Vardeck"),
                                                           QStringLiteral("Modify all Options?"),
                                                           QMessageBox::Ok | QMessageBox::Cancel) ==
                                         QMessageBox::Ok;
    if (!ok)
        return;
    const MachinePreset& preset = MachinePresets[index - 1];
    m_settings->edit([&preset](TVardeckSettings& s) {
        s.UseWaveMapper = preset.waveMapper;
        if (!preset.waveMapper)
            s.OutputDeviceIndex = 0; // "DirectX Output" selects the first device
        s.OutQuality = preset.quality;
        s.DisableMeter = preset.disableMeter;
        s.WarningsEnable = preset.warnings;
    });
}
