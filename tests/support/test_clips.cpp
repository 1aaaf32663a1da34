#include "support/test_clips.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace test_clips {

namespace {

struct Recipe {
    const char* fileName;
    QStringList arguments;  // between "-y" and the output name
    VideoFacts facts;
    // A file the tool reads besides its generated sources, written first into the scratch
    // folder; the argument kExtraInput stands for its path.
    const char* extraName = nullptr;
    const char* extraText = nullptr;
    // Arguments of a second pass that copies the made file's streams, for what the tool can
    // only write when copying (a display matrix).
    const char* copyArguments = nullptr;
};

constexpr auto kExtraInput = "{extra}";

// All three cues end within the clip's one second, and their number must agree with
// kSubtitledCues.
constexpr auto kSubRipText =
    "1\n00:00:00,000 --> 00:00:00,300\nFirst cue\n\n"
    "2\n00:00:00,400 --> 00:00:00,600\nSecond cue\n\n"
    "3\n00:00:00,700 --> 00:00:00,900\nThird cue\n\n";

// Splits at each single space, so no argument can contain one, and two spaces in a row would pass
// an empty argument to the tool.
QStringList Split(const char* text) {
    return QString::fromLatin1(text).split(QLatin1Char(' '));
}

Recipe RecipeOf(Clip clip) {
    switch (clip) {
        case Clip::H264Aac:
            return {"h264_aac.mp4",
                    Split("-f lavfi -i testsrc=size=64x48:rate=25:duration=1 "
                          "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=1 "
                          "-c:v libx264 -pix_fmt yuv420p -c:a aac -ac 2 -b:a 64k"),
                    {64, 48, 25, 1, 25}};
        case Clip::Mpeg4Mp3Avi:
            return {"mpeg4_mp3.avi",
                    Split("-f lavfi -i testsrc=size=48x32:rate=10:duration=1 "
                          "-f lavfi -i sine=frequency=440:sample_rate=22050:duration=1 "
                          "-c:v mpeg4 -c:a libmp3lame"),
                    {48, 32, 10, 1, 10}};
        case Clip::Silent:
            return {"silent.mp4",
                    Split("-f lavfi -i testsrc=size=64x48:rate=10:duration=1 -c:v mpeg4"),
                    {64, 48, 10, 1, 10}};
        case Clip::OddSize:
            return {"odd.mp4",
                    Split("-f lavfi -i testsrc=size=35x27:rate=10:duration=0.5 -c:v mpeg4"),
                    {35, 27, 10, 1, 5}};
        case Clip::OneFrame:
            return {"one_frame.mp4",
                    Split("-f lavfi -i testsrc=size=32x32:rate=25 -frames:v 1 -c:v mpeg4"),
                    {32, 32, 25, 1, 1}};
        case Clip::Ntsc:
            return {"ntsc.mp4",
                    Split("-f lavfi -i testsrc=size=64x48:rate=30000/1001:duration=0.5 "
                          "-c:v libx264 -pix_fmt yuv420p"),
                    {64, 48, 30000, 1001, 15}};
        case Clip::Red:
            return {
                "red.mp4",
                Split("-f lavfi -i color=c=red:size=32x32:rate=10:duration=0.3 -c:v mpeg4 -q:v 2"),
                {32, 32, 10, 1, 3}};
        case Clip::Seekable:
            return {"seekable.mp4",
                    Split("-f lavfi -i testsrc=size=64x48:rate=25:duration=2 -c:v libx264 "
                          "-pix_fmt yuv420p -g 10 -keyint_min 10 -sc_threshold 0 -bf 2"),
                    {64, 48, 25, 1, 50}};
        case Clip::Matroska:
            return {"seekable.mkv",
                    Split("-f lavfi -i testsrc=size=64x48:rate=25:duration=2 -c:v mpeg4 -g 10"),
                    {64, 48, 25, 1, 50}};
        case Clip::AudioOnly:
            return {
                "tone.wav", Split("-f lavfi -i sine=frequency=440:duration=0.5"), {0, 0, 0, 0, 0}};
        case Clip::CoverArt:
            return {"cover.mp3",
                    Split("-f lavfi -i sine=frequency=440:duration=0.5 "
                          "-f lavfi -i testsrc=size=32x32:rate=1:duration=1 -map 0:a -map 1:v "
                          "-c:a libmp3lame -c:v mjpeg -disposition:v attached_pic"),
                    {0, 0, 0, 0, 0}};
        case Clip::Bt709:
            return {"bt709.mp4",
                    Split("-f lavfi -i color=c=0x3080c0:size=64x48:rate=10:duration=0.3 "
                          "-vf scale=out_color_matrix=bt709 -c:v libx264 -pix_fmt yuv420p "
                          "-colorspace bt709 -color_primaries bt709 -color_trc bt709"),
                    {64, 48, 10, 1, 3}};
        case Clip::Subtitled:
            return {"subtitled.mkv",
                    Split("-f lavfi -i testsrc=size=64x48:rate=10:duration=1 -i {extra} "
                          "-map 0:v -map 1:s -c:v mpeg4 -c:s srt"),
                    {64, 48, 10, 1, 10},
                    "cues.srt",
                    kSubRipText};
        case Clip::GreyRamp:
            return {"grey_ramp.mkv",
                    Split("-f lavfi -i color=c=black:size=32x24:rate=25:duration=4,format=rgb24,"
                          "geq=r='2*N+20':g='2*N+20':b='2*N+20' -c:v ffv1 -pix_fmt bgr0"),
                    {32, 24, 25, 1, 100}};
        case Clip::LongAac:
            return {"long_aac.mp4",
                    Split("-f lavfi -i testsrc=size=64x48:rate=25:duration=3 "
                          "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=3 "
                          "-c:v libx264 -pix_fmt yuv420p -g 25 -keyint_min 25 -sc_threshold 0 "
                          "-c:a aac -ac 1 -b:a 48k"),
                    {64, 48, 25, 1, 75}};
        case Clip::Turned:
            // White at the stored top left, which the clockwise turn brings to the top right.
            return {"turned_quarter.mp4",
                    Split("-f lavfi -i color=c=black:size=64x48:rate=10:duration=0.5 -vf "
                          "drawbox=x=0:y=0:w=16:h=16:c=white:t=fill -c:v libx264 -pix_fmt "
                          "yuv420p"),
                    {48, 64, 10, 1, 5},
                    nullptr,
                    nullptr,
                    // The tool's "rotate" tag turns counter-clockwise: three quarters of it are
                    // a quarter clockwise.
                    "-c copy -metadata:s:v:0 rotate=270"};
    }
    return {};
}

// Runs the ffmpeg tool with `arguments` into `path`; true when it made the file. A tool that runs
// on is stopped; the file then counts as not made.
bool RunTool(const QStringList& arguments, const QString& path) {
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-nostdin", "-v", "error", "-y"} + arguments + QStringList{path});
    const bool finished = ffmpeg.waitForFinished(60000);
    if (!finished) {
        ffmpeg.kill();
        ffmpeg.waitForFinished(-1);
    }
    return finished && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0 &&
           QFileInfo(path).size() > 0;
}

struct Store {
    QTemporaryDir dir;
    // An empty path records a failed attempt, which is not the same as a missing key.
    QHash<int, QString> made;
};

// Created at the first call and destroyed at normal program exit, which is when the folder is
// removed.
Store& TheStore() {
    static Store store;
    return store;
}

// Which ffmpeg tool makes the clips: a new one may make other bytes.
QByteArray ToolIdentity() {
    static const QByteArray identity = [] {
        const QFileInfo tool(QStandardPaths::findExecutable(QStringLiteral("ffmpeg")));
        return (tool.absoluteFilePath() + QString::number(tool.size()) +
                QString::number(tool.lastModified().toMSecsSinceEpoch()))
            .toUtf8();
    }();
    return identity;
}

// Where a clip made by these arguments is kept for the other test processes of the build tree
// (the folder TESSALON_CLIP_CACHE names); empty without one. The key holds every argument, with
// the scratch folder (different in each process) left out, and the bytes of every file an
// argument names, so two tests that feed the tool different files never share a result.
QString CachedPathFor(const QString& name, const QStringList& arguments,
                      const QByteArray& more = {}) {
    const QString cache = qEnvironmentVariable("TESSALON_CLIP_CACHE");
    if (cache.isEmpty()) return {};
    QCryptographicHash key(QCryptographicHash::Sha256);
    key.addData(ToolIdentity());
    key.addData(more);
    const QString scratch = TheStore().dir.path();
    for (QString argument : arguments) {
        const QFileInfo named(argument);
        if (named.isFile()) {
            QFile file(argument);
            if (!file.open(QIODevice::ReadOnly)) return {};
            key.addData(file.readAll());
        }
        argument.replace(scratch, QStringLiteral("{scratch}"));
        key.addData(argument.toUtf8());
        key.addData(QByteArrayView("\0", 1));
    }
    if (!QDir().mkpath(cache)) return {};
    return cache + QLatin1Char('/') + QString::fromLatin1(key.result().toHex().left(24)) +
           QLatin1Char('-') + QFileInfo(name).fileName();
}

// Copies a kept clip to `path`; false when none is kept.
bool TakeFromCache(const QString& cached, const QString& path) {
    if (cached.isEmpty() || !QFileInfo::exists(cached)) return false;
    QFile::remove(path);
    return QFile::copy(cached, path);
}

// Keeps a clip just made for later processes. Written beside its place and renamed, so a
// process never reads a half-written clip; when two make it at once, either copy will do.
void PutInCache(const QString& path, const QString& cached) {
    if (cached.isEmpty()) return;
    const QString partial =
        cached + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid());
    QFile::remove(partial);
    if (!QFile::copy(path, partial) || !QFile::rename(partial, cached)) QFile::remove(partial);
}

}  // namespace

