// The instance link: socket naming, the POSIX client of a second start and
// the QLocalServer of the running instance.
#include "core/instancelink.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace vardeck::core {

namespace {

// FNV-1a: a stable hash, the same in every build and process.
std::uint64_t stableHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string userName() {
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return entry->pw_name;
    return std::to_string(getuid());
}

// The user id of the process at the other end of a connected socket.
bool peerIsSameUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == getuid();
}

void setReceiveTimeout(int fd, int timeoutMs) {
    timeval tv{};
    tv.tv_sec = timeoutMs / 1000;
    tv.tv_usec = (timeoutMs % 1000) * 1000;
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

} // namespace

std::string instanceSocketPath(const std::string& programFolder) {
    std::string folder = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
    if (folder.empty() || access(folder.c_str(), W_OK) != 0)
        folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString();
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(stableHash(programFolder)));
    return folder + "/_TVardeckClass-" + userName() + "-" + hash;
}

// ---- client --------------------------------------------------------------

std::optional<InstanceClient> InstanceClient::find(const std::string& path, int timeoutMs) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    InstanceClient client(fd);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return std::nullopt;
    // Command lines name the user's files: hand them only to the same user.
    if (!peerIsSameUser(fd))
        return std::nullopt;
    setReceiveTimeout(fd, timeoutMs);
    if (!client.sendLine("QUERY"))
        return std::nullopt;
    const auto reply = client.readLine();
    if (!reply || *reply != std::to_string(InstanceQueryAnswer))
        return std::nullopt;
    return client;
}

InstanceClient::InstanceClient(InstanceClient&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_buffer(std::move(other.m_buffer)) {}

InstanceClient& InstanceClient::operator=(InstanceClient&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_buffer = std::move(other.m_buffer);
    }
    return *this;
}

InstanceClient::~InstanceClient() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InstanceClient::sendLine(const std::string& line) { return sendBytes(line + "\n"); }

bool InstanceClient::sendBytes(const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(m_fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> InstanceClient::readLine() {
    for (;;) {
        if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
            std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            return line;
        }
        if (m_buffer.size() > 256)
            return std::nullopt;
        char chunk[128];
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        m_buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

bool InstanceClient::activate() {
    if (!sendLine("ACTIVATE"))
        return false;
    return readLine().has_value();
}

bool InstanceClient::command(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > MaxCommandBytes)
        return false;
    if (!sendBytes("COMMAND " + std::to_string(bytes.size()) + "\n" + bytes.toStdString()))
        return false;
    // The instance may keep a modal box open for as long as the user likes.
    setReceiveTimeout(m_fd, 0);
    const auto reply = readLine();
    return reply && *reply == "DONE";
}

std::optional<int> InstanceClient::status(int code) {
    if (!sendLine("STATUS " + std::to_string(code)))
        return std::nullopt;
    const auto reply = readLine();
    if (!reply)
        return std::nullopt;
    try {
        return std::stoi(*reply);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// ---- server --------------------------------------------------------------

struct InstanceServer::Connection {
    QPointer<QLocalSocket> socket;
    QByteArray buffer;
    bool busy = false; // a command is running (maybe inside a modal box)
};

InstanceServer::InstanceServer(Handlers handlers, QObject* parent)
    : QObject(parent), m_handlers(std::move(handlers)) {}

InstanceServer::~InstanceServer() = default;

bool InstanceServer::listen(const std::string& path) {
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = QString::fromStdString(path);
    if (!m_server->listen(name)) {
        if (m_server->serverError() != QAbstractSocket::AddressInUseError)
            return false;
        if (InstanceClient::find(path, 1000))
            return false; // another instance came up meanwhile
        // What is there does not answer as an instance: a socket file left
        // by a crashed instance, or a stranger. This process takes the name.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::acceptConnections);
    return true;
}

void InstanceServer::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!peerIsSameUser(int(socket->socketDescriptor()))) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto connection = std::make_shared<Connection>();
        connection->socket = socket;
        connect(socket, &QLocalSocket::readyRead, this, [this, connection] {
            if (connection->socket)
                connection->buffer += connection->socket->readAll();
            serve(connection);
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void InstanceServer::answer(QLocalSocket* socket, const QByteArray& line) {
    if (!socket)
        return;
    socket->write(line + '\n');
    socket->flush();
}

void InstanceServer::serve(std::shared_ptr<Connection> connection) {
    // `connection` is held here: a socket closed during a modal box must not
    // free it under our feet.
    // Requests of one connection run one after the other; a command that
    // opens a modal box returns here only when the box is closed.
    if (connection->busy)
        return;
    for (;;) {
        const qsizetype end = connection->buffer.indexOf('\n');
        if (end < 0) {
            if (connection->buffer.size() > MaxCommandBytes && connection->socket)
                connection->socket->abort();
            return;
        }
        const QByteArray line = connection->buffer.left(end).trimmed();
        if (line.isEmpty()) {
            connection->buffer.remove(0, end + 1);
        } else if (line == "QUERY") {
            connection->buffer.remove(0, end + 1);
            answer(connection->socket, QByteArray::number(InstanceQueryAnswer));
        } else if (line == "ACTIVATE") {
            connection->buffer.remove(0, end + 1);
            answer(connection->socket, "-1");
            // Posted, as a window message would be: handled by the loop.
            if (m_handlers.activate)
                QMetaObject::invokeMethod(this, [this] { m_handlers.activate(); }, Qt::QueuedConnection);
        } else if (line.startsWith("COMMAND ")) {
            bool ok = false;
            const int length = line.mid(8).toInt(&ok);
            if (!ok || length < 0 || length > MaxCommandBytes) {
                if (connection->socket)
                    connection->socket->abort();
                return;
            }
            if (connection->buffer.size() < end + 1 + length)
                return; // the text has not fully arrived yet
            const QString text = QString::fromUtf8(connection->buffer.mid(end + 1, length));
            connection->buffer.remove(0, end + 1 + length);
            QPointer<QLocalSocket> socket = connection->socket;
            connection->busy = true;
            if (m_handlers.command && !text.isEmpty())
                m_handlers.command(text);
            connection->busy = false;
            answer(socket, "DONE");
        } else if (line.startsWith("STATUS ")) {
            connection->buffer.remove(0, end + 1);
            bool ok = false;
            const int code = line.mid(7).toInt(&ok);
            const int value = ok && m_handlers.status ? m_handlers.status(code) : -1;
            answer(connection->socket, QByteArray::number(value));
        } else {
            connection->buffer.remove(0, end + 1);
            answer(connection->socket, "-1");
        }
    }
}

} // namespace vardeck::core
