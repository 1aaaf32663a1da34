#include "media/encoder_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "media/encoder_choice.h"
#include "media/info_text.h"
#include "media/option_edit.h"

extern "C" {
#include <libavfilter/buffersink.h>
}

namespace media {

namespace {

// Candidates for encoders that publish no list of sample rates; the trial opening then decides
// which of them work.
constexpr int kCommonSampleRates[] = {8000,  11025, 12000, 16000, 22050, 24000,
                                      32000, 44100, 48000, 88200, 96000};
constexpr int kCommonAudioKbps[] = {8,   16,  24,  32,  40,  48,  56,  64,  80,  96,  112, 128,
                                    144, 160, 192, 224, 256, 288, 320, 384, 448, 512, 576, 640};

// The bit rates MPEG audio layer III has, in kbit/s: MPEG-1 at 32 kHz and above, MPEG-2 and
// 2.5 below. LAME opens with any rate and writes the nearest of these, so the nearest is chosen
// here, where it can be noted.
constexpr int kMpeg1Layer3Kbps[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int kMpeg2Layer3Kbps[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

// The finest time base (1/65535) MPEG-4 part 2 and H.263 can write.
constexpr int kLargestTimeBaseDenominator = 65535;
// Frame rates tried, nearest first, when the video encoder refuses the wanted one.
constexpr Rational kCommonFrameRates[] = {{24000, 1001}, {24, 1}, {25, 1},       {30000, 1001},
                                          {30, 1},       {50, 1}, {60000, 1001}, {60, 1},
                                          {15, 1},       {12, 1}, {10, 1}};

// RealMedia writes a picture as one packet of at most 64 kB. A 50 kB rate-control buffer keeps
// every picture below that, as long as the picture is small enough for the coarsest quantiser
// to get it there: up to 1280 x 720 pixels even grainy footage does, while larger noisy
// pictures outgrow the packet whatever the quantiser.
constexpr int64_t kRealMediaBufferBits = 400000;
constexpr int64_t kRealMediaMaxRate = 8000000;
constexpr int kRealMediaLargestWidth = 1280;
constexpr int kRealMediaLargestHeight = 720;
// The product is formed in 64 bits to match the area it is compared with in FitVideoSize. It comes
// to 921600 pixels.
constexpr int64_t kRealMediaLargestArea = int64_t{kRealMediaLargestWidth} * kRealMediaLargestHeight;

// Picture sides must be multiples of one of these for some encoders (2 for 4:2:0 H.264 and
// WMV, 4 for RealVideo 2, 16 for RealVideo 1).
constexpr int kSizeMultiples[] = {2, 4, 8, 16};

// `values` ordered by their distance from `wanted`, the nearest first; ties keep the order.
template <typename T>
std::vector<T> ByNearness(std::vector<T> values, T wanted) {
    // Widening to long long keeps the subtraction from overflowing for int values. With 176000
    // wanted, 160000 and 192000 are both 16000 away, and the stable sort leaves 160000 first
    // because it is listed first.
    std::stable_sort(values.begin(), values.end(), [wanted](T a, T b) {
        return std::llabs(static_cast<long long>(a) - wanted) <
               std::llabs(static_cast<long long>(b) - wanted);
    });
    // std::unique drops neighbours only. Copies of the wanted value do end up side by side, since
    // no other value has distance 0.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

QString Kbps(int64_t bitsPerSecond) {
    // Ten significant digits without trailing zeros: 128000 gives "128 kbit/s" and 1411200 gives
    // "1411.2 kbit/s".
    return QString::number(static_cast<double>(bitsPerSecond) / 1000.0, 'g', 10) +
           QStringLiteral(" kbit/s");
}

// Whether the encoder writes the bit rate it is opened with at this sample rate.
bool WritesBitRate(const AVCodec& codec, int sampleRate, int64_t bitRate) {
    if (QLatin1String(codec.name) != QLatin1String("libmp3lame")) return true;
    if (bitRate % 1000 != 0) return false;
    const auto kbps = static_cast<int>(bitRate / 1000);
    if (sampleRate >= 32000)
        return std::ranges::find(kMpeg1Layer3Kbps, kbps) != std::end(kMpeg1Layer3Kbps);
    return std::ranges::find(kMpeg2Layer3Kbps, kbps) != std::end(kMpeg2Layer3Kbps);
}

QString SizeText(int width, int height) {
    return QStringLiteral("%1x%2").arg(width).arg(height);
}

void SetVideoBitRate(OutputPlan& plan, int64_t bitRate, const QString& why) {
    // The note quotes the old rate, so it has to be built before the next statement overwrites it.
    // A rate that was not set is shown as 0.
    plan.notes << QStringLiteral("%1: video at %2 instead of %3")
                      .arg(why, Kbps(bitRate), Kbps(plan.settings.videoBitRate.value_or(0)));
    plan.settings.videoBitRate = bitRate;
    plan.optionText = WithOption(plan.optionText, QStringLiteral("-b:v"), BitRateText(bitRate));
}

// A constant-rate target (the Video CD) keeps its own rates; any target keeps the video rate
// within its least and greatest rate.
void FitTargetRates(OutputPlan& plan) {
    OutputSettings& s = plan.settings;
    if (!s.target) return;
    const TargetPreset& target = *s.target;
    const QString name = TargetName(target);
    // Equal bounds mean a constant rate only when they are above zero; two zero bounds are no
    // limit at all.
    if (target.minRate > 0 && target.minRate == target.maxRate) {
        const QString why = QStringLiteral("The %1 target plays at a constant rate").arg(name);
        if (s.fixedQuality) {
            plan.notes << QStringLiteral("%1: no fixed quality (-qscale %2)")
                              .arg(why)
                              .arg(*s.fixedQuality);
            s.fixedQuality.reset();
            plan.optionText = WithoutOption(plan.optionText, QStringLiteral("-qscale"));
        }
        // An unset rate also compares unequal, so a constant-rate target fills it in as well as
        // replacing a different one.
        if (s.videoBitRate != target.videoBitRate) SetVideoBitRate(plan, target.videoBitRate, why);
        if (s.audioBitRate != target.audioBitRate) {
            plan.notes << QStringLiteral("%1: sound at %2 instead of %3")
                              .arg(why, Kbps(target.audioBitRate),
                                   Kbps(s.audioBitRate.value_or(0)));
            s.audioBitRate = target.audioBitRate;
            plan.optionText = WithOption(plan.optionText, QStringLiteral("-b:a"),
                                         BitRateText(target.audioBitRate));
        }
    }
    // With a fixed quality the quantiser decides the size of the pictures, so there is no bit rate
    // to clamp. The constant-rate branch above has already removed the quality for its targets.
    if (!s.videoBitRate || s.fixedQuality) return;
    // A bound of zero or less counts as absent. The upper bound is tested first, and at most one
    // of the two changes the rate.
    if (s.maxRate && *s.maxRate > 0 && *s.videoBitRate > *s.maxRate) {
        SetVideoBitRate(
            plan, *s.maxRate,
            QStringLiteral("The %1 target plays video at up to %2").arg(name, Kbps(*s.maxRate)));
    } else if (s.minRate && *s.minRate > 0 && *s.videoBitRate < *s.minRate) {
        SetVideoBitRate(plan, *s.minRate,
                        QStringLiteral("The %1 target plays video at no less than %2")
                            .arg(name, Kbps(*s.minRate)));
    }
}

// RealMedia's packet limit, kept by the video's rate control.
void FitRealMediaRates(OutputPlan& plan) {
    if (plan.muxer != QLatin1String("rm")) return;
    OutputSettings& s = plan.settings;
    // A smaller buffer that is already set is stricter than the limit and stays. The buffer and
    // the rate ceiling change without a note, since they don't replace the wanted video rate.
    if (!s.bufferSize || *s.bufferSize > kRealMediaBufferBits) {
        s.bufferSize = kRealMediaBufferBits;
        plan.optionText = WithOption(plan.optionText, QStringLiteral("-bufsize"),
                                     BitRateText(kRealMediaBufferBits));
    }
    if (!s.maxRate || *s.maxRate > kRealMediaMaxRate) {
        s.maxRate = kRealMediaMaxRate;
        plan.optionText =
            WithOption(plan.optionText, QStringLiteral("-maxrate"), BitRateText(kRealMediaMaxRate));
    }
    // The ceiling is set by now, either by the block above or by an earlier, lower value. With
    // 12000000 wanted and no ceiling given, the video drops to 8000000.
    if (s.videoBitRate && *s.videoBitRate > *s.maxRate) {
        SetVideoBitRate(plan, *s.maxRate,
                        QStringLiteral("RealMedia keeps pictures within its packets up to %1")
                            .arg(Kbps(*s.maxRate)));
    }
}

// The channel layouts to try for `wanted` channels, the best first: the wanted count, then
// stereo; from the encoder's own list when it has one, never falling back to mono.
std::vector<AVChannelLayout> LayoutChoices(const AVCodec& codec, int wanted) {
    std::vector<AVChannelLayout> preferred{DefaultLayout(wanted)};
    if (wanted != 2) preferred.push_back(DefaultLayout(2));
    // Without a published list there is nothing to match against, so both candidates go to the
    // trial opening: six wanted channels give the six-channel layout, then stereo.
    if (!codec.ch_layouts) return preferred;

    std::vector<AVChannelLayout> listed;
    for (const AVChannelLayout& want : preferred) {
        const AVChannelLayout* match = nullptr;
        // FFmpeg ends this list with a zeroed layout, so a channel count of 0 stops the loop.
        for (const AVChannelLayout* l = codec.ch_layouts; l->nb_channels; ++l) {
            if (av_channel_layout_compare(l, &want) == 0) {
                match = l;
                break;
            }
            // The first entry with the right number of channels is remembered while the search
            // goes on for an exact match. This accepts an encoder that places the same number of
            // speakers differently.
            if (!match && l->nb_channels == want.nb_channels) match = l;
        }
        if (match) listed.push_back(*match);
    }
    // FitAudio takes the front of the result, so it must not be empty. An encoder that lists
    // neither count gets its first listed layout.
    if (listed.empty()) listed.push_back(codec.ch_layouts[0]);
    return listed;
}

void FitAudio(const InputFacts& facts, const AVOutputFormat& format, OutputPlan& plan) {
    const AVCodec* codec = FindEncoder(plan.audioEncoder);
    if (!codec) return;
    OutputSettings& s = plan.settings;
    const int wantedRate = s.sampleRate.value_or(facts.sampleRate) > 0
                               ? s.sampleRate.value_or(facts.sampleRate)
                               : 44100;
    const int wantedChannels =
        s.audioChannels.value_or(facts.channels) > 0 ? s.audioChannels.value_or(facts.channels) : 2;

    std::vector<int> rates;
    if (codec->supported_samplerates) {
        for (const int* r = codec->supported_samplerates; *r; ++r) rates.push_back(*r);
    } else {
        rates.assign(std::begin(kCommonSampleRates), std::end(kCommonSampleRates));
        rates.insert(rates.begin(), wantedRate);
    }
    rates = ByNearness(rates, wantedRate);
    const std::vector<AVChannelLayout> layouts = LayoutChoices(*codec, wantedChannels);
    std::vector<std::optional<int64_t>> bitRates{s.audioBitRate};
    if (s.audioBitRate) {
        std::vector<int64_t> common{*s.audioBitRate};
        for (const int kbps : kCommonAudioKbps) common.push_back(int64_t{kbps} * 1000);
        for (const int64_t rate : ByNearness(common, *s.audioBitRate)) bitRates.push_back(rate);
    }

    AudioOutputFormat chosen;
    chosen.sampleRate = rates.front();
    chosen.layout = layouts.front();
    chosen.sampleFormat = ChooseSampleFormat(*codec, facts.sampleFormat);
    std::optional<int64_t> chosenBitRate = s.audioBitRate;
    const bool globalHeader = format.flags & AVFMT_GLOBALHEADER;
    bool found = false;
    for (const int rate : rates) {
        for (const AVChannelLayout& layout : layouts) {
            for (const std::optional<int64_t>& bitRate : bitRates) {
                if (bitRate && !WritesBitRate(*codec, rate, *bitRate)) continue;
                AudioOutputFormat trial = chosen;
                trial.sampleRate = rate;
                trial.layout = layout;
                OutputSettings trialSettings = s;
                trialSettings.audioBitRate = bitRate;
                found = EncoderOpens(*codec, globalHeader, [&](AVCodecContext& context) {
                    ConfigureAudioEncoder(context, trialSettings, trial);
                });
                if (found) {
                    chosen = trial;
                    chosenBitRate = bitRate;
                    break;
                }
            }
            if (found) break;
        }
        if (found) break;
    }
    plan.audio = chosen;
    // Nothing opens: the run reports what the encoder says of the wanted values.
    if (!found) return;

    const QString encoder = QLatin1String(codec->name);
    if (chosen.sampleRate != wantedRate) {
        plan.notes << QStringLiteral("The %1 encoder takes no %2 Hz sound: using %3 Hz")
                          .arg(encoder)
                          .arg(wantedRate)
                          .arg(chosen.sampleRate);
        s.sampleRate = chosen.sampleRate;
        plan.optionText =
            WithOption(plan.optionText, QStringLiteral("-ar"), QString::number(chosen.sampleRate));
    }
    if (chosen.layout.nb_channels != wantedChannels) {
        const QString how = chosen.layout.nb_channels == 2 && wantedChannels > 2
                                ? QStringLiteral("downmixing to stereo")
                                : QStringLiteral("using %1").arg(chosen.layout.nb_channels);
        plan.notes << QStringLiteral("The %1 encoder has no %2-channel sound: %3")
                          .arg(encoder)
                          .arg(wantedChannels)
                          .arg(how);
        s.audioChannels = chosen.layout.nb_channels;
        plan.optionText = WithOption(plan.optionText, QStringLiteral("-ac"),
                                     QString::number(chosen.layout.nb_channels));
    }
    if (chosenBitRate != s.audioBitRate && chosenBitRate) {
        plan.notes << QStringLiteral("The %1 encoder takes no %2 at %3 Hz: using %4")
                          .arg(encoder, Kbps(*s.audioBitRate))
                          .arg(chosen.sampleRate)
                          .arg(Kbps(*chosenBitRate));
        s.audioBitRate = chosenBitRate;
        plan.optionText =
            WithOption(plan.optionText, QStringLiteral("-b:a"), BitRateText(*chosenBitRate));
    }
}

// Whether the video encoder opens on the pictures `settings` make of the input; their size
// goes to `width` and `height` when the filters can be set up at all.
bool VideoOpens(const AVCodec& codec, const InputFacts& facts, const OutputSettings& settings,
                bool globalHeader, int& width, int& height) {
    const VideoOutputFormat format = ChooseVideoFormat(codec, settings, facts.video);
    FilterChain chain;
    QString ignored;
    // A failed graph leaves both sizes untouched. FitVideoSize starts them at 0 and so can tell
    // broken filters from an encoder that refuses the picture.
    if (!BuildVideoGraph(facts.video, format.chain, chain, ignored)) return false;
    // The size is read before the encoder is tried, so the caller learns it even when the encoder
    // refuses.
    width = av_buffersink_get_w(chain.sink);
    height = av_buffersink_get_h(chain.sink);
    return EncoderOpens(codec, globalHeader, [&](AVCodecContext& context) {
        ConfigureVideoEncoder(context, settings, format, *chain.sink);
    });
}

// The settings with one more scale at the end of the option text's filters.
OutputSettings ScaledTo(const OutputSettings& settings, int width, int height) {
    OutputSettings scaled = settings;
    // Placing the scale after the user's filters makes it act on their result: "hflip" becomes
    // "hflip,scale=1280:720".
    const QString scale = QStringLiteral("scale=%1:%2").arg(width).arg(height);
    scaled.videoFilters =
        settings.videoFilters ? *settings.videoFilters + QLatin1Char(',') + scale : scale;
    return scaled;
}

int NearestMultiple(int value, int multiple) {
    // Rounds to the nearest multiple, halves upward, and never below one multiple: 350 by 16 gives
    // 352, 24 gives 32 and 5 gives 16.
    return std::max(multiple, (value + multiple / 2) / multiple * multiple);
}

void FitVideoSize(const InputFacts& facts, const AVOutputFormat& format, OutputPlan& plan) {
    const AVCodec* codec = FindEncoder(plan.videoEncoder);
    // A target's frame size is a standard one that its encoder takes.
    if (!codec || plan.settings.frameSize || facts.video.width <= 0 || facts.video.height <= 0)
        return;
    const bool globalHeader = format.flags & AVFMT_GLOBALHEADER;
    int width = 0;
    int height = 0;
    bool opens = VideoOpens(*codec, facts, plan.settings, globalHeader, width, height);
    if (width <= 0 || height <= 0) return;  // filters the run will report
    const QString madeSize = SizeText(width, height);

    OutputSettings fitted = plan.settings;
    QString why;
    if (plan.muxer == QLatin1String("rm") && int64_t{width} * height > kRealMediaLargestArea) {
        // Area grows with the square of the sides, hence the root. For 1440x1080 the factor is
        // about 0.7698, giving 1108.5 and 831.4; rounding down to multiples of 4 makes 1108x828,
        // or 917424 pixels, within the limit.
        const double shrink =
            std::sqrt(static_cast<double>(kRealMediaLargestArea) / (double(width) * height));
        const int smallerWidth = std::max(4, static_cast<int>(width * shrink) / 4 * 4);
        const int smallerHeight = std::max(4, static_cast<int>(height * shrink) / 4 * 4);
        why =
            QStringLiteral("RealMedia keeps pictures within its packets only up to %1 pixels (%2)")
                .arg(kRealMediaLargestArea)
                .arg(SizeText(kRealMediaLargestWidth, kRealMediaLargestHeight));
        fitted = ScaledTo(plan.settings, smallerWidth, smallerHeight);
        int ignoredWidth = 0;
        int ignoredHeight = 0;
        // The earlier answer was for the large picture, so the encoder is tried again at the
        // reduced size.
        opens = VideoOpens(*codec, facts, fitted, globalHeader, ignoredWidth, ignoredHeight);
        width = smallerWidth;
        height = smallerHeight;
    }
    // Runs only while the encoder still refuses. A width of 853 becomes 854, 852, 856 and 848 for
    // the multiples 2, 4, 8 and 16, and the first one that opens is kept.
    for (const int multiple : kSizeMultiples) {
        if (opens) break;
        const int w = NearestMultiple(width, multiple);
        const int h = NearestMultiple(height, multiple);
        // Rounding that changes nothing gives a size the encoder has just refused, so another
        // trial would be wasted.
        if (w == width && h == height) continue;
        // Built from the plan's settings and not from the shrunken ones, so the chain gets one
        // added scale at most. The RealMedia reduction is already contained in w and h.
        const OutputSettings trial = ScaledTo(plan.settings, w, h);
        int ignoredWidth = 0;
        int ignoredHeight = 0;
        if (VideoOpens(*codec, facts, trial, globalHeader, ignoredWidth, ignoredHeight)) {
            opens = true;
            fitted = trial;
            why = QStringLiteral("The %1 encoder takes no pictures of that size")
                      .arg(QLatin1String(codec->name));
            width = w;
            height = h;
        }
    }
    // Equal settings mean the encoder opened at the size the filters made. If nothing opened, the
    // plan keeps its settings, including the size RealMedia can't hold.
    if (!opens || fitted == plan.settings) return;
    plan.notes
        << QStringLiteral("%1: %2 pictures become %3").arg(why, madeSize, SizeText(width, height));
    // The settings go in first because the option text is then taken from them. Their filters are
    // set here, as ScaledTo always fills them in.
    plan.settings = fitted;
    plan.optionText =
        WithOption(plan.optionText, QStringLiteral("-vf"), *plan.settings.videoFilters);
}

// The rate the encoder gets when its time base can not hold the wanted one (MPEG-4 part 2
// takes no time base finer than 1/65535): the nearest common rate it opens with.
void FitVideoRate(const InputFacts& facts, const AVOutputFormat& format, OutputPlan& plan) {
    const AVCodec* codec = FindEncoder(plan.videoEncoder);
    // An encoder with a list of rates gets the nearest of its own; a target has its rate.
    if (!codec || codec->supported_framerates || plan.settings.target || facts.video.width <= 0)
        return;
    const AVRational wanted = ChooseVideoFormat(*codec, plan.settings, facts.video).frameRate;
    // Only a rate a 16-bit time base can not hold; an encoder refusing for another reason
    // (a rate-control buffer too small for a picture) keeps its rate.
    if (wanted.num <= kLargestTimeBaseDenominator) return;
    const bool globalHeader = format.flags & AVFMT_GLOBALHEADER;
    int width = 0;
    int height = 0;
    if (VideoOpens(*codec, facts, plan.settings, globalHeader, width, height)) return;
    std::vector<Rational> candidates(std::begin(kCommonFrameRates), std::end(kCommonFrameRates));
    std::stable_sort(candidates.begin(), candidates.end(), [&](Rational a, Rational b) {
        return std::abs(a.ToDouble() - av_q2d(wanted)) < std::abs(b.ToDouble() - av_q2d(wanted));
    });
    for (const Rational rate : candidates) {
        OutputSettings trial = plan.settings;
        trial.frameRate = rate;
        if (!VideoOpens(*codec, facts, trial, globalHeader, width, height)) continue;
        plan.notes << QStringLiteral("The %1 encoder takes no %2: using %3")
                          .arg(QLatin1String(codec->name), FormatFrameRate(wanted.num, wanted.den),
                               FormatFrameRate(rate.num, rate.den));
        plan.settings = trial;
        plan.optionText = WithOption(plan.optionText, QStringLiteral("-r"),
                                     QStringLiteral("%1/%2").arg(rate.num).arg(rate.den));
        return;
    }
}

}  // namespace

void FitToEncoders(const InputFacts& facts, const AVOutputFormat& format, OutputPlan& plan) {
    FitTargetRates(plan);
    FitRealMediaRates(plan);
    if (!plan.audioEncoder.isEmpty()) FitAudio(facts, format, plan);
    FitVideoRate(facts, format, plan);
    FitVideoSize(facts, format, plan);
}

}  // namespace media
