/*
 * Checks that the applier refuses an Update.dat that breaks a size limit or names an overlong
 * path, reading a bounded number of bytes and logging little. Each row writes one such list into a
 * fresh scene, and the parameterized test runs UpgradeRun on it. The read count and the Qt message
 * handler belong to the whole process, so nothing else may read files or log while a run is being
 * measured.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <functional>

#include "support/recording_shell.h"
#include "support/scripted_dialogs.h"
#include "support/table_rows.h"
#include "upgrade/update_list.h"
#include "upgrade/upgrade_run.h"
#include "upgrade_scene.h"

namespace {

using upgrade::UpgradeOutcome;

// The bytes this process has read from files so far, by the kernel's count.
qint64 BytesReadSoFar() {
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        // The count covers the bytes returned by read calls, cached or not. From "rchar: 4096",
        // mid(6) leaves " 4096" and trimmed() drops the space.
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// Collects what the run writes to its error stream.
class ErrorStream {
public:
    ErrorStream() {
        // The lines are static because a Qt message handler is a plain function with no object.
        // Clearing them here keeps one row's messages out of the next.
        s_lines.clear();
        m_previous = qInstallMessageHandler(&Collect);
    }
    ~ErrorStream() { qInstallMessageHandler(m_previous); }
    const QStringList& Lines() const { return s_lines; }

private:
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& text) {
        s_lines.append(text);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

struct OversizedRow {
    std::string name;
    // Writes Update.dat into the scene.
    std::function<void(UpgradeScene&)> writeList;
};

// A 64 MiB list that takes no room: one seek past its end.
void SparseList(UpgradeScene& scene) {
    QFile file(scene.Folder() + "Update.dat");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Growing the file this way writes no data, yet a reader that took it whole would add
    // 67,108,864 bytes to the count.
    ASSERT_EQ(::ftruncate(file.handle(), 64 * 1024 * 1024), 0);
}

QByteArray Line(const QString& text) {
    return text.toUtf8() + "\r\n";
}

const OversizedRow kRows[] = {
    {"sparse_64_mib", SparseList},
    {"one_byte_over",
     [](UpgradeScene& scene) {
         scene.Write("Update.dat", Line("Pictor") + QByteArray(upgrade::kLongestList, 'a'));
     }},
    {"too_many_lines",
     [](UpgradeScene& scene) {
         QByteArray text = Line("Pictor");
         // Together with the program's line this makes kMostListLines + 1 lines.
         for (qsizetype i = 0; i < upgrade::kMostListLines; ++i)
             text += Line(scene.Folder() + "Data/goodX");
         scene.Write("Update.dat", text);
     }},
    {"line_too_long",
     [](UpgradeScene& scene) {
         scene.Write("Update.dat", Line("Pictor") + Line(scene.Folder() +
                                                         QString(upgrade::kLongestListLine, 'l')));
     }},
    // Within the limits, but refused for a download that is not there: only its start is
    // echoed.
    {"long_refused_line",
     [](UpgradeScene& scene) {
         // Echoed in full, this name would be ten times the 200 characters allowed for all
         // messages together.
         scene.Write("Update.dat", Line("Pictor") + Line(scene.Folder() + QString(2000, 'm')));
     }},
    {"long_refused_program",
     [](UpgradeScene& scene) {
         scene.Write("Update.dat", Line(QString(2000, 'p')) + Line(scene.Folder() + "Data/goodX"));
     }},
};

class OversizedListTest : public ::testing::TestWithParam<OversizedRow> {};

TEST_P(OversizedListTest, IsRefusedWithoutReadingPastTheLimitAndSaysLittle) {
    UpgradeScene scene;
    scene.Write("Pictor", "program", 0755);
    scene.Write("Data/goodX", "new");
    GetParam().writeList(scene);
    RecordingShell shell;
    ScriptedDialogs dialogs;
    ErrorStream errors;
    const qint64 readBefore = BytesReadSoFar();
    ASSERT_GE(readBefore, 0);

    const UpgradeOutcome outcome =
        upgrade::UpgradeRun(scene.Folder(), shell, dialogs, 0, [] { return true; }).Run();

    const qint64 read = BytesReadSoFar() - readBefore;
    EXPECT_EQ(outcome, UpgradeOutcome::Refused);
    // The extra 64 KiB leave room for the run's other reads and for the first reading of
    // /proc/self/io, which falls into the difference too.
    EXPECT_LE(read, upgrade::kLongestList + 64 * 1024);
    ASSERT_FALSE(errors.Lines().isEmpty());
    EXPECT_LE(errors.Lines().join('\n').size(), 200) << errors.Lines().join('\n').toStdString();
    EXPECT_FALSE(scene.Exists("Update.dat"));
    EXPECT_EQ(shell.startedPrograms.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, OversizedListTest, ::testing::ValuesIn(kRows), RowName());

}  // namespace
