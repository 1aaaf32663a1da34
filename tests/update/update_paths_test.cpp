/*
 * Checks the rules that decide where an update may be fetched from, which redirects and links
 * pass, and where on disk a download may land. Each rule has its own table: a row type, an empty
 * fixture, one parameterised test that feeds a row to a single update function, and the rows
 * themselves. The first four tables work on text and addresses alone. The last needs a real folder
 * tree with symbolic links, built anew in a temporary folder for each row.
 */
#include "update/update_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/table_rows.h"

namespace {

struct AddressRow {
    const char* name;
    QString address;
    bool allowed;
};

// Googletest ties a table to its test through the fixture class, so each row type has an empty
// fixture of its own.
class AllowedAddressTest : public ::testing::TestWithParam<AddressRow> {};

TEST_P(AllowedAddressTest, HttpsAnywhereHttpOnlyOnThisMachine) {
    const AddressRow& row = GetParam();
    // Strict parsing leaves a malformed address invalid, where the tolerant default would try to
    // mend it and test something other than the row says.
    EXPECT_EQ(update::IsAllowedAddress(QUrl(row.address, QUrl::StrictMode)), row.allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AllowedAddressTest,
    ::testing::Values(AddressRow{"https", "https://update.example.com/up.txt", true},
                      AddressRow{"http_loopback_v4", "http://127.0.0.1:8080/up.txt", true},
                      AddressRow{"http_loopback_v6", "http://[::1]:8080/up.txt", true},
                      AddressRow{"http_localhost", "http://LocalHost/up.txt", true},
                      AddressRow{"http_remote", "http://update.example.com/up.txt", false},
                      AddressRow{"http_other_loopback", "http://127.0.0.2/up.txt", false},
                      AddressRow{"http_lan", "http://192.168.1.2/up.txt", false},
                      AddressRow{"file", "file:///etc/passwd", false},
                      AddressRow{"ftp", "ftp://update.example.com/up.txt", false},
                      AddressRow{"no_host", "https:///up.txt", false},
                      AddressRow{"relative", "update/up.txt", false}),
    RowName());

struct RedirectRow {
    const char* name;
    QString from;
    QString to;
    bool allowed;
};

class AllowedRedirectTest : public ::testing::TestWithParam<RedirectRow> {};

TEST_P(AllowedRedirectTest, HttpsOrTheSameServerNeverDownToHttp) {
    const RedirectRow& row = GetParam();
    EXPECT_EQ(update::IsAllowedRedirect(QUrl(row.from), QUrl(row.to)), row.allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Redirects, AllowedRedirectTest,
    ::testing::Values(
        RedirectRow{"https_to_https", "https://a.example.com/u", "https://cdn.example.net/u", true},
        RedirectRow{"https_to_http_loopback", "https://a.example.com/u", "http://127.0.0.1/u",
                    false},
        RedirectRow{"https_to_http_same_host", "https://127.0.0.1/u", "http://127.0.0.1/u", false},
        RedirectRow{"https_to_http_remote", "https://a.example.com/u", "http://a.example.com/u",
                    false},
        RedirectRow{"http_loopback_to_https", "http://127.0.0.1:8080/u", "https://a.example.com/u",
                    true},
        RedirectRow{"http_same_server", "http://127.0.0.1:8080/u", "http://127.0.0.1:8080/v", true},
        RedirectRow{"http_default_port", "http://localhost/u", "http://LOCALHOST:80/v", true},
        RedirectRow{"http_other_port", "http://127.0.0.1:8080/u", "http://127.0.0.1:8081/u", false},
        RedirectRow{"http_other_loopback_name", "http://127.0.0.1:8080/u",
                    "http://localhost:8080/u", false},
        RedirectRow{"to_file", "https://a.example.com/u", "file:///etc/passwd", false}),
    RowName());

struct LinkRow {
    const char* name;
    QString link;
    bool web;
};

class WebLinkTest : public ::testing::TestWithParam<LinkRow> {};

TEST_P(WebLinkTest, OnlyWebPagesGoToTheBrowser) {
    EXPECT_EQ(update::IsWebLink(GetParam().link), GetParam().web);
}

// Plain http to a remote host passes here, unlike in IsAllowedAddress. A bare path and an empty
// text have no scheme and fail.
INSTANTIATE_TEST_SUITE_P(Links, WebLinkTest,
                         ::testing::Values(LinkRow{"https", "https://www.example.com/new", true},
                                           LinkRow{"http", "http://www.example.com/new", true},
                                           LinkRow{"file", "file:///home/user/evil.desktop", false},
                                           LinkRow{"script", "javascript:alert(1)", false},
                                           LinkRow{"program", "/usr/bin/xterm", false},
                                           LinkRow{"empty", "", false}),
                         RowName());

struct TargetRow {
    const char* name;
    QString address;
    // The first eight characters are skipped and the rest names the folder; with nothing left, as
    // for "1234", it is the program folder itself.
    QString folderLine;
    // Relative to the program folder; empty when refused.
    QString target;
};

class DownloadTargetTest : public ::testing::TestWithParam<TargetRow> {};

TEST_P(DownloadTargetTest, StaysInsideTheProgramFolder) {
    const TargetRow& row = GetParam();
    const QString folder = QStringLiteral("/opt/Tessalon/");
    const auto target = update::DownloadTarget(folder, row.address, row.folderLine);
    if (row.target.isEmpty()) {
        EXPECT_FALSE(target) << target.value_or(QString()).toStdString();
    } else {
        ASSERT_TRUE(target);
        EXPECT_EQ(*target, folder + row.target);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DownloadTargetTest,
    ::testing::Values(
        TargetRow{"program_folder", "https://h/u/Pictor1", "12345678", "Pictor1"},
        TargetRow{"short_folder_line", "https://h/u/Pictor1", "1234", "Pictor1"},
        TargetRow{"data_folder", "https://h/u/avcodec.so1", "12345678Data", "Data/avcodec.so1"},
        TargetRow{"leading_backslash", "https://h/u/a.so1", "12345678\\Data", "Data/a.so1"},
        TargetRow{"both_backslashes", "https://h/u/a.so1", "12345678\\Data\\Sub\\",
                  "Data/Sub/a.so1"},
        TargetRow{"leading_slash", "https://h/u/a.so1", "12345678/Data", "Data/a.so1"},
        TargetRow{"parent_folder", "https://h/u/a.so1", "12345678../", ""},
        TargetRow{"parent_backslash", "https://h/u/a.so1", "12345678\\..\\..\\etc", ""},
        TargetRow{"parent_inside", "https://h/u/a.so1", "12345678Data/../..", ""},
        TargetRow{"drive", "https://h/u/a.so1", "12345678C:\\Windows", ""},
        TargetRow{"scheme", "https://h/u/a.so1", "12345678file:/etc", ""},
        TargetRow{"absolute_after_separator", "https://h/u/a.so1", "12345678//etc", ""},
        TargetRow{"network_share", "https://h/u/a.so1", "12345678\\\\server\\share", ""},
        TargetRow{"control_character", "https://h/u/a.so1", "12345678Data\r", ""},
        TargetRow{"name_with_backslash", "https://h/u/..\\evil1", "12345678", ""},
        TargetRow{"name_parent", "https://h/u/..", "12345678", ""},
        TargetRow{"name_dot_after_applier", "https://h/u/.x", "12345678", ""},
        TargetRow{"name_one_character", "https://h/u/x", "12345678", ""},
        TargetRow{"name_empty", "https://h/u/", "12345678", ""},
        TargetRow{"name_drive", "https://h/u/C:x1", "12345678", ""},
        TargetRow{"http_remote", "http://h/u/Pictor1", "12345678", ""},
        TargetRow{"file_address", "file:///etc/passwd1", "12345678", ""}),
    RowName());

struct FolderRow {
    const char* name;
    // Relative to the program folder "app", as TargetFolder gives it.
    QString folder;
    update::ResolvedFolder::State state;
    // The resolved folder relative to the scratch root, when inside.
    QString resolved;
};

class ResolveTargetFolderTest : public ::testing::TestWithParam<FolderRow> {};

// A program folder "app" with "Data", "Libs", a link "Data2" to "Libs", a link "Escape" to
// the sibling folder "outside" (which holds "Sub") and a link "Gone" to nothing.
TEST_P(ResolveTargetFolderTest, FollowsLinksAndStaysInside) {
    const FolderRow& row = GetParam();
    QTemporaryDir scratch;
    // The temporary path may itself run through a link, while the paths compared below are fully
    // resolved, so the root is resolved first.
    const QString root = QDir(scratch.path()).canonicalPath();
    QDir(root).mkpath("app/Data");
    QDir(root).mkpath("app/Libs");
    QDir(root).mkpath("outside/Sub");
    ASSERT_TRUE(QFile::link(root + "/app/Libs", root + "/app/Data2"));
    ASSERT_TRUE(QFile::link(root + "/outside", root + "/app/Escape"));
    ASSERT_TRUE(QFile::link(root + "/nothing", root + "/app/Gone"));

    const auto resolved = update::ResolveTargetFolder(root + "/app/", row.folder);
    EXPECT_EQ(resolved.state, row.state);
    // For Outside and Missing the test makes no demand on the path.
    if (row.state == update::ResolvedFolder::State::Inside) {
        EXPECT_EQ(resolved.path, root + "/" + row.resolved);
    }
}

using State = update::ResolvedFolder::State;

// Data2/ comes back as app/Libs/, the place the link leads to, with a closing slash. Escape/Sub/
// is Outside although Sub itself is a plain folder, so looking at the last part alone is not
// enough. Gone/ counts as Missing because nothing exists at the end of the link.
INSTANTIATE_TEST_SUITE_P(
    Folders, ResolveTargetFolderTest,
    ::testing::Values(FolderRow{"program_folder", "", State::Inside, "app/"},
                      FolderRow{"subfolder", "Data/", State::Inside, "app/Data/"},
                      FolderRow{"link_inside", "Data2/", State::Inside, "app/Libs/"},
                      FolderRow{"link_outside", "Escape/", State::Outside, ""},
                      FolderRow{"below_link_outside", "Escape/Sub/", State::Outside, ""},
                      FolderRow{"missing", "Missing/", State::Missing, ""},
                      FolderRow{"dangling_link", "Gone/", State::Missing, ""}),
    RowName());

}  // namespace
