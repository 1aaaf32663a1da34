/*
 * Turns an option text into OutputSettings in two passes: the text is first split into words, then
 * each option word is looked up in a table and its rule reads the following word into a settings
 * field. The table holds the reader and the wording for a refused value side by side, so a new
 * option needs one new entry. Failures come back as false with a message, and the caller's result
 * is written only on success.
 */
#include "media/option_text.h"

#include <QRegularExpression>
#include <climits>
#include <functional>
#include <vector>

#include "media/option_expected.h"
#include "media/option_values.h"

namespace media {

namespace {

// One option of the text. A flag takes no value; any other option reads the word after it
// with `read`, which returns false for a value it can not use.
struct OptionRule {
    const char* name;
    // The parser also branches on this: null means the next word is not consumed.
    const char* expected;  // what a usable value looks like, for the message; null for a flag
    std::function<bool(const QString& value, OutputSettings& out)> read;
};

// Copies a reader's result into its field. An empty result leaves the field as it was and returns
// false, which the parser reports as an invalid value.
template <typename T>
bool Store(std::optional<T>& field, std::optional<T> value) {
    if (!value) return false;
    field = std::move(value);
    return true;
}

// The cast to int relies on the callers: each passes bounds that fit, INT_MAX at most.
bool StoreWhole(std::optional<int>& field, const QString& value, int64_t min, int64_t max) {
    const std::optional<int64_t> number = ReadWholeNumber(value, min, max);
    if (!number) return false;
    field = static_cast<int>(*number);
    return true;
}

// Checks only the characters, not whether such an encoder exists: "libmp3lame" passes, "mpeg 4" is
// refused for its space.
bool StoreEncoderName(std::optional<QString>& field, const QString& value) {
    static const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!kName.match(value).hasMatch()) return false;
    field = value;
    return true;
}

// Built on the first call and unchanged afterwards, so pointers to its entries stay valid for the
// rest of the program.
const std::vector<OptionRule>& Rules() {
    static const std::vector<OptionRule> kRules = {
        {"-b:v", expected::kVideoBitRate,
         [](const QString& v, OutputSettings& out) {
             return Store(out.videoBitRate, ReadBitRate(v));
         }},
        {"-b:a", expected::kAudioBitRate,
         [](const QString& v, OutputSettings& out) {
             return Store(out.audioBitRate, ReadBitRate(v));
         }},
        {"-ac", expected::kChannels,
         [](const QString& v, OutputSettings& out) {
             return StoreWhole(out.audioChannels, v, 1, expected::kMaxChannels);
         }},
        {"-ar", expected::kSampleRate,
         [](const QString& v, OutputSettings& out) {
             return StoreWhole(out.sampleRate, v, 1, INT_MAX);
         }},
        {"-r", expected::kFrameRate,
         [](const QString& v, OutputSettings& out) {
             return Store(out.frameRate, ReadFrameRate(v));
         }},
        {"-c:v", expected::kVideoEncoder,
         [](const QString& v, OutputSettings& out) { return StoreEncoderName(out.videoCodec, v); }},
        {"-c:a", expected::kAudioEncoder,
         [](const QString& v, OutputSettings& out) { return StoreEncoderName(out.audioCodec, v); }},
        {"-tag:v", expected::kFourcc,
         [](const QString& v, OutputSettings& out) {
             return Store(out.videoCodecTag, ReadFourcc(v));
         }},
        {"-vstrict", expected::kStrictness,
         [](const QString& v, OutputSettings& out) {
             return Store(out.videoStrictness, ReadStrictness(v));
         }},
        {"-astrict", expected::kStrictness,
         [](const QString& v, OutputSettings& out) {
             return Store(out.audioStrictness, ReadStrictness(v));
         }},
        {"-qscale", expected::kQuality,
         [](const QString& v, OutputSettings& out) {
             const std::optional<double> quality = ReadScaledNumber(v);
             // The range is tested here because the number reader is given no bounds; 0 and 255
             // themselves are accepted.
             if (!quality || *quality < 0 || *quality > expected::kMaxQuality) return false;
             out.fixedQuality = *quality;
             return true;
         }},
        {"-aspect", expected::kAspect,
         [](const QString& v, OutputSettings& out) { return Store(out.aspect, ReadAspect(v)); }},
        {"-vf", expected::kFilterGraph,
         [](const QString& v, OutputSettings& out) {
             // A blank graph is refused, but an accepted one is stored untrimmed and unparsed.
             if (v.trimmed().isEmpty()) return false;
             out.videoFilters = v;
             return true;
         }},
        {"-threads", expected::kThreads,
         [](const QString& v, OutputSettings& out) {
             // "auto" and "0" end up as the same setting.
             if (v == QLatin1String("auto")) {
                 out.threads = 0;
                 return true;
             }
             return StoreWhole(out.threads, v, 0, expected::kMaxThreads);
         }},
        {"-sn", nullptr,
         [](const QString&, OutputSettings& out) {
             out.noSubtitles = true;
             return true;
         }},
        {"-vol", expected::kVolume,
         [](const QString& v, OutputSettings& out) {
             return StoreWhole(out.volume, v, 0, INT_MAX);
         }},
        {"-maxrate", expected::kMaxRate,
         [](const QString& v, OutputSettings& out) { return Store(out.maxRate, ReadBitRate(v)); }},
        {"-minrate", expected::kMinRate,
         [](const QString& v, OutputSettings& out) { return Store(out.minRate, ReadBitRate(v)); }},
        {"-bufsize", expected::kBufferSize,
         [](const QString& v, OutputSettings& out) {
             return Store(out.bufferSize, ReadBitRate(v));
         }},
        {"-target", expected::kTarget,
         [](const QString& v, OutputSettings& out) {
             return Store(out.target, TargetPresetNamed(v));
         }},
    };
    return kRules;
}

// The match is exact, with the dash and letter case included; null means the option is unknown.
const OptionRule* RuleNamed(const QString& name) {
    for (const OptionRule& rule : Rules()) {
        if (name == QLatin1String(rule.name)) return &rule;
    }
    return nullptr;
}

}  // namespace

