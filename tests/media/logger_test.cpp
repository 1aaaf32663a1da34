#include "media/logger.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <thread>

#include "support/wait_until.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

TEST(LoggerTest, DeliversErrorLinesFromAnyThreadAndSkipsWarnings) {
    media::Logger logger;
    QSignalSpy messages(&logger, &media::Logger::Message);
    std::thread worker([] {
        av_log(nullptr, AV_LOG_WARNING, "only a warning\n");
        av_log(nullptr, AV_LOG_ERROR, "broken ");
        av_log(nullptr, AV_LOG_ERROR, "stream %d\n", 7);
        av_log(nullptr, AV_LOG_FATAL, "fatal too\n");
    });
    worker.join();
    ASSERT_TRUE(WaitUntil([&] { return messages.count() == 2; }));
    EXPECT_EQ(messages.at(0).at(0).toString(), "broken stream 7");
    EXPECT_EQ(messages.at(1).at(0).toString(), "fatal too");
}

TEST(LoggerTest, AGoneLoggerHearsNothingMore) {
    auto logger = std::make_unique<media::Logger>();
    QSignalSpy messages(logger.get(), &media::Logger::Message);
    logger.reset();
    av_log(nullptr, AV_LOG_ERROR, "after the end\n");
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
