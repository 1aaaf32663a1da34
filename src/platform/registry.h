#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// Per-user keys and string values addressed by their Windows-style paths, such as
// "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessalon". Key and value names compare
// without regard to case. Everything lives in one INI file, by default under the user's
// configuration folder; each call reads or writes the file, so separate programs share it.
class Registry {
public:
    explicit Registry(QString filePath = DefaultPath());

    // "$XDG_CONFIG_HOME/Tessalon/registry.ini".
    static QString DefaultPath();
    const QString& FilePath() const { return m_filePath; }

    // Creates the key when missing. False when the file can not be written.
    bool SetValue(const QString& key, const QString& name, const QString& value);
    std::optional<QString> Value(const QString& key, const QString& name) const;
    bool KeyExists(const QString& key) const;
    // The key's value names, as they were first written.
    QStringList ValueNames(const QString& key) const;
    // Removes the key with its values and subkeys. False when the file can not be written;
    // a missing key counts as removed.
    bool DeleteKey(const QString& key);

private:
    QString m_filePath;
};

}  // namespace platform
