/*
 * Sends lines through the library's own av_log and checks where they end up: in the logger's
 * Message signal, on the process's error stream, or nowhere. Each test makes its own logger and
 * attaches a spy before anything is logged. The level test also diverts the error stream to a
 * temporary file, because the library's own printing can only be seen there.
 */
#include "media/logger.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QSignalSpy>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "support/table_rows.h"
#include "support/wait_until.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

using Level = media::Logger::Level;
using Others = media::Logger::Others;

TEST(LoggerTest, DeliversErrorLinesFromAnyThreadAndSkipsWarnings) {
    media::Logger logger;
    QSignalSpy messages(&logger, &media::Logger::Message);
    std::thread worker([] {
        av_log(nullptr, AV_LOG_WARNING, "only a warning\n");
        // A line ends at its newline, not at the end of a call: this piece waits for the next one,
        // and the two arrive as a single message without the newline. Fatal is worse than error,
        // so it is delivered as well.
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
    // Delivers anything still queued, so a message sent too late would be counted and not missed.
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.count(), 0);
}

// What the process writes to its error stream while one of these lives, where the libraries'
// own output goes.
class CapturedErrorStream {
public:
    CapturedErrorStream() : m_file(std::tmpfile()), m_saved(dup(STDERR_FILENO)) {
        // Text still buffered belongs to the old stream and has to leave before the switch.
        // Switching the descriptor, and not the stderr object, also catches what C libraries
        // write.
        std::fflush(stderr);
        dup2(fileno(m_file), STDERR_FILENO);
    }
    ~CapturedErrorStream() {
        Restore();
        std::fclose(m_file);
    }
    std::string Text() {
        // Ends the capture, so later output goes to the real stream again. It also flushes the
        // last text into the file before that is read.
        Restore();
        std::string text;
        // The redirected descriptor shares its position with the file, which is at the end after
        // the writes.
        std::rewind(m_file);
        for (int c; (c = std::fgetc(m_file)) != EOF;) text += static_cast<char>(c);
        return text;
    }

private:
    void Restore() {
        // Text() and the destructor both come here, and the second call must do nothing, as the
        // saved descriptor is closed by then.
        if (m_saved < 0) return;
        // The flush must precede the switch back, or buffered text would miss the file and show on
        // the real stream.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    FILE* m_file;
    int m_saved;
};

struct LevelRow {
    const char* name;
    std::optional<std::pair<Level, Others>> choice;  // none: the default logger
    QStringList delivered;
    // Lines expected on the error stream; any other line said must be absent from it, including
    // those delivered by signal.
    std::vector<std::string> onLibraryOutput;
};

class LoggerLevelTest : public ::testing::TestWithParam<LevelRow> {};

TEST_P(LoggerLevelTest, CollectsTheChosenLevelAndWorseAndLeavesTheRestAsAsked) {
    const LevelRow& row = GetParam();
    const auto logger = row.choice
                            ? std::make_unique<media::Logger>(row.choice->first, row.choice->second)
                            : std::make_unique<media::Logger>();
    QSignalSpy messages(logger.get(), &media::Logger::Message);
    CapturedErrorStream errors;
    const std::pair<int, std::string> said[] = {{AV_LOG_VERBOSE, "verbose detail"},
                                                {AV_LOG_INFO, "some info"},
                                                {AV_LOG_WARNING, "a warning"},
                                                {AV_LOG_ERROR, "an error"}};
    for (const auto& [level, text] : said) av_log(nullptr, level, "%s\n", text.c_str());
    const std::string written = errors.Text();
    ASSERT_TRUE(WaitUntil([&] { return messages.count() == row.delivered.size(); }));
    // The wait stops as soon as the expected number has arrived. This lets surplus messages in, so
    // the comparison of whole lists can catch them along with a wrong order.
    QCoreApplication::processEvents();
    QStringList delivered;
    for (const QList<QVariant>& message : messages) delivered.append(message.at(0).toString());
    EXPECT_EQ(delivered, row.delivered);
    // The library may colour its lines when the tests run on a terminal: look for the words.
    for (const auto& [level, text] : said) {
        const bool expected = std::ranges::count(row.onLibraryOutput, text) > 0;
        EXPECT_EQ(written.find(text) != std::string::npos, expected) << text;
    }
}

// The libraries' own output prints down to their information level, so verbose lines never
// reach it here.
const LevelRow kLevelRows[] = {
    {"default_errors_rest_to_library", std::nullopt, {"an error"}, {"some info", "a warning"}},
    {"warnings_rest_to_library",
     std::pair{Level::kWarning, Others::kToLibraryOutput},
     {"a warning", "an error"},
     {"some info"}},
    {"warnings_rest_dropped",
     std::pair{Level::kWarning, Others::kDropped},
     {"a warning", "an error"},
     {}},
    {"errors_rest_dropped", std::pair{Level::kError, Others::kDropped}, {"an error"}, {}},
    {"verbose_everything",
     std::pair{Level::kVerbose, Others::kDropped},
     {"verbose detail", "some info", "a warning", "an error"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Logger, LoggerLevelTest, ::testing::ValuesIn(kLevelRows), RowName());

}  // namespace
