// An X server of its own for whole-program tests: Xvfb on a free display.
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace vardeck::test {

// An Xvfb on a free display, found through -displayfd.
class VirtualDisplay {
public:
    VirtualDisplay() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        int fds[2];
        if (xvfb.isEmpty() || ::pipe(fds) != 0)
            return;
        m_server.start(xvfb, {"-displayfd", QString::number(fds[1]), "-screen", "0", "1024x768x24",
                              "-nolisten", "tcp"});
        ::close(fds[1]);
        std::string number;
        char c;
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
