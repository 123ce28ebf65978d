// The instance link in one process: the server on the event loop, the client
// on a thread of its own (as a second start would be).
#include "app/instancelink.h"
#include "testhome.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vardeck::core;

namespace {

// Only a name is made here. Nothing exists at the path yet, so each test decides what is found
// there first: the server, another program's server or a leftover file.
std::string freshSocketPath() {
    return (vardeck::test::makeTempDir("link") / "instance").string();
}

// Runs `work` on another thread while this thread's event loop serves.
template <typename Work> auto whileServing(Work work) {
    // The async policy is needed: a deferred task would start only at get(), so the poll below
    // would never see it ready.
    auto result = std::async(std::launch::async, work);
    // The server's sockets are served by this thread's event loop, so a plain get() here would
    // block it and leave the client waiting for an answer. The zero wait only polls, and qWaitFor
    // handles events between polls.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000));
    // Also hands on an exception thrown by `work`. After a failed wait it still blocks until
    // `work` returns.
    return result.get();
}

// A plain socket connected to `path` with `request` sent, or -1.
int sendRequest(const std::string& path, const std::string& request) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the array holds keeps the zero that `address{}` put at the end,
    // so the path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // MSG_NOSIGNAL turns a connection closed by the server into an error instead of a SIGPIPE that
    // would end the test program. A partly sent request counts as failed. On success the caller
    // owns the descriptor and has to close it.
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size()))
        return fd;
    ::close(fd);
    return -1;
}

