// TdisplayPage: the spectrum and meter controls of the "Display" page.
#include "ui/options/displayPage.h"
#include "ui/options/pagecontrols.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

TcolorPanel::TcolorPanel(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setCursor(Qt::PointingHandCursor);
}

void TcolorPanel::setColor(const QColor& color) {
    m_color = color;
    update();
}

void TcolorPanel::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(contentsRect(), m_color);
    QFrame::paintEvent(event);
}

void TcolorPanel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

namespace {

constexpr int SpeedMinimum = 1;
constexpr int SpeedMaximum = 300;
constexpr int InitialMeterSpeed = 59;

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, int top) {
    return vardeck::config::placedControl<QRadioButton>(parent, name, caption, {10, top, 180, 18});
}

TcolorPanel* colorPanel(QWidget* parent, const char* name, const QString& caption,
                        const QColor& color, int top) {
    auto* panel = new TcolorPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(216, top, 41, 17);
    panel->setColor(color);
    panel->setToolTip(caption);
    auto* label = new QLabel(caption, parent);
    label->setGeometry(264, top, 120, 17);
    return panel;
}

QSlider* speedSlider(QWidget* parent, const char* name, const QString& caption, int value,
                     int top) {
    auto* label = new QLabel(caption, parent);
    label->setGeometry(8, top, 200, 16);
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(SpeedMinimum, SpeedMaximum);
    slider->setValue(value);
    slider->setGeometry(8, top + 18, 250, 22);
    auto* shown = new QLabel(parent);
    shown->setObjectName(QLatin1String(name) + QStringLiteral("Readout"));
    shown->setGeometry(264, top + 18, 60, 22);
    auto show = [shown](int v) { shown->setText(QStringLiteral("%1 ms").arg(v)); };
    show(value);
    QObject::connect(slider, &QSlider::valueChanged, shown, show);
    return slider;
}

} // namespace

TdisplayPage::TdisplayPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("displayPage"));
    auto* effects = new QGroupBox(QStringLiteral("Main Panel Visual Effects"), this);
    effects->setObjectName(QStringLiteral("visualEffectsGroup"));
    effects->setGeometry(8, 8, 200, 128);
    RadioButton5 = radio(effects, "RadioButton5", QStringLiteral("Spectrographer"), 20);
    pkCheck = radio(effects, "pkCheck", QStringLiteral("Spectrum (Peacks Only)"), 40);
    tgpnCheck = radio(effects, "tgpnCheck", QStringLiteral("Song Tags only"), 60);
    sdCheck = radio(effects, "sdCheck", QStringLiteral("Solid Spectrum"), 80);
    nfxCheck = radio(effects, "nfxCheck", QStringLiteral("None"), 100);
    RadioButton5->setChecked(true);

    const TSpectrumColors initial;
    speckColor1 = colorPanel(this, "speckColor1", QStringLiteral("Lower Peack"), initial.lower, 24);
    speckColor2 =
        colorPanel(this, "speckColor2", QStringLiteral("Middle Peack"), initial.middle, 48);
    speckColor3 = colorPanel(this, "speckColor3", QStringLiteral("Upper Peack"), initial.upper, 72);
    speckColor4 =
        colorPanel(this, "speckColor4", QStringLiteral("Fall Off Line"), initial.falloff, 96);

    RxSlider1 = speedSlider(this, "RxSlider1", QStringLiteral("Spectrum Speed"),
                            TdisplayPage::InitialSpectrumSpeed, 148);
    meterTrack =
        speedSlider(this, "meterTrack", QStringLiteral("Meter Speed"), InitialMeterSpeed, 196);
    disablemeterChcek = new QCheckBox(QStringLiteral("Disable Meter"), this);
    disablemeterChcek->setObjectName(QStringLiteral("disablemeterChcek"));
    disablemeterChcek->setGeometry(8, 248, 200, 18);
    // Below the meter speed's readout, which ends at 236.
    auto* priority = new QLabel(QStringLiteral("Program Priority"), this);
    priority->setGeometry(216, 246, 200, 16);
    apppriorityTrack = new QComboBox(this);
    apppriorityTrack->setObjectName(QStringLiteral("apppriorityTrack"));
    apppriorityTrack->setGeometry(216, 264, 160, 22);
    apppriorityTrack->addItems({QStringLiteral("IDLE"), QStringLiteral("Lowest"),
                                QStringLiteral("Below Normal"), QStringLiteral("Normal"),
                                QStringLiteral("Above Normal"), QStringLiteral("Highest"),
                                QStringLiteral("Time Critical")});

    connect(RadioButton5, &QRadioButton::clicked, this, &TdisplayPage::RadioButton5Click);
    connect(pkCheck, &QRadioButton::clicked, this, &TdisplayPage::pkCheckClick);
    connect(tgpnCheck, &QRadioButton::clicked, this, &TdisplayPage::tgpnCheckClick);
    connect(sdCheck, &QRadioButton::clicked, this, &TdisplayPage::sdCheckClick);
    connect(nfxCheck, &QRadioButton::clicked, this, &TdisplayPage::nfxCheckClick);
    for (TcolorPanel* panel : {speckColor1, speckColor2, speckColor3, speckColor4})
        connect(panel, &TcolorPanel::clicked, this, [this, panel] { speckColor1Click(panel); });
    connect(RxSlider1, &QSlider::valueChanged, this, &TdisplayPage::RxSlider1Change);
    connect(meterTrack, &QSlider::valueChanged, this, &TdisplayPage::meterTrackChange);
    connect(disablemeterChcek, &QCheckBox::clicked, this, &TdisplayPage::disablemeterChcekClick);
}

