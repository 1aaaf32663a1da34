#include "uninstall/uninstall_session.h"

#include <gtest/gtest.h>

#include <QDir>
#include <deque>

#include "fake_installation.h"
#include "platform/registry.h"
#include "support/scripted_dialogs.h"
#include "support/table_rows.h"
#include "uninstall/running_program.h"
#include "uninstall/uninstall_texts.h"

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

class FakeRunning final : public uninstall::RunningProgramCheck {
public:
    bool IsRunning(const QString& installFolder) const override {
        asked.append(installFolder);
        return running;
    }
    bool running = false;
    mutable QStringList asked;
};

// A fresh installation in its own folder, its registry entry, and a session over them.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder =
            QDir::homePath() + "/Session/" + QString(test->name()).replace('/', '_') + "/Tessalon/";
        QDir(folder).removeRecursively();
        installation = MakeFakeInstallation(folder);
        WriteUninstallEntry(registry, folder);
    }

    uninstall::UninstallSession MakeSession(const QString& fileName = "purge00000") {
        return uninstall::UninstallSession({dialogs, registry, running}, folder, fileName,
                                           uninstall::UserFolders::Current());
    }

    void ExpectNothingRemoved() const {
        for (const QString& file : installation.files)
            EXPECT_TRUE(Exists(file)) << qPrintable(file);
        EXPECT_TRUE(registry.KeyExists(uninstall::kUninstallKey));
    }

    QString folder;
    FakeInstallation installation;
    ScriptedDialogs dialogs;
    platform::Registry registry;
    FakeRunning running;
};

struct QuestionRow {
    std::string name;
    QString fileName;
    std::deque<MessageAnswer> answers;
    bool asks;
    bool starts;
};

class QuestionTest : public SessionTest, public ::testing::WithParamInterface<QuestionRow> {};

TEST_P(QuestionTest, AsksOnlyUnderTheExactNameUninstall) {
    const QuestionRow& row = GetParam();
    dialogs.answers = row.answers;
    uninstall::UninstallSession session = MakeSession(row.fileName);

    EXPECT_EQ(session.Start(nullptr), row.starts);

    const bool asked =
        !dialogs.messages.isEmpty() && dialogs.messages.first().text == uninstall::kQuestion;
    EXPECT_EQ(asked, row.asks);
    if (asked) {
        EXPECT_EQ(dialogs.messages.first().caption, "Tip");
        EXPECT_EQ(dialogs.messages.first().icon, MessageIcon::Question);
        EXPECT_EQ(dialogs.messages.first().buttons, MessageButtons::YesNo);
    }
    // Starting only reads; a No ends before anything else is shown.
    EXPECT_EQ(dialogs.messages.size(), asked ? 1 : 0);
    ExpectNothingRemoved();
}

INSTANTIATE_TEST_SUITE_P(
    Names, QuestionTest,
    ::testing::Values(QuestionRow{"Installed", "purge00000", {}, false, true},
                      QuestionRow{"UninstallYes", "Uninstall", {MessageAnswer::Yes}, true, true},
                      QuestionRow{"UninstallNo", "Uninstall", {MessageAnswer::No}, true, false},
                      QuestionRow{"LowerCase", "uninstall", {}, false, true},
                      QuestionRow{"WithExtension", "Uninstall.exe", {}, false, true}),
    RowName());

struct ForeignLogRow {
    std::string name;
    QByteArray bytes;  // empty: no log at all
};

class ForeignLogTest : public SessionTest, public ::testing::WithParamInterface<ForeignLogRow> {};

TEST_P(ForeignLogTest, IsRefusedWithAnErrorAndNothingIsRemoved) {
    QFile::remove(installation.LogPath());
    if (!GetParam().bytes.isEmpty()) {
        QByteArray bytes = GetParam().bytes;
        for (const QString& line : installation.log.mid(1)) bytes += line.toUtf8() + "\r\n";
        WriteFile(installation.LogPath(), bytes);
    }
    uninstall::UninstallSession session = MakeSession();

    EXPECT_FALSE(session.Start(nullptr));

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().caption, "Tip");
    EXPECT_EQ(dialogs.messages.first().text, "Uninstall error!");
    EXPECT_EQ(dialogs.messages.first().buttons, MessageButtons::Ok);
    for (const QString& file : installation.files) {
        if (file != installation.LogPath()) {
            EXPECT_TRUE(Exists(file)) << qPrintable(file);
        }
    }
    EXPECT_TRUE(registry.KeyExists(uninstall::kUninstallKey));
}

INSTANTIATE_TEST_SUITE_P(Logs, ForeignLogTest,
                         ::testing::Values(ForeignLogRow{"TrailingSpace",
                                                         "Tessalon Uninstall \r\n"},
                                           ForeignLogRow{"OtherProduct", "Other Uninstall\r\n"},
                                           ForeignLogRow{"Missing", ""}),
                         RowName());

TEST_F(SessionTest, RefusesWhileTheMainProgramOfThisInstallationRuns) {
    running.running = true;
    uninstall::UninstallSession session = MakeSession();

    EXPECT_FALSE(session.Start(nullptr));

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().caption, "Tip");
    EXPECT_EQ(dialogs.messages.first().text,
              QString::fromUtf8("Tessalon Runing\uFF0CCan't Uninstall!"));
    EXPECT_EQ(dialogs.messages.first().icon, MessageIcon::Error);
    EXPECT_EQ(running.asked, QStringList{folder});
    ExpectNothingRemoved();
}

}  // namespace
