/*
 * Settles which FFmpeg encoder one output stream gets and answers whether a named encoder exists.
 * ChooseEncoder first checks a name given by the user against existence, media type and container,
 * and any failure there ends the choice with an error. Without a name it takes the container's
 * default codec, then falls back on a walk through the registered codecs. Lookups by encoder name
 * go through FindEncoder, so HasEncoder and ChooseEncoder agree on what exists.
 */
#include "media/encoder_choice.h"

#include "media/encoder_catalog.h"

namespace media {

const AVCodec* FindEncoder(const QString& name) {
    return avcodec_find_encoder_by_name(name.toUtf8().constData());
}

namespace {

// The first encoder of `type` that the muxer takes, for a container whose default codec has
// no encoder here. Experimental encoders are passed over.
const AVCodec* FirstAcceptedEncoder(const AVOutputFormat& format, AVMediaType type) {
    // av_codec_iterate keeps its position in this pointer, which must start as null to begin at
    // the first registered codec.
    void* iterator = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&iterator)) {
        if (!av_codec_is_encoder(codec) || codec->type != type) continue;
        if (codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL) continue;
        // The query gives 1 for yes, 0 for no and a negative value when the muxer can't tell. A
        // substitute nobody asked for needs a definite yes.
        if (avformat_query_codec(&format, codec->id, FF_COMPLIANCE_NORMAL) == 1) return codec;
    }
    return nullptr;
}

}  // namespace

// Picks the encoder of one kind of stream: the one the option text names, else the
// container's default, else the first one the container accepts (with a note).
bool ChooseEncoder(const AVOutputFormat& format, AVMediaType type,
                   const std::optional<QString>& named, const char* option, int strictness,
                   QString& encoder, QStringList& notes, QString& error) {
    const char* kind = type == AVMEDIA_TYPE_VIDEO ? "video" : "audio";
    if (named) {
        const AVCodec* codec = FindEncoder(*named);
        if (!codec) {
            // This lookup only picks the wording of the error: a name that exists as a decoder
            // gets a more helpful message, but is refused all the same.
            const bool decodable = avcodec_find_decoder_by_name(named->toUtf8().constData());
            error = decodable ? QStringLiteral(
                                    "Invalid value \"%1\" for option %2: the %3 codec "
                                    "%1 can be decoded but has no encoder here")
                                    .arg(*named, QLatin1String(option), QLatin1String(kind))
                              : QStringLiteral(
                                    "Invalid value \"%1\" for option %2: no %3 "
                                    "encoder of that name")
                                    .arg(*named, QLatin1String(option), QLatin1String(kind));
            return false;
        }
        if (codec->type != type) {
            error = QStringLiteral("Invalid value \"%1\" for option %2: not a %3 encoder")
                        .arg(*named, QLatin1String(option), QLatin1String(kind));
            return false;
        }
        // Only a definite 0 refuses the name. A negative answer means the muxer doesn't know, and
        // the user's explicit choice then stands.
        if (avformat_query_codec(&format, codec->id, strictness) == 0) {
            error = QStringLiteral(
                        "Invalid value \"%1\" for option %2: the %3 format can not "
                        "hold %4")
                        .arg(*named, QLatin1String(option), QLatin1String(format.name),
                             QLatin1String(avcodec_get_name(codec->id)));
            return false;
        }
        encoder = QLatin1String(codec->name);
        return true;
    }
    const AVCodecID id = type == AVMEDIA_TYPE_VIDEO ? format.video_codec : format.audio_codec;
    // A container without a default codec for this kind of stream succeeds with an empty encoder
    // name, which FitToEncoders reads as no sound to fit.
    if (id == AV_CODEC_ID_NONE) {
        encoder.clear();
        return true;
    }
    if (const AVCodec* codec = avcodec_find_encoder(id)) {
        encoder = QLatin1String(codec->name);
        return true;
    }
    const AVCodec* substitute = FirstAcceptedEncoder(format, type);
    if (!substitute) {
        error = QStringLiteral("No %1 encoder for the %2 format: its default codec %3 has none")
                    .arg(QLatin1String(kind), QLatin1String(format.name),
                         QLatin1String(avcodec_get_name(id)));
        return false;
    }
    encoder = QLatin1String(substitute->name);
    // The note names the codec that was replaced, so it is written only on this path; the
    // container's own default is taken silently.
    notes << QStringLiteral("No encoder for %1, the default %2 codec of the %3 format; using %4")
                 .arg(QLatin1String(avcodec_get_name(id)), QLatin1String(kind),
                      QLatin1String(format.name), encoder);
    return true;
}

bool HasEncoder(const QString& name) {
    return FindEncoder(name) != nullptr;
}

}  // namespace media
