// The whole program as a window manager sees it: Xvfb with openbox, the
// window's state read back with xprop, keys typed with xdotool. Stay on top
// changes the window in place, the tray hides the task-bar entry only where
// a tray host is there to show the icon, and minimise takes the whole
// program to the task bar.
#include "programprocess.h"
#include "skins/facelayout.h"
#include "trayhostservice.h"
#include "virtualdisplay.h"

#include <QDBusConnection>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <fstream>

using namespace vardeck::test;
namespace fs = std::filesystem;

namespace {

// Runs an X client tool on `display` and returns what it printed.
QString x11Tool(const QString& display, const QString& tool, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    process.setProcessEnvironment(env);
    process.start(tool, arguments);
    if (!process.waitForFinished(10000))
        process.kill();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether two window ids as xprop prints them ("0x400007") name one window.
bool sameWindow(const QString& a, const QString& b) {
    return a.toULong(nullptr, 0) != 0 && a.toULong(nullptr, 0) == b.toULong(nullptr, 0);
}

// openbox on a display of its own, with a configuration folder of the
// test's own; ended at destruction.
class WindowManager {
public:
    WindowManager() {
        const QString openbox = QStandardPaths::findExecutable("openbox");
        if (m_display.name().isEmpty() || openbox.isEmpty() ||
            QStandardPaths::findExecutable("xprop").isEmpty() ||
            QStandardPaths::findExecutable("xdotool").isEmpty())
            return;
        const QString config = QString::fromStdString(makeTempDir("wmconfig").string());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display.name());
        env.insert("HOME", config);
        env.insert("XDG_CONFIG_HOME", config);
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        m_wm.setProcessEnvironment(env);
        m_wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_wm.start(openbox, {});
        m_ready = QTest::qWaitFor(
            [&] { return root("_NET_SUPPORTING_WM_CHECK").contains("window id"); }, 10000);
    }
    ~WindowManager() {
        m_wm.terminate();
        m_wm.waitForFinished(5000);
    }
    bool ready() const { return m_ready; }
    const QString& display() const { return m_display.name(); }

    QString root(const QString& property) const {
        return x11Tool(display(), "xprop", {"-root", property});
    }
    QString property(const QString& window, const QString& name) const {
        return x11Tool(display(), "xprop", {"-id", window, name});
    }
    // The managed windows, bottom of the stack first.
    QStringList stacking() const {
        const QString line = root("_NET_CLIENT_LIST_STACKING");
        const int hash = line.indexOf('#');
        if (hash < 0)
            return {};
        QStringList ids = line.mid(hash + 1).split(',', Qt::SkipEmptyParts);
        for (QString& id : ids)
            id = id.trimmed();
        return ids;
    }
    // The managed window titled `title`, or empty.
    QString windowTitled(const QString& title) const {
        for (const QString& id : stacking())
            if (property(id, "WM_NAME").contains('"' + title + '"'))
                return id;
        return {};
    }
    QString waitForWindow(const QString& title, int timeoutMs = 20000) const {
        QString id;
        (void)QTest::qWaitFor([&] { return !(id = windowTitled(title)).isEmpty(); }, timeoutMs);
        return id;
    }
    // The window that has the focus, as the window manager announces it.
    QString activeWindow() const {
        const QString line = root("_NET_ACTIVE_WINDOW");
        const int hash = line.indexOf('#');
        return hash < 0 ? QString() : line.mid(hash + 1).trimmed();
    }
    // Asks the window manager to activate `window` until it announces it
    // active. xdotool's own --sync can wait for ever when a window mapped
    // just before, a dialog say, takes the focus in between.
    bool activate(const QString& window) const {
        for (int ask = 0; ask < 5; ++ask) {
            x11Tool(display(), "xdotool", {"windowactivate", window});
            if (QTest::qWaitFor([&] { return sameWindow(activeWindow(), window); }, 2000))
                return true;
        }
        return false;
    }
    // Activates `window` and types `key` into it.
    void type(const QString& window, const QString& key) const {
        EXPECT_TRUE(activate(window))
            << "the window manager did not activate " << window.toStdString();
        x11Tool(display(), "xdotool", {"key", key});
    }
    // Clicks the left button at `point` of `window`.
    void click(const QString& window, QPoint point) const {
        x11Tool(display(), "xdotool",
                {"mousemove", "--sync", "--window", window, QString::number(point.x()),
                 QString::number(point.y()), "click", "1"});
    }
    QString netWmState(const QString& window) const { return property(window, "_NET_WM_STATE"); }
    // The ICCCM state the window manager gives a window: "Normal", "Iconic".
    bool inState(const QString& window, const QString& state) const {
        return property(window, "WM_STATE").contains("window state: " + state);
    }

private:
    VirtualDisplay m_display;
    QProcess m_wm;
    bool m_ready = false;
};

QProcessEnvironment onDisplay(const WindowManager& wm) {
    QProcessEnvironment env;
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", wm.display());
    env.insert("VARDECK_OUTPUT", "null:");
    return env;
}

} // namespace