// Splits at white space outside quotation marks. The marks are dropped and may stand inside a
// word: a"b c"d gives the single word "ab cd". On failure `words` is left untouched.
bool SplitOptionText(const QString& text, QStringList& words, QString& error) {
    QStringList found;
    QString word;
    bool inWord = false;
    bool quoted = false;
    qsizetype quoteAt = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // Must come before the plain quotation mark test, or the escaped mark would open or close
        // a quoted part. A backslash before anything else is kept as an ordinary character.
        if (ch == QLatin1Char('\\') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
            word += QLatin1Char('"');
            inWord = true;
            ++i;
        } else if (ch == QLatin1Char('"')) {
            quoted = !quoted;
            quoteAt = i;
            // Set even though no character is added, so that "" yields an empty word instead of
            // vanishing.
            inWord = true;
        } else if (ch.isSpace() && !quoted) {
            // Runs of spaces add nothing, since `inWord` is already false after the first.
            if (inWord) found << word;
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    // With an odd number of marks the last one seen is the unclosed one, so `quoteAt` points at
    // it; the message counts characters from 1.
    if (quoted) {
        error = QStringLiteral("Unclosed quotation mark at character %1 of the option text: %2")
                    .arg(quoteAt + 1)
                    .arg(text.mid(quoteAt).trimmed());
        return false;
    }
    // The last word has no space after it to end it.
    if (inWord) found << word;
    words = found;
    return true;
}

// An empty text is valid and gives default settings passed through ApplyTargetDefaults. When an
// option is repeated, the later value overwrites the earlier one.
bool ParseOptionText(const QString& text, OutputSettings& out, QString& error) {
    QStringList words;
    if (!SplitOptionText(text, words, error)) return false;

    // Filled separately so that an error halfway through leaves `out` unchanged.
    OutputSettings settings;
    const OptionRule* previous = nullptr;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (!word.startsWith(QLatin1Char('-'))) {
            // `previous` serves only to choose the message: "-sn 5" is told that -sn takes no
            // value, while in "-ac 2 3" the 3 stands where an option was expected.
            if (previous && !previous->expected) {
                error = QStringLiteral("Unexpected \"%1\" after option %2, which takes no value")
                            .arg(word, QLatin1String(previous->name));
            } else {
                error = QStringLiteral("Unexpected \"%1\" where an option was expected").arg(word);
            }
            return false;
        }
        const OptionRule* rule = RuleNamed(word);
        if (!rule) {
            error = QStringLiteral("Unknown option %1").arg(word);
            return false;
        }
        previous = rule;
        if (!rule->expected) {
            // The result is ignored, so a flag's reader has no way to refuse.
            rule->read(QString(), settings);
            continue;
        }
        if (i + 1 >= words.size()) {
            error = QStringLiteral("Missing value for option %1").arg(word);
            return false;
        }
        // The value is taken even when it starts with a dash, which lets "-vstrict -2" work. It
        // also means that in "-ac -sn" the second word is read as the channel count, not as a
        // flag.
        const QString& value = words[++i];
        if (!rule->read(value, settings)) {
            error = QStringLiteral("Invalid value \"%1\" for option %2: expected %3")
                        .arg(value, word, QLatin1String(rule->expected));
            return false;
        }
    }
    // Runs after the last word, so it sees all the options given, wherever -target stood among
    // them.
    ApplyTargetDefaults(settings);
    out = std::move(settings);
    return true;
}

}  // namespace media
