#include "output/build_output_options.h"

#include <QStringList>
#include <cmath>
#include <optional>

#include "media/option_values.h"
#include "output/pad_filter.h"

namespace output {

namespace {

bool Is(const QString& text, const char* value) {
    return text == QLatin1String(value);
}

// A whole number, or 0.
int WholeOrZero(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

QString ChannelCount(int index) {
    switch (index) {
        case 1:
            return QStringLiteral("1");
        case 2:
            return QStringLiteral("2");
        case 3:
            return QStringLiteral("6");
        default:
            return {};
    }
}

// A number of kbit/s in bits per second, rounded as the option text's "k" is read.
int64_t Kilobits(double kbps) {
    return static_cast<int64_t>(std::nearbyint(kbps * 1e3));
}

// A four-character code, its first letter lowest.
constexpr uint32_t Fourcc(const char (&code)[5]) {
    return uint32_t(uint8_t(code[0])) | uint32_t(uint8_t(code[1])) << 8 |
           uint32_t(uint8_t(code[2])) << 16 | uint32_t(uint8_t(code[3])) << 24;
}

// libavcodec's compliance levels as the option text names them.
constexpr int kUnofficial = -1;
constexpr int kExperimental = -2;

// The probed audio bit rate in kbit/s, limited to what the encoders accept: 128 when it is not
// known, 500 above that and for a rate with a fraction of a kbit/s.
QString ProbedAudioBitrate(int64_t bitsPerSecond) {
    if (bitsPerSecond <= 0) return QStringLiteral("128");
    if (bitsPerSecond % 1000 != 0 || bitsPerSecond / 1000 > 500) return QStringLiteral("500");
    return QString::number(bitsPerSecond / 1000);
}

// "640x480 - vga" gives the size text "640x480" and 640 by 480.
struct ChosenSize {
    QString text;
    int width = 0;
    int height = 0;
};

ChosenSize ParseFrameSize(const QString& entry) {
    ChosenSize size;
    const qsizetype space = entry.indexOf(QLatin1Char(' '));
    size.text = space >= 1 ? entry.left(space) : entry;
    const qsizetype x = size.text.indexOf(QLatin1Char('x'));
    if (x >= 0) {
        size.width = WholeOrZero(size.text.left(x));
        size.height = WholeOrZero(size.text.mid(x + 1));
    }
    return size;
}

// A disc target under a television norm: "dvd" becomes "pal-dvd" with its 720 x 576 frame.
// Without a norm the name stays plain and the frame is 0 x 0.
struct DiscTarget {
    QString name;
    int width = 0;
    int height = 0;
};

DiscTarget ForNorm(const QString& disc, int norm) {
    const bool dvd = Is(disc, "dvd");
    if (norm == kNormPal) return {"pal-" + disc, dvd ? 720 : 352, dvd ? 576 : 288};
    if (norm == kNormNtsc) return {"ntsc-" + disc, dvd ? 720 : 352, dvd ? 480 : 240};
    return {disc};
}

// "640x480" as the scale filter wants it: "640:480".
QString ScaleSize(QString size) {
    const qsizetype x = size.indexOf(QLatin1Char('x'));
    if (x >= 0) size[x] = QLatin1Char(':');
    return size;
}

QString OutputFileName(const QString& input, const QString& ext, const BuildContext& context,
                       QString* folderField) {
    QString base;
    if (context.destination == Destination::kToFolder) {
        const QString folder = WithTrailingSeparator(context.folder);
        if (folderField && folder != context.folder) *folderField = folder;
        base = folder + BareName(input);
    } else {
        base = WithoutExtension(input);
    }
    // Earlier jobs of the batch have not written their files yet, but they will: without
    // counting their names two inputs called alike would overwrite one output.
    return FreeOutputName(base, ext, [&context](const QString& name) {
        return context.batchNames.contains(ComparablePath(name)) ||
               (context.fileExists && context.fileExists(name));
    });
}

}  // namespace

TOutputOptions BuildOutputOptions(const OutputJob& job, const OutputProfileModel& choices,
                                  const BuildContext& context, QString* folderField) {
    const auto text = [&choices](OutputList id) { return choices.List(id).Text(); };
    const auto index = [&choices](OutputList id) { return choices.List(id).selected; };
    // Every option goes into both: the settings the encoder works from and their printed form.
    QString options;
    const auto append = [&options](const QString& x) { options += QLatin1Char(' ') + x; };
    media::OutputSettings settings;
    TOutputOptions result;

    QString E = "." + text(OutputList::ComboBox_format).section(' ', 0, 0).toLower();
    QString channels = ChannelCount(index(OutputList::grpAudioChannels));
    QString rate;
    if (index(OutputList::Audio_SampleRate) > 0) rate = text(OutputList::Audio_SampleRate);
    if (index(OutputList::AudioVolume) > 0) {
        append("-vol " + text(OutputList::AudioVolume));
        settings.volume = WholeOrZero(text(OutputList::AudioVolume));
    }

    const int Ws = job.Width;
    const int Hs = job.Height;
    const QString frameEntry = text(OutputList::cboFrameSize);
    const bool sizeChosen = !frameEntry.isEmpty() && frameEntry != kKeepOriginal;
    ChosenSize chosen;
    if (sizeChosen) chosen = ParseFrameSize(frameEntry);
    QString size = chosen.text;
    int Wt = chosen.width;
    int Ht = chosen.height;

    QString frameRate;
    if (index(OutputList::grpFrameRate) > 0) frameRate = text(OutputList::grpFrameRate);
    QString aspect;
    std::optional<media::DisplayAspect> aspectValue;
    if (index(OutputList::grpAspectRatio) > 0) {
        aspect = text(OutputList::grpAspectRatio);
        aspectValue = media::ReadAspect(aspect);
    }

    if (choices.VBR_CHECK()) {
        // Its trailing space stays, so a double space follows: encoders have always had it so.
        append(QStringLiteral("-qscale 6 "));
        settings.fixedQuality = 6;
    } else if (index(OutputList::VideoBitrate) == 0) {
        // A probe without a usable bit rate (none, or under 1 kbit/s for a stream it could not
        // measure) leaves it to the encoder; "-b:v 0k" would only make it refuse the job.
        if (job.VideoBitrate >= 1000) {
            const int64_t kbps = job.VideoBitrate / 1000;
            append("-b:v " + QString::number(kbps) + "k");
            settings.videoBitRate = Kilobits(static_cast<double>(kbps));
        }
    } else {
        append("-b:v " + text(OutputList::VideoBitrate) + "k");
        settings.videoBitRate = Kilobits(text(OutputList::VideoBitrate).toDouble());
    }

    if (index(OutputList::AudioBitrate) == 0) {
        const QString probed = ProbedAudioBitrate(job.AudioBitrate);
        append("-b:a " + probed + "k");
        settings.audioBitRate = Kilobits(probed.toInt());
    } else {
        append("-b:a " + text(OutputList::AudioBitrate) + "k");
        settings.audioBitRate = Kilobits(text(OutputList::AudioBitrate).toDouble());
    }

    QString vcodec;
    if (index(OutputList::Video_Encoder) > 0) vcodec = text(OutputList::Video_Encoder).toLower();
    QString acodec;
    if (index(OutputList::Audio_Encoder) > 0) acodec = text(OutputList::Audio_Encoder).toLower();

    result.VideoHook = true;

    // Format rules; some override the codec choices because the container needs them.
    bool target = false;
    bool forced = false;
    DiscTarget disc;
    const int norm = index(OutputList::Norm);
    if (Is(E, ".flv") || Is(E, ".swf")) {
        if (!Is(rate, "11025") && !Is(rate, "22050") && !Is(rate, "44100")) rate = "44100";
    } else if (Is(E, ".mp4")) {
        acodec = AacEncoderName(context.hasEncoder);
    } else if (Is(E, ".mov")) {
        if (index(OutputList::Audio_Encoder) == 0) acodec = AacEncoderName(context.hasEncoder);
    } else if (Is(E, ".rm")) {
        vcodec = "rv20";
        E = "_rv20.rm";
    } else if (Is(E, ".wmv")) {
        vcodec = "wmv2";
        acodec = "wmav2";
    } else if (Is(E, ".mkv")) {
        vcodec = "libx264";
    } else if (Is(E, ".3gp")) {
        channels = "1";
        rate = "8000";
        // After the audio bit rate above, which it overrides.
        append("-b:a 12.2k");
        settings.audioBitRate = Kilobits(12.2);
    } else if (Is(E, ".vcd") || Is(E, ".dvd")) {
        target = true;
        forced = true;
        disc = ForNorm(E.mid(1), norm);
        Wt = disc.width;
        Ht = disc.height;
        append("-target " + disc.name);
        settings.target = media::TargetPresetNamed(disc.name);
    } else if (Is(E, ".mpg") && norm != kNormAuto) {
        target = true;
        disc = ForNorm(Ws > 352 || Hs > 288 ? "dvd" : "vcd", norm);
        append("-target " + disc.name);
        settings.target = media::TargetPresetNamed(disc.name);
        if (frameEntry == kKeepOriginal) {
            // The source keeps its size, padded by the ordinary rule.
            forced = true;
            Wt = Ws;
            Ht = Hs;
            target = false;
        }
    }

    if (!channels.isEmpty()) {
        append("-ac " + channels);
        settings.audioChannels = channels.toInt();
    }
    if (!rate.isEmpty()) {
        append("-ar " + rate);
        settings.sampleRate = rate.toInt();
    }
    if (!frameRate.isEmpty()) {
        append("-r " + frameRate);
        settings.frameRate = media::ReadFrameRate(frameRate);
    }

    if (Is(acodec, "mp3")) acodec = "libmp3lame";
    if (!acodec.isEmpty()) {
        append("-c:a " + acodec);
        settings.audioCodec = acodec;
    }
    if (Is(acodec, "aac")) {
        append(QStringLiteral("-astrict experimental"));
        settings.audioStrictness = kExperimental;
    }

    if (Is(vcodec, "xvid")) vcodec = "libxvid";
    if (Is(vcodec, "x264") || Is(vcodec, "h264")) vcodec = "libx264";
    if (Is(vcodec, "divx")) {
        vcodec.clear();
        // "Keep Original" keeps the video's own rate here as everywhere: the encoder's fitting
        // replaces, with a note, a rate the codec can not take.
        append(QStringLiteral("-c:v mpeg4 -tag:v DIVX -vstrict unofficial"));
        settings.videoCodec = QStringLiteral("mpeg4");
        settings.videoCodecTag = Fourcc("DIVX");
        settings.videoStrictness = kUnofficial;
    }
    if (!vcodec.isEmpty()) {
        append("-c:v " + vcodec);
        settings.videoCodec = vcodec;
    }

    if (Is(E, ".vcd") || Is(E, ".dvd")) {
        E = "_" + text(OutputList::Norm).toLower() + "_" + E.mid(1) + ".mpg";
    }

    QStringList chain;
    if (sizeChosen || forced) {
        if (Wt <= 0 || Ht <= 0) {
            // A disc target without a norm has no frame size, so no proportions to keep:
            // the target alone sets the frame, with no aspect, pad or scale of ours.
            aspect.clear();
            size.clear();
        } else {
            aspect = QString::number(static_cast<double>(Wt) / Ht, 'g', 15);
            // The ratio as written, 15 digits, is the one the encoder gets.
            aspectValue = media::DisplayAspect{aspect, aspect.toDouble()};
            // A source of unknown size has no proportions to keep.
            if (Ws > 0 && Hs > 0) {
                std::optional<FrameSize> normFrame;
                if (target) normFrame = FrameSize{disc.width, disc.height};
                const QString pad = ProportionPad({Ws, Hs}, {Wt, Ht}, normFrame);
                // The disc bars are measured in the norm's frame, so the picture is brought
                // to that frame first; padding the source as it is would put it in a corner,
                // or fail for a source larger than the frame.
                if (!pad.isEmpty() && normFrame && (Ws != disc.width || Hs != disc.height))
                    chain << QStringLiteral("scale=%1:%2").arg(disc.width).arg(disc.height);
                if (!pad.isEmpty()) chain << pad;
            }
            size = QStringLiteral("%1x%2").arg(Wt).arg(Ht);
        }
    }
    if (!aspect.isEmpty()) {
        append("-aspect " + aspect);
        settings.aspect = aspectValue;
    }
    if (!size.isEmpty()) chain << "scale=" + ScaleSize(size);

    result.FileName = OutputFileName(job.FileName, E, context, folderField);

    if (!chain.isEmpty()) {
        append("-vf \"" + chain.join(',') + "\"");
        settings.videoFilters = chain.join(',');
    }
    if (Is(vcodec, "libx264") && context.processorCount > 1) {
        append("-threads " + QString::number(context.processorCount));
        settings.threads = context.processorCount;
    }
    if (!choices.text_check()) {
        append(QStringLiteral("-sn"));
        settings.noSubtitles = true;
    }

    // What the text leaves unset is the target's, wherever its -target stands.
    media::ApplyTargetDefaults(settings);
    result.HookBitsPerPixel = 32;
    result.Settings = std::move(settings);
    result.Options = options;
    return result;
}

}  // namespace output
