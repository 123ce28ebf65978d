// The main window's construction, all in one place: controls first, then
// the steps that connect them to the player and the shell.
#include "ui/mainwindow/mixerUnit.h"

#include "app/player.h"
#include "app/shell.h"
#include "entry/startuptrace.h"
#include "ui/dialogs/dialogs.h"

#include <QTimer>

#include <utility>

TVardeckClass* VardeckClass = nullptr;

TVardeckClass::TVardeckClass(vardeck::app::Player* player, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint),
      m_player(player ? player : new vardeck::app::Player({}, this)),
      m_shell(new vardeck::app::Shell(*m_player, this)) {
    // Every step of the construction, in its order.
    setObjectName("VardeckClass");
    createControls();
    createWindowBehaviour();
    connectPlaylistCommands();
    setWindowTitle(QStringLiteral("MPEG Player"));
    vardeck::app::FaceSteps steps;
    steps.windowSize = [this] { return size(); };
    steps.windowPosition = [this] { return pos(); };
    steps.windowGeometry = [this] { return QRect(x(), y(), width(), height()); };
    steps.applySkin = [this] { applySkin(); };
    steps.showError = [](const QString& message) { vardeck::core::showErrorBox(message); };
    m_shell->setFaceSteps(std::move(steps));
    // Loading and starting the decoder library takes as long as building the
    // whole face: it runs right after the window is first on the screen
    // (startDecoder). Until then any command starts it on demand.
    resize(0, 0); // the skin gives the window its size
    registerApplySteps();
    connectPlayer();
    setAcceptDrops(true);
    connectLifecycleControls();
    connectDisplayControls();
    connectSoundControls();
    // The start-up sequence runs as soon as the loop starts, so the window
    // appears with its skin at once.
    m_shell->scheduleStartup();
    // Should the window never reach the screen, the decoder still starts.
    QTimer::singleShot(1000, this, &TVardeckClass::startDecoder);
    vardeck::core::startupMark("main window creation steps done");
    connectPlayerControls();
    connectPlayerEvents();
}

TVardeckClass::~TVardeckClass() {
    if (VardeckClass == this)
        VardeckClass = nullptr;
}

const TVardeckSettings& TVardeckClass::settings() const {
    return m_player->settings().values();
}