// Sends `request` over a plain socket and returns everything read until the
// server closes the connection (or a second passes).
std::string rawExchange(const std::string& path, const std::string& request) {
    const int fd = sendRequest(path, request);
    std::string reply;
    if (fd >= 0) {
        // The limit applies to each recv on its own, so a server that keeps the connection open
        // silently holds the test for one second after its last bytes.
        timeval tv{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        char buffer[64];
        // A reply longer than the buffer is put together from pieces. Zero means the server
        // closed, a negative value an error or the timeout, and both end the loop.
        for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
            reply.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return reply;
}

} // namespace

TEST(InstanceLink, SocketPath_DependsOnProgramFolder) {
    // The path has to differ between folders yet come out the same for the same folder, or a
    // second start could not find the first.
    EXPECT_NE(instanceSocketPath("/a/"), instanceSocketPath("/b/"));
    EXPECT_EQ(instanceSocketPath("/a/"), instanceSocketPath("/a/"));
    EXPECT_NE(instanceSocketPath("/a/").find("_TVardeckClass-"), std::string::npos);
}

TEST(InstanceLink, Requests_ReachTheHandlers) {
    QStringList commands;
    int activations = 0;
    QStringList tokens;
    QStringList controls;
    // The handlers are given by position: activation, command, status, control, now playing. They
    // run on this thread while whileServing turns the event loop.
    InstanceServer server(
        {[&](const QString& token) {
             ++activations;
             tokens << token;
         },
         [&](const QString& text) { commands << text; },
         [](int code) { return code == 111 ? 7 : -1; },
         [&](const QString& word, const QString& argument) {
             // The word is noted before it is judged, so "bogus" shows up in `controls` although
             // the client is told Refused.
             controls << word + '|' + argument;
             return word != "bogus";
         },
         [] { return QString::fromUtf8("Playing\tCaf\u00e9\nTwo\t0:01\t0:02"); }});
    const std::string path = freshSocketPath();
    ASSERT_TRUE(server.listen(path));

    // The checks come back as numbers and are compared on this thread. If no instance is found the
    // list is empty, which differs from the six expected values.
    const auto replies = whileServing([&] {
        auto client = InstanceClient::find(path);
        if (!client)
            return std::vector<int>{};
        // A desktop's token travels; what is no token (a space, a line
        // break that would start another request) is dropped.
        const bool activated = client->activate() &&
                               client->activate("gnome-shell/vardeck/3_TIME42") &&
                               client->activate("a b\nQUERY");
        const bool done = client->command("/ADD /música/a b.mp3");
        using Outcome = InstanceClient::Outcome;
        // Each control is sent only if the one before had the expected outcome, so a failure also
        // shows as a shorter `controls` list.
        const bool controlled = client->control("volume", "40") == Outcome::Done &&
                                client->control("next") == Outcome::Done &&
                                client->control("bogus") == Outcome::Refused;
        // One line, whatever the title holds.
        const bool line = client->nowPlaying() ==
                          std::optional<std::string>("Playing\tCaf\xC3\xA9 Two\t0:01\t0:02");
        // -99 stands for no answer at all, which keeps it apart from the -1 the handler itself
        // gives for code 5.
        return std::vector<int>{
            activated,  done, client->status(111).value_or(-99), client->status(5).value_or(-99),
            controlled, line};
    });
    EXPECT_EQ(replies, (std::vector<int>{1, 1, 7, -1, 1, 1}));
    // A control sent without an argument reaches the handler with an empty one, hence "next|".
    EXPECT_EQ(controls, (QStringList{"volume|40", "next|", "bogus|"}));
    QTest::qWait(20); // the activation is posted
    EXPECT_EQ(activations, 3);
    // A dropped token does not drop the activation: the third call still counts, with an empty
    // token, just like the first call that had none.
    EXPECT_EQ(tokens, (QStringList{"", "gnome-shell/vardeck/3_TIME42", ""}));
    EXPECT_EQ(commands, QStringList{QString::fromUtf8("/ADD /música/a b.mp3")});
}

TEST(InstanceLink, Command_AnsweredOnlyAfterTheHandlerReturned) {
    bool handlerFinished = false;
    InstanceServer server({{},
                           [&](const QString&) {
                               // qWait runs a nested event loop, so the server could send an
                               // answer during these 300 ms. A plain sleep would block it and the
                               // test would prove nothing.
                               QTest::qWait(300); // a modal box, say
                               handlerFinished = true;
                           },
                           {},
                           {},
                           {}});
    const std::string path = freshSocketPath();
    ASSERT_TRUE(server.listen(path));
    const bool finishedWhenAnswered = whileServing([&] {
        auto client = InstanceClient::find(path);
        // The flag is read last, after command() has returned, so finding it true means the answer
        // came after the handler's end.
        return client && client->command("$OPENDIALOG$") && handlerFinished;
    });
    EXPECT_TRUE(finishedWhenAnswered);
}

TEST(InstanceLink, ServerAnsweringSomethingElse_IsNotTheInstanceAndIsReplaced) {
    const std::string path = freshSocketPath();
    QLocalServer stranger;
    ASSERT_TRUE(stranger.listen(QString::fromStdString(path)));
    QObject::connect(&stranger, &QLocalServer::newConnection, [&] {
        QLocalSocket* socket = stranger.nextPendingConnection();
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("42\n");
        });
    });
    // The stranger accepts the connection and answers, but with "42", so a working connection
    // alone must not count as the instance. It lives on this thread's loop and needs whileServing
    // to answer.
    EXPECT_FALSE(whileServing([&] { return InstanceClient::find(path, 2000).has_value(); }));

    // The stranger still runs; this process takes the name from it.
    InstanceServer server({});
    // The name is still in use here, and listen() has to succeed all the same. The find() below
    // then reaches the new server.
    ASSERT_TRUE(server.listen(path));
    EXPECT_TRUE(whileServing([&] { return InstanceClient::find(path).has_value(); }));
}

TEST(InstanceLink, StaleSocketFile_IsRemovedAndListenedOn) {
    const std::string path = freshSocketPath();
    // A crashed instance leaves its socket file with nobody listening.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // bind creates the socket file, and closing the descriptor does not remove it. Without a call
    // to listen, connections to it are refused.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    // No whileServing is needed, as nothing on this thread's loop would answer.
    EXPECT_FALSE(InstanceClient::find(path).has_value());

    InstanceServer server({});
    // Binding to a path that exists fails, so the leftover file has to go before the server can
    // listen.
    ASSERT_TRUE(server.listen(path));
    EXPECT_TRUE(whileServing([&] { return InstanceClient::find(path).has_value(); }));
}