TEST(WindowManager, StayOnTop_ToggledWithADialogOpen_SameWindowStaysBelowIt) {
    WindowManager wm;
    if (!wm.ready())
        GTEST_SKIP() << "no Xvfb, openbox, xprop or xdotool";
    RunningProgram program({}, onDisplay(wm));
    ASSERT_TRUE(program.waitUntilListening(20000));
    const QString main = wm.waitForWindow("MPEG Player");
    ASSERT_FALSE(main.isEmpty());
    wm.type(main, "o"); // the options window, a dialog of the main window
    const QString options = wm.waitForWindow("Player Options");
    ASSERT_FALSE(options.isEmpty());
    // Mapped and given the focus before the main window asks for it back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wm.inState(options, "Normal"); }, 5000));
    (void)QTest::qWaitFor([&] { return sameWindow(wm.activeWindow(), options); }, 2000);

    for (const bool on : {true, false}) {
        wm.type(main, "p");
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return wm.netWmState(main).contains("_NET_WM_STATE_ABOVE") == on; }, 5000))
            << "stay on top " << on << ": " << wm.netWmState(main).toStdString();
        QTest::qWait(300); // a re-created window would show up by now
        EXPECT_EQ(wm.windowTitled("MPEG Player"), main) << "the window was re-created";
        const QStringList stack = wm.stacking();
        EXPECT_LT(stack.indexOf(main), stack.indexOf(options))
            << "raised above the dialog: " << stack.join(' ').toStdString();
    }
}

TEST(WindowManager, TraySetting_TaskBarEntryHiddenOnlyWhileATrayHostIs) {
    WindowManager wm;
    PrivateBus bus;
    if (!wm.ready() || bus.address().isEmpty())
        GTEST_SKIP() << "no Xvfb, openbox, xprop, xdotool or dbus-daemon";
    QDBusConnection connection =
        QDBusConnection::connectToBus(bus.address(), QStringLiteral("test"));
    ASSERT_TRUE(connection.isConnected());
    StatusNotifierWatcher watcher;

    for (const bool host : {false, true}) {
        if (host) {
            ASSERT_TRUE(connection.registerObject(QStringLiteral("/StatusNotifierWatcher"),
                                                  &watcher, QDBusConnection::ExportAllContents));
            ASSERT_TRUE(
                connection.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));
        }
        const auto home = makeTempDir("home");
        std::ofstream(home / "vardeck.ini") << "[Options]\r\nViewOnSysTray=1\r\n";
        QProcessEnvironment env = onDisplay(wm);
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        RunningProgram program({}, env, home);
        ASSERT_TRUE(program.waitUntilListening(20000));
        const QString main = wm.waitForWindow("MPEG Player");
        ASSERT_FALSE(main.isEmpty());
        if (host) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.items().isEmpty(); }, 20000))
                << "no tray icon";
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return wm.netWmState(main).contains("_NET_WM_STATE_SKIP_TASKBAR"); }, 5000))
                << wm.netWmState(main).toStdString();
            // The panel goes: the task-bar entry comes back.
            ASSERT_TRUE(
                connection.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher")));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return !wm.netWmState(main).contains("_NET_WM_STATE_SKIP_TASKBAR"); }, 5000))
                << "the tray host went, the task-bar entry did not come back";
        } else {
            QTest::qWait(1500); // the start-up sequence has applied the setting
            EXPECT_FALSE(wm.netWmState(main).contains("_NET_WM_STATE_SKIP_TASKBAR"))
                << "no tray host, yet the task-bar entry went";
        }
        // A normal window either way, never a utility window.
        const QString type = wm.property(main, "_NET_WM_WINDOW_TYPE");
        EXPECT_TRUE(type.contains("_NET_WM_WINDOW_TYPE_NORMAL")) << type.toStdString();
        EXPECT_FALSE(type.contains("_NET_WM_WINDOW_TYPE_UTILITY")) << type.toStdString();
    }
}

TEST(WindowManager, Minimise_TakesTheWholeProgramToTheTaskBar_RestoreBringsItsWindowsBack) {
    WindowManager wm;
    if (!wm.ready())
        GTEST_SKIP() << "no Xvfb, openbox, xprop or xdotool";
    const auto home = makeTempDir("home");
    std::ofstream(home / "vardeck.ini") << "[Options]\r\nPositionX=0\r\nPositionY=0\r\n";
    RunningProgram program({}, onDisplay(wm), home);
    ASSERT_TRUE(program.waitUntilListening(20000));
    const QString main = wm.waitForWindow("MPEG Player");
    ASSERT_FALSE(main.isEmpty());
    wm.type(main, "F5");
    const QString browser = wm.waitForWindow("ZEV File Browser");
    ASSERT_FALSE(browser.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return wm.inState(browser, "Normal"); }, 5000));
    // Beside the main window, so that the click reaches the "-" button.
    x11Tool(wm.display(), "xdotool", {"windowmove", "--sync", browser, "500", "320"});
    ASSERT_TRUE(wm.activate(main));

    const auto minimise = vardeck::face::windowRect("minfromBtn");
    wm.click(main, QPoint(minimise.left + minimise.width / 2, minimise.top + minimise.height / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.inState(main, "Iconic"); }, 5000))
        << wm.property(main, "WM_STATE").toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.inState(browser, "Iconic"); }, 5000))
        << "the browser stayed on the screen";

    // Back from the task bar, as a panel's click asks the window manager.
    x11Tool(wm.display(), "xdotool", {"windowactivate", main});
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.inState(main, "Normal"); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return wm.inState(browser, "Normal"); }, 5000))
        << "the browser did not come back";
}
