/*
 * These tests drive a ResumeRecord through its life: a job is marked started, then finished or
 * stopped, the record is saved, and a later record loads it and is asked about the job. Real files
 * in a temporary folder stand for input and output, since the answers depend on what lies on the
 * disk when the question is put. The parameterized tests take one change or one kind of damage per
 * row. The last part keeps hundreds of jobs in one record to check how its file grows line by
 * line.
 */
#include "batch/resume_record.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "support/table_rows.h"

// The record a --resume run keeps in its destination: a job counts as finished only while its
// input, its project and its output are as they were when it finished.
namespace {

const QString kProject = ProjectHash("{\"layers\": []}");

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // WriteOnly empties an existing file first, so this rewrites in place. A short write counts as
    // a failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool SetModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    // setFileTime needs an open file, and Append opens it without emptying it, so only the time
    // changes.
    return file.open(QIODevice::Append) &&
           file.setFileTime(time, QFileDevice::FileModificationTime);
}

struct Folder {
    // Declared first because the two paths below are built from it. The folder and all in it go
    // when the Folder is destroyed.
    QTemporaryDir dir;
    QString input = dir.filePath("clip.mp4");
    QString output = dir.filePath("clip_(new).mp4");

    Folder() {
        WriteBytes(input, "input bytes");
        WriteBytes(output, "output bytes");
    }
    // Reads the disk anew on each call, so a stamp taken after a change describes the changed
    // input. The input must exist.
    InputStamp Stamp() const { return StampOf(input).value(); }
    // A record that says the job finished, saved and read back.
    ResumeRecord Finished() const {
        ResumeRecord record(dir.path());
        record.MarkStarted(Stamp(), kProject, output, QDateTime::currentMSecsSinceEpoch());
        record.MarkFinished(Stamp(), kProject, output);
        // An empty string means success, anything else is the reason for the failure. EXPECT is
        // used since ASSERT can not stand in a function that returns a value.
        EXPECT_EQ(record.Save(), "");
        // A second record object, so the answers come from the file and not from what the first
        // one holds in memory.
        ResumeRecord read(dir.path());
        EXPECT_EQ(read.Load(), "");
        return read;
    }
};

TEST(ResumeRecordTest, StampsAnInputByItsAbsolutePathSizeAndTime) {
    Folder folder;
    // The 123 odd milliseconds show that the time is not rounded to whole seconds.
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(1700000000123);
    ASSERT_TRUE(SetModified(folder.input, time));
    const InputStamp stamp = folder.Stamp();
    EXPECT_EQ(stamp.path, QFileInfo(folder.input).absoluteFilePath());
    EXPECT_EQ(stamp.size, 11);
    EXPECT_EQ(stamp.modifiedMs, 1700000000123);
    // Neither a missing file nor a folder gets a stamp.
    EXPECT_FALSE(StampOf(folder.dir.filePath("missing.mp4")));
    EXPECT_FALSE(StampOf(folder.dir.path()));
    EXPECT_NE(ProjectHash("a"), ProjectHash("b"));
    EXPECT_EQ(ProjectHash("a").size(), 64);
}

struct ChangeRow {
    const char* name;
    std::function<bool(Folder&)> change;  // false when the change could not be made
    bool otherProject;                    // the later run reads another project
    bool stillFinished;
};

class ResumeRecordChangeTest : public ::testing::TestWithParam<ChangeRow> {};

TEST_P(ResumeRecordChangeTest, AJobCountsAsFinishedOnlyWhileNothingChanged) {
    Folder folder;
    // Loaded before the change is made, so the record itself still tells of the old state.
    const ResumeRecord record = folder.Finished();
    ASSERT_TRUE(GetParam().change(folder));
    const QString project = GetParam().otherProject ? ProjectHash("{}") : kProject;
    // The stamp is taken after the change, so a changed input shows in the question itself. It
    // says nothing of the output, so a changed output has to be noticed by FinishedOutput.
    const auto stamp = StampOf(folder.input);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(record.FinishedOutput(*stamp, project),
              GetParam().stillFinished ? folder.output : QString());
    // A finished job's output is never taken for an unfinished one.
    EXPECT_EQ(record.UnfinishedOutput(*stamp, project).path, "");
}

