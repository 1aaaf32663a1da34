/*
 * Builds whole program files with a payload appended, opens them through setup::EmbeddedPayload
 * and checks what comes back. WriteContainer writes kProgram and then the entries through
 * PayloadWriter, and the intact file must read back entry by entry. Other tests damage, cut or
 * rearrange the bytes of such a file and expect Open to return null with a reason. Their byte
 * positions are counted back from the file's end, where the index is followed by the trailer with
 * the digest last, so a change to the format or to SampleEntries must be carried over to them.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <vector>

#include "setup/payload/embedded_payload.h"
#include "setup/payload/payload_check.h"
#include "setup/payload/payload_format.h"
#include "setup/payload/payload_list.h"
#include "setup/payload/payload_writer.h"
#include "support/table_rows.h"

namespace {

namespace fmt = setup::payload_format;

// What goes into PayloadWriter::Add and has to come back from EmbeddedPayload.
struct Entry {
    QString path;
    QByteArray bytes;
    bool executable;
};

// Three rounds of 0 to 255, 768 bytes in all, so zero bytes, line ends and bytes above 127 must
// survive the trip.
QByteArray AllByteValues() {
    QByteArray bytes;
    for (int round = 0; round < 3; ++round)
        for (int value = 0; value < 256; ++value) bytes.append(static_cast<char>(value));
    return bytes;
}

const std::vector<Entry>& SampleEntries() {
    // The second entry's literal is split after \x7f because the E that follows would be read as
    // another hex digit. Its length 12 is that byte plus the 11 characters after it. The list also
    // covers an empty entry and a path with a non-ASCII letter.
    static const std::vector<Entry> entries = {
        {QStringLiteral("Help.txt"), QByteArray("https://example.com/\n"), false},
        {QStringLiteral("Pictor"),
         QByteArray("\x7f"
                    "ELF program",
                    12),
         true},
        {QStringLiteral("Setup.ini"), QByteArray(), false},
        {QStringLiteral("Data/lib\u00e9.so.1"), AllByteValues(), false},
        {QStringLiteral("Example/Animated/010.gif"), QByteArray(70000, 'g'), false},
    };
    return entries;
}

// 35 bytes repeated 40 times, 1400 in all.
const QByteArray kProgram = QByteArray("#!program bytes before the payload\n").repeated(40);

// A program file with the entries appended as its payload.
QString WriteContainer(const QTemporaryDir& dir, const std::vector<Entry>& entries) {
    const QString path = dir.filePath(QStringLiteral("Setup"));
    QFile file(path);
    // The ASSERT macros return without a value, so a helper with a result has to use EXPECT.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kProgram);
    // The writer gets the file still open and already past the program bytes, so the payload lands
    // behind them.
    setup::PayloadWriter writer(file);
    for (const Entry& entry : entries)
        EXPECT_TRUE(writer.Add(entry.path, entry.bytes, entry.executable))
            << writer.Error().toStdString();
    // Finish follows the last Add. The file closes at the return, so callers that read by path see
    // all the bytes.
    EXPECT_TRUE(writer.Finish()) << writer.Error().toStdString();
    return path;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failure here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

TEST(PayloadContainer, EveryEntryReadsBackWithItsPathBytesAndFlag) {
    QTemporaryDir dir;
    const QString path = WriteContainer(dir, SampleEntries());
    // The program's own bytes stay first, untouched.
    EXPECT_TRUE(ReadAll(path).startsWith(kProgram));

    QString error;
    const auto payload = setup::EmbeddedPayload::Open(path, &error);
    ASSERT_NE(payload, nullptr) << error.toStdString();
    ASSERT_EQ(payload->Count(), static_cast<int>(SampleEntries().size()));
    for (int n = 1; n <= payload->Count(); ++n) {
        // Entry numbers start at 1, the vector at 0.
        const Entry& entry = SampleEntries()[static_cast<size_t>(n - 1)];
        SCOPED_TRACE(entry.path.toStdString());
        EXPECT_EQ(payload->RelativePath(n), entry.path);
        EXPECT_EQ(payload->Executable(n), entry.executable);
        EXPECT_EQ(payload->Size(n), entry.bytes.size());
        const auto bytes = payload->Bytes(n);
        // The empty third entry must give an empty array, not nothing; only a failed read may lack
        // a value.
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, entry.bytes);
    }
    // Reading again, out of order, gives the same bytes.
    EXPECT_EQ(payload->Bytes(4).value(), AllByteValues());
}

TEST(PayloadContainer, NumbersOutsideTheListGiveNothing) {
    QTemporaryDir dir;
    const auto payload =
        setup::EmbeddedPayload::Open(WriteContainer(dir, SampleEntries()), nullptr);
    ASSERT_NE(payload, nullptr);
    // With five sample entries this tries 0, -1 and 6, the nearest numbers on both sides of the
    // valid range.
    for (int n : {0, -1, payload->Count() + 1}) {
        EXPECT_TRUE(payload->RelativePath(n).isEmpty());
        EXPECT_FALSE(payload->Bytes(n).has_value());
        EXPECT_FALSE(payload->Executable(n));
        // -1 keeps a wrong number apart from an empty entry, whose size is 0.
        EXPECT_EQ(payload->Size(n), -1);
    }
}

// No entries is not the same as no payload: Finish has still run on this file, so it opens with a
// count of 0.
TEST(PayloadContainer, AnEmptyPayloadIsValid) {
    QTemporaryDir dir;
    const auto payload = setup::EmbeddedPayload::Open(WriteContainer(dir, {}), nullptr);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->Count(), 0);
}

TEST(PayloadContainer, WriterRefusesPathsTheInstallerCouldNotJoinSafely) {
    const char* paths[] = {"",       "/etc/passwd", "../Pictor", "Data/../../x", "Data//x",
                           "./Help", "Data/",       "a\\b",      "Example/."};
    // Each path gets a new file and writer, so the error and the count come from that one refusal.
    for (const char* path : paths) {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("out")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        setup::PayloadWriter writer(file);
        EXPECT_FALSE(writer.Add(QString::fromLatin1(path), QByteArray("x"), false)) << path;
        EXPECT_FALSE(writer.Error().isEmpty());
        EXPECT_EQ(writer.Count(), 0);
    }
}

TEST(PayloadContainer, ProgramWithoutPayloadIsRefused) {
    QTemporaryDir dir;
    // An empty file and a program of 1400 bytes without a payload must give the same message.
    for (const QByteArray& content : {QByteArray(), kProgram}) {
        const QString path = dir.filePath(QStringLiteral("plain"));
        WriteAll(path, content);
        QString error;
        EXPECT_EQ(setup::EmbeddedPayload::Open(path, &error), nullptr);
        EXPECT_TRUE(error.contains(QStringLiteral("missing or incomplete"))) << error.toStdString();
    }
    QString error;
    EXPECT_EQ(setup::EmbeddedPayload::Open(dir.filePath(QStringLiteral("missing")), &error),
              nullptr);
    EXPECT_FALSE(error.isEmpty());
}

// Where a damaged copy has one byte flipped, counted from the end of the payload's records
// (negative: from the file's end).
struct Flip {
    const char* name;
    // Subtracted from the size of the whole file, so 1 is its last byte.
    qint64 fromEnd;
    const char* reason;  // in the message
};

class DamagedPayload : public ::testing::TestWithParam<Flip> {};

TEST_P(DamagedPayload, OneFlippedByteIsRefused) {
    QTemporaryDir dir;
    const QString path = WriteContainer(dir, SampleEntries());
    QByteArray bytes = ReadAll(path);
    const qint64 at = bytes.size() - GetParam().fromEnd;
    // XOR with a nonzero mask changes the byte whatever its value, so the damage is real in each
    // row.
    bytes[at] = static_cast<char>(bytes.at(at) ^ 0x10);
    WriteAll(path, bytes);
    QString error;
    EXPECT_EQ(setup::EmbeddedPayload::Open(path, &error), nullptr);
    EXPECT_TRUE(error.contains(QLatin1String(GetParam().reason))) << error.toStdString();
}

// One 8-byte offset for each of the five sample entries, 40 bytes; adding an entry there changes
// this.
const qint64 kIndexSize = 5 * 8;
const qint64 kLast = 70000;  // bytes of the last entry, just before the index

// The digest takes the last 32 bytes, so 33 is the high byte of the little-endian length stored 40
// to 33 bytes from the end; flipping it changes the length by 2^60. For last_entry_path the sum
// steps over the trailer, the index, the contents and the nine bytes between path and contents,
// then five back into the path, to the last 0 of "010.gif".
INSTANTIATE_TEST_SUITE_P(
    Container, DamagedPayload,
    ::testing::Values(
        Flip{"digest", 1, "checksum mismatch"},
        // The high bytes of the sizes: far past the file, or the checksum no longer holds.
        Flip{"payload_length", 33, "truncated"}, Flip{"index_offset", 41, "checksum mismatch"},
        Flip{"count", 49, "checksum mismatch"}, Flip{"version", 53, "unknown format"},
        Flip{"magic", 64, "missing or incomplete"},
        Flip{"index", fmt::kTrailerSize + 3, "checksum mismatch"},
        Flip{"last_entry_bytes", fmt::kTrailerSize + kIndexSize + kLast / 2, "checksum mismatch"},
        Flip{"last_entry_path", fmt::kTrailerSize + kIndexSize + kLast + 8 + 1 + 5,
             "checksum mismatch"}),
    RowName());

TEST(PayloadContainer, TruncatedCopiesAreRefused) {
    QTemporaryDir dir;
    const QString path = WriteContainer(dir, SampleEntries());
    const QByteArray whole = ReadAll(path);
    // The last cut leaves exactly the 1400 program bytes.
    const qint64 cuts[] = {1, fmt::kTrailerSize, whole.size() / 2, whole.size() - kProgram.size()};
    for (qint64 cut : cuts) {
        WriteAll(path, whole.left(whole.size() - cut));
        QString error;
        EXPECT_EQ(setup::EmbeddedPayload::Open(path, &error), nullptr) << "cut " << cut;
        EXPECT_FALSE(error.isEmpty());
    }
}

// The flipped index byte above is already caught by the checksum. Renewing the digest lets the
// file past that check, so the refusal has to come from the check of the offsets themselves.
TEST(PayloadContainer, ABadLayoutIsRefusedEvenWithAMatchingChecksum) {
    QTemporaryDir dir;
    const QString path = WriteContainer(dir, SampleEntries());
    QByteArray bytes = ReadAll(path);
    // Swap the first two index offsets, then seal the payload again with a fresh checksum.
    const qint64 index = bytes.size() - fmt::kTrailerSize - kIndexSize;
    // A copy, needed because the next line overwrites these eight bytes. Both replacements keep
    // the length, so later positions hold.
    const QByteArray first = bytes.mid(index, 8);
    bytes.replace(index, 8, bytes.mid(index + 8, 8));
    bytes.replace(index + 8, 8, first);
    // The payload length is the eight bytes right before the 32-byte digest, hence 40 from the
    // end.
    const quint64 length = qFromLittleEndian<quint64>(bytes.constData() + bytes.size() - 40);
    // The length leaves out the trailer, so both are taken off to find the payload's first byte.
    const qint64 start = bytes.size() - fmt::kTrailerSize - static_cast<qint64>(length);
    // The digest covers the payload and the trailer up to the digest itself, but not the program
    // bytes in front.
    const QByteArray digest = QCryptographicHash::hash(
        bytes.mid(start, bytes.size() - fmt::kDigestSize - start), QCryptographicHash::Sha256);
    bytes.replace(bytes.size() - fmt::kDigestSize, fmt::kDigestSize, digest);
    WriteAll(path, bytes);

    QString error;
    EXPECT_EQ(setup::EmbeddedPayload::Open(path, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("bad layout"))) << error.toStdString();
}

TEST(PayloadCheck, AcceptsOnlyTheListedEntriesInOrder) {
    std::vector<Entry> listed;
    // Empty contents and a false flag pass the check below, which shows that it does not judge
    // them.
    for (const QString& path : setup::PayloadList()) listed.push_back({path, QByteArray(), false});
    QTemporaryDir dir;
    auto payload = setup::EmbeddedPayload::Open(WriteContainer(dir, listed), nullptr);
    ASSERT_NE(payload, nullptr);
    EXPECT_TRUE(setup::PayloadListMismatch(*payload).isEmpty());

    std::vector<Entry> swapped = listed;
    // Indexes 16 and 17 are entries 17 and 18. The count stays right, so only a comparison of the
    // order can notice.
    std::swap(swapped[16], swapped[17]);
    std::vector<Entry> shorter(listed.begin(), listed.end() - 1);
    for (const auto& entries : {swapped, shorter}) {
        // WriteContainer uses one fixed file name, so a folder per case keeps the files apart.
        QTemporaryDir other;
        payload = setup::EmbeddedPayload::Open(WriteContainer(other, entries), nullptr);
        // Both files are sound containers and must open; it is the list check that turns them
        // down.
        ASSERT_NE(payload, nullptr);
        EXPECT_FALSE(setup::PayloadListMismatch(*payload).isEmpty());
    }
}

}  // namespace
