/*
 * Checks two list functions, one adding a path and one taking it out, by comparing the list each
 * returns with the expected order and contents.
 */
#include "app/template_recent.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(TemplateRecent, NewestFirstOnceEachAndCutToTheLimit) {
    // Built on the root folder, so the paths are absolute whatever the platform.
    const QString root = QDir::rootPath() + "w";
    const QStringList list{root + "/a.json", root + "/b.json", root + "/c.json"};
    struct Row {
        QString added;
        int most;
        QStringList expected;
    };
    const Row rows[] = {
        {root + "/d.json", 5, {root + "/d.json", list[0], list[1], list[2]}},
        {root + "/d.json", 3, {root + "/d.json", list[0], list[1]}},
        // Another spelling of an entry moves that entry instead of adding a copy.
        {root + "/x/../c.json", 5, {list[2], list[0], list[1]}},
        {list[0], 5, list},
        {root + "/d.json", 1, {root + "/d.json"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WithRecentTemplate(list, row.added, row.most), row.expected)
            << row.added.toStdString() << " " << row.most;
    // Removal sees through another spelling too: /./b.json takes out /b.json, while a path not
    // listed changes nothing.
    EXPECT_EQ(WithoutRecentTemplate(list, root + "/./b.json"), (QStringList{list[0], list[2]}));
    EXPECT_EQ(WithoutRecentTemplate(list, root + "/z.json"), list);
}

}  // namespace
