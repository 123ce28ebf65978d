// The playback controller's commands: play, pause, stop, open, next,
// previous, choosing a line, the shuffle and repeat modes, the analysis of
// the current song into the labels, and the highlights and jump windows.
#include "app/corefilenames.h"
#include "ui/mainwindow/mixerUnit.h"

#include "app/player.h"

#include "app/playertext.h"
#include "config/settingsstore.h"
#include "media/codepage.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/hlUnit.h"
#include "ui/dialogs/jumptoUnit.h"
#include "ui/mainwindow/playlistview.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/scrolllabel.h"
#include "ui/widgets/skinlabel.h"
#include "ui/widgets/skinnedslider.h"
#include "ui/windows.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QMenu>

using namespace vardeck::core;

namespace {

// Tag texts are bytes of the song's code page, or UTF-8.
QString tagText(const std::string& bytes) {
    return QString::fromStdString(vardeck::media::tagTextUtf8(bytes));
}

} // namespace

// ---- transport ---------------------------------------------------------
// The handlers are the player's commands; the window shows what the player
// reports (connectPlayerEvents).

void TVardeckClass::btnPlayClick() {
    m_player->play();
}

void TVardeckClass::btnPauseClick() {
    m_player->pause();
}

void TVardeckClass::btnStopClick() {
    m_player->stop();
}

