#include "update/http_fetcher.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <limits>
#include <optional>

#include "support/local_http_server.h"
#include "support/table_rows.h"
#include "support/wait_until.h"

namespace {

using Status = update::HttpFetcher::Status;
using namespace std::chrono_literals;

// Runs one fetch to its end and hands back its result.
class FetchRun {
public:
    explicit FetchRun(std::chrono::milliseconds timeout = 15s) : fetcher(timeout, "Pictor") {}

    // `start` receives the completion callback and must pass it to exactly one fetch. The callback
    // writes to a local of this function, so the fetch has to be over before Run returns.
    template <typename Start>
    update::HttpFetcher::Result Run(Start start) {
        std::optional<update::HttpFetcher::Result> result;
        start([&](const update::HttpFetcher::Result& done) { result = done; });
        EXPECT_TRUE(WaitUntil([&] { return result.has_value(); }));
        // If no answer came, the failed expectation above is recorded and a default result is
        // returned, so the caller does not read an empty optional.
        return result.value_or(update::HttpFetcher::Result{});
    }

    // Declared before the fetcher, so the fetcher is destroyed first and the server outlives it.
    LocalHttpServer server;
    update::HttpFetcher fetcher;
};

struct SizeRow {
    const char* name;
    LocalHttpServer::Reply reply;
    Status status;
    // Compared only when the status is Ok; failure rows carry 0 as a filler.
    qint64 size;
};

class FetchSizeTest : public ::testing::TestWithParam<SizeRow> {};

TEST_P(FetchSizeTest, TakesTheAnnouncedLength) {
    const SizeRow& row = GetParam();
    FetchRun run;
    run.server.Set("/f", row.reply);
    const auto result =
        run.Run([&](auto done) { run.fetcher.FetchSize(run.server.Address("/f"), done); });
    EXPECT_EQ(result.status, row.status);
    if (row.status == Status::Ok) {
        EXPECT_EQ(result.size, row.size);
    }
}

// The plain case: the whole body is sent with its true length announced.
LocalHttpServer::Reply Body(QByteArray body) {
    return LocalHttpServer::Reply{std::move(body)};
}

// Gives no length. That is a failure for a size fetch, which has nothing else to go by, but not
// for a fetch into memory.
LocalHttpServer::Reply NoLength(QByteArray body) {
    LocalHttpServer::Reply reply{std::move(body)};
    reply.announceLength = false;
    return reply;
}

// The body is not empty, so a fetch that ignored the status would take these 4 bytes for content.
LocalHttpServer::Reply WithStatus(int status) {
    LocalHttpServer::Reply reply{"gone"};
    reply.status = status;
    return reply;
}

// Announces the full length, sends only `sent` bytes and keeps the connection open, so the body
// neither completes nor ends.
LocalHttpServer::Reply Holding(QByteArray body, qint64 sent) {
    LocalHttpServer::Reply reply{std::move(body)};
    reply.sentBytes = sent;
    reply.holdOpen = true;
    return reply;
}

// An announced length of 0 is a valid size and gives Ok, whereas a missing length gives NoAnswer.
// Callers can therefore tell an empty file from an unknown size.
INSTANTIATE_TEST_SUITE_P(
    Replies, FetchSizeTest,
    ::testing::Values(SizeRow{"announced", Body(QByteArray(3000, 'x')), Status::Ok, 3000},
                      SizeRow{"empty", Body({}), Status::Ok, 0},
                      SizeRow{"no_length", NoLength("abc"), Status::NoAnswer, 0},
                      SizeRow{"not_found", WithStatus(404), Status::HttpError, 0},
                      // The headers are enough: a body that never ends does not hold the size back.
                      SizeRow{"body_held", Holding(QByteArray(5000, 'x'), 10), Status::Ok, 5000}),
    RowName());

struct MemoryRow {
    const char* name;
    LocalHttpServer::Reply reply;
    Status status;
    QByteArray body;
};

class FetchToMemoryTest : public ::testing::TestWithParam<MemoryRow> {};

TEST_P(FetchToMemoryTest, OnlyAWholeBodyIsOne) {
    const MemoryRow& row = GetParam();
    FetchRun run;
    run.server.Set("/m", row.reply);
    // 5000 is the limit in bytes. A longer body is cut there and still counts as Ok: of 5000 'a'
    // and 100 'b', just the 'a's are returned.
    const auto result = run.Run(
        [&](auto done) { run.fetcher.FetchToMemory(run.server.Address("/m"), 5000, done); });
    EXPECT_EQ(result.status, row.status);
    if (row.status == Status::Ok) {
        EXPECT_EQ(result.body, row.body);
    }
}

// Differs from Holding in that the connection closes after `sent` bytes, so the fetch ends by
// itself without waiting for the timeout.
LocalHttpServer::Reply Dropped(QByteArray body, qint64 sent) {
    LocalHttpServer::Reply reply{std::move(body)};
    reply.sentBytes = sent;
    return reply;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FetchToMemoryTest,
    ::testing::Values(
        MemoryRow{"whole", Body("manifest"), Status::Ok, "manifest"},
        // Without a length the end of the connection ends the body.
        MemoryRow{"no_length", NoLength("manifest"), Status::Ok, "manifest"},
        MemoryRow{"stops_at_the_limit", Body(QByteArray(5000, 'a') + QByteArray(100, 'b')),
                  Status::Ok, QByteArray(5000, 'a')},
        // The connection is lost before the announced length arrived.
        MemoryRow{"dropped", Dropped(QByteArray(3000, 'd'), 1000), Status::NoAnswer, {}},
        MemoryRow{"not_found", WithStatus(404), Status::HttpError, {}}),
    RowName());

struct FileRow {
    const char* name;
    LocalHttpServer::Reply reply;
    // The size the file is fetched for.
    qint64 size;
    Status status;
    // How much of the body may be written at most.
    qint64 writtenAtMost;
};

class FetchToFileTest : public ::testing::TestWithParam<FileRow> {};

TEST_P(FetchToFileTest, TakesExactlyTheAnnouncedSize) {
    const FileRow& row = GetParam();
    FetchRun run;
    run.server.Set("/f", row.reply);
    // Declared before the file, so the file is closed before the folder is deleted.
    QTemporaryDir folder;
    QFile file(folder.filePath("file1"));
    // The caller opens the file and closes it again; the fetcher writes into the open file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QList<qint64> received;
    const auto result = run.Run([&](auto done) {
        run.fetcher.FetchToFile(
            run.server.Address("/f"), file, row.size, [&](qint64 bytes) { received.append(bytes); },
            done);
    });
    // Flushes what is still buffered and lets the same object be reopened for reading below.
    file.close();
    EXPECT_EQ(result.status, row.status);
    EXPECT_LE(file.size(), row.writtenAtMost);
    // Progress values are running totals, and neighbours may differ by 1024 at most. 2500 bytes
    // could be reported as 1024, 2048 and 2500; a jump from 1024 to 2500 would fail.
    for (qsizetype i = 1; i < received.size(); ++i) EXPECT_LE(received[i] - received[i - 1], 1024);
    if (row.status == Status::Ok) {
        ASSERT_FALSE(received.isEmpty());
        EXPECT_EQ(received.last(), row.size);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), row.reply.body);
    }
}

