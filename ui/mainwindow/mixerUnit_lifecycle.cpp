// The main window's creation, start-up sequence, dropped files and close (the
// command lines it runs are in mixerUnit_commandline.cpp).
#include "app/corefilenames.h"
#include "ui/mainwindow/mixerUnit.h"

#include "app/player.h"
#include "app/shell.h"

#include "app/commandline.h"
#include "entry/startuptrace.h"
#include "platform/programfolder.h"
#include "ui/dialogs/dialogs.h"
#include "ui/options/winoptionsUnit.h"
#include "ui/widgets/flatpicturebutton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <exception>
#include <functional>
#include <malloc.h>
#include <utility>

using namespace vardeck::core;

namespace {

// Runs one step of a sequence whose steps must all run: an error is shown in
// the application's error box and the caller goes on with its next step.
template <typename Step> void runShowingErrors(Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    }
}

// Calls `exposed` once, when the watched window is first on the screen with
// a size, then removes itself.
class FirstExposure : public QObject {
public:
    FirstExposure(QObject* parent, std::function<void()> exposed)
        : QObject(parent), m_exposed(std::move(exposed)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            auto* window = static_cast<QWindow*>(watched);
            if (window->isExposed() && window->width() > 1 && window->height() > 1) {
                window->removeEventFilter(this);
                m_exposed();
                deleteLater();
            }
        }
        return false;
    }

private:
    std::function<void()> m_exposed;
};

} // namespace

// The decoder's steps, once and in their order: start it and ask for its
// output modules (creation), what FormShow does with it when the window is
// shown, then the decoder steps of a settings load that ran meanwhile. A
// start that fails is shown in an error box and the program runs on without
// sound; the settings steps then report it once more, as their load would.
void TVardeckClass::startDecoder() {
    m_player->decoder().start();
    startupMark("decoder started");
    // The last step of the start: what building the windows, the skin and the
    // decoder freed stays in the allocator's heaps unless handed back.
    malloc_trim(0);
}

void TVardeckClass::connectPlayer() {
    using vardeck::app::DecoderFacade;
    using vardeck::app::Player;
    Player& player = *m_player;
    connect(&player.decoder(), &DecoderFacade::startFailed, this,
            [](const QString& message) { showErrorBox(message); });
    connect(&player.decoder(), &DecoderFacade::started, this, [this] {
        if (isVisible())
            runShowingErrors([this] { FormShow(); });
    });
    // The lines are redrawn before the displays read them (the shell's order).
    connect(m_shell, &vardeck::app::Shell::playlistRedrawDue, this, &TVardeckClass::DrawPlaylist);
    connect(&player, &Player::entryRemoved, this, &TVardeckClass::removePlaylistLine);
    connect(&player, &Player::entryChanged, this, &TVardeckClass::reformatLineIfShown);
    connect(&player, &Player::currentSongChanged, this, &TVardeckClass::showCurrentSong);
    connect(&player, &Player::currentFileChanged, curfileEdit, &QLineEdit::setText);
    // The hidden field is the player's current file, also when set directly.
    connect(curfileEdit, &QLineEdit::textChanged, &player, &Player::setCurrentFile);
    connect(&player, &Player::shuffleChanged, shuffleBtn,
            &vardeck::widgets::FlatPictureButton::setTag);
    connect(&player, &Player::repeatChanged, repeatBtn,
            &vardeck::widgets::FlatPictureButton::setTag);
    connect(&player, &Player::aboutToPlay, this, &TVardeckClass::eqRefClick);
    // A close that waited for a long list command runs once it has ended.
    connect(&player, &Player::busyChanged, this, [this](bool busy) {
        if (!busy && m_closeWaiting)
            QTimer::singleShot(0, this, &TVardeckClass::closeWhenIdle);
    });
}

void TVardeckClass::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_player->decoder().isStarted()) {
        runShowingErrors([this] { FormShow(); });
    } else if (QWindow* window = windowHandle(); window && !m_shownOnce) {
        m_shownOnce = true;
        // The window's first frame is on the screen: start the decoder next.
        window->installEventFilter(new FirstExposure(
            window, [this] { QTimer::singleShot(0, this, &TVardeckClass::startDecoder); }));
    }
}

