/*
 * Pins how a file's report text and its stream numbers become the strings of the info fields.
 * LabelValue cuts a value out of the text and ShortFrameRate formats a rate. ReadInfoFields
 * combines text, stream info and file date, so its tests vary one source at a time over the shared
 * report.
 */
#include "app/info_fields.h"

#include <gtest/gtest.h>

namespace {

const QString kInfo =
    "File Name: /videos/holiday/clip.mp4\r\n"
    "File Size: 14.31 MB\r\n"
    "Duration: 00:01:23.45, start: 0.000000, bitrate: 6100 kb/s\r\n"
    "Stream #0:0: Video: h264 (High) (avc1 / 0x31637661), yuv420p, 640x360, 30 fps\r\n"
    "Stream #0:1: Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz, stereo, fltp, 128 kb/s\r\n";

TEST(InfoFieldsTest, LabelValuesEndAtACommaOrTheLineWithinTheWindow) {
    struct Case {
        const char* label;
        int window;
        bool stopAtLineEnd;
        const char* expected;
    };
    // The window counts from the start of the label: "File Name: " takes 11 of the 20 characters,
    // which leaves the 9 of "/videos/h". A label that isn't in the text gives an empty value.
    const Case cases[] = {
        {"Duration: ", 51, true, "00:01:23.45"},
        {"bitrate: ", 51, true, "6100 kb/s"},
        {"File Size: ", 51, true, "14.31 MB"},
        {"Video: ", 51, false, "h264 (High) (avc1 / 0x31637661)"},
        {"Missing: ", 51, true, ""},
        {"File Name: ", 20, true, "/videos/h"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LabelValue(kInfo, c.label, c.window, c.stopAtLineEnd), c.expected) << c.label;
}

TEST(InfoFieldsTest, FrameRatesHaveAtMostTwoDecimals) {
    // Rates are rounded, not cut (24000/1001 = 23.976 gives "23.98"), trailing zeros are dropped,
    // and 0/0 gives an empty text.
    const std::tuple<int, int, const char*> cases[] = {
        {30000, 1001, "29.97"}, {25, 1, "25"}, {24000, 1001, "23.98"}, {15, 2, "7.5"}, {0, 0, ""}};
    for (const auto& [num, den, text] : cases) EXPECT_EQ(ShortFrameRate(num, den), text);
}

TEST(InfoFieldsTest, FillsTheTwelveFields) {
    media::TVideoStreamInfo video;
    video.BitRate = 800000;
    video.Width = 640;
    video.Height = 360;
    video.FrameRateNum = 30000;
    video.FrameRateDen = 1001;
    media::TAudioStreamInfo audio;
    audio.BitRate = 127999;
    audio.SampleRate = 48000;
    audio.Channels = 2;
    const dialogs::InfoFields f =
        ReadInfoFields(kInfo, video, audio, QDateTime(QDate(2011, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(f.fileName, "clip.mp4");
    EXPECT_EQ(f.duration, "00:01:23.45");
    // 800000 comes from the stream and wins over the text's 6100 kb/s; at 6000000, in the next
    // test, the text wins.
    EXPECT_EQ(f.bitrate, "800 kbps");
    EXPECT_EQ(f.fileSize, "14.31 MB");
    EXPECT_EQ(f.fileDate, "2011-03-05,14:07:09");
    EXPECT_EQ(f.videoCodec, "h264");
    EXPECT_EQ(f.frameSize, "640 X 360 pixels");
    EXPECT_EQ(f.frameRate, "29.97 fps");
    EXPECT_EQ(f.audioCodec, "aac");
    EXPECT_EQ(f.audioBitrate, "127.999 kbps");
    EXPECT_EQ(f.sampleRate, "48000 Hz");
    EXPECT_EQ(f.channels, "2");
}

TEST(InfoFieldsTest, HighStreamBitrateKeepsTheTextAndNoAudioLeavesAudioEmpty) {
    media::TVideoStreamInfo video;
    video.BitRate = 6000000;
    const dialogs::InfoFields f =
        ReadInfoFields(kInfo, video, media::TAudioStreamInfo{}, QDateTime());
    EXPECT_EQ(f.bitrate, "6100 kb/s");
    EXPECT_EQ(f.audioBitrate, "");
    EXPECT_EQ(f.sampleRate, "");
    EXPECT_EQ(f.channels, "");
}

TEST(InfoFieldsTest, LongFileNamesAreCutAfter245Characters) {
    const QString name = "/" + QString(300, 'n');
    const dialogs::InfoFields f =
        ReadInfoFields("File Name: " + name + "\r\n", {}, {}, QDateTime());
    // The cut comes before the folder is dropped; the other way round, 245 letters would remain.
    EXPECT_EQ(f.fileName, QString(244, 'n'));  // 245 characters, the first is the separator
}

}  // namespace
