// TdialogPage: templates, tray speed buttons, switches, playlist icon.
#include "ui/options/dialogPage.h"
#include "ui/options/pagecontrols.h"

#include "ui/options/settingsbinding.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <numeric>
#include <vector>

using namespace vardeck::config;

namespace {

// Builds the dialog options page and binds its controls to keys of the settings model. The legend
// is laid out first, because its height depends on the font and everything below is placed from
// its bottom edge. What the model cannot supply comes through m_links: the tray query is used once
// during construction, the refresh action on a click, and the icon file list both for the slider's
// range and whenever the playlist icon is drawn.
QCheckBox* check(QWidget* parent, const char* name, const char* caption, int left, int top,
                 int width = 186) {
    return placedControl<QCheckBox>(parent, name, QString::fromLatin1(caption),
                                    {left, top, width, 18});
}

// The top is counted inside the group box; the constructor places the two fields 40 pixels apart,
// which has to leave room for caption and edit together.
QLineEdit* templateField(QWidget* parent, const char* name, const char* caption, int top) {
    return captionedEdit(parent, name, QString::fromLatin1(caption), {8, top}, 410);
}

// The legend of the template fields, in as many columns as its texts fit
// side by side (five, else four), each column as wide as its widest text.
// Returns the bottom of its last line.
int placeLegend(QGroupBox* group) {
    // The texts fill the grid row by row, so their order decides which ones share a column and
    // thereby how wide that column becomes.
    static const char* const Legend[] = {
        "Title (%2)", "Artist (%1)",   "Comment (%5)",    "Genere (%6)",   "Album (%3)",
        "Year (%4)",  "Duration (%7)", "File Name (%10)", "File Dir (%9)", "Song Index (%8)"};
    constexpr int Left = 8;
    constexpr int Width = 410;
    constexpr int Gap = 6;
    constexpr int LineHeight = 14;
    std::vector<QLabel*> labels;
    for (const char* text : Legend)
        labels.push_back(new QLabel(QString::fromLatin1(text), group));
    const int count = int(labels.size());
    // Four columns are the last resort and are taken even when they are too wide; only the
    // five-column try can be turned down.
    for (const int columns : {5, 4}) {
        std::vector<int> widths(std::size_t(columns), 0);
        for (int i = 0; i < count; ++i) {
            // The remainder picks the column: with five columns, entry 7 falls into column 2 of
            // the second line, with four into column 3.
            int& width = widths[std::size_t(i % columns)];
            width = std::max(width, labels[std::size_t(i)]->sizeHint().width());
        }
        // The gaps count too: five columns have four gaps of 6, so their texts may take up to 386
        // of the 410 pixels.
        const int total = std::accumulate(widths.begin(), widths.end(), 0) + (columns - 1) * Gap;
        if (total > Width && columns > 4)
            continue;
        for (int i = 0; i < count; ++i) {
            const int column = i % columns;
            // Sums the widths of the columns before this one and a gap for each. With widths of 60
            // and 70 in front, column 2 starts at 8 + 130 + 12 = 150.
            const int left =
                Left + std::accumulate(widths.begin(), widths.begin() + column, 0) + column * Gap;
            labels[std::size_t(i)]->setGeometry(left, 16 + (i / columns) * LineHeight,
                                                widths[std::size_t(column)], LineHeight);
        }
        // Rounds the line count up, so a partly filled last line is included: ten entries make two
        // lines in five columns and end at 44, or three lines in four columns and end at 58.
        return 16 + (count + columns - 1) / columns * LineHeight;
    }
    return 16;
}

} // namespace

