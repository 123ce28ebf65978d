// The main window's displays: the title templates, the playlist view with
// its total line and scroll bar, the song-position label, the time display
// toggle and the scrolling title's mouse actions.
#include "app/corefilenames.h"
#include "ui/mainwindow/mixerUnit.h"

#include "app/frameclock.h"
#include "app/player.h"
#include "app/shell.h"
#include "config/shellregistration.h"

#include "app/playertext.h"
#include "app/titleformat.h"
#include "media/genres.h"
#include "platform/programfolder.h"
#include "ui/mainwindow/playlistview.h"
#include "ui/widgets/flatpicturebutton.h"
#include "ui/widgets/scrolllabel.h"
#include "ui/widgets/skinlabel.h"
#include "ui/widgets/skinnedslider.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <functional>

using vardeck::core::PlaylistView;
using vardeck::core::TitleTemplate;
using vardeck::core::TitleValues;
using vardeck::media::TMPEGAudio;

namespace {

// The song's values that `tmpl` shows; %6 and %8 depend on where the song
// is shown and are left to the caller.
TitleValues songValues(const TMPEGAudio& song, const TitleTemplate& tmpl) {
    using vardeck::core::fromRecordText;
    TitleValues values;
    if (tmpl.uses(1))
        values.artist = fromRecordText(song.GetArtist());
    if (tmpl.uses(2))
        values.title = song.IsInternet()
                           ? vardeck::core::internetTitleText(
                                 {}, song.ListedTitle, vardeck::core::fileNameText(song.FileName()))
                           : fromRecordText(song.GetTitle());
    if (tmpl.uses(3))
        values.album = fromRecordText(song.GetAlbum());
    if (tmpl.uses(4))
        values.year = fromRecordText(song.GetYear());
    if (tmpl.uses(5))
        values.comment = fromRecordText(song.GetComment());
    values.duration = song.Data.Duration;
    if (tmpl.uses(9) || tmpl.uses(10)) {
        // The whole path: the record keeps only its first 255 bytes.
        values.path = vardeck::core::fileNameForTitle(song.FileName());
    }
    return values;
}

// Calls `onClick` when the left button is released over the watched widget.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> onClick)
        : QObject(parent), m_onClick(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* widget = qobject_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton && widget &&
                widget->rect().contains(mouse->position().toPoint()))
                m_onClick();
        }
        return false;
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

void TVardeckClass::connectDisplayControls() {
    connect(plListBox->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TVardeckClass::plListBoxClick);
    connect(playlistScroll, &vardeck::widgets::SkinnedSlider::change, this,
            &TVardeckClass::playlistScrollChange);

    auto* timecodeClick = new ClickFilter(this, [this] { TimecodeTextClick(); });
    TimecodeText->installEventFilter(timecodeClick);
    playlistsongposLabel->installEventFilter(timecodeClick);

    // The title scrolls on the shell's frame clock, with the other displays.
    vardeck::app::FrameLane* titleTicks = m_shell->titleTimer();
    titleTicks->setInterval(vardeck::widgets::ScrollAnimation::TickMs);
    connect(mainScrollLabel, &vardeck::widgets::ScrollLabel::tickingChanged, titleTicks,
            [titleTicks](bool ticking) {
                if (ticking)
                    titleTicks->start();
                else
                    titleTicks->stop();
            });
    connect(titleTicks, &vardeck::app::FrameLane::timeout, mainScrollLabel,
            &vardeck::widgets::ScrollLabel::tick);
    mainScrollLabel->useOutsideTicks();

    connect(mainScrollLabel, &vardeck::widgets::ScrollLabel::doubleClicked, this,
            &TVardeckClass::mainScrollLabelDblClick);
    connect(mainScrollLabel, &vardeck::widgets::ScrollLabel::mouseDown, this,
            [this](Qt::MouseButton button, QPoint) { mainScrollLabelMouseDown(button); });
    if (auto* info = songPopup->findChild<QAction*>(QStringLiteral("CurrentFileInformations1")))
        bindCommand(info, vardeck::app::CommandId::ShowSongInfo);
    connect(peginfoBtn, &vardeck::widgets::FlatPictureButton::clicked, this,
            [this] { m_player->commands().trigger(vardeck::app::CommandId::ShowSongInfo); });
    connect(optionbtn, &vardeck::widgets::FlatPictureButton::clicked, this,
            [this] { m_player->commands().trigger(vardeck::app::CommandId::ShowOptions); });
    connect(closedBtn, &vardeck::widgets::FlatPictureButton::clicked, this,
            [this] { m_player->commands().trigger(vardeck::app::CommandId::ShowBrowser); });

    // On each tick and after each list change (then after the lines).
    connect(m_shell, &vardeck::app::Shell::displaysDue, this, &TVardeckClass::RefreshTimerTimer);
    m_shell->refreshTimer()->setInterval(std::max(1, settings().MeterSpeed));
    using vardeck::app::Player;
    // A long list command announces playlistChanged when it ends, so its
    // end needs no refresh of its own.
    connect(m_player, &Player::playlistIndexChanged, this, &TVardeckClass::showPlaylistPosition);
}

