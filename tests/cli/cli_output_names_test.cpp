#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>

#include "cli/raw_names.h"
#include "cli_run.h"
#include "media/output_file.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

// The files a run writes into its destination: the hidden temporary file of each job, and
// the output names.
namespace {

using test_clips::Clip;

const QByteArray kProject = "{}";

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A process number that names no process now: a child that has ended.
qint64 EndedProcessNumber() {
    QProcess child;
    child.start("true", {});
    if (!child.waitForStarted(30000)) return -1;
    const qint64 pid = child.processId();
    return child.waitForFinished(30000) && pid > 0 ? pid : -1;
}

// A temporary file some writer left in `folder` before this run.
struct Writer {
    QString part;
    QProcess child;  // a live writer of another process, when the row has one
    int lockFd = -1;

    ~Writer() {
        if (lockFd >= 0) ::close(lockFd);
        if (child.state() != QProcess::NotRunning) {
            child.kill();
            child.waitForFinished(30000);
        }
    }
    // `host`: the machine the name says; none for the form of earlier versions.
    bool Leave(const QString& folder, qint64 pid, const QString& host = {}) {
        const QString where = host.isEmpty() ? QString() : host + "-";
        part = QDir(folder).filePath(QString(".pictor-%1%2-0.part").arg(where).arg(pid));
        QFile file(part);
        return pid > 0 && file.open(QIODevice::WriteOnly) && file.write("half a video") == 12;
    }
    // The test process holds the lock, as a writer does while it writes.
    bool Lock() {
        lockFd = ::open(QFile::encodeName(part).constData(), O_RDONLY | O_CLOEXEC);
        return lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0;
    }
    // Another process makes its file and keeps it locked until it is ended.
    bool StartChild(const QString& folder) {
        child.setWorkingDirectory(folder);
        child.start("sh", {"-c",
                           "f=.pictor-$$-0.part; echo half > \"$f\"; exec 9<\"$f\"; "
                           "flock -n 9 || exit 1; echo \"$f\"; exec sleep 120"});
        if (!child.waitForStarted(30000)) return false;
        QString said;
        if (!WaitUntil(
                [&] {
                    said += QString::fromUtf8(child.readAllStandardOutput());
                    return said.contains('\n') || child.state() == QProcess::NotRunning;
                },
                std::chrono::seconds(30)))
            return false;
        part = QDir(folder).filePath(said.trimmed());
        return child.state() == QProcess::Running && QFileInfo::exists(part);
    }
};

struct PartRow {
    const char* name;
    std::function<bool(Writer&, const QString& folder)> leave;
    bool kept;
};

class CliAbandonedPartTest : public ::testing::TestWithParam<PartRow> {};

// A run into a folder removes what a writer that ended abruptly (a crash, a second signal)
// left there, and never the temporary file of a writer still at work.
TEST_P(CliAbandonedPartTest, ARunRemovesOnlyTheTemporaryFilesOfWritersThatAreGone) {
    QTemporaryDir destination;
    ASSERT_TRUE(destination.isValid());
    Writer writer;
    ASSERT_TRUE(GetParam().leave(writer, destination.path()));
    const QString project = WriteProject("parts.json", kProject);
    const CliRun run = RunTool({"run", "--project", project, "--to-folder", destination.path(),
                                "--", test_clips::PathOf(Clip::Red)});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString output = QFileInfo(test_clips::PathOf(Clip::Red)).completeBaseName() + "_(new)";
    EXPECT_TRUE(run.out.startsWith(destination.filePath(output))) << run.out.toStdString();
    QStringList expected = {QFileInfo(run.out.trimmed()).fileName()};
    if (GetParam().kept) expected.prepend(QFileInfo(writer.part).fileName());
    EXPECT_EQ(Entries(destination.path()), expected);
}

const PartRow kPartRows[] = {
    {"writer ended and nothing locks it",
     [](Writer& w, const QString& folder) { return w.Leave(folder, EndedProcessNumber()); }, false},
    {"number of an ended process but locked by a writer",
     [](Writer& w, const QString& folder) {
         return w.Leave(folder, EndedProcessNumber()) && w.Lock();
     },
     true},
    {"number of a live process without a lock",
     [](Writer& w, const QString& folder) { return w.Leave(folder, ::getpid()); }, true},
    {"another process writing now",
     [](Writer& w, const QString& folder) { return w.StartChild(folder); }, true},
    {"this machine's writer ended",
     [](Writer& w, const QString& folder) {
         return w.Leave(folder, EndedProcessNumber(), media::PartHost());
     },
     false},
    // Its number may be a live writer there, and a lock may not reach across machines.
    {"another machine's writer, its number ended here",
     [](Writer& w, const QString& folder) {
         return w.Leave(folder, EndedProcessNumber(), "node_17.cluster");
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliAbandonedPartTest, ::testing::ValuesIn(kPartRows), RowName());

struct LongNameRow {
    const char* name;
    int outputBytes;  // the output's file name in bytes, "_(new).avi" included
    QString filler;   // what the name is made of
};

class CliLongOutputNameTest : public ::testing::TestWithParam<LongNameRow> {};

// An output name as long as the file system allows is written under that name: the temporary
// name beside it is short whatever the output's.
TEST_P(CliLongOutputNameTest, AnOutputNameUpToTheSystemsLimitIsWritten) {
    QTemporaryDir inputs;
    QTemporaryDir destination;
    ASSERT_TRUE(inputs.isValid() && destination.isValid());
    const QByteArray suffix = "_(new).avi";
    QString base;
    while (base.toUtf8().size() + GetParam().filler.toUtf8().size() + suffix.size() <=
           GetParam().outputBytes)
        base += GetParam().filler;
    while (base.toUtf8().size() + suffix.size() < GetParam().outputBytes) base += 'x';
    ASSERT_EQ(base.toUtf8().size() + suffix.size(), GetParam().outputBytes);
    const QString input = inputs.filePath(base + ".mp4");
    ASSERT_TRUE(QFile::copy(test_clips::PathOf(Clip::Red), input));

    const QString project = WriteProject("long_names.json", kProject);
    const CliRun run = RunTool(
        {"run", "--project", project, "--to-folder", destination.path(), "--json", "--", input});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString output = destination.filePath(base + "_(new).avi");
    EXPECT_EQ(run.Lines(), (QList<QJsonObject>{{{"FileName", input}, {"OutputFile", output}}}));
    EXPECT_FALSE(run.errors.contains("File name too long")) << run.errors.toStdString();
    EXPECT_EQ(Entries(destination.path()), QStringList{QFileInfo(output).fileName()});
    EXPECT_GT(QFileInfo(output).size(), 0);
}

const LongNameRow kLongNameRows[] = {
    {"228 bytes", 228, "clip"},
    {"240 bytes", 240, "clip"},
    {"250 bytes", 250, "clip"},
    {"255 bytes, the most a name holds", 255, "clip"},
    {"250 bytes of two byte letters", 250, QString::fromUtf8("\xc3\xa9t\xc3\xa9")},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliLongOutputNameTest, ::testing::ValuesIn(kLongNameRows), RowName());

struct RawNameRow {
    const char* name;
    const char* folder;  // in the scratch folder, as printf writes it ("" for none)
    const char* input;   // in that folder, as printf writes it
    bool besideInput;
    const char* output;  // the output's path from the scratch folder, as its bytes are
};

class CliRawNameTest : public ::testing::TestWithParam<RawNameRow> {};

// printf's reading of `escaped`: octal escapes to bytes.
QByteArray Bytes(const char* escaped) {
    QByteArray bytes;
    for (const char* at = escaped; *at; ++at) {
        if (at[0] == '\\' && at[1] >= '0' && at[1] <= '7') {
            bytes += static_cast<char>(std::strtol(QByteArray(at + 1, 3).constData(), nullptr, 8));
            at += 3;
        } else {
            bytes += *at;
        }
    }
    return bytes;
}

bool CopyTo(const QByteArray& path, const QString& from) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = source.readAll();
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
    return ::close(fd) == 0 && written;
}

// A file name that is not UTF-8 (Latin-1 here) is read, and its output named as the name
// reads with those bytes taken as Latin-1; beside its input it goes into the input's own
// folder, whatever that folder's name.
TEST_P(CliRawNameTest, AFileNameThatIsNotUtf8IsWatermarked) {
    const RawNameRow& row = GetParam();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QByteArray root = QFile::encodeName(scratch.path()) + '/';
    ASSERT_TRUE(QDir().mkpath(scratch.filePath("out")));
    const QByteArray folder = Bytes(row.folder);
    if (!folder.isEmpty()) {
        ASSERT_EQ(::mkdir((root + folder).constData(), 0755), 0);
    }
    const QByteArray input = (folder.isEmpty() ? QByteArray() : folder + '/') + Bytes(row.input);
    ASSERT_TRUE(CopyTo(root + input, test_clips::PathOf(Clip::Red)));

    const QString project = WriteProject("raw_names.json", kProject);
    QProcess shell;
    shell.setWorkingDirectory(scratch.path());
    const QString where = row.besideInput ? "--beside-input" : "--to-folder \"$PWD/out\"";
    shell.start(
        "sh",
        {"-c",
         QString("exec \"$0\" run --quiet --project \"$1\" %1 -- \"$(printf \"$2\")\"").arg(where),
         PICTOR_CLI_PROGRAM, project,
         QString::fromLatin1(row.folder[0] ? QByteArray(row.folder) + '/' : "") +
             QString::fromLatin1(row.input)});
    ASSERT_TRUE(shell.waitForFinished(120000));
    const QString errors = QString::fromUtf8(shell.readAllStandardError());
    EXPECT_EQ(shell.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains("no such file")) << errors.toStdString();
    const QByteArray output = root + Bytes(row.output);
    struct stat status {};
    ASSERT_EQ(::stat(output.constData(), &status), 0) << output.toStdString();
    EXPECT_GT(status.st_size, 0);
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), RawNames::Readable(output) + "\n");
    ASSERT_EQ(::stat((root + input).constData(), &status), 0);
}

const RawNameRow kRawNameRows[] = {
    {"a Latin-1 name into a folder", "", "caf\\351.mp4", false, "out/caf\\303\\251_(new).avi"},
    {"a Latin-1 name beside its input", "", "caf\\351.mp4", true, "caf\\303\\251_(new).avi"},
    {"in a Latin-1 folder beside its input", "d\\351j\\340", "x\\377.mp4", true,
     "d\\351j\\340/x\\303\\277_(new).avi"},
    {"in a Latin-1 folder into a folder", "d\\351j\\340", "x\\377.mp4", false,
     "out/x\\303\\277_(new).avi"},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliRawNameTest, ::testing::ValuesIn(kRawNameRows), RowName());

}  // namespace