void TVardeckClass::btnOpenClick() {
    QFileDialog dialog(this, QStringLiteral("Open Songs"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("MPeg files layer I, II, III (*.mp?)"),
                           QStringLiteral("M3u and Pls Playlist (*.m3u *.m3u8 *.pls)")});
    if (execModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // A list file is loaded, a song opened (openSong tells them apart).
    m_player->openSong(dialog.selectedFiles().constFirst());
}

// ---- choosing the entry ---------------------------------------------------

void TVardeckClass::makeEntryCurrent(int index) {
    m_player->makeEntryCurrent(index);
}

int TVardeckClass::playlistViewLines() const {
    return plListBox && plListBox->model() ? plListBox->model()->rowCount() : 0;
}

void TVardeckClass::seedShuffle(unsigned seed) {
    m_player->seedShuffle(seed);
}

void TVardeckClass::reformatLineIfShown(int index) {
    if (index >= 0 && index < playlistViewLines())
        reformatPlaylistLine(index);
}

void TVardeckClass::nextBtnClick() {
    if (playlistViewLines() == 0)
        return;
    m_player->next();
}

void TVardeckClass::prevBtnClick() {
    if (playlistViewLines() == 0)
        return;
    m_player->previous();
}

void TVardeckClass::plListBoxDblClick() {
    const QModelIndexList selected = plListBox->selectionModel()
                                         ? plListBox->selectionModel()->selectedIndexes()
                                         : QModelIndexList();
    if (selected.isEmpty())
        return;
    m_player->chooseEntry(selected.constFirst().row());
}

// ---- modes --------------------------------------------------------------

int TVardeckClass::shuffleMode() const {
    return m_player->shuffleMode();
}

int TVardeckClass::repeatMode() const {
    return m_player->repeatMode();
}

// The mode's live step shows the caption (showShuffleCaption).
void TVardeckClass::setShuffleMode(int value) {
    m_player->setShuffleMode(value);
}

void TVardeckClass::setRepeatMode(int value) {
    m_player->setRepeatMode(value);
}

void TVardeckClass::showShuffleCaption(int value) {
    if (const auto caption = shuffleButtonCaption(value))
        shuffleBtn->setText(*caption);
}

void TVardeckClass::showRepeatCaption(int value) {
    if (const auto caption = repeatButtonCaption(value))
        repeatBtn->setText(*caption);
}

void TVardeckClass::shuffleBtnClick() {
    m_player->toggleShuffle();
}

void TVardeckClass::repeatBtnClick() {
    m_player->toggleRepeat();
}

// ---- the current song's labels ---------------------------------------------

void TVardeckClass::GetPeg(const QString& fileName) {
    m_player->analyse(fileName);
}

void TVardeckClass::showCurrentSong() {
    const vardeck::media::TMPEGAudio* current = m_player->currentSong();
    if (!current)
        return;
    const vardeck::media::TMPEGAudio& song = *current;
    titleLabel->setText(cutLabelText(
        song.IsInternet()
            ? internetTitleText(m_player->streamTitle(), song.ListedTitle, m_player->currentFile())
            : tagText(song.GetTitle())));
    artistLabel->setText(cutLabelText(tagText(song.GetArtist())));
    albumLabel->setText(cutLabelText(tagText(song.GetAlbum())));
    commentLabel->setText(cutLabelText(tagText(song.GetComment())));
    yearLabel->setText(tagText(song.GetYear()));
    genereLabel->setText(tagText(song.GetGenreName()));
    if (const auto layer = layerLabelText(song.Data.Layer))
        layerLabel->setText(*layer);
    mainScrollLabel->setText(FormatCurrentTitle(settings().ScrollQuery));
}

// ---- the highlights and jump-to-time windows -------------------------------

void TVardeckClass::PlayHilights1Click() {
    ThlForm& form = windowOnFirstUse(hlForm, this);
    form.setTag(0); // showing the window ends highlights mode
    m_player->setHighlights(false, form.seconds());
    form.modeChanged = [this](bool on, int seconds) { m_player->setHighlights(on, seconds); };
    form.switchRepeatOn = [this] {
        setRepeatMode(0);
        repeatBtnClick();
    };
    execModal(form);
}

void TVardeckClass::JumptoSeconds1Click() {
    TjumptoForm& form = windowOnFirstUse(jumptoForm, this);
    form.setTarget({[this] {
                        const auto* song = m_player->currentSong();
                        return song ? int(song->Data.Duration) : 0;
                    },
                    [this](int offset, int range) { m_player->seek(offset, range); },
                    Slider->maximum()});
    execModal(form);
}

// ---- wiring -------------------------------------------------------------------

void TVardeckClass::connectPlayerControls() {
    using vardeck::widgets::FlatPictureButton;
    using vardeck::widgets::SkinnedSlider;
    connect(btnPlay, &FlatPictureButton::clicked, this, &TVardeckClass::btnPlayClick);
    connect(btnPause, &FlatPictureButton::clicked, this, &TVardeckClass::btnPauseClick);
    connect(btnStop, &FlatPictureButton::clicked, this, &TVardeckClass::btnStopClick);
    connect(btnOpen, &FlatPictureButton::clicked, this, &TVardeckClass::btnOpenClick);
    connect(nextBtn, &FlatPictureButton::clicked, this, &TVardeckClass::nextBtnClick);
    connect(prevBtn, &FlatPictureButton::clicked, this, &TVardeckClass::prevBtnClick);
    connect(shuffleBtn, &FlatPictureButton::clicked, this, &TVardeckClass::shuffleBtnClick);
    connect(repeatBtn, &FlatPictureButton::clicked, this, &TVardeckClass::repeatBtnClick);
    // Enter on a selected line and a double click both play it.
    connect(plListBox, &QAbstractItemView::doubleClicked, this, &TVardeckClass::plListBoxDblClick);
    connect(plListBox, &PlaylistView::enterPressed, this, &TVardeckClass::plListBoxDblClick);

    connect(Slider, &SkinnedSlider::mouseDown, this, &TVardeckClass::SliderMouseDown);
    connect(Slider, &SkinnedSlider::mouseUp, this, &TVardeckClass::SliderMouseUp);
    connect(Slider, &SkinnedSlider::change, this, &TVardeckClass::SliderChange);
    // The menu takes the release of the button that opened it: its closing
    // ends the hold, or position reports would stay ignored.
    connect(songPopup, &QMenu::aboutToHide, this, [this] { Slider->setTag(0); });

    // The menu items reach their commands through the command table
    // (bound where the menus are made).
}
