#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small media files made at test time with the ffmpeg tool, once per test run, in a scratch
// folder that is removed when the run ends.
namespace test_clips {

enum class Clip {
    H264Aac,      // mp4, 64x48, 25 fps, 1 s (25 frames), stereo AAC 44.1 kHz
    Mpeg4Mp3Avi,  // avi, 48x32, 10 fps, 1 s (10 frames), mono MP3 22.05 kHz
    Silent,       // mp4, 64x48, 10 fps, 1 s (10 frames), no audio
    OddSize,      // mp4, 35x27 MPEG-4 part 2, 10 fps, 0.5 s (5 frames)
    OneFrame,     // mp4, 32x32, one picture at 25 fps
    Ntsc,         // mp4, 64x48 at 30000/1001 fps, 0.5 s (15 frames)
    Red,          // mp4, 32x32 solid red, 10 fps, 0.3 s
    Seekable,     // mp4, 64x48, 25 fps, 2 s (50 frames), a keyframe every 10, B-frames
    Matroska,     // mkv, 64x48, 25 fps, 2 s (50 frames), a keyframe every 10
    AudioOnly,    // wav, 0.5 s of sine tone
    CoverArt,     // mp3 with a picture attached as cover art, no moving video
    Bt709,        // mp4, 64x48 H.264 tagged BT.709, one flat blue-grey colour, 10 fps, 0.3 s
    Subtitled,    // mkv, 64x48 MPEG-4 part 2, 10 fps, 1 s (10 frames), one SubRip stream of
                  // kSubtitledCues cues
    GreyRamp,     // mkv, 32x24 lossless FFV1 RGB, 25 fps, 4 s (100 frames), frame i flat grey
                  // GreyRampLevel(i)
    LongAac,      // mp4, 64x48 H.264, 25 fps, 3 s (75 frames), a keyframe every 25, mono AAC
                  // 44.1 kHz sine tone
    Turned,       // mp4, stored 64x48 with a white square at its top left, and a display
                  // matrix turning it a quarter clockwise: seen 48x64, the square top right;
                  // 10 fps, 0.5 s (5 frames)
};

// The grey of frame i of Clip::GreyRamp.
inline int GreyRampLevel(int frame) {
    return 2 * frame + 20;
}

// The number of cues in the subtitle stream of Clip::Subtitled.
inline constexpr int kSubtitledCues = 3;

// The clip's picture size, frame rate as num / den, and number of pictures.
struct VideoFacts {
    int width, height;
    int rateNum, rateDen;
    int frames;
};
VideoFacts FactsOf(Clip clip);

// Path of the clip, made at first use. Empty when the ffmpeg tool failed.
QString PathOf(Clip clip);

// The scratch folder itself, for tests that need a folder or their own files.
QString Folder();
// Writes `bytes` into the scratch folder under `name` and returns the path.
QString WriteFile(const QString& name, const QByteArray& bytes);
// A copy of the first `fraction` of the clip's bytes.
QString TruncatedCopy(Clip clip, double fraction, const QString& name);
// The same of any file; empty when it can not be read.
QString TruncatedFile(const QString& path, double fraction, const QString& name);
// A copy of the clip under another name (for names with unusual characters).
QString CopyAs(Clip clip, const QString& name);

// The real footage beside the source tree (a 30-second 854x480 clip with 5.1 sound); empty
// when it is not there.
QString RealFootage();

// Makes `name` in the scratch folder with the ffmpeg tool, given its arguments (space
// separated, between "-y" and the output name); empty when the tool failed.
QString MadeWithTool(const QString& name, const QString& arguments);

}  // namespace test_clips
