/*
 * Runs real encodes into fresh folders and checks which names and contents are there afterwards.
 * PausedJob starts a task and pauses it at once, which gives a test time to disturb the folder
 * before Finish lets the job run to its end. FileSizeLimit makes writes fail for the whole process
 * while it lives.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <csignal>

#include "encoder_outputs.h"
#include "media/encoder.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

// Where a job's file goes: written under a temporary name, named only when finished, never
// over a file that is already there, and nothing left behind when the job fails.
namespace {

using media::Encoder;
using media::TTerminateInfo;
using test_clips::Clip;

// Removes what an earlier run left, so that a listing shows this test's files alone.
QString FreshFolder(const QString& name) {
    const QString folder = QDir(test_clips::Folder()).filePath(name);
    QDir(folder).removeRecursively();
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
}

// Everything in the folder, hidden files included.
QStringList Contents(const QString& folder) {
    // Sorting by name gives the comparisons a fixed order, and the System filter also lists links
    // whose target is missing.
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A file that can not be opened reads as empty, so compare the result with text that is not empty.
QByteArray ContentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One queued task from the two-second clip into `output`, started and paused at once.
struct PausedJob {
    // Must stay above the spies: they are built on it and have to be destroyed before it.
    Encoder encoder;
    QSignalSpy ended{&encoder, &Encoder::TaskEnded};
    QSignalSpy log{&encoder, &Encoder::Log};

    explicit PausedJob(const QString& output) {
        EXPECT_EQ(encoder.AddTask({test_clips::PathOf(Clip::Seekable)}), 0);
        EXPECT_GE(encoder.SetOutput(0, encoder_outputs::FromText(output, " -c:v mpeg4")), 0);
        EXPECT_TRUE(encoder.Start());
        encoder.Pause();
    }
    TTerminateInfo Finish() {
        encoder.Resume();
        EXPECT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
        // Without any report the wait has already failed the test; the default value only avoids
        // reading past an empty list.
        return ended.isEmpty() ? TTerminateInfo{} : ended.at(0).at(0).value<TTerminateInfo>();
    }
};

TEST(EncoderOutputFileTest, ANameTakenWhileTheJobRunsIsKeptAndTheNextOneUsed) {
    const QString folder = FreshFolder("taken_meanwhile");
    const QString wanted = folder + "/clip_(new).avi";
    // The job is accepted while the name is still free; the file that takes the name appears only
    // afterwards.
    PausedJob job(wanted);
    QFile taken(wanted);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("someone else's file");
    taken.close();

    const TTerminateInfo info = job.Finish();
    EXPECT_TRUE(info.Finished) << info.Message.toStdString();
    EXPECT_EQ(ContentsOf(wanted), "someone else's file");
    EXPECT_EQ(job.encoder.Output(0).FileName, folder + "/clip_(new_1).avi");
    // The full listing also proves that no temporary file stayed behind.
    EXPECT_EQ(Contents(folder), (QStringList{"clip_(new).avi", "clip_(new_1).avi"}));
    ASSERT_FALSE(job.log.isEmpty());
    EXPECT_TRUE(job.log.last().at(0).toString().contains("clip_(new_1).avi"));
}

TEST(EncoderOutputFileTest, ALinkAtTheNameIsNeverFollowed) {
    const QString folder = FreshFolder("dangling_link");
    const QString target = folder + "/elsewhere.avi";
    // The link's target does not exist, so a plain existence test would call this name free, while
    // writing through it would create the target.
    ASSERT_TRUE(QFile::link(target, folder + "/clip_(new).avi"));
    PausedJob job(folder + "/clip_(new).avi");
    const TTerminateInfo info = job.Finish();
    EXPECT_TRUE(info.Finished) << info.Message.toStdString();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(job.encoder.Output(0).FileName, folder + "/clip_(new_1).avi");
    EXPECT_GT(QFileInfo(folder + "/clip_(new_1).avi").size(), 0);
}

TEST(EncoderOutputFileTest, TwoBatchesIntoOneFolderKeepBothOutputs) {
    const QString folder = FreshFolder("two_batches");
    PausedJob first(folder + "/clip_(new).avi");
    // Both jobs start before either has finished, so the clash shows only at the end. Which batch
    // gets which name is left open.
    PausedJob second(folder + "/clip_(new).avi");
    EXPECT_TRUE(first.Finish().Finished);
    EXPECT_TRUE(second.Finish().Finished);
    EXPECT_EQ(Contents(folder), (QStringList{"clip_(new).avi", "clip_(new_1).avi"}));
    EXPECT_NE(first.encoder.Output(0).FileName, second.encoder.Output(0).FileName);
}

// The file system refuses more than a few kilobytes per file, as a full disk refuses more.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default this signal ends the process; ignored, it lets the oversized write return an
        // error instead.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit drops. The hard one stays, so the destructor can raise it again
        // without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the handler returns, so the signal can not strike in between.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

TEST(EncoderOutputFileTest, AJobFailingToWriteLeavesNoFile) {
    const QString folder = FreshFolder("write_fails");
    ASSERT_FALSE(test_clips::PathOf(Clip::Seekable).isEmpty());
    // Declared before the job and so destroyed after it, which keeps the limit in force until the
    // encoder is gone.
    FileSizeLimit limit(8192);
    PausedJob job(folder + "/clip_(new).avi");
    const TTerminateInfo info = job.Finish();
    EXPECT_TRUE(info.Error);
    EXPECT_TRUE(info.Message.contains("clip_(new).avi")) << info.Message.toStdString();
    EXPECT_TRUE(Contents(folder).isEmpty()) << Contents(folder).join(", ").toStdString();
}

}  // namespace
