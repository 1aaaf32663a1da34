// Checks the real Setup of this build tree: what it carries, and that Pictor finds its
// libraries in the Data folder beside it, in the build tree and in an extracted copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "setup/payload/embedded_payload.h"
#include "setup/payload/payload_check.h"
#include "setup/payload/payload_list.h"

namespace {

// Both paths are macros supplied by the build and must be string literals, as QStringLiteral
// requires.
const QString kBuild = QStringLiteral(TESSALON_BUILD_DIR);
const QString kSource = QStringLiteral(TESSALON_SOURCE_DIR);

// The build tree's file an entry was made from; empty for an entry that is shipped empty.
QString SourceOf(const QString& entry) {
    if (entry == QLatin1String("Help.txt") || entry == QLatin1String("Updata.dat"))
        return kSource + QStringLiteral("/assets/setup/") + entry;
    // The expected bytes are those of the staged program, not of kBuild/Pictor, which the run path
    // tests below inspect.
    if (entry == QLatin1String("Pictor")) return QStringLiteral(TESSALON_SETUP_STAGED_PICTOR);
    if (entry == QLatin1String("Upgrade")) return QStringLiteral(TESSALON_UPGRADE_FILE);
    if (entry == QLatin1String("purge00000")) return QStringLiteral(TESSALON_UNINSTALL_FILE);
    if (entry == QLatin1String("Setup.ini")) return QString();
    // Other entries have the same relative path in the build tree as in the payload, so Data/x is
    // compared with kBuild/Data/x.
    return kBuild + QLatin1Char('/') + entry;
}

// A file that cannot be opened looks the same as an empty one, so callers must check first that it
// exists.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns null after a failed open. A fatal assertion cannot be used in a function that returns a
// value, so each caller asserts on the pointer itself.
std::unique_ptr<setup::EmbeddedPayload> OpenBuiltSetup() {
    QString error;
    auto payload = setup::EmbeddedPayload::Open(kBuild + QStringLiteral("/Setup"), &error);
    EXPECT_NE(payload, nullptr) << error.toStdString();
    return payload;
}

// The libraries the program must take from Data/: the eight sonames before and after the clip.
QStringList DataLibraries() {
    // The names carry no Data/ prefix, which lets them be compared directly with the sonames ldd
    // prints. The clip is not a library, so ldd would not list it.
    QStringList names = setup::DataEntries();
    names.removeAll(QStringLiteral("OldFilm.Dat"));
    return names;
}

// ldd's "soname => path" lines of a program.
QMap<QString, QString> ResolvedLibraries(const QString& program) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {program});
    EXPECT_TRUE(ldd.waitForFinished(60000));
    EXPECT_EQ(ldd.exitCode(), 0) << ldd.readAllStandardError().toStdString();
    QMap<QString, QString> resolved;
    // For "liba.so => /x/liba.so (0x1000)" the captures are liba.so and /x/liba.so. Lines without
    // an arrow do not match. A "not found" line yields the path "not", which then fails the folder
    // comparison. The multiline option makes ^ match at each line and not just at the start of the
    // output.
    static const QRegularExpression line(QStringLiteral("^\\s*(\\S+) => (\\S+)"),
                                         QRegularExpression::MultilineOption);
    auto it = line.globalMatch(QString::fromLocal8Bit(ldd.readAllStandardOutput()));
    while (it.hasNext()) {
        const auto match = it.next();
        resolved.insert(match.captured(1), match.captured(2));
    }
    return resolved;
}

void ExpectLibrariesFrom(const QString& program, const QString& dataFolder) {
    const auto resolved = ResolvedLibraries(program);
    for (const QString& soname : DataLibraries()) {
        SCOPED_TRACE(soname.toStdString());
        ASSERT_TRUE(resolved.contains(soname));
        // canonicalPath drops the file name and resolves symbolic links, so dataFolder must be
        // passed in canonical form too, or equal folders could compare as different.
        EXPECT_EQ(QFileInfo(resolved.value(soname)).canonicalPath(), dataFolder);
    }
}

