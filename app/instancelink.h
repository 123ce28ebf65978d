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
//   ACTIVATE [<token>]     -> -1       answered at once; the instance then
//                                      comes to the front (restored when
//                                      minimised), with the desktop's
//                                      activation token of the second start
//                                      when one is given.
//   COMMAND <n>\n<n bytes> -> DONE     runs the UTF-8 command text; answered
//                                      only after it has been executed,
//                                      including any modal box it opened.
//   STATUS <code>          -> <value>  status value for codes 100..123;
//                                      -1 for any other code.
//   CONTROL <word> [<arg>] -> DONE     a remote control of the command line
//                                      (play, pause, play-pause, stop, next,
//                                      previous, volume <0..100>, seek
//                                      <seconds>), carried out as the
//                                      window's control; answered after it
//                                      ran, -1 for a word or argument that
//                                      is not one.
//   NOWPLAYING             -> <line>   state, title, position and length of
//                                      the current song, tab-separated
//                                      (see RemoteControl::nowPlaying).
//
// Requests of one connection are carried out in order, also after the
// client has left (a second start that stopped waiting for a modal box).
//
// Empty lines are skipped; any other line is answered -1. A COMMAND longer than MaxCommandBytes
// closes the connection.
#pragma once

#include "entry/instanceclient.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

namespace vardeck::core {

// The server side, run by the instance on its user-interface thread.
class InstanceServer : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void(const QString& token)> activate; // token: empty for none
        std::function<void(const QString&)> command;
        std::function<int(int)> status;
        // False: the word or its argument is not one (answered -1).
        std::function<bool(const QString& word, const QString& argument)> control;
        std::function<QString()> nowPlaying;
    };

    explicit InstanceServer(Handlers handlers, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Starts listening at `path`. A socket file left there by an instance
    // that is gone (it does not answer 123456) is removed first. False when
    // another live instance holds the path or listening failed.
    bool listen(const std::string& path);

private:
    struct Connection;
    void stopListening();
    void acceptConnections();
    void receive(const std::shared_ptr<Connection>& connection);
    void serve(std::shared_ptr<Connection> connection);
    void answer(Connection& connection, const QByteArray& line);
    void drop(Connection& connection);

    Handlers m_handlers;
    int m_listenFd = -1;
    std::string m_path; // the socket file this server created
    QSocketNotifier* m_listenNotifier = nullptr;
};

} // namespace vardeck::core