// Lets the announced length differ from the body, so the server can promise 4000 bytes and deliver
// 2500.
LocalHttpServer::Reply Announcing(QByteArray body, qint64 announced) {
    LocalHttpServer::Reply reply{std::move(body)};
    reply.announcedLength = announced;
    return reply;
}

// The size passed in decides, not just the server's word: 2500 of 4000 bytes is Incomplete, and so
// is a body of 100000 fetched as 2500, with or without a length. In "not_found" the error body
// "gone" has exactly the wanted 4 bytes, yet none of it may reach the file.
INSTANTIATE_TEST_SUITE_P(
    Replies, FetchToFileTest,
    ::testing::Values(
        FileRow{"whole", Body(QByteArray(2500, 'z')), 2500, Status::Ok, 2500},
        FileRow{"short", Announcing(QByteArray(2500, 'z'), 4000), 4000, Status::Incomplete, 2500},
        // Fetched for less than the server sends: it stops before writing past the size.
        FileRow{"longer_than_its_size", Body(QByteArray(100000, 'l')), 2500, Status::Incomplete,
                2500},
        FileRow{"longer_without_length", NoLength(QByteArray(100000, 'l')), 2500,
                Status::Incomplete, 2500},
        FileRow{"not_found", WithStatus(404), 4, Status::HttpError, 0}),
    RowName());

// A server that never answers ends as TimedOut, a status apart from the NoAnswer of a lost
// connection. The short timeout keeps the test quick.
TEST(HttpFetcher, StalledServerIsGivenUpAfterTheTimeout) {
    FetchRun run(200ms);
    LocalHttpServer::Reply silent;
    silent.silent = true;
    run.server.Set("/stall", silent);
    const auto result =
        run.Run([&](auto done) { run.fetcher.FetchSize(run.server.Address("/stall"), done); });
    EXPECT_EQ(result.status, Status::TimedOut);
}

