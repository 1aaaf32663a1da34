/*
 * Checks the D-Bus message that platform::ShutdownMessage builds: true must ask logind to reboot,
 * false to power off, both through one helper that compares address, member and argument.
 */
#include "platform/power.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QMetaType>

// Only the message is built and looked at here; nothing is ever sent.
namespace {

void ExpectLogindCall(const QDBusMessage& call, const QString& member) {
    EXPECT_EQ(call.type(), QDBusMessage::MethodCallMessage);
    EXPECT_EQ(call.service(), "org.freedesktop.login1");
    EXPECT_EQ(call.path(), "/org/freedesktop/login1");
    EXPECT_EQ(call.interface(), "org.freedesktop.login1.Manager");
    EXPECT_EQ(call.member(), member);
    ASSERT_EQ(call.arguments().size(), 1);
    const QVariant interactive = call.arguments().first();
    // The type is checked apart from the value because toBool() also turns 0 or an empty string
    // into false.
    EXPECT_EQ(interactive.metaType(), QMetaType::fromType<bool>());
    EXPECT_FALSE(interactive.toBool());
}

TEST(ShutdownMessageTest, RestartAsksLogindToReboot) {
    ExpectLogindCall(platform::ShutdownMessage(true), "Reboot");
}

TEST(ShutdownMessageTest, ShutDownAsksLogindToPowerOff) {
    ExpectLogindCall(platform::ShutdownMessage(false), "PowerOff");
}

}  // namespace
