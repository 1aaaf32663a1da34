// A video whose pictures change size or pixel format part-way: every picture reaches the hook
// and the encoder at the size the video was opened with, the later ones scaled into it with
// their shape kept, and the hook draws on them where it drew on the first.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <string>
#include <tuple>
#include <vector>

#include "decoded_pictures.h"
#include "encoder_outputs.h"
#include "media/encoder.h"
#include "size_change_clips.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

namespace {

using size_change_clips::kFirstHeight;
using size_change_clips::kFirstWidth;
using size_change_clips::LaterPart;

struct OutputKind {
    const char* name;
    const char* options;
    const char* extension;
};

const OutputKind kOutputKinds[] = {
    {"h264_mp4", " -c:v libx264", "mp4"},
    {"mpeg4_avi", " -c:v mpeg4 -qscale 3", "avi"},
};

// Where the hook draws on every picture: the top right, in what are bars of the wide part.
const QRect kHookMark(288, 8, 16, 16);

using SizeChangeRow = std::tuple<LaterPart, OutputKind, bool>;

class EncoderSizeChange : public ::testing::TestWithParam<SizeChangeRow> {};

TEST_P(EncoderSizeChange, KeepsTheFirstSizeWithTheLaterPartScaledIntoIt) {
    const auto& [later, kind, rowsOnly] = GetParam();
    const QString input = size_change_clips::MadeClip(later);
    ASSERT_FALSE(input.isEmpty());
    const QString output = QDir(test_clips::Folder())
                               .filePath(QStringLiteral("size_change_%1_%2_%3.%4")
                                             .arg(later.name, kind.name)
                                             .arg(rowsOnly)
                                             .arg(kind.extension));
    QFile::remove(output);

    media::Encoder encoder;
    std::vector<QSize> hooked;  // the hook runs on one thread, a picture at a time
    encoder.SetVideoInputHook([&hooked](QImage& image, int64_t, int) {
        hooked.push_back(image.size());
        QPainter(&image).fillRect(kHookMark, Qt::white);
    });
    if (rowsOnly) {
        encoder.SetVideoRowsHook([](QImage&, int64_t, int) {
            return std::pair(kHookMark.top(), kHookMark.bottom() + 1);
        });
    }
    QSignalSpy ended(&encoder, &media::Encoder::TaskEnded);
    media::TOutputOptions options =
        encoder_outputs::FromText(output, QString::fromLatin1(kind.options));
    options.VideoHook = true;
    options.HookBitsPerPixel = 32;
    ASSERT_EQ(encoder.AddTask({input}), 0) << encoder.LastError().toStdString();
    ASSERT_GE(encoder.SetOutput(0, options), 0) << encoder.LastError().toStdString();
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    const auto end = ended.at(0).at(0).value<media::TTerminateInfo>();
    ASSERT_TRUE(end.Finished && !end.Error) << end.Message.toStdString();

    // Every picture of the input, the later part's included (the join may cost one).
    const std::vector<media::FramePtr> own = decoded_pictures::DecodeAll(input);
    const int pictures = static_cast<int>(own.size());
    ASSERT_GE(pictures, size_change_clips::kFirstPictures + size_change_clips::kLaterPictures - 2);
    ASSERT_EQ(own.back()->width, later.width);
    ASSERT_EQ(static_cast<int>(hooked.size()), pictures);
    for (const QSize& size : hooked) EXPECT_EQ(size, QSize(kFirstWidth, kFirstHeight));

    const std::vector<media::FramePtr> written = decoded_pictures::DecodeAll(output);
    ASSERT_EQ(static_cast<int>(written.size()), pictures);
    for (const media::FramePtr& picture : written) {
        EXPECT_EQ(picture->width, kFirstWidth);
        EXPECT_EQ(picture->height, kFirstHeight);
    }
    // The last pictures are the later part's.
    for (int n = pictures - size_change_clips::kLaterPictures + 2; n < pictures; ++n) {
        const AVFrame& picture = *written[n];
        EXPECT_TRUE(size_change_clips::MarkInPlace(picture, later)) << "picture " << n;
        const QPoint hook = kHookMark.center();
        EXPECT_GT(size_change_clips::LumaAt(picture, hook.x(), hook.y()), 200) << "picture " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Parts, EncoderSizeChange,
                         ::testing::Combine(::testing::ValuesIn(size_change_clips::kLaterParts),
                                            ::testing::ValuesIn(kOutputKinds), ::testing::Bool()),
                         [](const auto& info) {
                             const LaterPart& later = std::get<0>(info.param);
                             const OutputKind& kind = std::get<1>(info.param);
                             return std::string(later.name) + "_" + kind.name +
                                    (std::get<2>(info.param) ? "_drawn_rows" : "_whole");
                         });

}  // namespace
