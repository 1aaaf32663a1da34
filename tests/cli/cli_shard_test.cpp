/*
 * Runs a batch of five clips as parts of a split, calling the tool in this process and checking
 * exit codes, printed names and the files made. SplitBatch owns the inputs, the project and the
 * one destination, and its argument builder gives the same list of inputs to runs that must agree
 * on the split. Parts run one after another, and a later run learns what earlier ones finished
 * from records kept outside the destination, so the order of runs within a test matters. Other
 * cases take the part from Slurm's variables, the inputs from a list file, or meet a damaged
 * record.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>

#include "batch/resume_record.h"
#include "batch/run_record_place.h"
#include "cli_run.h"
#include "project/shown_text.h"
#include "support/test_clips.h"

// One batch split among workers into one destination: each does its part, together they make
// every output once, a worker started again does only what it had not finished, and status
// sees all the parts.
namespace {

using test_clips::Clip;

// Five jobs for three parts, so the split can not come out even. The temporary folders are new for
// each object, so a test starts with no outputs, and the destination's path, which goes into
// finding the records, is its own.
struct SplitBatch {
    QTemporaryDir inputs;
    QTemporaryDir destination;
    // The damaged-record test hashes the same text "{}" to find this project's records; change
    // both together.
    QString project = WriteProject("shard.json", "{}");
    QStringList clips;

    // Two clips share a bare name from different folders: their outputs must not collide.
    SplitBatch() {
        QDir(inputs.path()).mkpath("other");
        for (const char* name : {"a.avi", "b.avi", "c.avi", "d.avi", "other/a.avi"}) {
            clips << inputs.filePath(name);
            QFile::copy(test_clips::PathOf(Clip::Red), clips.last());
        }
    }
    // The last clip is the one under other/, so its presence also shows that the subfolder was
    // made.
    bool Ready() const {
        return inputs.isValid() && destination.isValid() && !project.isEmpty() &&
               QFileInfo::exists(clips.last());
    }
    // The clips come after "--", so whatever is passed in more must be flags with their values,
    // not inputs.
    QStringList Arguments(const QString& command, const QStringList& more) const {
        return QStringList{command, "--project", project, "--to-folder", destination.path()} +
               more + QStringList{"--"} + clips;
    }
    CliRun Part(int part, const QStringList& more = {}) const {
        return RunTool(Arguments(
            "run", QStringList{"--jobs", "1", "--shard", QString("%1/3").arg(part)} + more));
    }
    // Hidden files are listed too, so a record or an unfinished temporary file left in the
    // destination would break the comparisons.
    QStringList Outputs() const {
        return QDir(destination.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

// Three passes over one destination: the parts make the outputs, the same parts resume, then a
// different split resumes. The later passes must print no output name, which holds only if the
// records of the first pass are found.
TEST(CliShardTest, ThePartsTogetherMakeEveryOutputOnceAndAPartStartedAgainSkipsItsOwn) {
    SplitBatch batch;
    ASSERT_TRUE(batch.Ready());
    QStringList made;
    for (int part = 1; part <= 3; ++part) {
        const CliRun run = batch.Part(part);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.startsWith(QString("shard %1/3 (from --shard): ").arg(part)))
            << run.errors.toStdString();
        made += run.out.split('\n', Qt::SkipEmptyParts);
    }
    // The two sizes catch different faults: the total shows that no job was left out or done
    // twice, the set that no two jobs reported the same output name.
    EXPECT_EQ(made.size(), 5) << made.join(' ').toStdString();
    EXPECT_EQ(QSet<QString>(made.begin(), made.end()).size(), 5);
    // Both a.avi clips want a_(new).avi in the one folder; whichever is done second gets
    // a_(new_1).avi.
    EXPECT_EQ(batch.Outputs(), (QStringList{"a_(new).avi", "a_(new_1).avi", "b_(new).avi",
                                            "c_(new).avi", "d_(new).avi"}));

    // No shard is named here, so the count of 5 has to be put together from what all three parts
    // recorded.
    const CliRun status = RunTool(batch.Arguments("status", {}));
    EXPECT_EQ(status.exitCode, 0) << status.errors.toStdString();
    EXPECT_EQ(status.errors, "5 inputs: 5 finished, 0 begun, 0 not started\n");
    for (const QJsonObject& line : status.Lines()) EXPECT_EQ(line.value("State"), "finished");

    for (int part = 1; part <= 3; ++part) {
        const CliRun again = batch.Part(part, {"--resume"});
        EXPECT_EQ(again.exitCode, 0) << again.errors.toStdString();
        EXPECT_EQ(again.out, "") << part;
    }
    // Split another way, the run still knows what every part finished.
    const CliRun whole = RunTool(batch.Arguments("run", {"--resume", "--shards", "2"}));
    // A number of shards without saying which one to do is refused with exit code 2, so the real
    // new split is the 1/2 run below.
    EXPECT_EQ(whole.exitCode, 2);
    // Part 1 of 2 holds other jobs than part 1 of 3 did, so skipping them all needs the records of
    // the other parts as well.
    const CliRun resplit = RunTool(batch.Arguments("run", {"--resume", "--shard", "1/2"}));
    EXPECT_EQ(resplit.exitCode, 0) << resplit.errors.toStdString();
    EXPECT_EQ(resplit.out, "");
    EXPECT_EQ(batch.Outputs().size(), 5);
}

TEST(CliShardTest, InsideASlurmArrayTaskTheRunDoesItsOwnPartAndSaysWhy) {
    SplitBatch batch;
    ASSERT_TRUE(batch.Ready());
    // Starts from the real environment, since the folder for the records is found through it; only
    // Slurm's three variables are set on top.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The part is counted from the lowest task number: 11 - 10 + 1 = 2, hence shard 2/3.
    environment.insert("SLURM_ARRAY_TASK_ID", "11");
    environment.insert("SLURM_ARRAY_TASK_MIN", "10");
    environment.insert("SLURM_ARRAY_TASK_COUNT", "3");
    const CliRun task = RunToolIn(environment, batch.Arguments("run", {"--jobs", "1"}));
    ASSERT_EQ(task.exitCode, 0) << task.errors.toStdString();
    // Has to come after the task's run and goes without --resume: it does the same jobs over and
    // finds their output names taken.
    const CliRun second = batch.Part(2);
    EXPECT_TRUE(
        task.errors.startsWith("shard 2/3 (from SLURM_ARRAY_TASK_ID=11, SLURM_ARRAY_TASK_MIN=10, "
                               "SLURM_ARRAY_TASK_COUNT=3): "))
        << task.errors.toStdString();
    // The same part as --shard 2/3 names: its outputs are taken, so that run gives new names.
    EXPECT_EQ(task.out.count('\n'), second.out.count('\n'));
    // Without this, two runs that both made nothing would pass the comparison of counts.
    EXPECT_GT(task.out.count('\n'), 0);
    EXPECT_TRUE(second.out.contains("_(new_")) << second.out.toStdString();

    // Now 13 - 10 + 1 = 4, past the 3 tasks, so the run is refused with exit code 2 instead of
    // doing some other part.
    environment.insert("SLURM_ARRAY_TASK_ID", "13");
    const CliRun outside = RunToolIn(environment, batch.Arguments("run", {}));
    EXPECT_EQ(outside.exitCode, 2);
    EXPECT_TRUE(outside.errors.contains("has no place among 3 tasks"))
        << outside.errors.toStdString();
}

// Uses status for the good list because it names every input without making anything, then run for
// two lists that can not be read.
TEST(CliShardTest, AFileListNamesTheInputsOneALine) {
    SplitBatch batch;
    QTemporaryDir lists;
    ASSERT_TRUE(batch.Ready() && lists.isValid());
    QFile list(lists.filePath("videos.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // Windows line ends and empty lines, as lists made elsewhere have them.
    list.write((batch.clips[1] + "\r\n\n" + batch.clips[2] + "\n").toUtf8());
    list.close();
    const CliRun listed =
        RunTool({"status", "--project", batch.project, "--to-folder", batch.destination.path(),
                 "--files-from", list.fileName(), batch.clips[0]});
    // Exit code 1 is how status says that some inputs are not finished; here none has been run.
    EXPECT_EQ(listed.exitCode, 1);
    QStringList named;
    for (const QJsonObject& line : listed.Lines()) named << line.value("FileName").toString();
    // The input given on the command line comes before those from the list, though --files-from
    // stands ahead of it. The names must also match exactly, so a carriage return left on the
    // first listed one would show.
    EXPECT_EQ(named, batch.clips.mid(0, 3));

    const CliRun missing =
        RunTool({"run", "--project", batch.project, "--files-from", lists.filePath("gone.txt")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.errors.startsWith(
        QString("cannot read the file list \"%1\": no such file").arg(lists.filePath("gone.txt"))))
        << missing.errors.toStdString();
    // A folder exists but can not be read as a list, so it gets a reason of its own, apart from
    // the missing file's.
    const CliRun folder =
        RunTool({"run", "--project", batch.project, "--files-from", lists.path()});
    EXPECT_EQ(folder.exitCode, 2);
    EXPECT_TRUE(folder.errors.contains("a folder")) << folder.errors.toStdString();
}

}  // namespace

namespace {

// Another part's damaged record is only read: it is named, nothing it held is left out, and it
// is not written over.
TEST(CliShardTest, AnotherPartsDamagedRecordIsNamedAndLeftAsItIs) {
    SplitBatch batch;
    ASSERT_TRUE(batch.Ready());
    ASSERT_EQ(batch.Part(2).exitCode, 0);
    const QStringList records =
        RunRecordsOf(RunRecordsFolder(QProcessEnvironment::systemEnvironment()),
                     QDir(batch.destination.path()).absolutePath(), ProjectHash("{}"));
    // Only part 2 has run into this new destination, so the single record is surely that part's
    // and not the one part 1 will write.
    ASSERT_EQ(records.size(), 1);
    QFile record(records.first());
    // WriteOnly empties the file first, so nothing of the valid record remains behind the new
    // bytes.
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write("not a record");
    record.close();

    const CliRun first = batch.Part(1, {"--resume"});
    EXPECT_EQ(first.exitCode, 0) << first.errors.toStdString();
    // The path is passed through project::Shown because the expected message holds it in that
    // form.
    EXPECT_TRUE(first.errors.contains(QString("the record of finished jobs \"%1\" is damaged (")
                                          .arg(project::Shown(records.first()))))
        << first.errors.toStdString();
    // Part 1 must not claim to have begun this record again, as it belongs to part 2; the bytes
    // read back below confirm that.
    EXPECT_FALSE(first.errors.contains("started anew")) << first.errors.toStdString();
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll(), "not a record");
}

}  // namespace
