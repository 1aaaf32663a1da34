#include "app/card_name.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include "support/table_rows.h"

// What a job card shows of a video's path: the name whole, the folder giving way.
namespace {

struct CardRow {
    const char* name;
    const char* path;
    int width;           // in pixels of the card's font
    const char* starts;  // what the shown text begins and ends with
    const char* ends;
    bool whole;  // the path fits as it is
};

const CardRow kCardRows[] = {
    {"a short path shows whole", "/home/ann/clip.mp4", 280, "/home", "/home/ann/clip.mp4", true},
    {"a deep folder gives way to the name",
     "/home/ann/Videos/Holidays/2026/Summer at the lake/day three/clip.mp4", 280, "/home",
     "/clip.mp4", false},
    {"a long name keeps its start and extension",
     "/v/a very long name of a video file that goes on and on and on and on.mp4", 150, "a very",
     ".mp4", false},
};

class CardNameTest : public ::testing::TestWithParam<CardRow> {};

TEST_P(CardNameTest, ShowsTheNameWholeAndTheFolderAsItFits) {
    const CardRow& row = GetParam();
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(9);
    const QFontMetrics metrics(font);
    const QString shown = CardName(row.path, metrics, row.width);
    EXPECT_LE(metrics.horizontalAdvance(shown), row.width) << shown.toStdString();
    EXPECT_EQ(shown == row.path, row.whole) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(row.starts)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(row.ends)) << shown.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paths, CardNameTest, ::testing::ValuesIn(kCardRows), RowName());

}  // namespace
