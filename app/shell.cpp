// The shell's timers and the order of what their ticks and the playlist's
// changes run.
#include "app/shell.h"

#include "app/frameclock.h"
#include "app/player.h"
#include "app/screenpresence.h"
#include "platform/programfolder.h"

#include <QTimer>

#include <utility>

namespace vardeck::app {

namespace {

QTimer* makeTimer(QObject* owner, const char* name, int intervalMs, bool singleShot = false) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    return timer;
}

} // namespace

Shell::Shell(Player& player, QObject* parent)
    : QObject(parent), m_player(player),
      m_programFolder(QString::fromStdString(platform::programFolder())),
      m_startupTimer(makeTimer(this, "startappTimer", 0, true)), m_frameClock(new FrameClock(this)),
      m_screenPresence(new ScreenPresence(this)),
      // The order of the lanes is the order they run in within a step.
      m_refreshTimer(m_frameClock->addLane("RefreshTimer", 59)),
      m_spectrumTimer(m_frameClock->addLane("speckTimer", 40, true)),
      m_titleTimer(m_frameClock->addLane("titleTimer", 100, true)),
      m_classicTitleTimer(m_frameClock->addLane("classicTitleTimer", 200, true)),
      m_cpuTimer(m_frameClock->addLane("cpuTimer", 1000)) {
    setObjectName(QStringLiteral("shell"));
    connect(m_startupTimer, &QTimer::timeout, this, &Shell::runStartupSequence);
    connect(m_screenPresence, &ScreenPresence::changed, m_frameClock, &FrameClock::setFaceShown);
    // The orders that matter, each in one place: a list change redraws the
    // lines before the displays read them; a tick draws the meters before the
    // visualisation plug-ins take the same sound.
    connect(&m_player, &Player::playlistChanged, this, [this] {
        emit playlistRedrawDue();
        emit displaysDue();
    });
    connect(m_refreshTimer, &FrameLane::timeout, this, [this] {
        emit displaysDue();
        emit pluginTickDue();
    });
    CommandTable& commands = m_player.commands();
    commands.setAction(CommandId::ToggleBarMode, [this] { toggleBarMode(); });
    commands.setAction(CommandId::StayOnTop, [this] { toggleStayOnTop(); });
}

Shell::~Shell() = default;

void Shell::setFaceSteps(FaceSteps steps) {
    m_face = std::move(steps);
}

} // namespace vardeck::app
