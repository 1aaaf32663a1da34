/*
 * Keeps an INI file as a list of text lines and edits single lines, so comments and unrelated
 * entries survive a read and write back. Parse decodes the bytes and strips the line ends; Value
 * and SetValue both find the section first and then the key within its range; ToBytes joins the
 * lines again as UTF-8. Nothing is indexed, so each lookup scans from the top.
 */
#include "settings/ini_text.h"

#include <QStringDecoder>

namespace settings {

namespace {

QString DecodeText(const QByteArray& bytes) {
    // Files are UTF-8; a file written by an older tool in a single-byte code page still
    // reads, as Latin-1, instead of turning into replacement characters.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
    // A byte order mark left in front would keep the first line from starting with '[' and so hide
    // its section.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    return text;
}

std::optional<QString> SectionName(const QString& line) {
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('['))) return std::nullopt;
    const int close = trimmed.indexOf(QLatin1Char(']'));
    // Without a closing bracket the line is no header and stays part of the section before it.
    if (close < 0) return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

bool IsComment(const QString& line) {
    return line.trimmed().startsWith(QLatin1Char(';'));
}

// A value in matching quotes reads without them, as the system's profile reader does.
QString Unquote(const QString& value) {
    // A lone quote is both first and last character; the length check leaves it as it is.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

}  // namespace

IniText IniText::Parse(const QByteArray& bytes) {
    IniText ini;
    if (bytes.isEmpty()) return ini;
    ini.m_lines = DecodeText(bytes).split(QLatin1Char('\n'));
    for (QString& line : ini.m_lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // The text ends with a line break, which leaves one empty piece behind.
    if (!ini.m_lines.isEmpty() && ini.m_lines.back().isEmpty()) ini.m_lines.removeLast();
    return ini;
}

// A section runs to the next header of whatever name, or to the last line. For the lines "[A]",
// "x=1", "[B]", section A gives header 0 and end 2. Without a match both stay -1.
IniText::Range IniText::FindSection(const QString& section) const {
    Range range;
    for (int i = 0; i < m_lines.size(); ++i) {
        const auto name = SectionName(m_lines[i]);
        if (!name) continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (name->compare(section, Qt::CaseInsensitive) == 0) range.header = i;
    }
    if (range.header >= 0) range.end = m_lines.size();
    return range;
}

std::optional<int> IniText::FindKey(const Range& range, const QString& key) const {
    for (int i = range.header + 1; i < range.end; ++i) {
        const QString& line = m_lines[i];
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || IsComment(line)) continue;
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return std::nullopt;
}

std::optional<QString> IniText::Value(const QString& section, const QString& key) const {
    const Range range = FindSection(section);
    if (range.header < 0) return std::nullopt;
    const auto line = FindKey(range, key);
    if (!line) return std::nullopt;
    const QString& text = m_lines[*line];
    // Cut at the first '=', as in FindKey, so "key=a=b" gives "a=b". Trimming comes before
    // Unquote, so blanks inside quotes are kept.
    return Unquote(text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed());
}

void IniText::SetValue(const QString& section, const QString& key, const QString& value) {
    const QString entry = key + QLatin1Char('=') + value;
    const Range range = FindSection(section);
    if (range.header < 0) {
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(entry);
        return;
    }
    if (const auto line = FindKey(range, key)) {
        m_lines[*line] = entry;
        return;
    }
    // After the section's last non-blank line, so blank separator lines stay below it.
    int at = range.end;
    while (at > range.header + 1 && m_lines[at - 1].trimmed().isEmpty()) --at;
    // With "[A]", "x=1", "", "[B]" the range ends at 3 and `at` steps back to 2, right below
    // "x=1".
    m_lines.insert(at, entry);
}

QByteArray IniText::ToBytes() const {
    QByteArray bytes;
    for (const QString& line : m_lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace settings
