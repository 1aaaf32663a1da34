/*
 * Pins down how the settings file is read and written, down to the exact bytes. Some tests write
 * through the class and inspect the raw file, others place raw text on disk and read it through
 * the class. Together they fix the CRLF line ends, the default section [Setup], the fallback to
 * the caller's default for absent or malformed values, and the exception for a write that cannot
 * be done. The file is shared state: each write must reach it before the call returns.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using settings::SettingsFile;
using settings::SettingsWriteError;

namespace {

class SettingsFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return dir.path() + "/" + name; }
    // The QFile closes at the end of the function, so the bytes are on disk before a reader opens
    // the path. ASSERT_TRUE needs a void function and leaves just this helper, not the calling
    // test.
    void WriteRaw(const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives an empty array, so a byte comparison fails in the normal
    // way.
    QByteArray ReadRaw() const {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }

    QTemporaryDir dir;
    // Its initializer calls PathOf, which uses dir, so dir must be declared first.
    QString path = PathOf("Setup.ini");
};

// Reading must not create the file; the existence check comes before the first write for that
// reason.
TEST_F(SettingsFileTest, MissingFileReadsDefaultsAndFirstWriteCreatesIt) {
    SettingsFile file(path);
    EXPECT_EQ(file.ReadString("Snap", "JPEG"), "JPEG");
    EXPECT_EQ(file.ReadInteger("ThreadMode", 3), 3);
    EXPECT_TRUE(file.ReadBool("Sound", true));
    EXPECT_FALSE(QFile::exists(path));

    file.WriteString("Snap", "BMP");
    EXPECT_EQ(ReadRaw(), QByteArray("[Setup]\r\nSnap=BMP\r\n"));
}

TEST_F(SettingsFileTest, WritesIntegersAsDecimalAndBooleansAsOneOrZero) {
    SettingsFile file(path);
    file.WriteInteger("ThreadMode", -5);
    file.WriteBool("Sound", false);
    file.WriteBool("Updata", true);
    EXPECT_EQ(ReadRaw(), QByteArray("[Setup]\r\nThreadMode=-5\r\nSound=0\r\nUpdata=1\r\n"));
    EXPECT_EQ(file.ReadInteger("ThreadMode", 3), -5);
    EXPECT_FALSE(file.ReadBool("Sound", true));
    EXPECT_TRUE(file.ReadBool("Updata", false));
}

TEST_F(SettingsFileTest, IntegerReadingRules) {
    struct Case {
        const char* stored;
        int expected;
    };
    // Hexadecimal may fill 32 bits and is taken as signed, so 0xFFFFFFFF is -1, while the nine
    // digits of 0x123456789 are too many. Decimal must fit a signed int, so 2147483648 falls back
    // to 99. Text that is only partly a number, such as 12abc, also gives the default, but spaces
    // around a number do not matter.
    const Case cases[] = {
        {"42", 42},         {"-7", -7}, {"+8", 8},           {"0x1F", 31}, {"0X1f", 31},
        {"0xFFFFFFFF", -1}, {"0x", 99}, {"0x123456789", 99}, {"0xZZ", 99}, {"12abc", 99},
        {"abc", 99},        {"", 99},   {"2147483648", 99},  {"1.5", 99},  {"  17  ", 17},
    };
    for (const Case& c : cases) {
        SettingsFile file(path);
        file.WriteString("Value", c.stored);
        EXPECT_EQ(file.ReadInteger("Value", 99), c.expected) << "stored text: " << c.stored;
    }
}

TEST_F(SettingsFileTest, BooleansReadAnyNonZeroIntegerAsTrue) {
    SettingsFile file(path);
    const std::pair<const char*, bool> cases[] = {
        {"2", true}, {"-1", true}, {"0", false}, {"0x0", false}, {"yes", true /* default */}};
    for (const auto& [stored, expected] : cases) {
        file.WriteString("Sound", stored);
        EXPECT_EQ(file.ReadBool("Sound", true), expected) << stored;
    }
    // Here the default is false, so the true result can come only from the stored 16 and not from
    // a fallback.
    file.WriteString("Sound", "0x10");
    EXPECT_TRUE(file.ReadBool("Sound", false));
}

