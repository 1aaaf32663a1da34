/*
 * Runs the built signing program as a separate process and judges it by its exit status, its two
 * output streams and the files it leaves. Each test works in a temporary folder of its own, which
 * is also the program's working folder, so plain file names are enough in the arguments. Most
 * tests first make a key pair and two signed files, then change one thing and run the program
 * again. The statuses expected are 0 for success, 1 for an operation that failed and 2 for wrong
 * usage.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/table_rows.h"

namespace {

struct Result {
    // No test expects -1, so a run that never gave an exit code can not pass for a real result.
    int status = -1;
    QString out;
    QString err;
};

// Runs the built tessalon-sign in `folder`.
Result RunSign(const QString& folder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(TESSALON_SIGN_PROGRAM, arguments);
    // A program that does not start, takes longer than 60 seconds or crashes gives the default
    // Result with status -1.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The helpers are const so that the spoiling functions, which get a const reference to the
// fixture, can call them. They change files in the folder, not the fixture itself.
class SignScratch : public ::testing::Test {
public:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    Result Run(const QStringList& arguments) const { return RunSign(m_dir.path(), arguments); }

    void Write(const QString& name, const QByteArray& content) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    QByteArray Read(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Reads the whole file, flips the bits set in `bit` at `index` and writes it back. The size
    // check comes first because an index past the end must not be written to.
    void FlipBit(const QString& name, int index, char bit) const {
        QByteArray bytes = Read(name);
        ASSERT_GT(bytes.size(), index);
        bytes[index] = static_cast<char>(bytes[index] ^ bit);
        Write(name, bytes);
    }
    // An ASSERT inside a helper ends only the helper, so a test that calls it still goes on to its
    // own checks.
    void KeyGen(const QString& publicName, const QString& secretName) const {
        const Result made = Run({"keygen", publicName, secretName});
        ASSERT_EQ(made.status, 0) << made.err.toStdString();
    }
    // Keys, two published files and their signatures.
    void SignTwoFiles() const {
        KeyGen("tessalon.pub", "tessalon.key");
        Write("PictorX", "program bytes");
        // 5000 bytes, so that one of the two files is much longer than the other's 13.
        Write("libfoo.so.1X", QByteArray(5000, 'L'));
        const Result signedFiles = Run({"sign", "tessalon.key", "PictorX", "libfoo.so.1X"});
        ASSERT_EQ(signedFiles.status, 0) << signedFiles.err.toStdString();
    }

private:
    QTemporaryDir m_dir;
};

// Follows the whole path from key generation to verification, and checks the form of each file on
// the way: both keys are one line of base64, and signatures are 64 raw bytes.
TEST_F(SignScratch, KeyGenSignAndVerifyRoundTrip) {
    SignTwoFiles();

    const QByteArray publicText = Read("tessalon.pub");
    const QByteArray secretText = Read("tessalon.key");
    ASSERT_TRUE(publicText.endsWith('\n'));
    ASSERT_TRUE(secretText.endsWith('\n'));
    // trimmed() drops the final newline, so only the base64 text is decoded.
    EXPECT_EQ(QByteArray::fromBase64(publicText.trimmed()).size(), 32);
    EXPECT_EQ(QByteArray::fromBase64(secretText.trimmed()).size(), 64);
    struct stat secretStatus {};
    ASSERT_EQ(::stat(QFile::encodeName(Path("tessalon.key")).constData(), &secretStatus), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also holds. Only the
    // owner may read or write the secret key.
    EXPECT_EQ(secretStatus.st_mode & 0777, 0600u);
    EXPECT_EQ(Read("PictorX.sig").size(), 64);
    EXPECT_EQ(Read("libfoo.so.1X.sig").size(), 64);

    const Result checked = Run({"verify", "tessalon.pub", "PictorX", "libfoo.so.1X"});
    EXPECT_EQ(checked.status, 0) << checked.err.toStdString();
    EXPECT_EQ(checked.out.split('\n', Qt::SkipEmptyParts).size(), 2);
    for (const Result& result : {checked, Run({"keygen", "again.pub", "again.key"})}) {
        EXPECT_FALSE(result.out.contains(QString::fromLatin1(secretText.trimmed())));
        EXPECT_FALSE(result.err.contains(QString::fromLatin1(secretText.trimmed())));
    }
}

// Each row spoils one thing after a good signing; verify must then fail for that file only.
struct SpoilRow {
    std::string name;
    void (*spoil)(const SignScratch&);
};

// Every row touches only PictorX or its signature, so libfoo.so.1X stays good. In the first row,
// byte 3 of "program bytes" is 'g' (0x67); flipping bit 0x01 makes it 'f' (0x66).
const SpoilRow kSpoils[] = {
    {"changed_file_byte", [](const SignScratch& s) { s.FlipBit("PictorX", 3, 0x01); }},
    {"changed_signature_byte", [](const SignScratch& s) { s.FlipBit("PictorX.sig", 10, 0x40); }},
    {"signed_with_another_key",
     [](const SignScratch& s) {
         // Signing again with the second key replaces PictorX.sig by a well-formed signature that
         // does not belong to tessalon.pub.
         s.KeyGen("other.pub", "other.key");
         ASSERT_EQ(s.Run({"sign", "other.key", "PictorX"}).status, 0);
     }},
    {"signature_cut_short",
     [](const SignScratch& s) { s.Write("PictorX.sig", s.Read("PictorX.sig").left(63)); }},
    {"signature_missing", [](const SignScratch& s) { QFile::remove(s.Path("PictorX.sig")); }},
};

class SignSpoilTest : public SignScratch, public ::testing::WithParamInterface<SpoilRow> {};

// The spoiled file comes first in the arguments, so the good second line shows that verify goes on
// after a failure. One bad file is enough for status 1.
TEST_P(SignSpoilTest, VerifyFailsForTheSpoiledFile) {
    SignTwoFiles();
    GetParam().spoil(*this);

    const Result checked = Run({"verify", "tessalon.pub", "PictorX", "libfoo.so.1X"});
    EXPECT_EQ(checked.status, 1);
    const QStringList lines = checked.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << checked.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("PictorX: ")) << lines[0].toStdString();
    // Only the good verdict is ruled out, because the rows fail in different ways and may be
    // worded differently.
    EXPECT_NE(lines[0], "PictorX: good signature");
    EXPECT_EQ(lines[1], "libfoo.so.1X: good signature");
}

INSTANTIATE_TEST_SUITE_P(Spoils, SignSpoilTest, ::testing::ValuesIn(kSpoils), RowName());

// File and signature are untouched here; only the key given to verify is the wrong one.
TEST_F(SignScratch, VerifyWithAnotherPublicKeyFails) {
    SignTwoFiles();
    KeyGen("other.pub", "other.key");

    const Result checked = Run({"verify", "other.pub", "PictorX"});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out, "PictorX: BAD SIGNATURE\n");
}

// The existing secret must survive, and no public key may be left behind that has no matching
// secret.
TEST_F(SignScratch, KeyGenNeverOverwritesASecret) {
    Write("tessalon.key", "precious secret\n");

    const Result made = Run({"keygen", "tessalon.pub", "tessalon.key"});
    EXPECT_EQ(made.status, 1);
    EXPECT_TRUE(made.err.contains("tessalon.key")) << made.err.toStdString();
    EXPECT_EQ(Read("tessalon.key"), "precious secret\n");
    EXPECT_FALSE(QFile::exists(Path("tessalon.pub")));
}

// Covers a missing file to sign, a missing file to verify and a missing key. In each case the
// status is 1 and the error names what was missing.
TEST_F(SignScratch, MissingFilesAreReportedAsFailures) {
    SignTwoFiles();

    const Result signedMissing = Run({"sign", "tessalon.key", "PictorX", "absent.bin"});
    EXPECT_EQ(signedMissing.status, 1);
    EXPECT_TRUE(signedMissing.err.contains("absent.bin")) << signedMissing.err.toStdString();
    EXPECT_EQ(Read("PictorX.sig").size(), 64);
    // A file that could not be read must not get a signature file.
    EXPECT_FALSE(QFile::exists(Path("absent.bin.sig")));

    const Result checkedMissing = Run({"verify", "tessalon.pub", "absent.bin"});
    EXPECT_EQ(checkedMissing.status, 1);
    EXPECT_TRUE(checkedMissing.err.contains("absent.bin")) << checkedMissing.err.toStdString();

    const Result noKey = Run({"sign", "nokey.key", "PictorX"});
    EXPECT_EQ(noKey.status, 1);
    EXPECT_TRUE(noKey.err.contains("nokey.key")) << noKey.err.toStdString();
}

// Swaps the two keys. The decoded sizes differ, 32 bytes for the public key and 64 for the secret
// one.
TEST_F(SignScratch, KeysOfTheWrongKindAreRefused) {
    SignTwoFiles();

    const Result signedWithPublic = Run({"sign", "tessalon.pub", "PictorX"});
    EXPECT_EQ(signedWithPublic.status, 1);
    EXPECT_TRUE(signedWithPublic.err.contains("no secret key"))
        << signedWithPublic.err.toStdString();
    const Result checkedWithSecret = Run({"verify", "tessalon.key", "PictorX"});
    EXPECT_EQ(checkedWithSecret.status, 1);
    EXPECT_TRUE(checkedWithSecret.err.contains("no public key"));
    // The error for a secret key given as a public one must not print the key's text.
    EXPECT_FALSE(
        checkedWithSecret.err.contains(QString::fromLatin1(Read("tessalon.key").trimmed())));
}

struct BadUseRow {
    std::string name;
    QStringList arguments;
};

// With "same" given twice, the public and the secret key would go to one file, so this counts as
// bad use as well.
const BadUseRow kBadUses[] = {
    {"no_command", {}},
    {"unknown_command", {"publish", "a"}},
    {"keygen_one_file", {"keygen", "only.pub"}},
    {"keygen_three_files", {"keygen", "a.pub", "a.key", "extra"}},
    {"keygen_same_file_twice", {"keygen", "same", "same"}},
    {"sign_without_files", {"sign", "tessalon.key"}},
    {"verify_without_files", {"verify", "tessalon.pub"}},
};

class SignBadUseTest : public ::testing::TestWithParam<BadUseRow> {};

// The folder starts empty and needs no keys, since the arguments alone must be enough to refuse
// the run.
TEST_P(SignBadUseTest, PrintsUsageAndExitsWithTwo) {
    QTemporaryDir dir;
    const Result result = RunSign(dir.path(), GetParam().arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.contains("Usage:")) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    // Bad use writes nothing.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Uses, SignBadUseTest, ::testing::ValuesIn(kBadUses), RowName());

// Help that was asked for is a success: status 0 and text on standard output, while bad use prints
// its usage as an error.
TEST(SignHelpTest, HelpGoesToStandardOutput) {
    QTemporaryDir dir;
    const Result result = RunSign(dir.path(), {"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.out.contains("tessalon-sign verify PUBLIC_FILE FILE..."));
}

}  // namespace