// Widgets are created before the bindings and callbacks that use them, and showTrayAvailability
// may only be called once systrayNote exists. Keep that order when adding controls.
TdialogPage::TdialogPage(vardeck::app::SettingsModel& settings, TDialogPageLinks links,
                         QWidget* parent)
    : QWidget(parent), m_settings(settings), m_links(std::move(links)) {
    setObjectName(QStringLiteral("dialogPage"));

    auto* script = new QGroupBox(QStringLiteral("Script Text Description"), this);
    const int legendBottom = placeLegend(script);
    LabelInserQueryEdit =
        templateField(script, "LabelInserQueryEdit", "Scroll Label Text", legendBottom + 4);
    playlistInserQueryEdit = templateField(script, "playlistInserQueryEdit",
                                           "Playlist line description", legendBottom + 44);
    // A two-line legend gives a height of 44 + 92 = 136, the height the positions below are based
    // on, so the offset computed next is 0. A three-line legend gives 150 and moves the rest down
    // by 14.
    script->setGeometry(0, 0, 426, legendBottom + 92);
    // What lies below the group moves down with a legend of three lines.
    const int below = script->geometry().bottom() + 1 - 136;

    auto* speed = new QGroupBox(QStringLiteral("Speed Buttons"), this);
    speed->setGeometry(0, below + 140, 90, 112);
    playTrayCheck = check(speed, "playTrayCheck", "Play", 8, 16, 76);
    pausetrayCheck = check(speed, "pausetrayCheck", "Pause", 8, 34, 76);
    stoptrayCheck = check(speed, "stoptrayCheck", "Stop", 8, 52, 76);
    prevtrayCheck = check(speed, "prevtrayCheck", "Prev", 8, 70, 76);
    nexttrayCheck = check(speed, "nexttrayCheck", "Next", 8, 88, 76);

    autostartCheck = check(this, "autostartCheck", "Song Autostart after Open", 96, below + 146);
    systrayBox = check(this, "systrayBox", "View Incon on Systray", 96, below + 164);
    remaningCheck = check(this, "remaningCheck", "Show Time Remaning", 96, below + 182);
    hookCheck = check(this, "hookCheck", "Hook to Screen Borders", 96, below + 200);
    appendCheck = check(this, "appendCheck", "Append when Existing", 96, below + 218);
    relativeCheck = check(this, "relativeCheck", "Playlist Relative Path", 96, below + 236);
    validonlyCheck = check(this, "validonlyCheck", "Export Valid Only", 96, below + 254);
    // Beside the switches, below the icon: without a tray host the icon
    // would have nowhere to show, so the task-bar entry stays.
    systrayNote = new QLabel(
        QStringLiteral(
            "No system tray on this desktop: the icon cannot show, the task-bar entry stays."),
        this);
    systrayNote->setObjectName(QStringLiteral("systrayNote"));
    systrayNote->setWordWrap(true);
    systrayNote->setGeometry(282, below + 226, 144, 56);
    // Without a trayAvailable link the tray counts as present and the note stays hidden.
    showTrayAvailability(!m_links.trayAvailable || m_links.trayAvailable());
    Button1 = new QPushButton(QStringLiteral("Refresh Playlist"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(96, below + 280, 120, 25);

    auto* icon = new QGroupBox(QStringLiteral("Playlist Icon"), this);
    icon->setGeometry(282, below + 140, 144, 80);
    playlisticonImage = new QLabel(icon);
    playlisticonImage->setObjectName(QStringLiteral("playlisticonImage"));
    playlisticonImage->setGeometry(8, 18, 32, 32);
    playlisticonTrackBar = new QSlider(Qt::Horizontal, icon);
    playlisticonTrackBar->setObjectName(QStringLiteral("playlisticonTrackBar"));
    playlisticonTrackBar->setGeometry(8, 54, 128, 20);
    // The last valid position is one less than the number of files, so seven files give 0 to 6. An
    // empty list would give -1, which the lower bound turns into the single position 0.
    playlisticonTrackBar->setRange(0, std::max(0, int(m_links.iconFiles.size()) - 1));

    bindText(LabelInserQueryEdit, settings, "ScrollQuery");
    bindText(playlistInserQueryEdit, settings, "PlaylistQuery");
    bindCheck(playTrayCheck, settings, "PlayTrayIcon");
    bindCheck(pausetrayCheck, settings, "PauseTrayIcon");
    bindCheck(stoptrayCheck, settings, "StopTrayIcon");
    bindCheck(prevtrayCheck, settings, "PrevTrayIcon");
    bindCheck(nexttrayCheck, settings, "NextTrayIcon");
    bindCheck(autostartCheck, settings, "Autostart");
    bindCheck(systrayBox, settings, "ViewOnSysTray");
    bindCheck(remaningCheck, settings, "TimeRemaning");
    bindCheck(hookCheck, settings, "HookFormToScreenBorders");
    bindCheck(appendCheck, settings, "PlaylistAppend");
    bindCheck(relativeCheck, settings, "PlaylistRelativeDir");
    bindCheck(validonlyCheck, settings, "PlaylistExportValidOnly");
    bindSlider(playlisticonTrackBar, settings, "PlaylistIcon");
    // Redraws from the setting and not from the slider, so a change of PlaylistIcon made elsewhere
    // is shown as well.
    followKeys(this, settings, {"PlaylistIcon"}, [this] { showPlaylistIcon(); });
    connect(Button1, &QPushButton::clicked, this, &TdialogPage::Button1Click);
}

// The link is optional; without it the button does nothing.
void TdialogPage::Button1Click() {
    if (m_links.refreshPlaylist)
        m_links.refreshPlaylist();
}

// Touches only the note: the tray check box stays usable, and its setting keeps its value.
void TdialogPage::showTrayAvailability(bool available) {
    systrayNote->setVisible(!available);
}

// The stored index is checked against the file list here, since the slider's range does not limit
// what the settings may hold. With five files, an index of 5 or -1 selects no file and clears the
// picture.
void TdialogPage::showPlaylistIcon() {
    const int index = m_settings.values().PlaylistIcon;
    const QString file =
        index >= 0 && index < m_links.iconFiles.size() ? m_links.iconFiles.at(index) : QString();
    // The proportions are kept, so a 64 by 32 picture becomes 32 by 16 and does not fill the
    // label's height.
    playlisticonImage->setPixmap(
        file.isEmpty() ? QPixmap() : QPixmap(file).scaled(32, 32, Qt::KeepAspectRatio));
}