void TVardeckClass::FormShow() {
    vardeck::app::DecoderFacade& decoder = m_player->decoder();
    decoder.outputModuleRegister(QStringLiteral("xa_dsound_output.dll"));
    decoder.setEnvironmentInteger(QStringLiteral("OUTPUT.DIRECTSOUND.WINDOW"),
                                  static_cast<int>(winId()));
}

void TVardeckClass::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TVardeckClass::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << vardeck::core::localFileOf(url);
    event->acceptProposedAction();
    runShowingErrors([&] { dropFiles(paths); });
}

void TVardeckClass::dropFiles(const QStringList& paths) {
    m_shell->dropFiles(paths);
}

const QStringList& TVardeckClass::droppedPaths() const {
    return m_shell->droppedPaths();
}

void TVardeckClass::activateInstance(const QString& token) {
    testLog(token.isEmpty() ? QStringLiteral("activate") : QStringLiteral("activate with token"));
    // Qt's Wayland platform activates the next window raised with the token
    // found here, then forgets it.
    if (!token.isEmpty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qputenv("XDG_ACTIVATION_TOKEN", token.toLatin1());
    if (isMinimized()) {
        showNormal();
        return;
    }
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = this;
    if (front->isVisible() && front->isEnabled()) {
        front->raise();
        front->activateWindow();
    }
}

void TVardeckClass::closeBtnClick() {
    if (messageBox(this, QStringLiteral("Tarn Vardeck"), QStringLiteral("Are You Shure To Close?"),
                   QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                   QMessageBox::Ok) == QMessageBox::Ok)
        close();
}

void TVardeckClass::Exit1Click() {
    close();
}

namespace {
// Closes the modal boxes and dialogs that are open (each answers as its
// Escape key would), so that the program can end.
void closeModalWindows() {
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        modal->close();
    }
}
} // namespace

// SIGTERM, SIGINT, the end of the session: the program always ends. A long
// list command is stopped first (its list goes back to what it was); an
// error while saving is only logged, as no one may be there to answer a box.
void TVardeckClass::closeForTermination() {
    if (m_shell->isClosed())
        return;
    if (m_player->isBusy()) {
        m_closeWaiting = 2;
        m_player->requestStop();
        closeModalWindows();
        return;
    }
    closeModalWindows();
    m_shell->saveOnClose(false);
    hide();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TVardeckClass::closeWhenIdle() {
    if (m_player->isBusy() || m_shell->isClosed())
        return;
    const int waiting = std::exchange(m_closeWaiting, 0);
    if (waiting == 2)
        closeForTermination();
    else if (waiting == 1)
        close();
}

void TVardeckClass::closeEvent(QCloseEvent* event) {
    if (!m_shell->isClosed() && m_player->isBusy()) {
        // A load or add still runs: it stops, then the close goes on, so
        // that the list saved is never a part of it.
        if (!m_closeWaiting)
            m_closeWaiting = 1;
        m_player->requestStop();
        event->ignore();
        return;
    }
    if (m_shell->isClosed() || FormClose()) {
        event->accept();
        // Closing the main window ends the program; the hidden windows do not
        // keep it alive.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    } else {
        event->ignore();
    }
}

bool TVardeckClass::FormClose() {
    return m_shell->isClosed() || m_shell->saveOnClose(true);
}

void TVardeckClass::saveBeforeQuit() {
    m_shell->saveOnClose(false);
}

void TVardeckClass::installFileErrorBoxes() {
    const auto ask = [](const QString& text) {
        switch (messageBox(
            nullptr, QString::fromLatin1(ApplicationTitle), text, QMessageBox::Critical,
            QMessageBox::Cancel | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Ignore)) {
        case QMessageBox::Cancel:
            return int(vardeck::media::AnswerCancel);
        case QMessageBox::Retry:
            return int(vardeck::media::AnswerRetry);
        default:
            return int(vardeck::media::AnswerIgnore);
        }
    };
    vardeck::media::setStandardOpenErrorHandler([ask](vardeck::media::TMPEGAudioRecord& record) {
        return ask(QStringLiteral("Error openning file: ") +
                   vardeck::core::fileNameText(record.FileName.str()));
    });
    vardeck::media::setStandardListOpenErrorHandler([ask](const std::string& listName) {
        return ask(QStringLiteral("Error opening file: ") + vardeck::core::fileNameText(listName));
    });
}