// Reads only the recipe, so it neither runs the tool nor needs the clip to exist.
VideoFacts FactsOf(Clip clip) {
    return RecipeOf(clip).facts;
}

QString Folder() {
    return TheStore().dir.path();
}

QString PathOf(Clip clip) {
    Store& store = TheStore();
    const auto found = store.made.constFind(static_cast<int>(clip));
    if (found != store.made.constEnd()) return *found;
    Recipe recipe = RecipeOf(clip);
    const QString path = store.dir.filePath(QString::fromLatin1(recipe.fileName));
    if (recipe.extraName) {
        const QString extra =
            WriteFile(QString::fromLatin1(recipe.extraName), QByteArray(recipe.extraText));
        recipe.arguments.replaceInStrings(QString::fromLatin1(kExtraInput), extra);
    }
    const QString cached = CachedPathFor(path, recipe.arguments, QByteArray(recipe.copyArguments));
    bool made = TakeFromCache(cached, path);
    if (!made) {
        made = RunTool(recipe.arguments, path);
        if (made && recipe.copyArguments) {
            const QString first = path + QStringLiteral(".first.") + QFileInfo(path).suffix();
            made = QFile::rename(path, first) &&
                   RunTool(QStringList{"-i", first} + Split(recipe.copyArguments), path);
        }
        if (made) PutInCache(path, cached);
    }
    store.made.insert(static_cast<int>(clip), made ? path : QString());
    return made ? path : QString();
}

QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = TheStore().dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes);
    return path;
}

QString TruncatedCopy(Clip clip, double fraction, const QString& name) {
    return TruncatedFile(PathOf(clip), fraction, name);
}

QString TruncatedFile(const QString& path, double fraction, const QString& name) {
    QFile source(path);
    if (path.isEmpty() || !source.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = source.readAll();
    return WriteFile(name, bytes.left(static_cast<qsizetype>(bytes.size() * fraction)));
}

QString CopyAs(Clip clip, const QString& name) {
    const QString path = TheStore().dir.filePath(name);
    // QFile::copy does not overwrite, so an earlier copy has to go first. The name must differ
    // from the clip's own, or this would remove the source.
    QFile::remove(path);
    return QFile::copy(PathOf(clip), path) ? path : QString();
}

QString MadeWithTool(const QString& name, const QString& arguments) {
    const QString path = Folder() + QLatin1Char('/') + name;
    const QStringList words = arguments.split(QLatin1Char(' '));
    const QString cached = CachedPathFor(path, words);
    if (TakeFromCache(cached, path)) return path;
    if (!RunTool(words, path)) return {};
    PutInCache(path, cached);
    return path;
}

QString RealFootage() {
    const QString path = QStringLiteral(TESSALON_SHARED_MEDIA_DIR "/bbb-480p-30s.mp4");
    return QFileInfo::exists(path) ? QFileInfo(path).absoluteFilePath() : QString();
}

}  // namespace test_clips
