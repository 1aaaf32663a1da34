#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "cli/project_file.h"
#include "cli_run.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// The project file is read only when it is a regular file of at most 16 MB: anything else is
// refused at once, with its place named, before a byte of it is read.
namespace {

using test_clips::Clip;

QString InScratch(const QString& name) {
    return QDir(test_clips::Folder()).filePath(name);
}

QString Missing() {
    return InScratch("no_such_project.json");
}
QString AFolder() {
    QDir().mkpath(InScratch("project_folder.json"));
    return InScratch("project_folder.json");
}
QString Fifo() {
    const QString path = InScratch("project_fifo.json");
    ::mkfifo(QFile::encodeName(path).constData(), 0600);
    return path;
}
QString Empty() {
    return test_clips::WriteFile("empty_project.json", {});
}
// Sparse files: they take no room on the disk.
QString OfSize(const QString& name, qint64 size) {
    QFile file(InScratch(name));
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) return {};
    return file.fileName();
}
QString AtTheLimit() {
    return OfSize("limit_project.json", project::kLargestProjectBytes);
}
QString OverTheLimit() {
    return OfSize("large_project.json", project::kLargestProjectBytes + 1);
}

struct ProjectRow {
    const char* name;
    QString (*make)();
    const char* says;  // the message, %1 standing for the file's name
};

class CliProjectFileTest : public ::testing::TestWithParam<ProjectRow> {};

TEST_P(CliProjectFileTest, RefusesWhatIsNoProjectFile) {
    const QString project = GetParam().make();
    ASSERT_FALSE(project.isEmpty());
    const CliRun run = RunTool({"run", "--project", project, test_clips::PathOf(Clip::Red)});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.startsWith(QString(GetParam().says).arg(project)))
        << run.errors.toStdString();
    EXPECT_EQ(run.out, "");
}

const ProjectRow kProjectRows[] = {
    {"missing", &Missing, "cannot read project file \"%1\": no such file\n"},
    {"folder", &AFolder, "cannot read project file \"%1\": a folder, not a project file\n"},
    {"FIFO", &Fifo, "cannot read project file \"%1\": not a regular file\n"},
    {"empty", &Empty, "cannot read project file \"%1\": an empty file\n"},
    {"over the limit", &OverTheLimit,
     "cannot read project file \"%1\": 16777217 bytes, more than the 16777216 bytes (16 MB) a "
     "project file may have\n"},
    // Read whole, and found to be no JSON.
    {"at the limit", &AtTheLimit, "bad project file \"%1\": "},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliProjectFileTest, ::testing::ValuesIn(kProjectRows), RowName());

}  // namespace
