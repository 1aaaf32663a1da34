/*
 * Checks the exact text of three formatting functions, for file sizes, the duration line and frame
 * rates, with tables of inputs and expected strings. The rows sit mostly at the edges where the
 * unit, the rounding or the "unknown" form changes, and one further test pins the column at which
 * the clock starts.
 */
#include "media/info_text.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

namespace {

struct SizeRow {
    const char* name;
    int64_t bytes;
    const char* text;
};

// Units are powers of 1024, and a size moves to the next unit only when it is above the limit, not
// at it: 1024 stays in bytes and 1025 becomes 1.00 KB. Fifteen million over 1048576 is 14.3051,
// shown as 14.31.
const SizeRow kSizeRows[] = {
    {"zero", 0, "0 Byte"},
    {"one kibibyte is still bytes", 1024, "1024 Byte"},
    {"just above one kibibyte", 1025, "1.00 KB"},
    {"one and a half kibibytes", 1536, "1.50 KB"},
    {"one mebibyte is still kibibytes", 1048576, "1024.00 KB"},
    {"just above one mebibyte", 1048577, "1.00 MB"},
    {"fifteen million", 15000000, "14.31 MB"},
    {"one gibibyte is still mebibytes", 1073741824, "1024.00 MB"},
    {"just above one gibibyte", 1073741825, "1.00 GB"},
    {"two thousand million", 2000000000, "1.86 GB"},
    {"beyond 32 bits", 10737418240, "10.00 GB"},
};

class FileSizeTest : public ::testing::TestWithParam<SizeRow> {};

TEST_P(FileSizeTest, Formats) {
    EXPECT_EQ(media::FormatFileSize(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Media, FileSizeTest, ::testing::ValuesIn(kSizeRows), RowName());

struct DurationRow {
    const char* name;
    // In microseconds; -1 gives "N/A".
    int64_t durationUs;
    // Without a value the "start:" part is left out altogether, while a start of zero is printed.
    std::optional<int64_t> startUs;
    // In bits per second, cut down to whole thousands: 123456 shows 123 and 999 shows 0. Zero and
    // -1 show "N/A".
    int64_t bitRate;
    const char* line;
};

const DurationRow kDurationRows[] = {
    {"one second from zero", 1000000, 0, 123456,
     "Duration: 00:00:01.00, start: 0.000000, bitrate: 123 kb/s"},
    {"hours minutes seconds round to hundredths", 3723456000, std::nullopt, 1176000,
     "Duration: 01:02:03.46, bitrate: 1176 kb/s"},
    {"just under half a hundredth rounds down", 3454999, std::nullopt, 1000,
     "Duration: 00:00:03.45, bitrate: 1 kb/s"},
    {"rounding carries into the minute", 59995000, std::nullopt, 64000,
     "Duration: 00:01:00.00, bitrate: 64 kb/s"},
    {"one frame at 25 fps", 40000, 1400000, 999,
     "Duration: 00:00:00.04, start: 1.400000, bitrate: 0 kb/s"},
    {"negative start", 2000000, -500000, 8000,
     "Duration: 00:00:02.00, start: -0.500000, bitrate: 8 kb/s"},
    {"start with microseconds", 2000000, 1234567, 8000,
     "Duration: 00:00:02.00, start: 1.234567, bitrate: 8 kb/s"},
    {"unknown bit rate", 5000000, 0, 0, "Duration: 00:00:05.00, start: 0.000000, bitrate: N/A"},
    {"unknown duration and bit rate", -1, std::nullopt, -1, "Duration: N/A, bitrate: N/A"},
    {"over a hundred hours", 360000000000, std::nullopt, 1000,
     "Duration: 100:00:00.00, bitrate: 1 kb/s"},
};

class DurationLineTest : public ::testing::TestWithParam<DurationRow> {};

TEST_P(DurationLineTest, Formats) {
    const DurationRow& row = GetParam();
    EXPECT_EQ(media::FormatDurationLine(row.durationUs, row.startUs, row.bitRate), row.line);
}

INSTANTIATE_TEST_SUITE_P(Media, DurationLineTest, ::testing::ValuesIn(kDurationRows), RowName());

TEST(DurationLineTest, TheJobListReadsEightClockCharactersTenAfterTheLabel) {
    const QString line = media::FormatDurationLine(83450000, 0, 1000);
    // "Duration: " with its space is ten characters long, so the offset lands on the first digit
    // of the hours. Eight characters then take 00:01:23 and leave the .45 behind; changing the
    // label or its spacing breaks this.
    EXPECT_EQ(line.mid(line.indexOf("Duration:") + 10, 8), "00:01:23");
}

struct RateRow {
    const char* name;
    int64_t num, den;
    const char* text;
};

// A quotient that comes out whole is printed without decimals, so 50/2 gives "25 fps"; others get
// two, as 24000/1001 = 23.976 gives 23.98. A zero denominator must give empty text and not a
// division.
const RateRow kRateRows[] = {
    {"whole", 25, 1, "25 fps"},         {"whole from a reducible fraction", 50, 2, "25 fps"},
    {"NTSC", 30000, 1001, "29.97 fps"}, {"film NTSC", 24000, 1001, "23.98 fps"},
    {"below one", 1, 2, "0.50 fps"},    {"unknown", 0, 0, ""},
    {"zero denominator", 25, 0, ""},
};

class FrameRateTest : public ::testing::TestWithParam<RateRow> {};

TEST_P(FrameRateTest, Formats) {
    EXPECT_EQ(media::FormatFrameRate(GetParam().num, GetParam().den), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Media, FrameRateTest, ::testing::ValuesIn(kRateRows), RowName());

}  // namespace