// The refresh has work only while a song plays (the counter and the meters
// move); otherwise its one last tick leaves the displays as they stay, and
// the position label follows the list's own changes. An idle player wakes up
// for nothing.
void TVardeckClass::refreshForPlayerState(int state) {
    if (state == vardeck::app::Player::Playing) {
        if (!m_shell->refreshTimer()->isActive())
            m_shell->refreshTimer()->start();
    } else {
        m_shell->refreshTimer()->stop();
        RefreshTimerTimer();
    }
}

void TVardeckClass::showPlaylistPosition() {
    const int count = m_player->count();
    playlistsongposLabel->setText(
        count > 0 ? QStringLiteral("%1/%2").arg(m_player->playlistIndex() + 1).arg(count)
                  : QStringLiteral("1/1"));
}

// ---- the title templates ---------------------------------------------------

QString TVardeckClass::formatPlaylistLine(const TitleTemplate& tmpl, int index) const {
    const TMPEGAudio& song = m_player->playlist().Items(index);
    TitleValues values = songValues(song, tmpl);
    if (tmpl.uses(6))
        values.genre = QString::fromStdString(song.GetGenreName());
    values.number = index + 1;
    return tmpl.expand(values);
}

QString TVardeckClass::FormatPlaylistLine(const QString& tmpl, int index) const {
    return formatPlaylistLine(TitleTemplate(tmpl), index);
}

QString TVardeckClass::FormatCurrentTitle(const QString& tmpl) const {
    const TitleTemplate compiled(tmpl);
    const TMPEGAudio* current = m_player->currentSong();
    TitleValues values = current ? songValues(*current, compiled) : TitleValues();
    if (current && current->IsInternet() && !m_player->streamTitle().isEmpty())
        values.title = m_player->streamTitle();
    values.genre = genereLabel->text();
    values.number = m_player->playlistIndex() + 1;
    return compiled.expand(values);
}

// ---- the playlist view ------------------------------------------------------

void TVardeckClass::DrawPlaylist() {
    const int count = m_player->count();
    const TitleTemplate tmpl(settings().PlaylistQuery);
    QStringList lines;
    lines.reserve(count);
    long long seconds = 0;
    // Summed in 64 bits: a list of a few hundred songs passes 2 GiB.
    long long bytes = 0;
    for (int i = 0; i < count; ++i) {
        lines.append(formatPlaylistLine(tmpl, i));
        const TMPEGAudio& song = m_player->playlist().Items(i);
        seconds += song.Data.Duration;
        bytes += song.Data.FileLength;
    }
    plListBox->linesModel()->setLines(std::move(lines));
    playlistdurationLabel->setText(vardeck::app::songTotalsText(count, bytes, seconds));
    playlistScroll->setRange(0, count > 0 ? count - 1 : 1);
    refreshPlaylistIcon();
}

void TVardeckClass::reformatPlaylistLine(int index) {
    if (index < 0 || index >= m_player->count() || index >= plListBox->linesModel()->rowCount())
        return;
    plListBox->linesModel()->setLine(index, FormatPlaylistLine(settings().PlaylistQuery, index));
}

QStringList TVardeckClass::playlistLines() const {
    return plListBox->linesModel()->lines();
}

int TVardeckClass::selectedPlaylistLine() const {
    return plListBox->selectedRow();
}

QString TVardeckClass::playlistTotalText() const {
    return playlistdurationLabel->text();
}

void TVardeckClass::removePlaylistLine(int index) {
    plListBox->linesModel()->removeLine(index);
}

void TVardeckClass::refreshPlaylistIcon() {
    const QStringList files = vardeck::config::iconFilesIn(
        QString::fromStdString(vardeck::platform::shippedPath("Icons")));
    const int index = settings().PlaylistIcon;
    plListBox->setIconPath(index >= 0 && index < files.size() ? files.at(index) : QString());
}

void TVardeckClass::plListBoxClick() {
    // The current row: a mouse press moves it before the selection follows.
    const int row = plListBox->currentIndex().row();
    if (row < 0)
        return;
    playlistScroll->setPosition(row);
    plListBox->setToolTip(plListBox->linesModel()->lines().value(row));
}

void TVardeckClass::playlistScrollChange(int position) {
    plListBox->selectRow(position);
}

// ---- the periodic refresh and the time display ------------------------------

void TVardeckClass::RefreshTimerTimer() {
    showMeters();

    // While a list is still loading its entries are not all there yet: the
    // index read from the settings must survive until they are.
    if (m_player->isBusy())
        return;
    const int count = m_player->count();
    const int index = m_player->playlistIndex();
    if (count == 0 || index < 0 || index > count - 1)
        m_player->setPlaylistIndex(0);
    showPlaylistPosition();
}

void TVardeckClass::TimecodeTextClick() {
    m_player->settings().edit([](TVardeckSettings& s) { s.TimeRemaning = !s.TimeRemaning; });
}

// ---- the scrolling title ------------------------------------------------------

void TVardeckClass::mainScrollLabelDblClick() {
    m_player->commands().trigger(vardeck::app::CommandId::ShowSongInfo);
}

void TVardeckClass::mainScrollLabelMouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton && button != Qt::MiddleButton)
        return;
    const QPoint at(mainScrollLabel->x(), mainScrollLabel->y() + mainScrollLabel->height() / 2);
    songPopup->popup(mapToGlobal(at));
}
