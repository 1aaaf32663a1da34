/*
 * Runs whole update checks against an HTTP server on this machine and looks at what the user would
 * notice: message boxes, opened web pages and the update window. A test publishes a manifest with
 * its signature, scripts the dialog answers, sets time limits or spoils an answer, and calls Check
 * last, because all of that has to be in place when the check starts. Loud and quiet checks differ
 * in whether a missing connection or the lack of an update is told.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <functional>

#include "support/table_rows.h"
#include "update_world.h"

namespace {

using Manner = update::UpdateCheck::Manner;
using platform::MessageAnswer;
using platform::MessageButtons;
using namespace std::chrono_literals;

// Offers that are declined never fetch their files; the address is on this machine anyway.
const QString kFilePair = "<download>\nhttp://127.0.0.1:9/files/Pictor1\n12345678\n<end>\n";

struct VersionRow {
    const char* name;
    QString firstLine;
    Manner manner;
    // What the user is told; the release notes when an update is offered.
    QStringList messages;
};

class CheckVersionTest : public ::testing::TestWithParam<VersionRow> {};

TEST_P(CheckVersionTest, ComparesTheFirstLineWithTheOwnVersion) {
    const VersionRow& row = GetParam();
    UpdateWorld world;
    // The line feed is added here, so the row "4.1\r" is served as a line that ends in a carriage
    // return and a line feed.
    world.PublishManifest(row.firstLine + "\nNew features.\n" + kFilePair);
    // Declines the offer, so no window opens.
    world.dialogs.answers = {MessageAnswer::Cancel};
    world.Check(row.manner);
    // The whole list is compared, so an empty expectation shows that a quiet check opened no box.
    EXPECT_EQ(world.MessageTexts(), row.messages);
    EXPECT_FALSE(world.window.isVisible());
    EXPECT_TRUE(world.shell.urls.isEmpty());
}

// The rows take the program's own version to be 4.0. "4.1beta" and "new" are no numbers and count
// as 1.0, which is below 4.0, so they end like an older version: a message when loud, silence when
// quiet.
INSTANTIATE_TEST_SUITE_P(
    Versions, CheckVersionTest,
    ::testing::Values(
        VersionRow{"equal_loud", "4.0", Manner::Loud, {"No updates available now!"}},
        VersionRow{"equal_quiet", "4.0", Manner::Quiet, {}},
        VersionRow{"older_loud", "3.9", Manner::Loud, {"No updates available now!"}},
        VersionRow{"newer_loud", "4.01", Manner::Loud, {"New features.\n"}},
        VersionRow{"newer_quiet", "4.01", Manner::Quiet, {"New features.\n"}},
        VersionRow{"newer_with_spaces", " 4.1 ", Manner::Quiet, {"New features.\n"}},
        // A line end of a carriage return and a line feed is one line end.
        VersionRow{"carriage_return_loud", "4.1\r", Manner::Loud, {"New features.\n"}},
        VersionRow{"carriage_return_quiet", "4.1\r", Manner::Quiet, {"New features.\n"}},
        VersionRow{"carriage_return_equal", "4.0\r", Manner::Loud, {"No updates available now!"}},
        VersionRow{"not_a_number_loud", "4.1beta", Manner::Loud, {"No updates available now!"}},
        VersionRow{"not_a_number_quiet", "new", Manner::Quiet, {}}),
    RowName());

TEST(UpdateCheck, OfferIsANotesBoxWithOkAndCancel) {
    UpdateWorld world;
    world.PublishManifest("4.1\nNew features.\n" + kFilePair);
    world.dialogs.answers = {MessageAnswer::Cancel};
    world.Check(Manner::Quiet);
    ASSERT_EQ(world.dialogs.messages.size(), 1);
    EXPECT_EQ(world.dialogs.messages[0].caption, "Tips");
    EXPECT_EQ(world.dialogs.messages[0].buttons, MessageButtons::OkCancel);
}

TEST(UpdateCheck, NewerWithoutDownloadMarkerShowsNothing) {
    UpdateWorld world;
    // Without the marker the parser returns neither notes nor link, so there is nothing to offer
    // although 4.1 is newer, and even the loud check says nothing.
    world.PublishManifest("4.1\nNew features.\n<link>https://www.example.com/\n");
    world.Check(Manner::Loud);
    EXPECT_TRUE(world.dialogs.messages.isEmpty());
    EXPECT_TRUE(world.shell.urls.isEmpty());
}

struct LinkRow {
    const char* name;
    QString link;
    QList<QUrl> opened;
};

class CheckLinkTest : public ::testing::TestWithParam<LinkRow> {};

TEST_P(CheckLinkTest, OkOpensOnlyWebPages) {
    const LinkRow& row = GetParam();
    UpdateWorld world;
    world.PublishManifest("4.1\nA new edition is out.\n<link>" + row.link + "\n<download>\n");
    // No answer is scripted: a box then counts as answered with OK, which the two web rows depend
    // on.
    world.Check(Manner::Loud);
    // The notes keep the line feed before the link line and gain the one before "<download>".
    EXPECT_EQ(world.MessageTexts(), QStringList({"A new edition is out.\n\n"}));
    EXPECT_EQ(world.shell.urls, row.opened);
    EXPECT_FALSE(world.window.isVisible());
}

// The scheme decides. All four rows show the same notes, but `file:` and `javascript:` links must
// not reach the shell, where they could start something other than a web page.
INSTANTIATE_TEST_SUITE_P(
    Links, CheckLinkTest,
    ::testing::Values(
        LinkRow{"http", "http://www.example.com/new", {QUrl("http://www.example.com/new")}},
        LinkRow{"https", "https://www.example.com/new", {QUrl("https://www.example.com/new")}},
        LinkRow{"file", "file:///home/user/evil.desktop", {}},
        LinkRow{"script", "javascript:alert(1)", {}}),
    RowName());

TEST(UpdateCheck, LinkIsNotOpenedWhenTheNotesAreCancelled) {
    UpdateWorld world;
    world.PublishManifest("4.1\nNotes\n<link>https://www.example.com/\n<download>\n");
    world.dialogs.answers = {MessageAnswer::Cancel};
    world.Check(Manner::Loud);
    EXPECT_TRUE(world.shell.urls.isEmpty());
}

TEST(UpdateCheck, OkWithoutLinkShowsTheUpdateWindowWithTheFiles) {
    UpdateWorld world;
    const QString first = world.server.Address("/Pictor1");
    const QString second = world.server.Address("/a.so1");
    world.PublishManifest("4.1\nNotes\n<download>\n" + first + "\n12345678\n" + second +
                          "\n12345678\\Data\n<end>\n");
    world.Check(Manner::Quiet);
    ASSERT_TRUE(world.window.isVisible());
    EXPECT_TRUE(world.window.isModal());
    EXPECT_EQ(world.window.DownloadList(), QStringList({first, second}));
    EXPECT_EQ(world.window.FolderList(), QStringList({"12345678", "12345678\\Data"}));
    EXPECT_EQ(world.window.findChild<QLabel*>("CountLabel")->text(), "[1/2]");
    // Nothing received yet: closing needs no question.
    world.window.close();
    EXPECT_FALSE(world.window.isVisible());
    // The one message is the offer itself; a question on closing would make it two.
    EXPECT_EQ(world.dialogs.messages.size(), 1);
}

TEST(UpdateCheck, ManifestWrittenWithCarriageReturnsIsOfferedWithItsFiles) {
    UpdateWorld world;
    const QString first = world.server.Address("/Pictor1");
    world.PublishManifest("4.1\r\nNotes\r\n<download>\r\n" + first +
                          "\r\n12345678\\Data\r\n<end>\r\n");
    world.Check(Manner::Quiet);
    EXPECT_EQ(world.MessageTexts(), QStringList({"Notes\n"}));
    ASSERT_TRUE(world.window.isVisible());
    EXPECT_EQ(world.window.DownloadList(), QStringList({first}));
    EXPECT_EQ(world.window.FolderList(), QStringList({"12345678\\Data"}));
    // Ends the download that OK started while the server in `world` still exists.
    world.window.close();
}

struct FailureRow {
    const char* name;
    Manner manner;
    QStringList messages;
};

class ManifestSignatureTest : public ::testing::TestWithParam<FailureRow> {};

TEST_P(ManifestSignatureTest, BadOrMissingSignatureIsAnUnavailableServer) {
    const FailureRow& row = GetParam();
    const QByteArray manifest = "4.1\nNotes\n" + kFilePair.toUtf8();
    for (const bool missing : {false, true}) {
        UpdateWorld world;
        // Set stores the body alone, whereas Publish would add a matching signature.
        world.server.Set(UpdateWorld::kManifestPath, manifest);
        if (!missing) {
            // A well-formed signature from a foreign key: it covers this very manifest, so it
            // takes the check against the expected key to turn it down.
            const auto stranger = update::MakeKeyPair();
            world.server.Set(UpdateWorld::kManifestPath + ".sig",
                             update::SignDetached(manifest, stranger.secretKey));
        }
        world.Check(row.manner);
        EXPECT_EQ(world.MessageTexts(), row.messages) << (missing ? "missing" : "bad");
        EXPECT_FALSE(world.window.isVisible());
    }
}

// Unlike a missing connection, a manifest that cannot be verified is reported by the quiet check
// too.
INSTANTIATE_TEST_SUITE_P(
    Manners, ManifestSignatureTest,
    ::testing::Values(FailureRow{"loud", Manner::Loud, {UpdateWorld::kServerUnavailable}},
                      FailureRow{"quiet", Manner::Quiet, {UpdateWorld::kServerUnavailable}}),
    RowName());

TEST(UpdateCheck, TamperedManifestFailsItsSignature) {
    UpdateWorld world;
    const QByteArray manifest = "4.0\nNotes\n" + kFilePair.toUtf8();
    world.Publish(UpdateWorld::kManifestPath, manifest);
    // Replaces the body and leaves the signature made for the 4.0 text. If the version were acted
    // on before the signature is checked, the notes of 4.9 would be offered here.
    world.server.Set(UpdateWorld::kManifestPath, "4.9\nNotes\n" + kFilePair.toUtf8());
    world.Check(Manner::Loud);
    EXPECT_EQ(world.MessageTexts(), QStringList({UpdateWorld::kServerUnavailable}));
}

class NoConnectionTest : public ::testing::TestWithParam<FailureRow> {};

TEST_P(NoConnectionTest, OnlyTheLoudCheckTellsOfAMissingConnection) {
    const FailureRow& row = GetParam();
    // Nothing listens on a port that was just free.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    // The port has to be read before close(), since serverPort() gives 0 once the server no longer
    // listens.
    const QString closed = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();

    UpdateWorld world;
    world.serverAddress = closed;
    world.Check(row.manner);
    EXPECT_EQ(world.MessageTexts(), row.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Manners, NoConnectionTest,
    ::testing::Values(FailureRow{"loud", Manner::Loud, {UpdateWorld::kNoConnection}},
                      FailureRow{"quiet", Manner::Quiet, {}}),
    RowName());

TEST(UpdateCheck, ManifestWithoutSizeOrEmptyIsNoConnection) {
    for (const bool empty : {false, true}) {
        UpdateWorld world;
        LocalHttpServer::Reply reply{empty ? QByteArray() : QByteArray("4.1\nNotes\n")};
        // Each round has one fault: the empty body comes with its length of 0, the other body
        // comes without a length. No signature is published in either, yet the message is the one
        // for a missing connection, so the check ends before it misses the signature.
        reply.announceLength = empty;
        world.server.Set(UpdateWorld::kManifestPath, reply);
        world.Check(Manner::Loud);
        EXPECT_EQ(world.MessageTexts(), QStringList({UpdateWorld::kNoConnection}))
            << (empty ? "empty" : "no size");
    }
}

TEST(UpdateCheck, StalledServerIsGivenUpAfterTheTimeout) {
    UpdateWorld world;
    world.timeout = 200ms;
    LocalHttpServer::Reply silent;
    silent.silent = true;
    world.server.Set(UpdateWorld::kManifestPath, silent);
    world.Check(Manner::Loud);
    EXPECT_EQ(world.MessageTexts(), QStringList({UpdateWorld::kNoConnection}));
}

TEST(UpdateCheck, PlainHttpServerAwayFromThisMachineIsRefused) {
    UpdateWorld world;
    world.serverAddress = "http://update.example.com";
    world.Check(Manner::Loud);
    // The message is not the one for a missing connection: the address is refused by rule, while
    // plain HTTP to this machine is accepted by the other tests.
    EXPECT_EQ(world.MessageTexts(), QStringList({UpdateWorld::kServerUnavailable}));
}

TEST(UpdateCheck, WaitCursorAndDisabledButtonOnlyWhileChecking) {
    UpdateWorld world;
    world.PublishManifest("4.0\n");
    QPushButton button;
    world.check.Run(Manner::Quiet, &world.owner, &button);
    EXPECT_TRUE(world.check.Running());
    EXPECT_FALSE(button.isEnabled());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // A second request meanwhile is ignored.
    world.check.Run(Manner::Loud, &world.owner, &button);
    ASSERT_TRUE(WaitUntil([&] { return !world.check.Running(); }));
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The second request was loud, and for an equal version it would have said that there is no
    // update. Silence shows that it was dropped and not queued.
    EXPECT_TRUE(world.dialogs.messages.isEmpty());
    // One check asks for the manifest path twice and then for its signature. A second check would
    // have added three more requests.
    EXPECT_EQ(world.server.Requests(),
              QStringList({UpdateWorld::kManifestPath, UpdateWorld::kManifestPath,
                           UpdateWorld::kManifestPath + ".sig"}));
}

// `spoil` runs on a world whose manifest is already valid, so a row describes nothing but its own
// fault.
struct AnswerRow {
    const char* name;
    // Changes what the server answers to a valid, newer manifest.
    std::function<void(UpdateWorld&)> spoil;
    Manner manner;
    QStringList messages;
};

class CheckAnswerTest : public ::testing::TestWithParam<AnswerRow> {};

TEST_P(CheckAnswerTest, EachAnswerHasItsMessage) {
    const AnswerRow& row = GetParam();
    UpdateWorld world;
    // Set before `spoil`, as Trickle replaces it by 15 seconds.
    world.timeout = 300ms;
    world.PublishManifest("4.1\nNotes\n" + kFilePair);
    world.dialogs.answers = {MessageAnswer::Cancel};
    // Must follow PublishManifest, which would otherwise put the good answers back.
    row.spoil(world);
    world.Check(row.manner);
    EXPECT_EQ(world.MessageTexts(), row.messages);
    EXPECT_FALSE(world.window.isVisible());
}

const QString kSignaturePath = UpdateWorld::kManifestPath + ".sig";

// The manifest's body is cut off after its first bytes.
void DropManifest(UpdateWorld& world) {
    LocalHttpServer::Reply reply{"4.1\nNotes\n" + kFilePair.toUtf8()};
    // Five bytes are "4.1", the line feed and "N": the version line is complete, and still nothing
    // may be offered from it.
    reply.sentBytes = 5;
    world.server.Set(UpdateWorld::kManifestPath, reply);
}

// The signature's connection is lost after 10 of its 64 bytes.
void DropSignature(UpdateWorld& world) {
    // The filler is no valid signature, but the expected message is that of a missing connection,
    // so the loss must be noticed before the bytes are checked.
    LocalHttpServer::Reply reply{QByteArray(64, 's')};
    reply.sentBytes = 10;
    world.server.Set(kSignaturePath, reply);
}

void StallSignature(UpdateWorld& world) {
    LocalHttpServer::Reply reply;
    reply.silent = true;
    world.server.Set(kSignaturePath, reply);
}

// Differs from a stalled signature in that the server does answer; hence the quiet check speaks up
// here and stays silent there.
void RemoveSignature(UpdateWorld& world) {
    world.server.Remove(kSignaturePath);
}

// Announces a manifest far larger than any manifest is.
void HugeManifest(UpdateWorld& world) {
    LocalHttpServer::Reply reply{"4.1\nNotes\n"};
    // Announces 2,097,152 bytes for a body of 10 and keeps the connection open. A client that
    // waited for the rest would run into the time-out and report a missing connection instead of
    // an unavailable server.
    reply.announcedLength = 2 * 1024 * 1024;
    reply.holdOpen = true;
    world.server.Set(UpdateWorld::kManifestPath, reply);
}

// `path` comes a byte every half second: never quiet for the idle time-out, but far below the
// least rate of the pace.
void Trickle(UpdateWorld& world, const QString& path, const QByteArray& body) {
    // A gap of 0.5 seconds stays far below 15 seconds, so the idle time-out cannot fire. At two
    // bytes a second a signature of 64 bytes would take about 32 seconds.
    world.timeout = 15s;
    world.pace = UpdateWorld::kQuickPace;
    LocalHttpServer::Reply reply{body};
    reply.trickleMs = 500;
    world.server.Set(path, reply);
}

void TrickleManifest(UpdateWorld& world) {
    const QByteArray body = "4.1\nNotes\n" + kFilePair.toUtf8();
    world.server.Set(kSignaturePath, update::SignDetached(body, world.keys.secretKey));
    Trickle(world, UpdateWorld::kManifestPath, body);
}

// The signed text has to equal what CheckAnswerTest publishes, byte for byte, or the signature
// would be wrong as well as slow.
void TrickleSignature(UpdateWorld& world) {
    Trickle(world, kSignaturePath,
            update::SignDetached("4.1\nNotes\n" + kFilePair.toUtf8(), world.keys.secretKey));
}

// Like a web server's default set-up: gzip whenever the request allows it.
void Compress(UpdateWorld& world) {
    world.server.SetCompressing(true);
}

// Lost, stalled and trickled answers count as a missing connection, told when loud and hidden when
// quiet. A manifest that is too large or has no signature counts as an unavailable server. A
// compressing server must make no difference to the offer.
INSTANTIATE_TEST_SUITE_P(
    Answers, CheckAnswerTest,
    ::testing::Values(
        AnswerRow{
            "manifest_dropped_loud", DropManifest, Manner::Loud, {UpdateWorld::kNoConnection}},
        AnswerRow{"manifest_dropped_quiet", DropManifest, Manner::Quiet, {}},
        AnswerRow{
            "signature_dropped_loud", DropSignature, Manner::Loud, {UpdateWorld::kNoConnection}},
        AnswerRow{"signature_dropped_quiet", DropSignature, Manner::Quiet, {}},
        AnswerRow{
            "signature_stalled_loud", StallSignature, Manner::Loud, {UpdateWorld::kNoConnection}},
        AnswerRow{"signature_stalled_quiet", StallSignature, Manner::Quiet, {}},
        // The server answers, but with no signature: not the maker's manifest.
        AnswerRow{"signature_missing_quiet",
                  RemoveSignature,
                  Manner::Quiet,
                  {UpdateWorld::kServerUnavailable}},
        AnswerRow{"manifest_too_large_loud",
                  HugeManifest,
                  Manner::Loud,
                  {UpdateWorld::kServerUnavailable}},
        AnswerRow{
            "manifest_trickled_loud", TrickleManifest, Manner::Loud, {UpdateWorld::kNoConnection}},
        AnswerRow{"manifest_trickled_quiet", TrickleManifest, Manner::Quiet, {}},
        AnswerRow{"signature_trickled_loud",
                  TrickleSignature,
                  Manner::Loud,
                  {UpdateWorld::kNoConnection}},
        AnswerRow{"compressing_server_loud", Compress, Manner::Loud, {"Notes\n"}},
        AnswerRow{"compressing_server_quiet", Compress, Manner::Quiet, {"Notes\n"}}),
    RowName());

TEST(UpdateCheck, HugeManifestIsNotRead) {
    UpdateWorld world;
    HugeManifest(world);
    world.Check(Manner::Loud);
    // A normal check asks for this path twice and then for the signature. A single request means
    // that the announced size was enough to stop it.
    EXPECT_EQ(world.server.Requests(), QStringList({UpdateWorld::kManifestPath}));
}

}  // namespace
