#include <gtest/gtest.h>

#include "batch/decoder_prober.h"

namespace {

TEST(ProbeTextTest, ReadsDurationSizeAndBitrate) {
    const QString info =
        "File Name: /v/clip.mp4\r\nFile Size: 14.31 mb\r\n"
        "Duration: 00:01:23.45, start: 0.000000, bitrate: 1234 kb/s\r\n"
        "Stream #0:0: Video: h264 (High), yuv420p, 640x360\r\n";
    const ProbedText fields = ReadProbedText(info);
    EXPECT_EQ(fields.durationClock, "00:01:23.45,");
    EXPECT_EQ(fields.durationClock.left(8), "00:01:23");
    EXPECT_EQ(fields.fileSize, "14.31 MB");
    EXPECT_EQ(fields.bitrate, "1234");
}

TEST(ProbeTextTest, UnknownBitrateAndMissingLabelsGiveEmptyTexts) {
    const ProbedText na = ReadProbedText("Duration: N/A, bitrate: N/A\r\n");
    EXPECT_EQ(na.bitrate, "");
    EXPECT_EQ(na.fileSize, "");
    const ProbedText none = ReadProbedText("");
    EXPECT_EQ(none.durationClock, "");
    EXPECT_EQ(none.bitrate, "");
}

TEST(ProbeTextTest, OneFrameIsTheLongerOfAFrameAtTheStreamsRateAnd25Fps) {
    struct Case {
        int64_t durationUs;
        int rateNum, rateDen;
        bool oneFrame;
    };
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
    const std::pair<int64_t, const char*> cases[] = {
        {128000, "128"}, {127999, "127.999"}, {64000, "64"}, {-1, "128"}, {96500, "96.5"}};
    for (const auto& [bits, text] : cases) EXPECT_EQ(AudioBitrateText(bits), text) << bits;
}

TEST(ProbeTextTest, VideoBitrateUsesTheStreamRateOnlyWithinItsRange) {
    struct Case {
        int64_t stream;
        const char* expected;
    };
    const Case cases[] = {{800000, "800"}, {6000000, "1234"}, {1000, "1234"},
                          {1001, "1"},     {4999999, "4999"}, {-1, "1234"}};
    for (const Case& c : cases) EXPECT_EQ(VideoBitrateText("1234", c.stream), c.expected);
}

}  // namespace
