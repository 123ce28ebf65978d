// The instance link's server: a Unix socket of the running instance, watched
// by the event loop. Plain POSIX sockets, as on the client side: a local
// socket is all the link needs, and Qt's network module would load a dozen
// libraries (Kerberos, proxies) at every start.
#include "app/instancelink.h"
#include "app/corefilenames.h"
#include "entry/instanceclient.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vardeck::core {

namespace {

// A listening socket bound to `path`, or -1 with errno set.
int bindAndListen(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 16) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // Only the user may connect; each accepted peer is checked as well.
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    return fd;
}

} // namespace

// Owned by the lambda of its notifier: it ends when the notifier is deleted
// (after drop(), or with the server).
struct InstanceServer::Connection {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray buffer;
    bool busy = false; // a command is running (maybe inside a modal box)

    ~Connection() {
        if (fd >= 0)
            ::close(fd);
    }
};

InstanceServer::InstanceServer(Handlers handlers, QObject* parent)
    : QObject(parent), m_handlers(std::move(handlers)) {}

InstanceServer::~InstanceServer() {
    stopListening();
}

void InstanceServer::stopListening() {
    delete m_listenNotifier;
    m_listenNotifier = nullptr;
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(m_path.c_str());
    }
    m_listenFd = -1;
    m_path.clear();
}

bool InstanceServer::listen(const std::string& path) {
    stopListening();
    int fd = bindAndListen(path);
    if (fd < 0) {
        if (errno != EADDRINUSE)
            return false;
        if (InstanceClient::find(path, 1000))
            return false; // another instance came up meanwhile
        // What is there does not answer as an instance: a socket file left
        // by a crashed instance, or a stranger. This process takes the name.
        ::unlink(path.c_str());
        fd = bindAndListen(path);
        if (fd < 0)
            return false;
    }
    m_listenFd = fd;
    m_path = path;
    m_listenNotifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_listenNotifier, &QSocketNotifier::activated, this,
            &InstanceServer::acceptConnections);
    return true;
}

void InstanceServer::acceptConnections() {
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: no more waiting; anything else: try at the next wake-up
        }
        if (!peerIsSameUser(fd)) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_shared<Connection>();
        connection->fd = fd;
        connection->notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        connect(connection->notifier, &QSocketNotifier::activated, this,
                [this, connection] { receive(connection); });
    }
}

void InstanceServer::receive(const std::shared_ptr<Connection>& connection) {
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(connection->fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            connection->buffer.append(chunk, qsizetype(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // The client left (or the link broke): serve what arrived, then close.
        serve(connection);
        drop(*connection);
        return;
    }
    serve(connection);
}

void InstanceServer::drop(Connection& connection) {
    if (connection.fd < 0)
        return;
    // The notifier may be the sender of the signal being handled.
    connection.notifier->setEnabled(false);
    connection.notifier->deleteLater();
    connection.notifier = nullptr;
    ::close(connection.fd);
    connection.fd = -1;
}

void InstanceServer::answer(Connection& connection, const QByteArray& line) {
    const QByteArray data = line + '\n';
    qsizetype sent = 0;
    while (connection.fd >= 0 && sent < data.size()) {
        const ssize_t n = ::send(connection.fd, data.constData() + sent,
                                 std::size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A client that reads nothing for a second is not waiting for us.
            pollfd writable{connection.fd, POLLOUT, 0};
            if (::poll(&writable, 1, 1000) <= 0)
                drop(connection);
        } else {
            drop(connection);
        }
    }
}

void InstanceServer::serve(std::shared_ptr<Connection> connection) {
    // `connection` is held here: a client that leaves during a modal box
    // must not free it under our feet.
    // Requests of one connection run one after the other; a command that
    // opens a modal box returns here only when the box is closed.
    if (connection->busy)
        return;
    for (;;) {
        const qsizetype end = connection->buffer.indexOf('\n');
        if (end < 0) {
            if (connection->buffer.size() > MaxCommandBytes)
                drop(*connection);
            return;
        }
        const QByteArray line = connection->buffer.left(end).trimmed();
        if (line.isEmpty()) {
            connection->buffer.remove(0, end + 1);
        } else if (line == "QUERY") {
            connection->buffer.remove(0, end + 1);
            answer(*connection, QByteArray::number(InstanceQueryAnswer));
        } else if (line == "ACTIVATE" || line.startsWith("ACTIVATE ")) {
            connection->buffer.remove(0, end + 1);
            answer(*connection, "-1");
            // A token that is not one is dropped; the activation still runs.
            const QByteArray given = line.mid(9);
            const QString token =
                isActivationToken(given.toStdString()) ? QString::fromLatin1(given) : QString();
            // Posted, as a window message would be: handled by the loop.
            if (m_handlers.activate)
                QMetaObject::invokeMethod(
                    this, [this, token] { m_handlers.activate(token); }, Qt::QueuedConnection);
        } else if (line.startsWith("COMMAND ")) {
            bool ok = false;
            const int length = line.mid(8).toInt(&ok);
            if (!ok || length < 0 || length > MaxCommandBytes) {
                drop(*connection);
                return;
            }
            if (connection->buffer.size() < end + 1 + length)
                return; // the text has not fully arrived yet
            // File names in it keep their bytes, UTF-8 or not.
            const QString text = fileNameText(
                std::string_view(connection->buffer.constData() + end + 1, std::size_t(length)));
            connection->buffer.remove(0, end + 1 + length);
            connection->busy = true;
            if (m_handlers.command && !text.isEmpty())
                m_handlers.command(text);
            connection->busy = false;
            answer(*connection, "DONE");
        } else if (line.startsWith("STATUS ")) {
            connection->buffer.remove(0, end + 1);
            bool ok = false;
            const int code = line.mid(7).toInt(&ok);
            const int value = ok && m_handlers.status ? m_handlers.status(code) : -1;
            answer(*connection, QByteArray::number(value));
        } else if (line.startsWith("CONTROL ")) {
            connection->buffer.remove(0, end + 1);
            const QString request = QString::fromUtf8(line.mid(8)).trimmed();
            const qsizetype blank = request.indexOf(u' ');
            const QString word = blank < 0 ? request : request.left(blank);
            const QString argument = blank < 0 ? QString() : request.mid(blank + 1).trimmed();
            connection->busy = true;
            const bool done = m_handlers.control && m_handlers.control(word, argument);
            connection->busy = false;
            answer(*connection, done ? "DONE" : "-1");
        } else if (line == "NOWPLAYING") {
            connection->buffer.remove(0, end + 1);
            QByteArray text =
                m_handlers.nowPlaying ? m_handlers.nowPlaying().toUtf8() : QByteArray();
            // One line, whatever a title holds.
            text.replace('\n', ' ').replace('\r', ' ');
            answer(*connection, text.left(MaxAnswerBytes - 1));
        } else {
            connection->buffer.remove(0, end + 1);
            answer(*connection, "-1");
        }
    }
}

} // namespace vardeck::core
