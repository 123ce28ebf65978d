// The main window's three pages, each building its controls at their
// rectangles of the layout table.
#include "ui/mainwindow/mainpages.h"

#include "ui/mainwindow/faceparts.h"
#include "ui/mainwindow/playlistview.h"
#include "ui/skins/defaultface.h"
#include "ui/widgets/lampswitch.h"
#include "ui/widgets/picturebox.h"
#include "ui/widgets/segmentmeter.h"
#include "ui/widgets/threepictureimage.h"

#include <string>
#include <utility>

namespace vardeck::core {

using namespace faceparts;
using widgets::FlatPictureButton;
using widgets::Glyph;
using widgets::LampSwitch;
using widgets::PictureBox;

namespace {

// A page of the notebook: named, on black.
void makeBlackPage(QWidget& page, const char* name) {
    page.setObjectName(QLatin1String(name));
    // A child widget does not paint its own palette background unless this is set. Without it the
    // black set below would not show and the parent would appear behind the controls.
    page.setAutoFillBackground(true);
    QPalette pal = page.palette();
    pal.setColor(QPalette::Window, Qt::black);
    page.setPalette(pal);
}

} // namespace

// Each control is a child of the page or of a panel on it, so Qt deletes it with the page and the
// members are plain pointers that own nothing. The name string does two jobs: it finds the
// rectangle in the table and becomes the objectName, so a rename has to be made in the layout
// table too.
TitlePage::TitlePage(QWidget* parent) : QWidget(parent) {
    makeBlackPage(*this, "mainPage");
    QWidget* page = this;
    const auto table = std::span<const face::Placement>(face::titlePageControls);

    masterdistortionLed = place(new LampSwitch(page), table, "masterdistortionLed");
    // This lamp only indicates; a click must not switch it.
    masterdistortionLed->setClickable(false);
    masterdistortionLed->setLampColor(QColor(255, 60, 50));
    masterdistortionLed->applySkin("Master Distortion", pageFont(), Grey);
    playpausestopImage = place(new widgets::ThreePictureImage(page), table, "playpausestopImage");
    playpausestopImage->setGlyphColor(Silver);
    stateLabel = pageLabel(page, table, "stateLabel", "STOPPED", Silver);

    // Captions never change, so their pointers are dropped; the page still owns them, and they can
    // be found by objectName.
    pageLabel(page, table, "waveformCaption", "Waveform", Grey);
    mixermainBtn = place(new FlatPictureButton(page), table, "mixermainBtn");
    mixermainBtn->setFramed(true);
    mixermainBtn->setGlyph(Glyph::Mixer, Silver);
    peginfoBtn = place(new FlatPictureButton(page), table, "peginfoBtn");
    peginfoBtn->setFramed(true);
    peginfoBtn->setGlyph(Glyph::Info, Silver);

    bitrateLabel = pageLabel(page, table, "bitrateLabel", "128 kbpr", Grey);
    freqLabel = pageLabel(page, table, "freqLabel", "44100 Hz", Grey);
    chLabel = pageLabel(page, table, "chLabel", "Stereo", Grey);
    layerLabel = pageLabel(page, table, "layerLabel", "MPEG 1 Layer III", Grey);

    pageLabel(page, table, "volumeCaption", "Volume", Grey);
    masterLabel = pageLabel(page, table, "masterLabel", "100 %", Silver);
    pageLabel(page, table, "durationCaption", "Duration", Grey);
    durationLabel = pageLabel(page, table, "durationLabel", "00:00:00", Silver);
    pageLabel(page, table, "usageCaption", "CPU Usage", Grey);
    usageLabel = pageLabel(page, table, "usageLabel", "0%", Silver);

    pageLabel(page, table, "titleCaption", "Title", Grey);
    titleLabel = pageLabel(page, table, "titleLabel", "Unknown", Silver);
    pageLabel(page, table, "artistCaption", "Artist", Grey);
    artistLabel = pageLabel(page, table, "artistLabel", "Unknown", Silver);
    pageLabel(page, table, "albumCaption", "Album", Grey);
    albumLabel = pageLabel(page, table, "albumLabel", "Unknown", Silver);
    pageLabel(page, table, "yearCaption", "Year", Grey);
    yearLabel = pageLabel(page, table, "yearLabel", "Unknown", Silver);
    pageLabel(page, table, "genereCaption", "Genere", Grey);
    genereLabel = pageLabel(page, table, "genereLabel", "Unknown", Silver);
    pageLabel(page, table, "commentCaption", "Comment", Grey);
    commentLabel = pageLabel(page, table, "commentLabel", "Unknown", Silver);
    // An explicit hide outlasts showing the page: these three values stay invisible until
    // something calls show() on them, while their captions are not hidden here.
    yearLabel->hide();
    genereLabel->hide();
    commentLabel->hide();

    // The spectrum box lies over the song labels; its background picture is
    // held by a hidden image of the page.
    Panel6 = place(new QWidget(page), table, "Panel6");
    // The box is a child of Panel6, so its rectangle counts from the panel's corner and it
    // disappears when the panel is hidden. Siblings stack in creation order, so Panel6 has to be
    // created after the song labels to cover them.
    im = place(new PictureBox(Panel6), face::spectrumPanelControls, "im");
    im2 = new PictureBox(this);
    im2->setObjectName("im2");
    // Its size is set here and not taken from the layout table, as it is never laid out on the
    // face.
    im2->setGeometry(0, 0, 300, 80);
    im2->setPicture(skins::renderSpectrumBackground());
    im2->hide();
    // Has to follow the setPicture on im2, since the box starts with whatever picture im2 holds at
    // this moment.
    im->setPicture(im2->picture());

    auto* meterPanel = place(new QWidget(page), table, "meterPanel");
    // The meters have a table of their own, with rectangles relative to meterPanel and not to the
    // page.
    const auto meters = std::span<const face::Placement>(face::meterPanelControls);
    pageLabel(meterPanel, meters, "meterCaption", "R   L", Grey, Qt::AlignHCenter);
    for (int i = 0; i < 6; ++i) {
        // Names count from 1 and the array from 0: i = 0 gives "dbmeter1", i = 5 gives "dbmeter6".
        const std::string name = "dbmeter" + std::to_string(i + 1);
        dbmeter[i] = place(new widgets::SegmentMeter(meterPanel), meters, name);
    }

    randomBtn = pageButton(page, table, "randomBtn", "Player");
    shuffleBtn = pageButton(page, table, "shuffleBtn", "Shuffle (Off)");
    repeatBtn = pageButton(page, table, "repeatBtn", "Repeat (Off)");
}

// The page hands the callback on to its list view and keeps no copy, so whatever the callback
// captures must stay valid as long as the view may draw.
PlaylistPage::PlaylistPage(std::function<int()> currentIndex, QWidget* parent) : QWidget(parent) {
    makeBlackPage(*this, "playlistPage");
    QWidget* page = this;
    const auto table = std::span<const face::Placement>(face::playlistPageControls);
    pageLabel(page, table, "playlistCaption", "Play List", Grey);
    playlistdurationLabel =
        pageLabel(page, table, "playlistdurationLabel", "no song", Silver, Qt::AlignRight);
    // After the move `currentIndex` must not be used again in this constructor.
    plListBox = place(new PlaylistView(std::move(currentIndex), page), table, "plListBox");
    // The range 0..1 is only a start value; DrawPlaylist sets the real one from the lines.
    playlistScroll = pageSlider(page, table, "playlistScroll", 1);
    pladdBtn = pageButton(page, table, "pladdBtn", "List");
    loadplaylistBtn = pageButton(page, table, "loadplaylistBtn", "Load List");
    saveplaylistBtn = pageButton(page, table, "saveplaylistBtn", "Save List");
    clearplaylistBtn = pageButton(page, table, "clearplaylistBtn", "Clear");
}

EqualizerPage::EqualizerPage(QWidget* parent) : QWidget(parent) {
    makeBlackPage(*this, "equalizerPage");
    QWidget* page = this;
    const auto table = std::span<const face::Placement>(face::equalizerPageControls);
    pageLabel(page, table, "eqCaption", "Equalyzer", Grey);
    EnableCheckBox = place(new LampSwitch(page), table, "EnableCheckBox");
    EnableCheckBox->applySkin("Use Eq", pageFont(), Silver);
    pageLabel(page, table, "eqPlusCaption", "+20 db", Grey, Qt::AlignRight);
    pageLabel(page, table, "eqZeroCaption", "0 db", Grey, Qt::AlignRight);
    pageLabel(page, table, "eqMinusCaption", "-20 db", Grey, Qt::AlignRight);

    // In slider order: bands[0], "60", labels eqScroll1 and bands[9], "16k", labels eqScroll10.
    // The loop below reads ten entries, so the list, the loop and the eqScroll array must change
    // together.
    static const char* const bands[] = {"60", "170", "310", "600", "1k",
                                        "3k", "6k",  "12k", "14k", "16k"};
    for (int i = 0; i < 10; ++i) {
        const std::string n = std::to_string(i + 1);
        // The scale runs downwards: 0 is +20 db, 80 is 0 db and 160 is -20 db. The joined name is
        // a temporary that lives until the call returns, long enough because place() copies it
        // into the objectName.
        eqScroll[i] = pageSlider(page, table, "eqScroll" + n, 160);
        // Starts the band flat; pageSlider has already set the range, so 80 lies within it.
        eqScroll[i]->setValue(80);
        pageLabel(page, table, "eqBandLabel" + n, bands[i], Grey, Qt::AlignHCenter);
    }
    eqImage = place(new PictureBox(page), table, "eqImage");
    presetList = pageList(page, table, "presetList");
    // pageList switches off the list's own scroll bars, so this slider does the scrolling. Its
    // range is 0..0 while the list is empty; refreshPresetList updates both together.
    presetlistScroll = pageSlider(page, table, "presetlistScroll", 0);
    presetsBtn = pageButton(page, table, "presetsBtn", "Presets");
}

} // namespace vardeck::core
