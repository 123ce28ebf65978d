// The main window's creation, start-up sequence, remote commands, dropped
// files and close.
#include "core/mixerUnit.h"
#include "core/filenames.h"

#include "config/winoptionsUnit.h"
#include "core/commandline.h"
#include "core/dialogs.h"
#include "core/startuptrace.h"
#include "platform/programfolder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <exception>
#include <functional>
#include <utility>

using namespace vardeck::core;

namespace {

// Runs one step of a sequence whose steps must all run: an error is shown in
// the application's error box and the caller goes on with its next step.
template <typename Step>
void runShowingErrors(Step&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    }
}

bool isExistingFile(const QString& path) { return vardeck::core::isRegularFile(path); }

// Calls `exposed` once, when the watched window is first on the screen with
// a size, then removes itself.
class FirstExposure : public QObject {
public:
    FirstExposure(QObject* parent, std::function<void()> exposed) : QObject(parent), m_exposed(std::move(exposed)) {}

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

QTimer* makeTimer(QObject* owner, const char* name, int intervalMs, bool singleShot = false) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    return timer;
}

} // namespace

void TVardeckClass::FormCreate() {
    setWindowTitle(QStringLiteral("MPEG Player"));
    // The start-up sequence runs as soon as the loop starts, so the window
    // appears with its skin at once; its order and error rules are kept.
    startappTimer = makeTimer(this, "startappTimer", 0, true);
    RefreshTimer = makeTimer(this, "RefreshTimer", 59);
    moveformTimer = makeTimer(this, "moveformTimer", 1);
    cpuTimer = makeTimer(this, "cpuTimer", 1000);
    speckTimer = makeTimer(this, "speckTimer", 40);
    connect(startappTimer, &QTimer::timeout, this, &TVardeckClass::startappTimerTimer);

    // Loading and starting the decoder library takes as long as building the
    // whole face: it runs right after the window is first on the screen
    // (startDecoder). Until then any command starts it on demand.
    createDecoder();
    startupMark("decoder component created");
    resize(0, 0); // the skin gives the window its size
    createSongObjects();
    ProgramFolder = QString::fromStdString(vardeck::platform::programFolder());
    setAcceptDrops(true);
    connectLifecycleControls();
    connectDisplayControls();
    startappTimer->start();
    // Should the window never reach the screen, the decoder still starts.
    QTimer::singleShot(1000, this, &TVardeckClass::startDecoder);
    startupMark("main window creation steps done");
}

// The decoder's steps, once and in their order: start it and ask for its
// output modules (creation), what FormShow does with it when the window is
// shown, then the decoder steps of a settings load that ran meanwhile. A
// start that fails is shown in an error box and the program runs on without
// sound; the settings steps then report it once more, as their load would.
void TVardeckClass::startDecoder() {
    if (m_decoderStarted)
        return;
    m_decoderStarted = true;
    try {
        decoderInit();
        decoderOutputModulesList();
    } catch (const std::exception& error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    }
    startupMark("decoder started");
    if (isVisible())
        runShowingErrors([this] { FormShow(); });
    const auto steps = std::exchange(m_pendingDecoderSteps, {});
    std::exception_ptr firstError;
    for (const auto& step : steps) {
        try {
            step();
        } catch (const std::exception&) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        runShowingErrors([&] { std::rethrow_exception(firstError); });
}

void TVardeckClass::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_decoderStarted) {
        runShowingErrors([this] { FormShow(); });
    } else if (QWindow* window = windowHandle(); window && !m_shownOnce) {
        m_shownOnce = true;
        // The window's first frame is on the screen: start the decoder next.
        window->installEventFilter(new FirstExposure(window, [this] {
            QTimer::singleShot(0, this, &TVardeckClass::startDecoder);
        }));
    }
}

void TVardeckClass::FormShow() {
    decoderOutputModuleRegister(QStringLiteral("xa_dsound_output.dll"));
    decoderSetPlayerEnvironmentInteger(QStringLiteral("OUTPUT.DIRECTSOUND.WINDOW"),
                                       static_cast<int>(winId()));
    selectFirstOutputDevice();
}

void TVardeckClass::setStartupArguments(const QStringList& arguments) {
    m_startupArguments = arguments;
}

void TVardeckClass::startappTimerTimer() {
    startappTimer->stop();
    startupMark("start-up sequence");
    runShowingErrors([this] { loadSettings(); });
    startupMark("settings loaded");
    runShowingErrors([this] { applySkin(); });
    startupMark("skin applied");
    setPlaylistSortDescending(false);
    runShowingErrors([this] {
        playlistLoadFromFile(ProgramFolder + QStringLiteral("default.m3u"));
        DrawPlaylist();
    });
    runShowingErrors([this] {
        if (settingPluginsAutostart())
            loadGeneralPlugins();
    });
    runShowingErrors([this] { runStartupCommandLine(); });
    startupMark("start-up sequence done");
}

