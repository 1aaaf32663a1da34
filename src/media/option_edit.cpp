#include "media/option_edit.h"

#include <QStringList>
#include <algorithm>

#include "media/option_text.h"

namespace media {

namespace {

// A word as the option text reads it back: quoted when asked to or when it holds spaces or
// quotation marks.
QString Quoted(QString word, bool always) {
    const bool plain = !word.isEmpty() && !word.contains(QLatin1Char('"')) &&
                       std::none_of(word.begin(), word.end(), [](QChar c) { return c.isSpace(); });
    if (plain && !always) return word;
    word.replace(QLatin1String("\""), QLatin1String("\\\""));
    return QLatin1Char('"') + word + QLatin1Char('"');
}

// The words as one text; filter graphs keep their quotation marks, as the builder writes them.
QString Joined(const QStringList& words) {
    QString text;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const bool graph = i > 0 && words[i - 1] == QLatin1String("-vf");
        text += QLatin1Char(' ') + Quoted(words[i], graph);
    }
    return text;
}

}  // namespace

QString WithOption(const QString& text, const QString& option, const QString& value) {
    QStringList words;
    QString error;
    if (!SplitOptionText(text, words, error)) return text;
    bool found = false;
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        if (words[i] != option) continue;
        words[i + 1] = value;
        found = true;
        ++i;
    }
    if (!found) words << option << value;
    return Joined(words);
}

QString WithoutOption(const QString& text, const QString& option, bool takesValue) {
    QStringList words;
    QString error;
    if (!SplitOptionText(text, words, error)) return text;
    QStringList kept;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] == option) {
            if (takesValue) ++i;
            continue;
        }
        kept << words[i];
    }
    return Joined(kept);
}

QString BitRateText(int64_t bitsPerSecond) {
    if (bitsPerSecond % 1000 == 0) return QString::number(bitsPerSecond / 1000) + QLatin1Char('k');
    return QString::number(bitsPerSecond);
}

}  // namespace media
