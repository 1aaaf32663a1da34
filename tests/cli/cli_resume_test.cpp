#include <gtest/gtest.h>
#include <signal.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

#include "batch/resume_record.h"
#include "batch/run_record_place.h"
#include "cli/shard_choice.h"
#include "cli_run.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

// run --resume leaves out the jobs an earlier run into the same destination finished, names
// them, and does the others with the names a run from the start gives them.
namespace {

using test_clips::Clip;

// An empty project gives AVI outputs, which is why Batch::Output() ends its names in ".avi".
const QByteArray kProject = "{}";

// Must match the tool's message letter for letter, line break included, since the tests look for
// it with startsWith() and contains().
QString SkipLine(const QString& input, const QString& output) {
    return QString("skipped (finished earlier): %1 -> %2\n").arg(input, output);
}

// Three short clips in a folder of their own and an empty destination.
struct Batch {
    // Both folders are deleted with their contents when the Batch goes out of scope, so the names
    // and the record of one test cannot reach the next.
    QTemporaryDir inputs;
    QTemporaryDir destination;
    QString project = WriteProject("resume.json", kProject);
    QStringList clips;

    Batch() {
        for (const char* name : {"one.avi", "two.avi", "three.avi"}) {
            clips << inputs.filePath(name);
            QFile::copy(test_clips::PathOf(Clip::Red), clips.last());
        }
    }
    bool Ready() const {
        return inputs.isValid() && destination.isValid() && !project.isEmpty() &&
               QFileInfo::exists(clips.last());
    }
    QString Output(int job, const QString& suffix = "_(new)") const {
        return destination.filePath(QFileInfo(clips[job]).completeBaseName() + suffix + ".avi");
    }
    // The record of runs of the project into the destination, in the user's state folder.
    QString Record() const {
        return RunRecordPath(RunRecordsFolder(QProcessEnvironment::systemEnvironment()),
                             QDir(destination.path()).absolutePath(), ProjectHash(kProject), {});
    }
    // Into the destination, or beside the inputs when the flags say so.
    CliRun Run(const QStringList& clipsToRun, const QStringList& flags = {"--resume"}) const {
        const QStringList where = flags.contains("--beside-input")
                                      ? QStringList{}
                                      : QStringList{"--to-folder", destination.path()};
        return RunTool(QStringList{"run", "--project", project, "--jobs", "1"} + where + flags +
                       QStringList{"--"} + clipsToRun);
    }
};

// A new QFileInfo is made on each call, so the time comes from the disk and not from an earlier,
// cached look.
QDateTime Modified(const QString& path) {
    return QFileInfo(path).lastModified();
}

TEST(CliResumeTest, AResumedBatchMakesOnlyTheJobsNotFinishedBefore) {
    Batch batch;
    ASSERT_TRUE(batch.Ready());
    const CliRun first = batch.Run({batch.clips[0]});
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    ASSERT_EQ(first.out, batch.Output(0) + "\n");
    const QDateTime firstMade = Modified(batch.Output(0));

    const CliRun resumed = batch.Run(batch.clips);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.errors.toStdString();
    EXPECT_EQ(resumed.out, batch.Output(1) + "\n" + batch.Output(2) + "\n");
    EXPECT_TRUE(resumed.errors.startsWith(SkipLine(batch.clips[0], batch.Output(0))))
        << resumed.errors.toStdString();
    EXPECT_TRUE(resumed.errors.contains("1 skipped, finished by an earlier run\n2 finished, "))
        << resumed.errors.toStdString();
    EXPECT_EQ(Modified(batch.Output(0)), firstMade);
    // The record is kept out of the output folder.
    EXPECT_EQ(QDir(batch.destination.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"one_(new).avi", "three_(new).avi", "two_(new).avi"}));
    EXPECT_TRUE(QFileInfo::exists(batch.Record()));

    // Everything done: nothing runs, each job is named, and --json tells them apart.
    const CliRun again = batch.Run(batch.clips, {"--resume", "--json"});
    ASSERT_EQ(again.exitCode, 0) << again.errors.toStdString();
    QList<QJsonObject> expected;
    for (int job = 0; job < 3; ++job)
        expected.append(
            {{"FileName", batch.clips[job]}, {"OutputFile", batch.Output(job)}, {"Skipped", true}});
    EXPECT_EQ(again.Lines(), expected);
    EXPECT_TRUE(again.errors.contains("3 skipped, finished by an earlier run\n0 finished, 0 "))
        << again.errors.toStdString();