// The last two values are otherProject and stillFinished. Only the first row keeps the job
// finished. In the last one the output shrinks from 12 bytes to 3.
const ChangeRow kChangeRows[] = {
    {"nothing", [](Folder&) { return true; }, false, true},
    {"other project", [](Folder&) { return true; }, true, false},
    {"input touched",
     [](Folder& f) { return SetModified(f.input, QFileInfo(f.input).lastModified().addSecs(5)); },
     false, false},
    {"input rewritten same time",
     [](Folder& f) {
         // The old time is put back after the rewrite, so the size alone, 25 bytes instead of 11,
         // gives the change away.
         const QDateTime time = QFileInfo(f.input).lastModified();
         return WriteBytes(f.input, "other, longer input bytes") && SetModified(f.input, time);
     },
     false, false},
    {"output deleted", [](Folder& f) { return QFile::remove(f.output); }, false, false},
    {"output cut short", [](Folder& f) { return WriteBytes(f.output, "out"); }, false, false},
};

INSTANTIATE_TEST_SUITE_P(ResumeRecord, ResumeRecordChangeTest, ::testing::ValuesIn(kChangeRows),
                         RowName());

// Takes one record through its states in memory, without a save. Folder has already put a file at
// the output's name, so the first answer shows that a file being there does not make it the job's.
TEST(ResumeRecordTest, AStartedJobIsNotFinishedAndAFileAtItsNameIsNotItsOwnUntilItStops) {
    Folder folder;
    ResumeRecord record(folder.dir.path());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    record.MarkStarted(folder.Stamp(), kProject, folder.output, now);
    EXPECT_EQ(record.FinishedOutput(folder.Stamp(), kProject), "");
    // Begun but never stopped properly: whatever holds the name now, the job did not leave it.
    ResumeRecord::LeftOver left = record.UnfinishedOutput(folder.Stamp(), kProject);
    EXPECT_EQ(left.path, folder.output);
    EXPECT_FALSE(left.written);
    // The project is part of what a job is known by: the same input under another project has left
    // nothing.
    EXPECT_EQ(record.UnfinishedOutput(folder.Stamp(), ProjectHash("{}")).path, "");

    record.MarkStopped(folder.Stamp(), kProject, folder.output);
    left = record.UnfinishedOutput(folder.Stamp(), kProject);
    EXPECT_EQ(left.path, folder.output);
    EXPECT_TRUE(left.written);

    // Nor is a file another project's finished job claims.
    const QString other = ProjectHash("{}");
    // Both projects name the same input and output. Once the other one finishes, the file is its
    // result, and the stopped job's claim on it has to give way.
    record.MarkStarted(folder.Stamp(), other, folder.output, now);
    record.MarkFinished(folder.Stamp(), other, folder.output);
    EXPECT_EQ(record.UnfinishedOutput(folder.Stamp(), kProject).path, "");
    EXPECT_EQ(record.FinishedOutput(folder.Stamp(), other), folder.output);
}

struct StoppedChangeRow {
    const char* name;
    std::function<bool(Folder&)> change;  // after the stop; false when it could not be made
    bool stillWritten;                    // the file at the name is still the job's
};

class ResumeRecordStoppedTest : public ::testing::TestWithParam<StoppedChangeRow> {};

// The stopped job is saved and its record destroyed before the change, so what tells the file
// apart must have come through the saved record. The path is reported in every row; only `written`
// depends on the change.
TEST_P(ResumeRecordStoppedTest, OnlyTheVeryFileTheStopLeftIsTheJobs) {
    Folder folder;
    {
        ResumeRecord record(folder.dir.path());
        record.MarkStarted(folder.Stamp(), kProject, folder.output,
                           QDateTime::currentMSecsSinceEpoch());
        record.MarkStopped(folder.Stamp(), kProject, folder.output);
        ASSERT_EQ(record.Save(), "");
    }
    ASSERT_TRUE(GetParam().change(folder));
    ResumeRecord read(folder.dir.path());
    ASSERT_EQ(read.Load(), "");
    const ResumeRecord::LeftOver left = read.UnfinishedOutput(folder.Stamp(), kProject);
    EXPECT_EQ(left.path, folder.output);
    EXPECT_EQ(left.written, GetParam().stillWritten);
}

