// An X server of its own (Xvfb) for a whole-program test.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace vardeck::test {

// An Xvfb on a free display, found through -displayfd.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const QString& screen = QStringLiteral("1024x768x24")) {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        int fds[2];
        if (xvfb.isEmpty() || ::pipe(fds) != 0)
            return;
        m_server.start(xvfb, {"-displayfd", QString::number(fds[1]), "-screen", "0", screen,
                              "-nolisten", "tcp", "-noreset"});
        ::close(fds[1]);
        std::string number;
        char c;
        // -noreset: the root window keeps its properties (the desktop's
        // resources) when the last client leaves.
        // Xvfb writes the display number and a newline once it accepts clients.
        fcntl(fds[0], F_SETFL, 0);
        while (m_server.waitForStarted(5000) && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (!number.empty())
            m_display = ":" + QString::fromStdString(number);
    }
    ~VirtualDisplay() {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    const QString& name() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

} // namespace vardeck::test