    // --quiet says nothing of what it left out.
    const CliRun quiet = batch.Run(batch.clips, {"--resume", "--quiet"});
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.errors, "");
    EXPECT_EQ(quiet.out, "");
}

// A user's ordinary run, then the same command with --resume and one more file: only the new
// file's job is done. Without --resume nothing is left out.
TEST(CliResumeTest, AnOrdinaryRunIsRecordedSoALaterResumeLeavesItsJobsOut) {
    Batch batch;
    ASSERT_TRUE(batch.Ready());
    const CliRun first = batch.Run({batch.clips[0], batch.clips[1]}, {});
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    EXPECT_TRUE(QFileInfo::exists(batch.Record()));

    const CliRun resumed = batch.Run(batch.clips);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.errors.toStdString();
    EXPECT_EQ(resumed.out, batch.Output(2) + "\n");
    EXPECT_TRUE(resumed.errors.contains("2 skipped, finished by an earlier run\n1 finished, "))
        << resumed.errors.toStdString();

    const CliRun plain = batch.Run({batch.clips[0]}, {});
    EXPECT_EQ(plain.out, batch.Output(0, "_(new_1)") + "\n") << plain.errors.toStdString();
    EXPECT_FALSE(plain.errors.contains("skipped")) << plain.errors.toStdString();
}

// A run with no place for its record, or whose record can not be written, still does its jobs
// and says why a later --resume will do them again.
struct UnwritableRow {
    const char* name;
    std::function<QProcessEnvironment(const QString& scratch)> environment;
    const char* note;
};

class CliResumeUnwritableTest : public ::testing::TestWithParam<UnwritableRow> {};

TEST_P(CliResumeUnwritableTest, ARecordThatCanNotBeWrittenIsANoteNotAFailure) {
    Batch batch;
    QTemporaryDir scratch;
    ASSERT_TRUE(batch.Ready() && scratch.isValid());
    const CliRun run = RunToolIn(GetParam().environment(scratch.path()),
                                 {"run", "--project", batch.project, "--to-folder",
                                  batch.destination.path(), "--jobs", "1", "--", batch.clips[0]});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.out, batch.Output(0) + "\n");
    EXPECT_TRUE(run.errors.contains(GetParam().note)) << run.errors.toStdString();
}

QProcessEnvironment With(std::initializer_list<std::pair<QString, QString>> settings) {
    QProcessEnvironment environment;
    for (const auto& [name, value] : settings) environment.insert(name, value);
    return environment;
}

const UnwritableRow kUnwritableRows[] = {
    {"no home", [](const QString&) { return With({}); },
     "no folder for the record of finished jobs (neither XDG_STATE_HOME nor HOME is set); a "
     "later --resume will do these jobs again\n"},
    {"state folder is a file",
     [](const QString& scratch) {
         QFile file(scratch + "/state");
         file.open(QIODevice::WriteOnly);
         return With({{"XDG_STATE_HOME", scratch + "/state"}});
     },
     "can not be written (its folder can not be made); a later --resume will do these jobs "
     "again\n"},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliResumeUnwritableTest, ::testing::ValuesIn(kUnwritableRows),
                         RowName());