const StoppedChangeRow kStoppedChangeRows[] = {
    {"untouched", [](Folder&) { return true; }, true},
    {"replaced by the same bytes at the same time",
     [](Folder& f) {
         // The stopped file stays about, so its inode can not be handed to the new one.
         const QDateTime time = QFileInfo(f.output).lastModified();
         // Name, size and time all match the stopped file here, so comparing those alone would
         // take the new file for the job's.
         return QFile::rename(f.output, f.dir.filePath("moved.mp4")) &&
                WriteBytes(f.output, "output bytes") && SetModified(f.output, time);
     },
     false},
    {"rewritten in place",
     [](Folder& f) {
         QFile file(f.output);
         // The file stays the same one but grows from 12 bytes to 13.
         return file.open(QIODevice::Append) && file.write("!") == 1;
     },
     false},
    {"touched",
     [](Folder& f) { return SetModified(f.output, QDateTime::currentDateTime().addSecs(9)); },
     false},
    {"a link in its place",
     [](Folder& f) {
         // Following the link leads to the very file the job left, so the name itself has to be
         // checked for being a link.
         const QString moved = f.dir.filePath("elsewhere.mp4");
         return QFile::rename(f.output, moved) && QFile::link(moved, f.output);
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(ResumeRecord, ResumeRecordStoppedTest,
                         ::testing::ValuesIn(kStoppedChangeRows), RowName());

// The output is still there and untouched. The new start alone takes the finished state away, so a
// run broken off after it does not pass for a finished one.
TEST(ResumeRecordTest, StartingAgainForgetsThatTheJobWasFinished) {
    Folder folder;
    ResumeRecord record = folder.Finished();
    record.MarkStarted(folder.Stamp(), kProject, folder.output,
                       QDateTime::currentMSecsSinceEpoch());
    EXPECT_EQ(record.FinishedOutput(folder.Stamp(), kProject), "");
}

struct DamageRow {
    const char* name;
    QByteArray bytes;
};

class ResumeRecordDamageTest : public ::testing::TestWithParam<DamageRow> {};

TEST_P(ResumeRecordDamageTest, ADamagedRecordIsReadAsEmptyAndSaysWhy) {
    Folder folder;
    // Called for what it leaves on the disk; the record it returns is not needed.
    folder.Finished();
    ResumeRecord record(folder.dir.path());
    // Replaces the whole saved file with the row's bytes.
    ASSERT_TRUE(WriteBytes(record.Path(), GetParam().bytes));
    EXPECT_NE(record.Load(), "");
    EXPECT_EQ(record.FinishedOutput(folder.Stamp(), kProject), "");
    // The next save replaces it with a whole record.
    record.MarkFinished(folder.Stamp(), kProject, folder.output);
    // MarkFinished was enough by itself: after the failed load the record knew of no start for
    // this job.
    ASSERT_EQ(record.Save(), "");
    ResumeRecord read(folder.dir.path());
    EXPECT_EQ(read.Load(), "");
    EXPECT_EQ(read.FinishedOutput(folder.Stamp(), kProject), folder.output);
}

// Some rows are not JSON or not an object, others are well formed but break a rule: an unknown
// version, a job without an output, or an output that leads out of the folder by "..".
const DamageRow kDamageRows[] = {
    {"cut_off", R"({"version": 1, "jobs": [{"input": )"},
    {"not_an_object", "[1, 2]"},
    {"other_version", R"({"version": 2, "jobs": []})"},
    {"job_without_output",
     R"({"version": 1, "jobs": [{"input": "/a.mp4", "project": "x", "finished": true}]})"},
    {"output_in_another_folder",
     R"({"version": 1, "jobs": [{"input": "/a.mp4", "project": "x", "output": "../a.mp4"}]})"},
};

INSTANTIATE_TEST_SUITE_P(ResumeRecord, ResumeRecordDamageTest, ::testing::ValuesIn(kDamageRows),
                         RowName());

TEST(ResumeRecordTest, AMissingRecordIsEmptyAndAnUnwritableOneSaysWhy) {
    Folder folder;
    ResumeRecord record(folder.dir.filePath("gone"));
    // No record yet is what a first run meets, so it is no error.
    EXPECT_EQ(record.Load(), "");
    EXPECT_EQ(record.FinishedOutput(folder.Stamp(), kProject), "");
    record.MarkFinished(folder.Stamp(), kProject, folder.output);
    // The folder "gone" was never made, and Save reports that instead of making it.
    EXPECT_NE(record.Save(), "");
    EXPECT_EQ(record.Path(), folder.dir.filePath("gone/.pictor-cli-finished.json"));
}

}  // namespace

namespace {

// A record of many jobs, each started, in a folder of its own.
struct ManyJobs {
    QTemporaryDir dir;
    QStringList inputs;
    // Initialized after `dir`, which it uses. The second argument names the record's file in place
    // of the default one.
    ResumeRecord record{dir.path(), dir.filePath("record.json")};

    explicit ManyJobs(int count) {
        for (int i = 0; i < count; ++i) {
            inputs << dir.filePath(QString("clip%1.mp4").arg(i));
            WriteBytes(inputs.last(), "input bytes");
            record.MarkStarted(StampOf(inputs.last()).value(), kProject, Output(i), 0);
        }
    }
    QString Output(int job) const { return dir.filePath(QString("clip%1_(new).mp4").arg(job)); }
    void Finish(int job) {
        // The output has to be there before the job is marked, because the finish is tied to the
        // file as it is at that moment.
        WriteBytes(Output(job), "output bytes");
        record.MarkFinished(StampOf(inputs[job]).value(), kProject, Output(job));
    }
    qint64 Bytes() const { return QFileInfo(record.Path()).size(); }
    // Counts line ends, so a last line without one is not counted; -1 means the file could not be
    // opened.
    int Lines() const {
        QFile file(record.Path());
        return file.open(QIODevice::ReadOnly) ? static_cast<int>(file.readAll().count('\n')) : -1;
    }
    QString Read(int job) const {
        // Loads the file afresh, so only what was really saved is seen.
        ResumeRecord read(dir.path(), record.Path());
        EXPECT_EQ(read.Load(), "");
        return read.FinishedOutput(StampOf(inputs[job]).value(), kProject);
    }
};

// A run of thousands of jobs must not write its whole record again as each job ends.
TEST(ResumeRecordFileTest, EachFinishedJobAddsOneLineAndTheFileStaysBounded) {
    ManyJobs jobs(300);
    ASSERT_EQ(jobs.record.SaveChanges(), "");
    ASSERT_EQ(jobs.Lines(), 301);  // the folder's line, then one a job
    const qint64 started = jobs.Bytes();
    jobs.Finish(7);
    ASSERT_EQ(jobs.record.SaveChanges(), "");
    EXPECT_EQ(jobs.Lines(), 302);
    // The added line may be at most twice as long as the average one; writing all 300 again would
    // go far beyond that.
    EXPECT_LT(jobs.Bytes() - started, 2 * started / 300);
    EXPECT_EQ(jobs.Read(7), jobs.Output(7));
    // Job 8 was started but not finished.
    EXPECT_EQ(jobs.Read(8), "");

    // Every job finished, stopped and started again many times over: the past is dropped.
    for (int round = 0; round < 5; ++round)
        for (int job = 0; job < 300; ++job) {
            jobs.Finish(job);
            ASSERT_EQ(jobs.record.SaveChanges(), "");
        }
    // At one line a finish the file would reach 302 + 5 * 300 = 1802 lines. The bound is 4 * 316 +
    // 1 = 1265, so older lines must have been dropped on the way.
    EXPECT_LE(jobs.Lines(), 4 * (300 + 16) + 1);
    for (int job : {0, 150, 299}) EXPECT_EQ(jobs.Read(job), jobs.Output(job));
}

struct LinesRow {
    const char* name;
    QByteArray tail;  // put after the lines of a saved record
    bool damaged;
};

class ResumeRecordLinesTest : public ::testing::TestWithParam<LinesRow> {};

// A line cut off by a kill while it was written is left out; damage anywhere else makes the
// record count as empty.
TEST_P(ResumeRecordLinesTest, ACutOffLastLineIsLeftOutAndOtherDamageIsTold) {
    // One of three jobs is finished, so there is a good answer to keep or to lose when the tail is
    // added.
    ManyJobs jobs(3);
    jobs.Finish(1);
    ASSERT_EQ(jobs.record.Save(), "");
    QFile file(jobs.record.Path());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(GetParam().tail);
    file.close();
    ResumeRecord read(jobs.dir.path(), jobs.record.Path());
    EXPECT_EQ(read.Load().isEmpty(), !GetParam().damaged);
    EXPECT_EQ(read.FinishedOutput(StampOf(jobs.inputs[1]).value(), kProject),
              GetParam().damaged ? "" : jobs.Output(1));
    // What the next run adds reads back, whatever the last line was.
    jobs.Finish(2);
    // Finish above wrote the output and marked only the unsaved `jobs.record`; the record that was
    // loaded from the damaged file has to be told as well.
    read.MarkFinished(StampOf(jobs.inputs[2]).value(), kProject, jobs.Output(2));
    // After a cut-off line, a new line simply put behind it would run into the fragment and be
    // lost with it.
    ASSERT_EQ(read.SaveChanges(), "");
    EXPECT_EQ(jobs.Read(2), jobs.Output(2));
}

// Only the first tail lacks a line end, which is what marks a line as cut off. A bad line that is
// ended counts as damage, even as the last one.
const LinesRow kLinesRows[] = {
    {"cut_off_last_line", R"({"input": "/a.mp4", "pro)", false},
    {"empty_lines", "\n\n", false},
    {"damaged_line_before_others",
     "{\"input\": \n{\"input\": \"/b.mp4\", \"project\": \"x\", \"output\": \"b.mp4\"}\n", true},
    {"job_without_output", "{\"input\": \"/b.mp4\", \"project\": \"x\"}\n", true},
};

INSTANTIATE_TEST_SUITE_P(ResumeRecord, ResumeRecordLinesTest, ::testing::ValuesIn(kLinesRows),
                         RowName());

}  // namespace