void TdisplayPage::setLinks(TDisplayPageLinks links) {
    m_links = std::move(links);
}

void TdisplayPage::showMeterSpeed(int milliseconds) {
    // Not with the slider's signals blocked: its readout follows them.
    m_showingStored = true;
    meterTrack->setValue(milliseconds);
    m_showingStored = false;
}

void TdisplayPage::showDisableMeter(bool on) {
    disablemeterChcek->setChecked(on);
}

TSpectrumStyle TdisplayPage::style() const {
    if (pkCheck->isChecked())
        return TSpectrumStyle::PeaksOnly;
    if (tgpnCheck->isChecked())
        return TSpectrumStyle::SongTagsOnly;
    if (sdCheck->isChecked())
        return TSpectrumStyle::Solid;
    if (nfxCheck->isChecked())
        return TSpectrumStyle::None;
    return TSpectrumStyle::Spectrographer;
}

TSpectrumColors TdisplayPage::colors() const {
    return {speckColor1->color(), speckColor2->color(), speckColor3->color(), speckColor4->color()};
}

void TdisplayPage::RadioButton5Click() {
    sendStyle(TSpectrumStyle::Spectrographer);
}
void TdisplayPage::pkCheckClick() {
    sendStyle(TSpectrumStyle::PeaksOnly);
}
void TdisplayPage::tgpnCheckClick() {
    sendStyle(TSpectrumStyle::SongTagsOnly);
}
void TdisplayPage::sdCheckClick() {
    sendStyle(TSpectrumStyle::Solid);
}
void TdisplayPage::nfxCheckClick() {
    sendStyle(TSpectrumStyle::None);
}

void TdisplayPage::sendStyle(TSpectrumStyle style) {
    if (m_links.setStyle)
        m_links.setStyle(style);
}

void TdisplayPage::speckColor1Click(TcolorPanel* panel) {
    std::optional<QColor> chosen;
    if (m_links.chooseColor) {
        chosen = m_links.chooseColor(panel->color(), this);
    } else {
        const QColor color = QColorDialog::getColor(panel->color(), this);
        if (color.isValid())
            chosen = color;
    }
    if (!chosen)
        return;
    panel->setColor(*chosen);
    if (m_links.setColors)
        m_links.setColors(colors());
}

void TdisplayPage::RxSlider1Change(int value) {
    if (m_links.setSpectrumSpeed)
        m_links.setSpectrumSpeed(value);
}

void TdisplayPage::meterTrackChange(int value) {
    if (m_links.setMeterSpeed && !m_showingStored)
        m_links.setMeterSpeed(value);
}

void TdisplayPage::disablemeterChcekClick() {
    if (m_links.setDisableMeter)
        m_links.setDisableMeter(disablemeterChcek->isChecked());
}