void TVardeckClass::runStartupCommandLine() {
    const StartupCommand command = parseStartupArguments(m_startupArguments);
    switch (command.kind) {
    case StartupCommand::None:
        return;
    case StartupCommand::Install:
        if (wizoptionsForm)
            execModal(*wizoptionsForm);
        return;
    case StartupCommand::AddFile:
        if (isExistingFile(command.path)) {
            playlistAddFile(command.path);
            DrawPlaylist();
        }
        return;
    case StartupCommand::OpenFile:
        break;
    }
    const QString& path = command.path;
    if (!isExistingFile(path))
        return;
    if (isPlaylistFileName(path)) {
        playlistLoadFromFile(path);
        PlaylistIndex = 0;
        DrawPlaylist();
        btnPlayClick();
        return;
    }
    playlistAddFile(path);
    PlaylistIndex = playlistCount() - 1;
    DrawPlaylist();
    btnPlayClick();
    decoderInputOpen(path);
    GetPeg(path);
    setCurfileText(path);
    if (settingAutostart())
        btnPlayClick();
}

void TVardeckClass::ExecuteRemoteCommand(const QString& text) {
    const RemoteCommand command = parseRemoteCommand(text);
    switch (command.kind) {
    case RemoteCommand::None:
        return;
    case RemoteCommand::Word:
        switch (commandWord(command.word)) {
        case CommandWord::Play: btnPlayClick(); break;
        case CommandWord::ClearPlaylist: clearplaylistBtnClick(); break;
        case CommandWord::Pause: btnPauseClick(); break;
        case CommandWord::Stop: btnStopClick(); break;
        case CommandWord::Prev: prevBtnClick(); break;
        case CommandWord::Next: nextBtnClick(); break;
        case CommandWord::OpenDialog: btnOpenClick(); break;
        case CommandWord::Unknown: break;
        }
        return;
    case RemoteCommand::AddFile:
        if (isExistingFile(command.path)) {
            playlistAddFile(command.path);
            DrawPlaylist();
        }
        return;
    case RemoteCommand::OpenFile:
        if (isExistingFile(command.path))
            openRemoteFile(command.path);
        return;
    }
}

void TVardeckClass::openRemoteFile(const QString& path) {
    if (isPlaylistFileName(path)) {
        playlistLoadFromFile(path);
        DrawPlaylist();
        btnPlayClick();
        return;
    }
    playlistAddFile(path);
    DrawPlaylist();
    decoderInputOpen(path);
    GetPeg(path);
    setCurfileText(path);
    if (settingAutostart()) {
        decoderInputOpen(curfileText());
        decoderPlay();
        GetPeg(curfileText());
        eqRefClick();
    }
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
    systemdropList.clear();
    for (const QString& path : paths)
        if (!systemdropList.contains(path))
            systemdropList << path;
    for (const QString& path : std::as_const(systemdropList))
        if (isMpegFileName(path) && vardeck::core::isRegularFile(path))
            playlistAddFile(path);
    DrawPlaylist();
}

void TVardeckClass::activateInstance() {
    testLog(QStringLiteral("activate"));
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

int TVardeckClass::instanceStatus(int code) const {
    switch (code) {
    case 106: return x();
    case 107: return y();
    case 108: return width();
    case 109: return height();
    case 110: return PlaylistIndex;
    case 111: return playlistCount();
    case 123: return 100;
    default: return -1; // meters, levels and modes come with their displays
    }
}

void TVardeckClass::closeBtnClick() {
    if (messageBox(this, QStringLiteral("Tarn Vardeck"), QStringLiteral("Are You Shure To Close?"),
                   QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                   QMessageBox::Ok) == QMessageBox::Ok)
        close();
}

void TVardeckClass::Exit1Click() { close(); }

void TVardeckClass::Exit2Click() { close(); }

void TVardeckClass::closeForTermination() { close(); }

void TVardeckClass::closeEvent(QCloseEvent* event) {
    if (m_closed || FormClose()) {
        event->accept();
        // Closing the main window ends the program; the hidden windows do not
        // keep it alive.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    } else {
        event->ignore();
    }
}

bool TVardeckClass::FormClose() {
    if (m_closed)
        return true;
    try {
        saveSettings();
    } catch (const std::exception& error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
        return false;
    }
    freeCurrentSong();
    // A failed write is reported by its result only; the program still ends.
    playlistSaveDefault(ProgramFolder + QStringLiteral("default.m3u"));
    m_closed = true;
    return true;
}

void TVardeckClass::saveBeforeQuit() {
    if (m_closed)
        return;
    try {
        saveSettings();
    } catch (const std::exception& error) {
        // The loop is ending and cannot be stopped: report where a box can't.
        qWarning("%s", error.what());
    }
    freeCurrentSong();
    playlistSaveDefault(ProgramFolder + QStringLiteral("default.m3u"));
    m_closed = true;
}