// What an earlier version kept in the output folder still counts, and is left as it was.
TEST(CliResumeTest, TheRecordEarlierVersionsKeptInTheOutputFolderIsStillRead) {
    Batch batch;
    ASSERT_TRUE(batch.Ready());
    ASSERT_EQ(batch.Run({batch.clips[0]}, {}).exitCode, 0);
    ASSERT_TRUE(QFile::remove(batch.Record()));
    const InputStamp stamp = StampOf(batch.clips[0]).value();
    const QJsonObject job{{"input", stamp.path},
                          {"size", stamp.size},
                          {"modified", stamp.modifiedMs},
                          {"project", ProjectHash(kProject)},
                          {"output", QFileInfo(batch.Output(0)).fileName()},
                          {"outputSize", QFileInfo(batch.Output(0)).size()},
                          {"started", 0},
                          {"finished", true},
                          {"stopped", QJsonValue::Null}};
    const QByteArray oldBytes =
        QJsonDocument(QJsonObject{{"version", 1}, {"jobs", QJsonArray{job}}}).toJson();
    QFile oldFile(batch.destination.filePath(kResumeRecordName));
    ASSERT_TRUE(oldFile.open(QIODevice::WriteOnly));
    ASSERT_EQ(oldFile.write(oldBytes), oldBytes.size());
    oldFile.close();

    const CliRun resumed = batch.Run({batch.clips[0], batch.clips[1]});
    ASSERT_EQ(resumed.exitCode, 0) << resumed.errors.toStdString();
    EXPECT_EQ(resumed.out, batch.Output(1) + "\n");
    EXPECT_TRUE(resumed.errors.startsWith(SkipLine(batch.clips[0], batch.Output(0))))
        << resumed.errors.toStdString();
    ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(oldFile.readAll(), oldBytes);
}

// One way to make a finished job count as unfinished, with the name its new output must get.
struct ChangeRow {
    const char* name;
    std::function<bool(Batch&)> change;  // between the two runs; false when it failed
    const char* outputSuffix;            // of the job done again
};

class CliResumeChangeTest : public ::testing::TestWithParam<ChangeRow> {};

// Run, change one thing, run again: the job must be made anew without a skip line. A final run
// with nothing changed must then print no output, which shows that the record was brought up to
// date.
TEST_P(CliResumeChangeTest, AJobWhoseInputProjectOrOutputChangedIsDoneAgain) {
    Batch batch;
    ASSERT_TRUE(batch.Ready());
    ASSERT_EQ(batch.Run({batch.clips[0]}).exitCode, 0);
    ASSERT_TRUE(GetParam().change(batch));
    const CliRun resumed = batch.Run({batch.clips[0]});
    ASSERT_EQ(resumed.exitCode, 0) << resumed.errors.toStdString();
    EXPECT_EQ(resumed.out, batch.Output(0, GetParam().outputSuffix) + "\n");
    EXPECT_FALSE(resumed.errors.contains("skipped")) << resumed.errors.toStdString();
    // Done again, the job is finished for the next run.
    EXPECT_EQ(batch.Run({batch.clips[0]}).out, "");
}

const ChangeRow kChangeRows[] = {
    {"project changed",
     [](Batch& b) {
         // The later Run() calls read b.project, so replacing the path here is enough to switch
         // them to the new project.
         b.project = WriteProject("resume_changed.json", R"({"layers": []})");
         return !b.project.isEmpty();
     },
     "_(new_1)"},
    {"input touched",
     [](Batch& b) {
         // Opened for appending so that the content stays as it is; setFileTime() needs an open
         // file. The time is put seven seconds ahead so that it differs from the old one even
         // where the file system stores times coarsely.
         QFile input(b.clips[0]);
         return input.open(QIODevice::Append) &&
                input.setFileTime(QDateTime::currentDateTime().addSecs(7),
                                  QFileDevice::FileModificationTime);
     },
     "_(new_1)"},
    {"output deleted", [](Batch& b) { return QFile::remove(b.Output(0)); }, "_(new)"},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliResumeChangeTest, ::testing::ValuesIn(kChangeRows), RowName());

TEST(CliResumeTest, ADamagedRecordIsNotedAndLeavesNothingOut) {
    Batch batch;
    ASSERT_TRUE(batch.Ready());
    ASSERT_EQ(batch.Run({batch.clips[0]}).exitCode, 0);
    QFile record(batch.Record());
    // WriteOnly empties the file first, so what remains is JSON that breaks off inside the "jobs"
    // array.
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    record.write("{\"version\": 1, \"jobs\": [");
    record.close();

    const CliRun resumed = batch.Run({batch.clips[0]});
    EXPECT_EQ(resumed.exitCode, 0) << resumed.errors.toStdString();
    EXPECT_EQ(resumed.out, batch.Output(0, "_(new_1)") + "\n");
    EXPECT_TRUE(resumed.errors.startsWith(
        QString("the record of finished jobs \"%1\" is damaged").arg(batch.Record())))
        << resumed.errors.toStdString();
    // The run that met the damaged record has written a usable one in its place, so this run finds
    // the job finished.
    EXPECT_EQ(batch.Run({batch.clips[0]}).out, "");
}

