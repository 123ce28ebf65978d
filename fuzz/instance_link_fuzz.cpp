// Fuzz target: the instance link as a second start (or any local program of
// the same user) may speak to it: arbitrary bytes sent to a listening
// instance, whose command texts go through the remote command rules. Every
// answer is one the protocol names, and there is at most one a request line.
#include "app/commandline.h"
#include "app/instancelink.h"
#include "entry/instanceclient.h"
#include "fuzz_tempfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace vardeck::core;
using namespace vardeck::app;

int connectTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

bool isAnswer(const QByteArray& line) {
    if (line == "DONE" || line == "-1" || line == QByteArray::number(InstanceQueryAnswer))
        return true;
    bool ok = false;
    line.toInt(&ok); // a status value
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_instance_link";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const std::string path = vardeck::fuzz::writeScratchFile("link", nullptr, 0) + ".socket";
    static InstanceServer* server = [] {
        auto* s = new InstanceServer(
            {[](const QString&) {},
             [](const QString& text) {
                 const RemoteCommand command = parseRemoteCommand(text);
                 if (command.kind == RemoteCommand::Word && command.word != command.word.toUpper())
                     std::abort();
                 commandWord(command.word);
             },
             [](int code) { return code >= 100 && code <= 123 ? code : -1; },
             [](const QString& word, const QString&) { return !word.isEmpty(); },
             [] { return QString(); }});
        if (!s->listen(path))
            std::abort();
        return s;
    }();
    (void)server;

    const int fd = connectTo(path);
    if (fd < 0)
        std::abort();
    std::size_t sent = 0;
    QByteArray answers;
    QElapsedTimer clock;
    clock.start();
    bool closed = false;
    // Feed the bytes while reading the answers, then end the request side
    // and read until the instance closes the connection.
    while (!closed && clock.elapsed() < 2000) {
        if (sent < size) {
            const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                sent += std::size_t(n);
            else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                sent = size; // the instance dropped us: nothing more goes
            if (sent == size)
                ::shutdown(fd, SHUT_WR);
        } else if (size == 0 && sent == 0) {
            ::shutdown(fd, SHUT_WR);
            sent = 1;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        pollfd readable{fd, POLLIN, 0};
        while (::poll(&readable, 1, 0) > 0) {
            char chunk[4096];
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) {
                closed = true;
                break;
            }
            answers.append(chunk, qsizetype(n));
        }
    }
    ::close(fd);
    if (!closed)
        std::abort(); // the instance must end a connection whose client has ended
    const QList<QByteArray> lines = answers.split('\n');
    const auto requests =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).count('\n');
    if (lines.size() - 1 > requests)
        std::abort();
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        if (!isAnswer(lines[i]))
            std::abort();
    return 0;
}
