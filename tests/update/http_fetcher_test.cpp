#include "update/http_fetcher.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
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

    template <typename Start>
    update::HttpFetcher::Result Run(Start start) {
        std::optional<update::HttpFetcher::Result> result;
        start([&](const update::HttpFetcher::Result& done) { result = done; });
        EXPECT_TRUE(WaitUntil([&] { return result.has_value(); }));
        return result.value_or(update::HttpFetcher::Result{});
    }

    LocalHttpServer server;
    update::HttpFetcher fetcher;
};

struct SizeRow {
    const char* name;
    LocalHttpServer::Reply reply;
    Status status;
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

LocalHttpServer::Reply Body(QByteArray body) {
    return LocalHttpServer::Reply{std::move(body)};
}

LocalHttpServer::Reply NoLength(QByteArray body) {
    LocalHttpServer::Reply reply{std::move(body)};
    reply.announceLength = false;
    return reply;
}

LocalHttpServer::Reply WithStatus(int status) {
    LocalHttpServer::Reply reply{"gone"};
    reply.status = status;
    return reply;
}

LocalHttpServer::Reply Holding(QByteArray body, qint64 sent) {
    LocalHttpServer::Reply reply{std::move(body)};
    reply.sentBytes = sent;
    reply.holdOpen = true;
    return reply;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, FetchSizeTest,
    ::testing::Values(SizeRow{"announced", Body(QByteArray(3000, 'x')), Status::Ok, 3000},
                      SizeRow{"empty", Body({}), Status::Ok, 0},
                      SizeRow{"no_length", NoLength("abc"), Status::NoAnswer, 0},
                      SizeRow{"not_found", WithStatus(404), Status::NoAnswer, 0},
                      // The headers are enough: a body that never ends does not hold the size back.
                      SizeRow{"body_held", Holding(QByteArray(5000, 'x'), 10), Status::Ok, 5000}),
    RowName());

TEST(HttpFetcher, MemoryFetchStopsAtTheLimit) {
    FetchRun run;
    run.server.Set("/m", QByteArray(5000, 'a') + QByteArray(100, 'b'));
    const auto result = run.Run(
        [&](auto done) { run.fetcher.FetchToMemory(run.server.Address("/m"), 5000, done); });
    EXPECT_EQ(result.status, Status::Ok);
    EXPECT_EQ(result.body, QByteArray(5000, 'a'));
}

TEST(HttpFetcher, FileFetchReportsBlocksAndChecksTheLength) {
    FetchRun run;
    QTemporaryDir folder;
    const QByteArray body(2500, 'z');
    run.server.Set("/whole", body);
    LocalHttpServer::Reply shortReply{body};
    shortReply.announcedLength = 4000;
    run.server.Set("/short", shortReply);

    QList<qint64> received;
    const QString path = folder.filePath("file1");
    auto result = run.Run([&](auto done) {
        run.fetcher.FetchToFile(
            run.server.Address("/whole"), path, body.size(),
            [&](qint64 bytes) { received.append(bytes); }, done);
    });
    EXPECT_EQ(result.status, Status::Ok);
    ASSERT_FALSE(received.isEmpty());
    EXPECT_EQ(received.last(), body.size());
    for (qsizetype i = 1; i < received.size(); ++i) EXPECT_LE(received[i] - received[i - 1], 1024);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);

    result = run.Run([&](auto done) {
        run.fetcher.FetchToFile(run.server.Address("/short"), path, 4000, {}, done);
    });
    EXPECT_EQ(result.status, Status::Incomplete);
}

TEST(HttpFetcher, FileThatCanNotBeCreatedSaysWhy) {
    FetchRun run;
    run.server.Set("/f", "abc");
    const auto result = run.Run([&](auto done) {
        run.fetcher.FetchToFile(run.server.Address("/f"), "/nonexistent-folder/f1", 3, {}, done);
    });
    EXPECT_EQ(result.status, Status::FileError);
    EXPECT_TRUE(result.error.contains("/nonexistent-folder/f1"));
    EXPECT_TRUE(run.server.Requests().isEmpty());
}

TEST(HttpFetcher, StalledServerIsGivenUpAfterTheTimeout) {
    FetchRun run(200ms);
    LocalHttpServer::Reply silent;
    silent.silent = true;
    run.server.Set("/stall", silent);
    const auto result =
        run.Run([&](auto done) { run.fetcher.FetchSize(run.server.Address("/stall"), done); });
    EXPECT_EQ(result.status, Status::TimedOut);
}

TEST(HttpFetcher, RefusesPlainHttpAwayFromThisMachineAndSuchRedirects) {
    FetchRun run;
    auto result = run.Run(
        [&](auto done) { run.fetcher.FetchSize(QUrl("http://update.example.com/up.txt"), done); });
    EXPECT_EQ(result.status, Status::Refused);

    LocalHttpServer::Reply redirect{"moved"};
    redirect.status = 302;
    redirect.headers = "Location: http://update.example.com/up.txt\r\n";
    run.server.Set("/moved", redirect);
    result = run.Run([&](auto done) { run.fetcher.FetchSize(run.server.Address("/moved"), done); });
    EXPECT_EQ(result.status, Status::Refused);
}

TEST(HttpFetcher, CancelStopsAFileFetchAndKeepsWhatArrived) {
    FetchRun run;
    QTemporaryDir folder;
    run.server.Set("/held", Holding(QByteArray(4096, 'h'), 1500));
    qint64 received = 0;
    std::optional<update::HttpFetcher::Result> result;
    run.fetcher.FetchToFile(
        run.server.Address("/held"), folder.filePath("held1"), 4096,
        [&](qint64 bytes) { received = bytes; },
        [&](const update::HttpFetcher::Result& done) { result = done; });
    ASSERT_TRUE(WaitUntil([&] { return received == 1500; }));
    run.fetcher.Cancel();
    ASSERT_TRUE(WaitUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->status, Status::Cancelled);
    EXPECT_EQ(QFile(folder.filePath("held1")).size(), 1500);
}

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
