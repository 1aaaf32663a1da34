/*
 * Keeps keys as nested groups of an INI file and values as entries in them. Each call opens its
 * own QSettings on the path and enters or removes the group that GroupOf makes from the key. Value
 * names keep the case they were first written in, so reads and writes look up the stored spelling
 * first.
 */
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "platform/registry.h"

namespace platform {

namespace {

// The INI group of a key: lower case, so names compare without regard to case, with '/'
// between the parts as QSettings nests groups by it.
QString GroupOf(const QString& key) {
    // For example "Software\Tessalon\" becomes "software/tessalon".
    QString group = key.toLower();
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (group.endsWith(QLatin1Char('/'))) group.chop(1);
    return group;
}

// The caller must have entered the key's group, as childKeys() lists the current group alone. The
// loop is needed because QSettings tells upper and lower case apart on Linux.
std::optional<QString> StoredName(QSettings& file, const QString& name) {
    for (const QString& stored : file.childKeys())
        if (stored.compare(name, Qt::CaseInsensitive) == 0) return stored;
    return std::nullopt;
}

// Without sync() the write would wait for the event loop or the destructor, and its failure would
// go unseen.
bool Saved(QSettings& file) {
    file.sync();
    return file.status() == QSettings::NoError;
}

}  // namespace

Registry::Registry(QString filePath) : m_filePath(std::move(filePath)) {}

QString Registry::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tessalon/registry.ini");
}

bool Registry::SetValue(const QString& key, const QString& name, const QString& value) {
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath())) return false;
    QSettings file(m_filePath, QSettings::IniFormat);
    file.beginGroup(GroupOf(key));
    // Writing "displayname" after "DisplayName" replaces the first entry instead of adding a
    // second one beside it.
    file.setValue(StoredName(file, name).value_or(name), value);
    file.endGroup();
    return Saved(file);
}

std::optional<QString> Registry::Value(const QString& key, const QString& name) const {
    QSettings file(m_filePath, QSettings::IniFormat);
    file.beginGroup(GroupOf(key));
    const std::optional<QString> stored = StoredName(file, name);
    if (!stored) return std::nullopt;
    // A value stored as empty text comes back as an empty string, distinct from nullopt for a
    // missing one.
    return file.value(*stored).toString();
}

bool Registry::KeyExists(const QString& key) const {
    QSettings file(m_filePath, QSettings::IniFormat);
    file.beginGroup(GroupOf(key));
    // A key that holds only subkeys exists too.
    return !file.childKeys().isEmpty() || !file.childGroups().isEmpty();
}

QStringList Registry::ValueNames(const QString& key) const {
    QSettings file(m_filePath, QSettings::IniFormat);
    file.beginGroup(GroupOf(key));
    return file.childKeys();
}

bool Registry::DeleteKey(const QString& key) {
    if (!QFileInfo::exists(m_filePath)) return true;
    QSettings file(m_filePath, QSettings::IniFormat);
    // Removing a group takes its nested groups along.
    file.remove(GroupOf(key));
    return Saved(file);
}

}  // namespace platform