TEST(CliResumeTest, BesideTheInputsEachInputsFolderHasARecordOfItsOwn) {
    Batch batch;
    ASSERT_TRUE(batch.Ready());
    const QString output = batch.inputs.filePath("one_(new).avi");
    const CliRun first = batch.Run({batch.clips[0]}, {"--resume", "--beside-input"});
    ASSERT_EQ(first.out, output + "\n") << first.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(batch.inputs.filePath(kResumeRecordName)));
    EXPECT_EQ(QDir(batch.inputs.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"one.avi", "one_(new).avi", "three.avi", "two.avi"}));
    const CliRun resumed = batch.Run({batch.clips[0]}, {"--resume", "--beside-input"});
    EXPECT_EQ(resumed.out, "");
    EXPECT_TRUE(resumed.errors.startsWith(SkipLine(batch.clips[0], output)))
        << resumed.errors.toStdString();
}

// A moving picture; the second job's is long, so the signal surely comes while it runs.
QString MakeClip(const QString& name, int seconds) {
    // At 25 frames a second, 30 seconds make 750 frames to encode, against 25 for the one-second
    // clips.
    return test_clips::MadeWithTool(
        name, QString("-f lavfi -i testsrc2=size=640x360:rate=25:duration=%1 -c:v mpeg4 -q:v 3")
                  .arg(seconds));
}

// What is done to the stopped job's output between the interrupted run and the resumed one.
struct StoppedOutputRow {
    const char* name;
    // The user's own bytes put at the stopped job's output name; none leaves the file alone.
    QByteArray usersFile;
    const char* secondOutput;  // the name the resumed run gives the stopped job's output
    bool firstWithResume;      // the interrupted run was itself given --resume
    int signal;                // what ends the first run: a stop, or a kill that allows none
};

// Whether a job's output is being written in `folder`: under its temporary name until it is
// finished.
bool SomeOutputIsBeingWritten(const QString& folder) {
    return !QDir(folder).entryList({".pictor-*.part"}, QDir::Files | QDir::Hidden).isEmpty();
}

class CliResumeInterruptedTest : public ::testing::TestWithParam<StoppedOutputRow> {};

