#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace settings {

// A write that the system refused; the text is "Unable to write to <path>".
class SettingsWriteError : public std::runtime_error {
public:
    explicit SettingsWriteError(const QString& path);
    const QString& Path() const { return m_path; }

private:
    QString m_path;
};

// Short-lived reader and writer of one section of an INI file, in the Windows private
// profile format (key=value lines under "[section]", CR LF line ends).
//
// Every call opens the file, reads or writes one key and closes it again, so a value is on
// disk before the write returns and the next reader sees it. Writes keep the rest of the
// file as it was. A missing file or key reads as the given default.
class SettingsFile {
public:
    // Longest value that a read gives back, as with the system's 2048-character buffer.
    static constexpr int kMaxValueLength = 2047;

    explicit SettingsFile(QString path, QString section = QStringLiteral("Setup"));

    QString ReadString(const QString& key, const QString& defaultValue) const;
    // Decimal, or hexadecimal after "0x"; anything else that is not a whole 32-bit number
    // gives the default.
    int ReadInteger(const QString& key, int defaultValue) const;
    // An integer, non-zero meaning true.
    bool ReadBool(const QString& key, bool defaultValue) const;

    // Each write throws SettingsWriteError when the file can not be written.
    void WriteString(const QString& key, const QString& value);
    void WriteInteger(const QString& key, int value);
    void WriteBool(const QString& key, bool value);

    const QString& Path() const { return m_path; }

private:
    QString m_path;
    QString m_section;
};

// Parses an INI integer the way the settings reader does; nullopt when it is not one.
std::optional<int> ParseIniInteger(const QString& text);

}  // namespace settings
