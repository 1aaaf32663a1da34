/*
 * Turns single option values from text into numbers, giving nothing for a text that does not fit.
 * Most readers first match a whole-text pattern, so trailing characters refuse the value, then
 * convert and check the range. ReadWholeNumber and ReadBitRate build on ReadScaledNumber, and
 * ReadFrameRate hands its terms to Reduced. Nothing is shared between calls but constant patterns
 * and tables.
 */
#include "media/option_values.h"

#include <QRegularExpression>
#include <climits>
#include <cmath>
#include <numeric>

#include "media/option_expected.h"

namespace media {

namespace {

std::optional<Rational> Reduced(int64_t num, int64_t den) {
    if (num <= 0 || den <= 0) return std::nullopt;
    // Dividing before the limit check lets large terms through when their ratio is small:
    // 3000000000/100000000 becomes 30/1. The check above keeps the divisor from being zero.
    const int64_t divisor = std::gcd(num, den);
    num /= divisor;
    den /= divisor;
    if (num > INT_MAX || den > INT_MAX) return std::nullopt;
    return Rational{static_cast<int>(num), static_cast<int>(den)};
}

// A plain decimal number without sign or letter, as a real.
std::optional<double> ReadPlainReal(const QString& text) {
    static const QRegularExpression kReal(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!kReal.match(text).hasMatch()) return std::nullopt;
    return text.toDouble();
}

}  // namespace

std::optional<double> ReadScaledNumber(const QString& text) {
    // A lower-case m or g does not match. A sign does, so callers must check the range themselves.
    static const QRegularExpression kNumber(
        QStringLiteral("^([+-]?(?:\\d+\\.?\\d*|\\.\\d+))([kKMG]?)$"));
    const QRegularExpressionMatch match = kNumber.match(text);
    if (!match.hasMatch()) return std::nullopt;
    double value = match.captured(1).toDouble();
    const QString letter = match.captured(2);
    if (letter == QLatin1String("k") || letter == QLatin1String("K")) value *= 1e3;
    if (letter == QLatin1String("M")) value *= 1e6;
    if (letter == QLatin1String("G")) value *= 1e9;
    return value;
}

std::optional<int64_t> ReadWholeNumber(const QString& text, int64_t min, int64_t max) {
    const std::optional<double> value = ReadScaledNumber(text);
    // The test follows the scaling: "1.5k" passes as 1500, "1.5" is refused.
    if (!value || *value != std::trunc(*value)) return std::nullopt;
    if (*value < static_cast<double>(min) || *value > static_cast<double>(max)) return std::nullopt;
    return static_cast<int64_t>(*value);
}

std::optional<int64_t> ReadBitRate(const QString& text) {
    const std::optional<double> value = ReadScaledNumber(text);
    if (!value) return std::nullopt;
    // Rounding comes before the range check, so "0.6" counts as 1 while "0.4" becomes 0 and is
    // refused.
    const double rounded = std::nearbyint(*value);
    if (rounded < 1 || rounded > static_cast<double>(expected::kMaxBitRate)) return std::nullopt;
    return static_cast<int64_t>(rounded);
}

std::optional<Rational> ReadFrameRate(const QString& text) {
    static const QRegularExpression kRatio(QStringLiteral("^(\\d{1,10})/(\\d{1,10})$"));
    static const QRegularExpression kDecimal(QStringLiteral("^(\\d{1,10})(?:\\.(\\d{0,9}))?$"));
    if (const QRegularExpressionMatch match = kRatio.match(text); match.hasMatch()) {
        return Reduced(match.captured(1).toLongLong(), match.captured(2).toLongLong());
    }
    if (const QRegularExpressionMatch match = kDecimal.match(text); match.hasMatch()) {
        // The digits after the point become the numerator over the matching power of ten.
        const QString fraction = match.captured(2);
        int64_t den = 1;
        for (qsizetype i = 0; i < fraction.size(); ++i) den *= 10;
        // "29.97" joins to 2997 over 100, and "25." has no fraction and stays 25 over 1. Up to 19
        // digits can meet here; toLongLong gives 0 for a number too large, which Reduced refuses.
        return Reduced((match.captured(1) + fraction).toLongLong(), den);
    }
    return std::nullopt;
}

std::optional<DisplayAspect> ReadAspect(const QString& text) {
    double value = 0.0;
    qsizetype separator = text.indexOf(QLatin1Char(':'));
    if (separator < 0) separator = text.indexOf(QLatin1Char('/'));
    if (separator >= 0) {
        // A second separator ends up in one of the halves, where ReadPlainReal refuses it.
        const std::optional<double> width = ReadPlainReal(text.left(separator));
        const std::optional<double> height = ReadPlainReal(text.mid(separator + 1));
        if (!width || !height || *height == 0.0) return std::nullopt;
        value = *width / *height;
    } else {
        const std::optional<double> real = ReadPlainReal(text);
        if (!real) return std::nullopt;
        value = *real;
    }
    if (!std::isfinite(value) || value <= 0.0) return std::nullopt;
    return DisplayAspect{text, value};
}

std::optional<uint32_t> ReadFourcc(const QString& text) {
    static const QRegularExpression kDecimal(QStringLiteral("^\\d{1,10}$"));
    static const QRegularExpression kHex(QStringLiteral("^0[xX][0-9a-fA-F]{1,8}$"));
    // Numbers are tried before characters, so "1234" is the number 1234 and not four characters.
    // Ten digits can exceed 32 bits, eight hex digits cannot.
    if (kDecimal.match(text).hasMatch()) {
        const qulonglong value = text.toULongLong();
        if (value > UINT32_MAX) return std::nullopt;
        return static_cast<uint32_t>(value);
    }
    if (kHex.match(text).hasMatch())
        return static_cast<uint32_t>(text.mid(2).toULongLong(nullptr, 16));
    if (text.size() != 4) return std::nullopt;
    uint32_t tag = 0;
    for (qsizetype i = 0; i < 4; ++i) {
        const char16_t ch = text[i].unicode();
        if (ch < 0x20 || ch > 0x7e) return std::nullopt;
        // "DIVX" gives 0x58564944: D (0x44) in the low byte, X (0x58) in the high one.
        tag |= static_cast<uint32_t>(ch) << (8 * i);
    }
    return tag;
}

std::optional<int> ReadStrictness(const QString& text) {
    struct Level {
        const char* name;
        int value;
    };
    static constexpr Level kLevels[] = {
        {"very", 2}, {"strict", 1}, {"normal", 0}, {"unofficial", -1}, {"experimental", -2},
    };
    for (const Level& level : kLevels) {
        // The comparison is case-sensitive: "Very" matches no name, nor the number pattern below.
        if (text == QLatin1String(level.name)) return level.value;
    }
    static const QRegularExpression kNumber(QStringLiteral("^[+-]?\\d$"));
    if (!kNumber.match(text).hasMatch()) return std::nullopt;
    const int value = text.toInt();
    if (value < -2 || value > 2) return std::nullopt;
    return value;
}

}  // namespace media