// A body that comes a piece at a time, never quiet for as long as the idle time-out.
LocalHttpServer::Reply Trickling(QByteArray body, int intervalMs, qint64 pieceBytes = 1) {
    LocalHttpServer::Reply reply{std::move(body)};
    reply.trickleMs = intervalMs;
    reply.trickleBytes = pieceBytes;
    return reply;
}

update::FetchPace Pace(qint64 minBytesPerSecond, std::chrono::milliseconds window,
                       std::chrono::milliseconds deadlineFloor, qint64 deadlineBytesPerSecond) {
    return {minBytesPerSecond, window, deadlineFloor, deadlineBytesPerSecond};
}

struct PaceRow {
    const char* name;
    update::FetchPace pace;
    LocalHttpServer::Reply reply;
    Status status;
};

class FetchPaceTest : public ::testing::TestWithParam<PaceRow> {};

// Each row's body takes far longer than the test may wait unless the pace ends it.
TEST_P(FetchPaceTest, ASlowBodyIsGivenUp) {
    const PaceRow& row = GetParam();
    for (const bool toFile : {false, true}) {
        FetchRun run;
        run.fetcher.SetPace(row.pace);
        run.server.Set("/slow", row.reply);
        QTemporaryDir folder;
        QFile file(folder.filePath("slow1"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const qint64 size = row.reply.body.size();
        const auto result = run.Run([&](auto done) {
            if (toFile) {
                run.fetcher.FetchToFile(run.server.Address("/slow"), file, size, {}, done);
            } else {
                run.fetcher.FetchToMemory(run.server.Address("/slow"), size, done);
            }
        });
        EXPECT_EQ(result.status, row.status) << (toFile ? "to file" : "to memory");
    }
}

INSTANTIATE_TEST_SUITE_P(Paces, FetchPaceTest,
                         ::testing::Values(
                             // A byte every half second: 2 bytes a second against at least 1024.
                             PaceRow{"below_the_least_rate", Pace(1024, 1s, 60s, 512),
                                     Trickling(QByteArray(100, 't'), 500), Status::TooSlow},
                             // Fast enough for the rate, but the whole body would take 20 s against
                             // a deadline of about one.
                             PaceRow{"past_the_deadline", Pace(1, 1s, 1s, 1024 * 1024),
                                     Trickling(QByteArray(100, 'd'), 200), Status::TooSlow},
                             PaceRow{"fast_enough", Pace(100, 1s, 20s, 512),
                                     Trickling(QByteArray(3000, 'f'), 20, 100), Status::Ok}),
                         RowName());

TEST(FetchPace, TheDeadlineGrowsWithTheSizeFromItsFloor) {
    const update::FetchPace pace{1024, 30s, 60s, 512};
    EXPECT_EQ(update::DeadlineFor(pace, 0), 60s);
    EXPECT_EQ(update::DeadlineFor(pace, 512 * 100), 160s);
    EXPECT_EQ(update::DeadlineFor(pace, 256), 60500ms);
    // A size no download could reach stays within a timer's reach.
    EXPECT_EQ(update::DeadlineFor(pace, std::numeric_limits<qint64>::max()).count(), INT_MAX);
    EXPECT_EQ(update::BytesPerWindow(pace), 30 * 1024);
}

// The status must be Refused rather than a connection error, so the outcome does not depend on
// whether the host can be reached.
TEST(HttpFetcher, RefusesPlainHttpAwayFromThisMachine) {
    FetchRun run;
    auto result = run.Run(
        [&](auto done) { run.fetcher.FetchSize(QUrl("http://update.example.com/up.txt"), done); });
    EXPECT_EQ(result.status, Status::Refused);
}

struct RedirectRow {
    const char* name;
    // Where the first server sends the request; "{port}" is the first server's port, "{other}"
    // another local server's.
    QString location;
    Status status;
};

class RedirectTest : public ::testing::TestWithParam<RedirectRow> {};

TEST_P(RedirectTest, FollowsOnlyToHttpsOrTheSameServer) {
    const RedirectRow& row = GetParam();
    FetchRun run;
    // Serves the same body under the same path, so a redirect wrongly followed to it would succeed
    // and show up in its request list.
    LocalHttpServer other;
    const QByteArray body = "the manifest";
    run.server.Set("/elsewhere", body);
    other.Set("/elsewhere", body);
    LocalHttpServer::Reply redirect{"moved"};
    redirect.status = 302;
    // The ports are known only once the servers run, after the table was built, so the
    // placeholders are filled in here on a copy.
    QString location = row.location;
    location.replace("{port}", QString::number(run.server.Port()))
        .replace("{other}", QString::number(other.Port()));
    // Goes out as a raw header line and therefore brings its own line end.
    redirect.headers = "Location: " + location.toLatin1() + "\r\n";
    run.server.Set("/moved", redirect);

    const auto result = run.Run(
        [&](auto done) { run.fetcher.FetchToMemory(run.server.Address("/moved"), 100, done); });
    EXPECT_EQ(result.status, row.status);
    if (row.status == Status::Ok) {
        EXPECT_EQ(result.body, body);
    }
    // The status alone would not show whether the second server was contacted before the refusal.
    EXPECT_TRUE(other.Requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Locations, RedirectTest,
    ::testing::Values(
        RedirectRow{"same_server", "http://127.0.0.1:{port}/elsewhere", Status::Ok},
        RedirectRow{"same_server_relative", "/elsewhere", Status::Ok},
        // Plain http on this machine, but another server than the one asked.
        RedirectRow{"other_port", "http://127.0.0.1:{other}/elsewhere", Status::Refused},
        RedirectRow{"other_loopback_name", "http://localhost:{port}/elsewhere", Status::Refused},
        RedirectRow{"remote_http", "http://update.example.com/up.txt", Status::Refused}),
    RowName());

// Sends all three kinds of fetch to a server that compresses on request. Were one of them to allow
// compression, its length would be missing and the request would be listed as compressible.
TEST(HttpFetcher, EveryRequestAsksForTheBodyAsItIs) {
    FetchRun run;
    // A server that compresses whenever it may would drop the length.
    run.server.SetCompressing(true);
    const QByteArray body(3000, 's');
    run.server.Set("/f", body);
    auto result =
        run.Run([&](auto done) { run.fetcher.FetchSize(run.server.Address("/f"), done); });
    EXPECT_EQ(result.status, Status::Ok);
    EXPECT_EQ(result.size, body.size());
    result = run.Run(
        [&](auto done) { run.fetcher.FetchToMemory(run.server.Address("/f"), 5000, done); });
    EXPECT_EQ(result.body, body);
    QTemporaryDir folder;
    QFile file(folder.filePath("f1"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    result = run.Run([&](auto done) {
        // The progress callback may be left empty.
        run.fetcher.FetchToFile(run.server.Address("/f"), file, body.size(), {}, done);
    });
    EXPECT_EQ(result.status, Status::Ok);
    EXPECT_EQ(file.size(), body.size());
    // One request per fetch: asking for the size does not cost a second one.
    EXPECT_EQ(run.server.Requests().size(), 3);
    EXPECT_TRUE(run.server.CompressibleRequests().isEmpty());
}

TEST(HttpFetcher, CancelStopsAFileFetch) {
    FetchRun run;
    QTemporaryDir folder;
    QFile file(folder.filePath("held1"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 1500 of 4096 bytes arrive and the connection stays open, so the fetch cannot finish or fail
    // before it is cancelled.
    run.server.Set("/held", Holding(QByteArray(4096, 'h'), 1500));
    qint64 received = 0;
    std::optional<update::HttpFetcher::Result> result;
    run.fetcher.FetchToFile(
        run.server.Address("/held"), file, 4096, [&](qint64 bytes) { received = bytes; },
        [&](const update::HttpFetcher::Result& done) { result = done; });
    // Waits until everything sent has been received, which makes the file size checked at the end
    // predictable.
    ASSERT_TRUE(WaitUntil([&] { return received == 1500; }));
    run.fetcher.Cancel();
    // A cancelled fetch still calls its completion callback. Waiting for it matters, as both
    // callbacks refer to locals of this test.
    ASSERT_TRUE(WaitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->status, Status::Cancelled);
    // Cancelling keeps what was already written; deleting the file is left to the caller.
    EXPECT_EQ(file.size(), 1500);
}

// Checks the test server itself in the mode where it does not share the test's thread. Replies are
// still set and requests still read from the test's thread.
TEST(LocalHttpServer, ServesFromAThreadOfItsOwn) {
    LocalHttpServer server(LocalHttpServer::Thread::Own);
    server.Set("/own", "from its own thread");
    update::HttpFetcher fetcher(15s, "Pictor");
    std::optional<update::HttpFetcher::Result> result;
    fetcher.FetchToMemory(QUrl(server.Address("/own")), 100,
                          [&](const update::HttpFetcher::Result& done) { result = done; });
    ASSERT_TRUE(WaitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->body, "from its own thread");
    EXPECT_EQ(server.Requests(), QStringList({"/own"}));
}

}  // namespace