TEST(BuiltSetup, CarriesEveryListedFileWithTheBuildTreesBytes) {
    const auto payload = OpenBuiltSetup();
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(setup::PayloadListMismatch(*payload), QString());
    // Payload entries are numbered from 1 to Count inclusive.
    for (int n = 1; n <= payload->Count(); ++n) {
        const QString entry = payload->RelativePath(n);
        SCOPED_TRACE(entry.toStdString());
        const QString source = SourceOf(entry);
        // Without this check a missing source would read as empty and could match an empty entry.
        ASSERT_TRUE(source.isEmpty() || QFileInfo::exists(source)) << source.toStdString();
        const auto bytes = payload->Bytes(n);
        ASSERT_TRUE(bytes.has_value());
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing whole binaries into the test
        // log.
        EXPECT_TRUE(*bytes == (source.isEmpty() ? QByteArray() : ReadAll(source)));
    }
    EXPECT_EQ(payload->Size(6), 0);  // Setup.ini ships empty
}

TEST(BuiltSetup, MarksExactlyTheProgramsExecutable) {
    const auto payload = OpenBuiltSetup();
    ASSERT_NE(payload, nullptr);
    const QStringList programs = {QStringLiteral("Pictor"), QStringLiteral("Upgrade"),
                                  QStringLiteral("purge00000")};
    // Equality checks both directions: a program without the mark fails, and so does a data file
    // that has it.
    for (int n = 1; n <= payload->Count(); ++n)
        EXPECT_EQ(payload->Executable(n), programs.contains(payload->RelativePath(n)))
            << payload->RelativePath(n).toStdString();
}

TEST(BuiltSetup, ShipsPictorWithoutDebugInfo) {
    const auto payload = OpenBuiltSetup();
    ASSERT_NE(payload, nullptr);
    // Entry 2 must be Pictor, so a change in the payload order has to be followed here.
    const QByteArray pictor = payload->Bytes(2).value();
    // The literal is split because a hex escape takes as many hex digits as follow, and the E of
    // ELF is one.
    EXPECT_TRUE(
        pictor.startsWith("\x7f"
                          "ELF"));
    // Section names are stored as plain text in an ELF file, so searching for the name is enough
    // to find the section.
    EXPECT_FALSE(pictor.contains(".debug_info"));
}

TEST(PictorRunPath, IsAnOldStyleRpathToData) {
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), kBuild + "/Pictor"});
    ASSERT_TRUE(readelf.waitForFinished(60000));
    // The pattern wants $ORIGIN/Data as the first entry, followed by the closing bracket or by a
    // colon before further entries. A longer name such as $ORIGIN/Database does not match.
    const QString dynamic = QString::fromLocal8Bit(readelf.readAllStandardOutput());
    // DT_RPATH, unlike DT_RUNPATH, is searched for the libraries' own dependencies too.
    EXPECT_TRUE(dynamic.contains(
        QRegularExpression(QStringLiteral("\\(RPATH\\)\\s+Library rpath: \\[\\$ORIGIN/Data[]:]"))))
        << dynamic.toStdString();
    EXPECT_FALSE(dynamic.contains(QStringLiteral("(RUNPATH)")));
}

TEST(PictorRunPath, BuildTreeProgramResolvesItsLibrariesFromData) {
    // The build folder may be reached through a symbolic link, hence the canonical form.
    ExpectLibrariesFrom(kBuild + "/Pictor", QDir(kBuild + "/Data").canonicalPath());
}

TEST(PictorRunPath, ExtractedCopyResolvesItsLibrariesFromItsOwnData) {
    const auto payload = OpenBuiltSetup();
    ASSERT_NE(payload, nullptr);
    QTemporaryDir dir;
    const QString scratch = dir.filePath(QStringLiteral("scratch"));
    // Opening a QFile for writing does not create folders, so Data must exist before the loop.
    ASSERT_TRUE(QDir().mkpath(scratch + "/Data"));
    for (int n = 1; n <= payload->Count(); ++n) {
        const QString entry = payload->RelativePath(n);
        // Just the program and its Data folder are extracted. $ORIGIN now means the scratch
        // folder, so a library still found in the build tree would show up as a wrong folder.
        if (entry != QLatin1String("Pictor") && !entry.startsWith(QLatin1String("Data/"))) continue;
        QFile file(scratch + QLatin1Char('/') + entry);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(payload->Bytes(n).value());
        // Closing flushes the bytes, so the file is complete before its permissions change and ldd
        // reads it.
        file.close();
        // A newly written file has no execute permission, so the payload's mark has to be applied
        // by hand.
        if (payload->Executable(n))
            file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    }
    ExpectLibrariesFrom(scratch + "/Pictor", QDir(scratch + "/Data").canonicalPath());
}

}  // namespace
