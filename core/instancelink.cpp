// The instance link's server: the QLocalServer of the running instance.
#include "core/instancelink.h"
#include "core/instanceclient.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <sys/socket.h>
#include <unistd.h>

namespace vardeck::core {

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
