/*
 * Sends bytes through real kernel pipes to check a reader that gathers several pipes into one list
 * and a writer that asks a callback for its bytes until it gets them. Both depend on a turning Qt
 * event loop, so the tests hand runUntil to readAll as its way of waiting. A test closes the pipe
 * ends it keeps and leaves alone those it gave to a reader or writer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <csignal>
#include <optional>

#include "platform/wayland/pipe_reader.h"
#include "platform/wayland/pipe_writer.h"

namespace {

using qtdesk::PipeReader;
using qtdesk::PipeWriter;

// Runs the event loop until the condition holds or the time is up.
bool runUntil(const std::function<bool()>& done, int ms = 5000) {
    const QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        // Ends the inner loop after 5 ms even when nothing else happens, so the condition and the
        // deadline are looked at again.
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Asked once more, so a condition met just as the time ran out still counts.
    return done();
}

class WaylandPipesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Static because QCoreApplication keeps references to argc and argv for as long as it
        // lives.
        static int argc = 1;
        static char name[] = "test_wayland_pipes";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        // By default a write to a pipe without a reader kills the process. Ignored, the signal
        // gives way to an EPIPE error, which AReaderThatGoesEndsTheWriter needs.
        std::signal(SIGPIPE, SIG_IGN);
    }

    static std::array<int, 2> pipe() {
        std::array<int, 2> ends{};
        EXPECT_EQ(::pipe(ends.data()), 0);
        return ends;
    }
};

TEST_F(WaylandPipesTest, EveryPipeIsReadToItsEndInOrder) {
    const auto first = pipe();
    const auto second = pipe();
    PipeReader reader({first[0], second[0]}, 1 << 20, [] {});
    // The second pipe is filled first, so the expected order can come from the descriptor list
    // alone and not from arrival.
    ASSERT_EQ(::write(second[1], "second", 6), 6);
    ASSERT_EQ(::write(first[1], "first", 5), 5);
    ::close(first[1]);
    ::close(second[1]);
    const auto read =
        reader.readAll([](const std::function<bool()>& done) { return runUntil(done); });
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (std::vector<QByteArray>{"first", "second"}));
}

TEST_F(WaylandPipesTest, AWriterThatNeverEndsGivesNothingAndALongOneNoBytes) {
    const auto silent = pipe();
    {
        // The write end stays open past this block, so no end of file comes and the 200 ms run
        // out.
        PipeReader reader({silent[0]}, 1 << 20, [] {});
        EXPECT_FALSE(
            reader.readAll([](const std::function<bool()>& done) { return runUntil(done, 200); }));
    }
    ::close(silent[1]);

    const auto longer = pipe();
    // Eight bytes against a limit of 4: the result exists, but its entry is empty rather than cut
    // to "too ".
    PipeReader reader({longer[0]}, 4, [] {});
    ASSERT_EQ(::write(longer[1], "too long", 8), 8);
    ::close(longer[1]);
    const auto read =
        reader.readAll([](const std::function<bool()>& done) { return runUntil(done); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->front(), QByteArray());
}

TEST_F(WaylandPipesTest, BytesStillInTheMakingAreWrittenOnceTheyCome) {
    const auto ends = pipe();
    // More than a Linux pipe holds by default (64 KiB), so the writer has to go on in turns while
    // the reader empties the pipe.
    const QByteArray bytes(200000, 'x');
    // Not made at the first three looks.
    int looks = 0;
    bool finished = false;
    PipeWriter writer(
        ends[1], [&] { return ++looks > 3 ? std::optional<QByteArray>(bytes) : std::nullopt; },
        [&finished](PipeWriter*) { finished = true; });
    PipeReader reader({ends[0]}, 1 << 20, [] {});
    const auto read =
        reader.readAll([](const std::function<bool()>& done) { return runUntil(done); });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->front(), bytes);
    // Looks 1 to 3 gave nothing and look 4 gave the bytes; a fifth would mean the writer asked
    // again after having them.
    EXPECT_EQ(looks, 4);
    EXPECT_TRUE(finished);
}

TEST_F(WaylandPipesTest, AReaderThatGoesEndsTheWriter) {
    const auto ends = pipe();
    ::close(ends[0]);
    bool finished = false;
    PipeWriter writer(
        ends[1], [] { return std::optional<QByteArray>("lost"); },
        [&finished](PipeWriter*) { finished = true; });
    // The read end was closed before the writer existed, so nothing can be delivered, yet the
    // finished callback must still come.
    EXPECT_TRUE(runUntil([&] { return finished; }));
}

}  // namespace