// The built program, stopped by SIGINT once the first of three jobs is finished, then resumed:
// only the second and third are made. What the stop kept of the second is removed while it is
// still that very file, so the job gets the name a run from the start gives it; a file the user
// put at that name survives byte for byte, is named in a note, and the job takes the next name.
TEST_P(CliResumeInterruptedTest, ABatchInterruptedAfterItsFirstJobResumesWithTheOtherTwo) {
    const QStringList clips = {MakeClip("resume_first.mp4", 1), MakeClip("resume_second.mp4", 30),
                               MakeClip("resume_third.mp4", 1)};
    for (const QString& clip : clips) ASSERT_FALSE(clip.isEmpty());
    QTemporaryDir destination;
    const QString project = WriteProject(
        "resume_interrupt.json",
        R"({"output": {"ComboBox_format": "MP4  (*.mp4) Optimized for portable device"}})");
    const QStringList arguments =
        QStringList{"run",    "--project", project,   "--to-folder", destination.path(),
                    "--jobs", "1",         "--resume"} +
        clips;
    QStringList firstArguments = arguments;
    if (!GetParam().firstWithResume) firstArguments.removeAll("--resume");
    const auto output = [&destination](const QString& name) {
        return destination.filePath(QString("resume_%1.mp4").arg(name));
    };

    QProcess program;
    program.setChildProcessModifier([] {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        ::signal(SIGINT, SIG_DFL);
        ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    });
    program.start(PICTOR_CLI_PROGRAM, firstArguments);
    ASSERT_TRUE(program.waitForStarted(60000));
    QString out;
    // The first job is finished and the second one's writing has begun.
    ASSERT_TRUE(WaitUntil(
        [&] {
            out += QString::fromUtf8(program.readAllStandardOutput());
            return (out.contains('\n') && SomeOutputIsBeingWritten(destination.path())) ||
                   program.state() == QProcess::NotRunning;
        },
        std::chrono::seconds(60)));
    ASSERT_EQ(program.state(), QProcess::Running) << out.toStdString();
    ASSERT_EQ(out, output("first_(new)") + "\n");
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), GetParam().signal), 0);
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString stopped = QString::fromUtf8(program.readAllStandardError());
    if (GetParam().signal == SIGINT) {
        ASSERT_EQ(program.exitCode(), 130) << stopped.toStdString();
        ASSERT_TRUE(stopped.contains("1 finished, 0 failed, 1 stopped, 1 not started"))
            << stopped.toStdString();
    } else {
        ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);
    }
    const QDateTime firstMade = Modified(output("first_(new)"));
    const QString stoppedName = output("second_(new)");
    const QByteArray usersFile = GetParam().usersFile;
    if (!usersFile.isEmpty()) {
        QFile::remove(stoppedName);
        QFile file(stoppedName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(usersFile), usersFile.size());
    }

    // Between the runs, status tells how far each job got.
    QStringList statusArguments = arguments;
    statusArguments[0] = "status";
    statusArguments.removeAll("--resume");
    const CliRun status = RunTool(statusArguments);
    EXPECT_EQ(status.exitCode, 1) << status.errors.toStdString();
    // A kill leaves nothing under the output's name: what it was writing keeps its temporary
    // name.
    const bool leftUnderItsName = GetParam().signal == SIGINT || !usersFile.isEmpty();
    const QList<QJsonObject> states = {
        {{"FileName", clips[0]}, {"State", "finished"}, {"OutputFile", output("first_(new)")}},
        leftUnderItsName
            ? QJsonObject{{"FileName", clips[1]}, {"State", "begun"}, {"OutputFile", stoppedName}}
            : QJsonObject{{"FileName", clips[1]}, {"State", "not started"}},
        {{"FileName", clips[2]}, {"State", "not started"}}};
    EXPECT_EQ(status.Lines(), states) << status.out.toStdString();
    EXPECT_EQ(status.errors, leftUnderItsName ? "3 inputs: 1 finished, 1 begun, 1 not started\n"
                                              : "3 inputs: 1 finished, 0 begun, 2 not started\n");

    const CliRun resumed = RunTool(arguments);
    ASSERT_EQ(resumed.exitCode, 0) << resumed.errors.toStdString();
    EXPECT_EQ(RunTool(statusArguments).exitCode, 0);
    const QString second = output(GetParam().secondOutput);
    EXPECT_EQ(resumed.out, second + "\n" + output("third_(new)") + "\n");
    EXPECT_TRUE(resumed.errors.contains(SkipLine(clips[0], output("first_(new)"))))
        << resumed.errors.toStdString();
    EXPECT_EQ(Modified(output("first_(new)")), firstMade);
    QStringList names = {"resume_first_(new).mp4", QFileInfo(second).fileName(),
                         "resume_third_(new).mp4"};
    if (!usersFile.isEmpty()) {
        names << "resume_second_(new).mp4";
        QFile kept(stoppedName);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), usersFile);
        EXPECT_TRUE(resumed.errors.contains(
            QString("kept \"%1\": it is not the file an earlier run left unfinished; the "
                    "job's output takes the next free name\n")
                .arg(stoppedName)))
            << resumed.errors.toStdString();
        EXPECT_FALSE(resumed.errors.contains("removed")) << resumed.errors.toStdString();
    }
    names.sort();
    // Nothing else, not even what a killed run was writing.
    EXPECT_EQ(QDir(destination.path()).entryList(QDir::Files | QDir::Hidden), names);
}

const StoppedOutputRow kStoppedOutputRows[] = {
    {"left as the stop kept it", {}, "second_(new)", true, SIGINT},
    {"the users own file in its place", "the user's own bytes, not a video", "second_(new_1)", true,
     SIGINT},
    {"an ordinary run interrupted", {}, "second_(new)", false, SIGINT},
    {"killed without a stop", {}, "second_(new)", false, SIGKILL},
    {"killed, the users own file in its place", "the user's own bytes", "second_(new_1)", true,
     SIGKILL},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliResumeInterruptedTest, ::testing::ValuesIn(kStoppedOutputRows),
                         RowName());

}  // namespace
