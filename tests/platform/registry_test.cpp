/*
 * Exercises platform::Registry, a store of keys and named values kept in a file, through writing,
 * lookup, listing and deletion. Every test gets a fresh fixture with its own temporary folder, so
 * no test sees another's keys, and a test that writes nothing starts without a file.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

const QString kUninstallKey =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessalon");

class RegistryTest : public ::testing::Test {
protected:
    QTemporaryDir scratch;
    // Must stay declared after scratch, whose path its initializer uses. The fixture does not
    // create the config folder itself.
    platform::Registry registry{scratch.filePath(QStringLiteral("config/registry.ini"))};
};

TEST_F(RegistryTest, KeysAndValueNamesCompareWithoutCase) {
    ASSERT_TRUE(registry.SetValue(kUninstallKey, QStringLiteral("DisplayName"),
                                  QStringLiteral("Tessalon")));
    ASSERT_TRUE(registry.SetValue(kUninstallKey.toUpper(), QStringLiteral("displayname"),
                                  QStringLiteral("Tessalon 2")));
    EXPECT_EQ(registry.Value(kUninstallKey.toLower(), QStringLiteral("DISPLAYNAME")),
              QStringLiteral("Tessalon 2"));
    // The second write replaced the value but added no second name, and the spelling of the first
    // write is the one listed.
    EXPECT_EQ(registry.ValueNames(kUninstallKey), QStringList{QStringLiteral("DisplayName")});
    EXPECT_FALSE(registry.Value(kUninstallKey, QStringLiteral("Publisher")).has_value());
}

TEST_F(RegistryTest, ValuesKeepBackslashesQuotesAndSpaces) {
    const QString command = QStringLiteral("\"/opt/my apps/Tessalon/purge00000\"");
    ASSERT_TRUE(registry.SetValue(kUninstallKey, QStringLiteral("UninstallString"), command));
    // A second object on the same path has to get the value from the file, so the quoting is
    // tested in both directions.
    EXPECT_EQ(platform::Registry(registry.FilePath())
                  .Value(kUninstallKey, QStringLiteral("UninstallString")),
              command);
}

TEST_F(RegistryTest, DeletingAKeyTakesItsValuesAndSubkeysButNotItsNeighbours) {
    const QString parent =
        QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    ASSERT_TRUE(registry.SetValue(kUninstallKey, QStringLiteral("DisplayName"), "Tessalon"));
    ASSERT_TRUE(registry.SetValue(kUninstallKey + "\\Sub", QStringLiteral("A"), "1"));
    // Shares the parent of the deleted key but does not lie below it, so it must survive.
    ASSERT_TRUE(registry.SetValue(parent + "\\Other", QStringLiteral("DisplayName"), "Other"));
    EXPECT_TRUE(registry.KeyExists(kUninstallKey));

    EXPECT_TRUE(registry.DeleteKey(kUninstallKey.toLower()));
    EXPECT_FALSE(registry.KeyExists(kUninstallKey));
    EXPECT_FALSE(registry.KeyExists(kUninstallKey + "\\Sub"));
    EXPECT_EQ(registry.Value(parent + "\\Other", QStringLiteral("DisplayName")), "Other");
}

TEST_F(RegistryTest, AMissingFileHasNoKeysAndDeletesQuietly) {
    EXPECT_FALSE(registry.KeyExists(kUninstallKey));
    EXPECT_TRUE(registry.DeleteKey(kUninstallKey));
}

}  // namespace
