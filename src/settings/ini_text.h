#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace settings {

// The lines of an INI file and the lookups and edits on them. Section and key names
// compare without regard to case; the first matching section and key count.
class IniText {
public:
    static IniText Parse(const QByteArray& bytes);

    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Replaces the key's line, or adds it at the end of its section, or adds the section.
    void SetValue(const QString& section, const QString& key, const QString& value);
    // The whole text with CR LF after every line.
    QByteArray ToBytes() const;

private:
    struct Range {
        int header = -1;  // line of "[section]"
        int end = -1;     // one past the section's last line
    };
    Range FindSection(const QString& section) const;
    std::optional<int> FindKey(const Range& range, const QString& key) const;

    QStringList m_lines;
};

}  // namespace settings