TEST_F(SettingsFileTest, ReadsAtMost2047CharactersOfAValue) {
    SettingsFile file(path);
    const QString longValue(3000, QLatin1Char('v'));
    file.WriteString("logo", longValue);
    EXPECT_EQ(file.ReadString("logo", ""), longValue.left(2047));
    // The file itself keeps the whole value.
    EXPECT_TRUE(ReadRaw().contains(longValue.toUtf8()));
}

TEST_F(SettingsFileTest, ReadsTheFormatWrittenByOtherTools) {
    // Section and key names match without regard to case, and the first Snap in the section wins
    // over the later one. Spaces around a value and enclosing quotes are dropped. LF and CRLF may
    // be mixed, and the Snap in [Other] must not be taken for the one in [Setup].
    WriteRaw(
        "; comment line\n"
        "[Other]\n"
        "Snap=Wrong\n"
        "[setup]\r\n"
        "  snap =  BMP  \r\n"
        "Logo=\"/pictures/logo.png\"\r\n"
        "Snap=Second\r\n");
    SettingsFile file(path);
    EXPECT_EQ(file.ReadString("Snap", "JPEG"), "BMP");
    EXPECT_EQ(file.ReadString("logo", ""), "/pictures/logo.png");
    EXPECT_EQ(SettingsFile(path, "Other").ReadString("snap", ""), "Wrong");
}

TEST_F(SettingsFileTest, WriteReplacesInPlaceAndKeepsTheRestOfTheFile) {
    WriteRaw("[Other]\nA=1\n\n[Setup]\nSnap=JPEG\nSound=1\n\n[Tail]\nB=2\n");
    SettingsFile file(path);
    file.WriteString("Snap", "BMP");
    file.WriteInteger("ThreadMode", 0);
    // The new key goes after the last entry of its section, before the blank line that separates
    // it from [Tail]. Lines that were not touched also change from LF to CRLF.
    EXPECT_EQ(ReadRaw(), QByteArray("[Other]\r\nA=1\r\n\r\n[Setup]\r\nSnap=BMP\r\nSound=1\r\n"
                                    "ThreadMode=0\r\n\r\n[Tail]\r\nB=2\r\n"));
}

TEST_F(SettingsFileTest, NonAsciiValuesRoundTrip) {
    SettingsFile file(path);
    const QString folder = QString::fromUtf8("/home/zoë/Vidéos/出力");
    file.WriteString("OutputDIR", folder);
    EXPECT_EQ(file.ReadString("OutputDIR", ""), folder);
}

TEST_F(SettingsFileTest, RefusedWriteRaisesWithThePath) {
    // The parent folder is absent, and a write is expected to fail and not to create it.
    const QString blocked = PathOf("missing-folder/Setup.ini");
    SettingsFile file(blocked);
    try {
        file.WriteString("Snap", "BMP");
        FAIL() << "write into a missing folder succeeded";
    } catch (const SettingsWriteError& error) {
        EXPECT_EQ(QString::fromStdString(error.what()), "Unable to write to " + blocked);
        EXPECT_EQ(error.Path(), blocked);
    }
}

TEST_F(SettingsFileTest, ValuesWithLineBreaksAreRefusedAndNothingIsStored) {
    SettingsFile file(path);
    file.WriteString("Snap", "JPEG");
    // Stored as it is, this value would put a second Snap line into the file and so change another
    // setting.
    EXPECT_THROW(file.WriteString("SnapDIR", "/tmp\r\nSnap=BMP"), SettingsWriteError);
    EXPECT_EQ(file.ReadString("Snap", ""), "JPEG");
    EXPECT_EQ(file.ReadString("SnapDIR", "none"), "none");
}

TEST_F(SettingsFileTest, EachWriteIsVisibleToANewReader) {
    // The writer stays alive while a separate object reads, so a write may not wait for the
    // destructor.
    SettingsFile writer(path);
    for (int i = 0; i < 5; ++i) {
        writer.WriteInteger("Date_count", i);
        EXPECT_EQ(SettingsFile(path).ReadInteger("Date_count", -1), i);
    }
}

}  // namespace
