// The running instance takes one known word from the same user's command line, and nothing a
// stranger, a malformed or an endless message sends changes anything or makes it wait.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTest>
#include <future>
#include <memory>
#include <vector>

#include "platform/qt/remote/local_socket.h"
#include "platform/qt/remote/remote_request.h"
#include "platform/qt/remote/request_client.h"
#include "platform/qt/remote/request_server.h"
#include "tests/support/temp_folder.h"

namespace {

using qtdesk::RemoteRequest;
using qtdesk::RequestOutcome;

// Runs the request server and its peers in one process, on a socket in a temporary folder.
// listen() starts the server, send() plays a client with raw bytes, and the server's callback
// collects accepted requests in taken, which the tests compare after settle(). Server and test
// share one thread, so waits for the server must keep the Qt event loop turning; a blocking wait
// would stall the server as well. For that reason sendRequest gets its own thread when this server
// must answer it.
class RequestServerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // QCoreApplication keeps a reference to argc and uses argv later, so these must outlive
        // this function.
        static int argc = 1;
        static char name[] = "test_request_server";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    static void TearDownTestSuite() { app_.reset(); }

    // A server that takes the requests of `user`.
    void listen(uid_t user = ::getuid()) {
        server = std::make_unique<qtdesk::RequestServer>(
            [this](RemoteRequest request) { taken.push_back(request); }, user);
        ASSERT_TRUE(server->listen(path));
    }

    // A peer that sends the bytes and waits for the server to end the connection; what the
    // server answered.
    QByteArray send(const QByteArray& bytes) {
        QLocalSocket peer;
        peer.connectToServer(path);
        // Blocking is fine here: the kernel completes the connection from the listen backlog
        // before the server's loop accepts it.
        EXPECT_TRUE(peer.waitForConnected(5000));
        peer.write(bytes);
        QByteArray answer;
        // Each poll runs pending events, which sends the written bytes and lets the server read,
        // answer and disconnect.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                answer += peer.readAll();
                return peer.state() == QLocalSocket::UnconnectedState;
            },
            10000))
            << "the server kept the connection";
        // The last read collects what is still buffered after the final poll.
        return answer + peer.readAll();
    }

    // Lets the handlers that are due run.
    static void settle() { QTest::qWait(50); }

    // Declared before path, whose initialiser uses it, and destroyed after the server, whose
    // socket lies in it.
    fake::TempFolder folder;
    const QString path = QString::fromStdString(folder.file("grabbit.socket"));
    std::unique_ptr<qtdesk::RequestServer> server;
    std::vector<RemoteRequest> taken;

  private:
    static inline std::unique_ptr<QCoreApplication> app_;
};

TEST_F(RequestServerTest, EachKnownWordIsTakenAndAnswered) {
    listen();
    for (const RemoteRequest request :
         {RemoteRequest::Print, RemoteRequest::AltPrint, RemoteRequest::Raise}) {
        EXPECT_EQ(send(qtdesk::requestLine(request)), QByteArray("taken\n"));
    }
    settle();
    // The order is certain because send() returns only once its connection has ended or timed out.
    EXPECT_EQ(taken, (std::vector<RemoteRequest>{RemoteRequest::Print, RemoteRequest::AltPrint,
                                                 RemoteRequest::Raise}));
}

TEST_F(RequestServerTest, OneConnectionMakesOneRequest) {
    listen();
    // All three lines arrive in one write, yet only the first is acted on and answered.
    EXPECT_EQ(send("print\nraise\nalt-print\n"), QByteArray("taken\n"));
    settle();
    EXPECT_EQ(taken, std::vector<RemoteRequest>{RemoteRequest::Print});
}

TEST_F(RequestServerTest, AnythingElseIsDroppedUnanswered) {
    listen();
    // Near misses of a known word. The NUL is appended as a char, since a C string would end at
    // it, and the last entry is 106 bytes ending in a valid line, so matching only the tail would
    // wrongly accept it.
    for (const QByteArray& bytes :
         {QByteArray("prin\n"), QByteArray("PRINT\n"), QByteArray(" print\n"),
          QByteArray("print \n"), QByteArray("print\r\n"), QByteArray("print alt-print\n"),
          QByteArray("\n"), QByteArray("print", 5) + '\0' + "\n",
          QByteArray(100, 'p') + "print\n"}) {
        EXPECT_EQ(send(bytes), QByteArray()) << bytes.toStdString();
    }
    settle();
    EXPECT_TRUE(taken.empty());
    // The same server still takes a good request after nine rejected ones.
    EXPECT_EQ(send("print\n"), QByteArray("taken\n"));
}

