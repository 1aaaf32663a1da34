#include "settings/settings_file.h"

#include <QFile>
#include <QSaveFile>

#include "settings/ini_text.h"

namespace settings {

namespace {

IniText Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return IniText::Parse(file.readAll());
}

}  // namespace

SettingsWriteError::SettingsWriteError(const QString& path)
    : std::runtime_error(QStringLiteral("Unable to write to %1").arg(path).toStdString()),
      m_path(path) {}

std::optional<int> ParseIniInteger(const QString& text) {
    const QString value = text.trimmed();
    bool ok = false;
    if (value.size() > 2 && value.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        // Up to eight hex digits, wrapping into the negative half as 32-bit values do.
        const QString digits = value.mid(2);
        if (digits.size() > 8) return std::nullopt;
        const uint parsed = digits.toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        return static_cast<int>(parsed);
    }
    const int parsed = value.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return parsed;
}

SettingsFile::SettingsFile(QString path, QString section)
    : m_path(std::move(path)), m_section(std::move(section)) {}

QString SettingsFile::ReadString(const QString& key, const QString& defaultValue) const {
    const auto value = Load(m_path).Value(m_section, key);
    if (!value) return defaultValue;
    return value->left(kMaxValueLength);
}

int SettingsFile::ReadInteger(const QString& key, int defaultValue) const {
    const auto value = Load(m_path).Value(m_section, key);
    if (!value) return defaultValue;
    return ParseIniInteger(value->left(kMaxValueLength)).value_or(defaultValue);
}

bool SettingsFile::ReadBool(const QString& key, bool defaultValue) const {
    return ReadInteger(key, defaultValue ? 1 : 0) != 0;
}

void SettingsFile::WriteString(const QString& key, const QString& value) {
    // A line break inside a value would split it into lines of its own and could forge
    // other keys, so such a value is refused like any other failed write.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) ||
        key.contains(QLatin1Char('=')) || key.contains(QLatin1Char('\n')))
        throw SettingsWriteError(m_path);
    IniText ini = Load(m_path);
    ini.SetValue(m_section, key, value);
    QSaveFile file(m_path);
    // A file that may be written in a folder that may not keeps working.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) throw SettingsWriteError(m_path);
    const QByteArray bytes = ini.ToBytes();
    if (file.write(bytes) != bytes.size() || !file.commit()) throw SettingsWriteError(m_path);
}

void SettingsFile::WriteInteger(const QString& key, int value) {
    WriteString(key, QString::number(value));
}

void SettingsFile::WriteBool(const QString& key, bool value) {
    WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace settings
