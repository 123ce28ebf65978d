// TwindowsPage: file types, shell icon, descriptions, registration.
#include "ui/options/windowsPage.h"
#include "ui/options/pagecontrols.h"

#include "ui/options/settingsbinding.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using namespace vardeck::config;

namespace {

// The list's entries with their keys, in the list's order.
constexpr const char* FileTypeKeys[] = {"RegisterMPEG1", "RegisterMPEG2", "RegisterMPEG3",
                                        "RegisterPlaylistM3U", "RegisterPlaylistPLS"};
// The row number ties together the keys, these captions and the flags in fileTypeFlag, so all
// three lists must keep the same order and length.
constexpr const char* FileTypeCaptions[] = {"MP1", "MP2", "MP3", "M3U", "PLS"};

// The reference points into `s` and is good only as long as `s` is. The row is not checked and
// must be 0 to 4.
bool& fileTypeFlag(TVardeckSettings& s, int row) {
    bool* flags[] = {&s.RegisterMPEG1, &s.RegisterMPEG2, &s.RegisterMPEG3, &s.RegisterPlaylistM3U,
                     &s.RegisterPlaylistPLS};
    return *flags[row];
}

QLineEdit* field(QWidget* parent, const char* name, const char* caption, int top) {
    return captionedEdit(parent, name, QString::fromLatin1(caption), {160, top}, 260);
}

} // namespace

// The icon list is moved into m_iconFiles before the body runs, so the body uses the member; the
// parameter no longer holds the list.
TwindowsPage::TwindowsPage(vardeck::app::SettingsModel& settings, QStringList iconFiles,
                           QWidget* parent)
    : QWidget(parent), m_settings(settings), m_iconFiles(std::move(iconFiles)) {
    setObjectName(QStringLiteral("windowsPage"));

    iconGroup = new QGroupBox(
        QStringLiteral("Filer Icon Related Images (%1)").arg(m_iconFiles.size()), this);
    iconGroup->setObjectName(QStringLiteral("iconGroup"));
    iconGroup->setGeometry(0, 0, 426, 80);
    pegicoImage = new QLabel(iconGroup);
    pegicoImage->setObjectName(QStringLiteral("pegicoImage"));
    pegicoImage->setGeometry(8, 20, 48, 48);
    pegicoTrack = new QSlider(Qt::Horizontal, iconGroup);
    pegicoTrack->setObjectName(QStringLiteral("pegicoTrack"));
    pegicoTrack->setGeometry(64, 36, 350, 20);
    // Five files give positions 0 to 4. An empty list would give -1 as the end, so the range is
    // held at 0 to 0.
    pegicoTrack->setRange(0, std::max(0, int(m_iconFiles.size()) - 1));

    filetypesList = new QListWidget(this);
    filetypesList->setObjectName(QStringLiteral("filetypesList"));
    filetypesList->setGeometry(0, 88, 150, 104);
    for (const char* caption : FileTypeCaptions) {
        // An item made with the list as its parent appends itself and belongs to the list, so its
        // row is its caption's index.
        auto* item = new QListWidgetItem(QString::fromLatin1(caption), filetypesList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
    autoregCheck = new QCheckBox(QStringLiteral("Autoregister at Player Start"), this);
    autoregCheck->setObjectName(QStringLiteral("autoregCheck"));
    autoregCheck->setGeometry(0, 200, 220, 18);
    pegicoregBtn = new QPushButton(QStringLiteral("Register Icons Relations"), this);
    pegicoregBtn->setObjectName(QStringLiteral("pegicoregBtn"));
    pegicoregBtn->setGeometry(0, 226, 180, 25);
    mpegdescEdit = field(this, "mpegdescEdit", "Song File Description", 88);
    playlistdescEdit = field(this, "playlistdescEdit", "Playlist File Description", 128);

    bindSlider(pegicoTrack, settings, "IconIndex");
    followKeys(this, settings, {"IconIndex"}, [this] { pegicoTrackChange(); });
    for (int row = 0; row < int(std::size(FileTypeKeys)); ++row)
        followKeys(this, settings, {FileTypeKeys[row]}, [this, row] {
            // fileTypeFlag wants a modifiable reference, so it gets a local copy that is only read
            // and then dropped.
            TVardeckSettings values = m_settings.values();
            // setCheckState emits itemChanged, and the handler below would send the value straight
            // back into the model as a new edit.
            const QSignalBlocker quiet(filetypesList);
            filetypesList->item(row)->setCheckState(fileTypeFlag(values, row) ? Qt::Checked
                                                                              : Qt::Unchecked);
        });
    // One signal serves all rows; the item's row picks the flag, so a tick on "M3U", row 3, writes
    // RegisterPlaylistM3U.
    connect(filetypesList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = filetypesList->row(item);
        const bool ticked = item->checkState() == Qt::Checked;
        m_settings.edit([row, ticked](TVardeckSettings& s) { fileTypeFlag(s, row) = ticked; });
    });
    bindCheck(autoregCheck, settings, "RegisterTypesAtStart");
    bindText(mpegdescEdit, settings, "MPEGDescription");
    bindText(playlistdescEdit, settings, "PlaylistDescription");
    connect(pegicoregBtn, &QPushButton::clicked, this, &TwindowsPage::pegicoregBtnClick);
}

void TwindowsPage::pegicoregBtnClick() {
    // Whoever makes the page sets registerTypes afterwards. Calling an empty std::function throws,
    // so without one the button does nothing.
    if (registerTypes)
        registerTypes();
}

void TwindowsPage::pegicoTrackChange() {
    // The stored index may not fit the files found now: 7 with three icons, or any index with
    // none, gives an empty name, and the preview is cleared.
    const int index = m_settings.values().IconIndex;
    const QString file =
        index >= 0 && index < m_iconFiles.size() ? m_iconFiles.at(index) : QString();
    // The longer side becomes 48, so a 64 by 32 picture is shown as 48 by 24.
    pegicoImage->setPixmap(file.isEmpty() ? QPixmap()
                                          : QPixmap(file).scaled(48, 48, Qt::KeepAspectRatio));
}

QPixmap TwindowsPage::iconPreview() const {
    // Hands out the picture already scaled for the label, or a null one when no file fits the
    // index.
    return pegicoImage->pixmap();
}
