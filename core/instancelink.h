// The instance link: one running instance per user and program folder, and
// the hand-off of a second start's command line to it, over a local socket.
//
// The socket is named "_TVardeckClass-<user>-<hash of the program folder>"
// and lives in $XDG_RUNTIME_DIR (else the system's temporary folder); only
// the same user may connect, and each side checks the other's user id.
//
// Wire protocol: the client sends requests, one per line; the server answers
// each with one line, in order, on the same connection.
//
//   QUERY                  -> 123456   who is there? Anything else, or no
//                                      answer in time, is not the instance.
//   ACTIVATE               -> -1       answered at once; the instance then
//                                      comes to the front (restored when
//                                      minimised).
//   COMMAND <n>\n<n bytes> -> DONE     runs the UTF-8 command text; answered
//                                      only after it has been executed,
//                                      including any modal box it opened.
//   STATUS <code>          -> <value>  status value for codes 100..123;
//                                      -1 for any other code.
//
// Empty lines are skipped; any other line is answered -1. A COMMAND longer than MaxCommandBytes
// closes the connection.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLocalServer;
class QLocalSocket;

namespace vardeck::core {

inline constexpr int InstanceQueryAnswer = 123456;
inline constexpr int MaxCommandBytes = 4096;

// The socket path of the instance for `programFolder` and the current user.
std::string instanceSocketPath(const std::string& programFolder);

// The client side, used by a second start before any window exists. Plain
// POSIX sockets: no event loop is needed, so a hand-off is quick.
class InstanceClient {
public:
    // Connects to the socket at `path` and sends QUERY. Returns a client
    // only when a process of the same user answered 123456 within
    // `timeoutMs`.
    static std::optional<InstanceClient> find(const std::string& path, int timeoutMs = 3000);

    InstanceClient(InstanceClient&& other) noexcept;
    InstanceClient& operator=(InstanceClient&& other) noexcept;
    ~InstanceClient();

    // Asks the instance to come to the front. False when the link broke.
    bool activate();
    // Hands over a command text and waits, without a time limit, until the
    // instance has executed it. False when the link broke.
    bool command(const QString& text);
    // A status value (see the protocol above); nullopt when the link broke.
    std::optional<int> status(int code);

private:
    explicit InstanceClient(int fd) : m_fd(fd) {}
    bool sendLine(const std::string& line);
    bool sendBytes(const std::string& data);
    std::optional<std::string> readLine();

    int m_fd = -1;
    std::string m_buffer;
};

// The server side, run by the instance on its user-interface thread.
class InstanceServer : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void()> activate;
        std::function<void(const QString&)> command;
        std::function<int(int)> status;
    };

    explicit InstanceServer(Handlers handlers, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Starts listening at `path`. A socket file left there by an instance
    // that is gone (it does not answer 123456) is removed first. False when
    // another live instance holds the path or listening failed.
    bool listen(const std::string& path);

private:
    struct Connection;
    void acceptConnections();
    void serve(std::shared_ptr<Connection> connection);
    void answer(QLocalSocket* socket, const QByteArray& line);

    Handlers m_handlers;
    QLocalServer* m_server = nullptr;
};

} // namespace vardeck::core
