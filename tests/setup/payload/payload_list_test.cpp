/*
 * Pins the fixed list of payload paths, in which an entry's number is its position plus one.
 * Single entries are checked at known numbers first, then the library block, then the picture
 * groups, which must follow one another up to the last entry. A final pass over the whole list
 * looks for duplicates and for paths that can't be joined to a folder. Moving or adding an entry
 * shifts the numbers after it, so these tables have to change with the list.
 */
#include "setup/payload/payload_list.h"

#include <gtest/gtest.h>

#include <QSet>
#include <string_view>

#include "setup/payload/payload_format.h"

namespace {

struct NumberedEntry {
    int number;
    const char* path;
};

TEST(PayloadList, HoldsTheListedEntriesAtTheirNumbers) {
    const QStringList& list = setup::PayloadList();
    // The constant and the literal are both checked, so changing the list and kPayloadEntries
    // together still fails here.
    ASSERT_EQ(list.size(), setup::kPayloadEntries);
    ASSERT_EQ(list.size(), 229);
    // The rows include the first and last pictures of several groups, where a shifted number shows
    // at once.
    const NumberedEntry entries[] = {
        {1, "Help.txt"},
        {2, "Pictor"},
        {3, "Complete.wav"},
        {4, "Upgrade"},
        {5, "purge00000"},
        {6, "Setup.ini"},
        {7, "Updata.dat"},
        {13, "Data/OldFilm.Dat"},
        {17, "Example/Animated/01.gif"},
        {25, "Example/Animated/09.gif"},
        {26, "Example/Animated/010.gif"},
        {89, "Example/Animated/073.gif"},
        {90, "Example/Business/01.png"},
        {99, "Example/Business/10.png"},
        {104, "Example/Business/15.png"},
        {105, "Example/Cute/01.png"},
        {135, "Example/Digital/11.png"},
        {150, "Example/Feature/15.png"},
        {166, "Example/Festival/16.png"},
        {180, "Example/Icon/14.png"},
        {197, "Example/Life/17.png"},
        {210, "Example/Love/13.png"},
        {211, "Example/Protection/01.png"},
        {229, "Example/Protection/19.png"},
    };
    for (const NumberedEntry& entry : entries)
        EXPECT_EQ(list.at(entry.number - 1), QString::fromLatin1(entry.path))
            << "entry " << entry.number;
}

TEST(PayloadList, DataEntriesAreTheLinkedLibrariesWithTheClipSixth) {
    const QStringList data = setup::DataEntries();
    ASSERT_EQ(data.size(), 9);
    // The libraries by their sonames, in install order around the old-film clip.
    const char* prefixes[] = {"libavcodec.so.",  "libpostproc.so.",   "libavfilter.so.",
                              "libavformat.so.", "libavutil.so.",     nullptr,
                              "libSDL2-2.0.so.", "libswresample.so.", "libswscale.so."};
    // A null prefix marks the clip. Libraries are compared by prefix only, so the version number
    // behind ".so." may change.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        if (prefixes[i] == nullptr) {
            EXPECT_EQ(data.at(i), QStringLiteral("OldFilm.Dat"));
        } else {
            EXPECT_TRUE(data.at(i).startsWith(QLatin1String(prefixes[i])))
                << data.at(i).toStdString();
            // DataEntries gives bare names; the folder is added only in the payload list.
            EXPECT_FALSE(data.at(i).contains(QLatin1Char('/')));
        }
        // Seven entries come before this block, so i = 0 is entry 8 and the clip at i = 5 is entry
        // 13.
        EXPECT_EQ(setup::PayloadList().at(7 + i), QStringLiteral("Data/") + data.at(i));
    }
}

struct Group {
    const char* folder;
    int first;  // entry number of its first picture
    int count;
    const char* suffix;
};

TEST(PayloadList, ExampleGroupsRunWithoutGaps) {
    const Group groups[] = {{"Animated", 17, 73, ".gif"}, {"Business", 90, 15, ".png"},
                            {"Cute", 105, 20, ".png"},    {"Digital", 125, 11, ".png"},
                            {"Feature", 136, 15, ".png"}, {"Festival", 151, 16, ".png"},
                            {"Icon", 167, 14, ".png"},    {"Life", 181, 17, ".png"},
                            {"Love", 198, 13, ".png"},    {"Protection", 211, 19, ".png"}};
    const QStringList& list = setup::PayloadList();
    // The first number after 7 top-level entries and 9 data entries.
    int next = 17;
    for (const Group& group : groups) {
        SCOPED_TRACE(group.folder);
        // Each group must start where the one before ended: 17 + 73 = 90, then 90 + 15 = 105.
        EXPECT_EQ(group.first, next);
        const QString folder = QStringLiteral("Example/%1/").arg(QLatin1String(group.folder));
        for (int i = 0; i < group.count; ++i) {
            const QString& path = list.at(group.first - 1 + i);
            // These two must hold before the name is cut out by the lengths of folder and suffix.
            ASSERT_TRUE(path.startsWith(folder)) << path.toStdString();
            ASSERT_TRUE(path.endsWith(QLatin1String(group.suffix))) << path.toStdString();
            // Two digits ("01".."19"), but the GIFs put a zero before two digits from 10 on.
            const QString name = path.mid(folder.size()).chopped(4);
            // string_view compares the characters; comparing two plain pointers would compare
            // addresses. Picture 9 is "09" and picture 10 is "010".
            const bool threeDigits = group.suffix == std::string_view(".gif") && i + 1 >= 10;
            EXPECT_EQ(name.size(), threeDigits ? 3 : 2) << name.toStdString();
            // toInt reads base 10 by default, so "010" is 10 and not octal 8.
            EXPECT_EQ(name.toInt(), i + 1);
        }
        next = group.first + group.count;
    }
    // One past entry 229, so nothing follows the last group.
    EXPECT_EQ(next, 230);
}

TEST(PayloadList, PathsAreUniqueAndSafeToJoin) {
    const QStringList& list = setup::PayloadList();
    QSet<QString> seen;
    for (const QString& path : list) {
        EXPECT_TRUE(setup::payload_format::IsSafeRelativePath(path)) << path.toStdString();
        // Looked up before the insert, since a set would swallow a duplicate silently.
        EXPECT_FALSE(seen.contains(path)) << path.toStdString();
        seen.insert(path);
    }
}

}  // namespace