TEST(InstanceLink, OversizedCommand_ClosesTheConnection) {
    QStringList commands;
    InstanceServer server({{}, [&](const QString& text) { commands << text; }, {}, {}, {}});
    const std::string path = freshSocketPath();
    ASSERT_TRUE(server.listen(path));
    const std::string reply = whileServing([&] {
        // The header announces one byte more than allowed, but only three follow. The server has
        // to refuse by the announced length, before the body arrives.
        return rawExchange(path, "COMMAND " + std::to_string(MaxCommandBytes + 1) + "\nxyz");
    });
    EXPECT_EQ(reply, "");
    EXPECT_TRUE(commands.isEmpty());
}

TEST(InstanceLink, ClientLeavingDuringACommand_ServerServesTheNextOne) {
    QStringList commands;
    InstanceServer server({{},
                           [&](const QString& text) {
                               commands << text;
                               QTest::qWait(300); // a modal box; the client is gone meanwhile
                           },
                           {},
                           {},
                           {}});
    const std::string path = freshSocketPath();
    // Once the server listens, the kernel queues a connection and its bytes, so the send below
    // works on this same thread before the event loop has run.
    ASSERT_TRUE(server.listen(path));
    // The first client sends its command and leaves without waiting.
    ::close(sendRequest(path, "COMMAND 5\nfirst"));
    // The second client may connect while the first command's handler is still waiting, and must
    // get its answer nevertheless.
    EXPECT_TRUE(whileServing([&] {
        auto client = InstanceClient::find(path);
        return client && client->command("second");
    }));
    // The first command runs although its sender has closed the connection.
    EXPECT_EQ(commands, (QStringList{"first", "second"}));
}

TEST(InstanceLink, SocketFile_OnlyForTheUser_RemovedWhenTheServerEnds) {
    const std::string path = freshSocketPath();
    {
        // The inner block ends the server's life before the file is looked for again.
        InstanceServer server({});
        ASSERT_TRUE(server.listen(path));
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask leaves out the file type. 0600 is reading and writing for the owner and nothing
        // for group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
}

// A box opened by the first command holds the answers back: the client stops
// waiting after its bound, and every command it sent still runs, in order,
// once the box closes.
TEST(InstanceLink, CommandsHeldByABox_ClientStopsWaiting_AllRunLaterInOrder) {
    QStringList commands;
    InstanceServer server({{},
                           [&](const QString& text) {
                               commands << text;
                               // Only the first command waits, and for longer than the client's
                               // bound of 300 ms.
                               if (text == "first")
                                   QTest::qWait(1500); // the box
                           },
                           {},
                           {},
                           {}});
    const std::string path = freshSocketPath();
    ASSERT_TRUE(server.listen(path));
    const auto [outcome, waitedMs] = whileServing([&] {
        auto client = InstanceClient::find(path);
        QElapsedTimer clock;
        clock.start();
        // A client that was not found gives Broken, so it cannot be mistaken for the expected
        // Pending.
        const auto outcome = client ? client->commands({"first", "/ADD second", "/ADD third"}, 300)
                                    : InstanceClient::Outcome::Broken;
        return std::pair(outcome, clock.elapsed());
    });
    EXPECT_EQ(outcome, InstanceClient::Outcome::Pending);
    // 1200 ms lies between the client's bound of 300 and the box's 1500, so the client must have
    // returned while the box was open.
    EXPECT_LT(waitedMs, 1200);
    // The client is gone by now. The wait keeps the event loop running so that the commands still
    // held can reach the handler.
    EXPECT_TRUE(QTest::qWaitFor([&] { return commands.size() == 3; }, 5000));
    EXPECT_EQ(commands, (QStringList{"first", "/ADD second", "/ADD third"}));
}
