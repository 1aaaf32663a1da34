/*
 * Checks the functions that turn a probe's numbers into job texts, and those that decide whether a
 * length is one frame and which video bit rate counts. No file is opened: tables of inputs and
 * results pin the rounding and the edges of each range. Durations are in microseconds and rates in
 * bits per second.
 */
#include <gtest/gtest.h>

#include "batch/decoder_prober.h"
#include "batch/job_texts.h"

namespace {

TEST(ProbeTextTest, DurationIsTheClockOfTheReportCutToSeconds) {
    // Rounded to hundredths first, then cut to seconds: 999999 becomes 1.00 s and shows 00:00:01,
    // while 994999 becomes 0.99 s and shows 00:00:00.
    const std::pair<int64_t, const char*> cases[] = {
        {83450000, "00:01:23"}, {999999, "00:00:01"},     {994999, "00:00:00"},
        {0, "00:00:00"},        {3599995000, "01:00:00"}, {-1, "N/A"},
    };
    for (const auto& [us, text] : cases) EXPECT_EQ(DurationText(us), text) << us;
}

TEST(ProbeTextTest, SizeIsTheReportsInUpperCase) {
    // 1024 is still written in bytes; the next unit starts above it.
    const std::pair<int64_t, const char*> cases[] = {
        {15000000, "14.31 MB"}, {2000000000, "1.86 GB"}, {2048, "2.00 KB"}, {1024, "1024 BYTE"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(FileSizeText(bytes), text) << bytes;
}

TEST(ProbeTextTest, VideoBitrateIsWholeKbpsOrEmpty) {
    // The division drops the remainder, so 999 gives "0", whereas a rate of zero or below gives no
    // text at all.
    const std::pair<int64_t, const char*> cases[] = {
        {1234000, "1234"}, {1234999, "1234"}, {999, "0"}, {0, ""}, {-1, ""}};
    for (const auto& [bits, text] : cases) EXPECT_EQ(VideoBitrateText(bits), text) << bits;
}

TEST(ProbeTextTest, OneFrameIsADurationThatReadsFourHundredths) {
    // 35000 to 44999 is the range that rounds to 0.04 s.
    const std::pair<int64_t, bool> cases[] = {{34999, false}, {35000, true},  {40000, true},
                                              {44999, true},  {45000, false}, {-1, false}};
    for (const auto& [us, one] : cases) EXPECT_EQ(ReadsAsOneFrame(us), one) << us;
}

TEST(ProbeTextTest, OneFrameIsTheLongerOfAFrameAtTheStreamsRateAnd25Fps) {
    struct Case {
        int64_t durationUs;
        int rateNum, rateDen;
        bool oneFrame;
    };
    // The limit is the longer of one frame and 40000, plus 5000 for rounding. At 25/1 that makes
    // 45000 pass and 45001 fail; at 100/10 a frame lasts 100000, so 105000 passes. At 60/1 the
    // 40000 rules. An unknown length (-1) or zero counts as one frame.
    const Case cases[] = {
        {-1, 25, 1, true},          {0, 0, 0, true},          {40000, 25, 1, true},
        {45000, 25, 1, true},       {45001, 25, 1, false},    {40000, 0, 0, true},
        {80000, 0, 0, false},       {40000, 60, 1, true},     {100000, 100, 10, true},
        {105000, 100, 10, true},    {200000, 100, 10, false}, {5000000, 1, 5, true},
        {38367, 30000, 1001, true}, {1000000, 25, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LastsOneFrameAtMost(c.durationUs, c.rateNum, c.rateDen), c.oneFrame)
            << c.durationUs << " us at " << c.rateNum << "/" << c.rateDen;
    }
}

TEST(ProbeTextTest, AudioBitrateInShortestFormOr128) {
    // Fractions are kept here, unlike in the video rate: 96500 gives "96.5". Zero and negative
    // rates fall back to "128".
    const std::pair<int64_t, const char*> cases[] = {{128000, "128"}, {127999, "127.999"},
                                                     {64000, "64"},   {-1, "128"},
                                                     {96500, "96.5"}, {0, "128"}};
    for (const auto& [bits, text] : cases) EXPECT_EQ(AudioBitrateText(bits), text) << bits;
}

TEST(ProbeTextTest, VideoBitrateUsesTheStreamRateOnlyWithinItsRange) {
    struct Case {
        int64_t stream;
        int64_t expected;
    };
    // 1234567 stands for the rate used when the stream's own is out of range: 1000 is refused and
    // 1001 taken.
    const Case cases[] = {{800000, 800000}, {6000000, 1234567}, {1000, 1234567},
                          {1001, 1001},     {4999999, 4999999}, {-1, 1234567}};
    for (const Case& c : cases) EXPECT_EQ(ProbedVideoBitrate(1234567, c.stream), c.expected);
}

}  // namespace