TEST_F(RequestServerTest, AnEndlessOrASilentPeerIsDroppedAndOthersAreServedMeanwhile) {
    listen();
    QLocalSocket silent;
    silent.connectToServer(path);
    ASSERT_TRUE(silent.waitForConnected(5000));
    QLocalSocket endless;
    endless.connectToServer(path);
    ASSERT_TRUE(endless.waitForConnected(5000));
    const QByteArray chunk(64 * 1024, 'x');
    // The endless peer keeps writing; the server neither buffers it all nor waits for its end.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Topping up only below one chunk keeps the peer's own backlog under 128 KiB while it
            // always has more to send.
            if (endless.bytesToWrite() < chunk.size())
                endless.write(chunk);
            return endless.state() == QLocalSocket::UnconnectedState;
        },
        10000))
        << "the endless peer was not dropped";
    EXPECT_EQ(send("raise\n"), QByteArray("taken\n"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }, 10000))
        << "the silent peer was not dropped";
    settle();
    EXPECT_EQ(taken, std::vector<RemoteRequest>{RemoteRequest::Raise});
}

TEST_F(RequestServerTest, AnotherUsersRequestIsNotRead) {
    // The server expects a uid one above ours, so the test's own connection plays the stranger
    // without a second account.
    listen(::getuid() + 1);
    EXPECT_EQ(send("print\n"), QByteArray());
    settle();
    EXPECT_TRUE(taken.empty());
}

TEST_F(RequestServerTest, OnlyTheUserMayReachTheSocket) {
    listen();
    struct stat status {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &status), 0);
    // The mask picks the group and other bits: mode 0600 gives 0, while 0644 would give 044 and
    // fail.
    EXPECT_EQ(status.st_mode & 077, 0u);
    EXPECT_EQ(status.st_uid, ::getuid());
}

TEST_F(RequestServerTest, ASocketLeftByADeadInstanceIsTakenOver) {
    // A plain file at the socket's path is enough, because bind() refuses any path that already
    // exists.
    folder.write("grabbit.socket", "");
    listen();
    EXPECT_EQ(send("alt-print\n"), QByteArray("taken\n"));
    settle();
    EXPECT_EQ(taken, std::vector<RemoteRequest>{RemoteRequest::AltPrint});
}

TEST_F(RequestServerTest, TheCommandLineHearsItsRequestTaken) {
    listen();
    // The command line waits for its answer while the server's loop runs here.
    auto outcome = std::async(
        std::launch::async, [this] { return qtdesk::sendRequest(path, RemoteRequest::AltPrint); });
    // Polling with a zero timeout keeps the loop running; calling get() straight away would block
    // the thread that has to answer.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return outcome.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        10000));
    EXPECT_EQ(outcome.get(), RequestOutcome::Taken);
    settle();
    EXPECT_EQ(taken, std::vector<RemoteRequest>{RemoteRequest::AltPrint});
}

TEST_F(RequestServerTest, TheCommandLineTellsNoneRunningFromNoAnswer) {
    using namespace std::chrono_literals;
    EXPECT_EQ(qtdesk::sendRequest(path, RemoteRequest::Print), RequestOutcome::NoneRunning);
    EXPECT_EQ(qtdesk::sendRequest(QString(), RemoteRequest::Print), RequestOutcome::NoneRunning);
    // What a dead instance left: a file nobody listens at.
    folder.write("grabbit.socket", "");
    EXPECT_EQ(qtdesk::sendRequest(path, RemoteRequest::Print), RequestOutcome::NoneRunning);
    // One that listens and never answers: the command line gives up at its deadline.
    ASSERT_EQ(::unlink(path.toLocal8Bit().constData()), 0);
    const qtdesk::SocketHandle mute(::socket(AF_UNIX, SOCK_STREAM, 0));
    const auto address = qtdesk::socketAddress(path);
    ASSERT_TRUE(address);
    ASSERT_EQ(::bind(mute.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
    // Nothing ever calls accept(), but the backlog lets the client connect, so only the answer is
    // lacking and the outcome differs from NoneRunning.
    ASSERT_EQ(::listen(mute.get(), 1), 0);
    EXPECT_EQ(qtdesk::sendRequest(path, RemoteRequest::Print, 200ms), RequestOutcome::NotAnswered);
}

}  // namespace
