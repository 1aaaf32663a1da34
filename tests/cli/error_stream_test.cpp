#include "cli/error_stream.h"

#include <gtest/gtest.h>

// The error stream keeps a terminal's status line under the lines written while it shows, and
// writes no status at all anywhere else.
namespace {

QString Written(bool terminal) {
    QString text;
    QTextStream stream(&text);
    {
        ErrorStream errors(stream, terminal);
        errors.Line("first");
        errors.Status("[1/2] a.mp4  10 %");
        errors.Status("[1/2] a.mp4  20 %");
        errors.Line("a.mp4: a warning");
        errors.ClearStatus();
        errors.Line("last");
        errors.Status("[2/2] b.mp4  0 %");
    }
    stream.flush();
    return text;
}

TEST(ErrorStreamTest, ATerminalGetsTheStatusRewrittenUnderTheLines) {
    EXPECT_EQ(Written(true),
              "first\n"
              "\r[1/2] a.mp4  10 %\x1b[K"
              "\r[1/2] a.mp4  20 %\x1b[K"
              "\r\x1b[K"
              "a.mp4: a warning\n"
              "\r[1/2] a.mp4  20 %\x1b[K"
              "\r\x1b[K"
              "last\n"
              "\r[2/2] b.mp4  0 %\x1b[K"
              // Gone when the stream is.
              "\r\x1b[K");
}

TEST(ErrorStreamTest, ElsewhereOnlyTheLines) {
    EXPECT_EQ(Written(false), "first\na.mp4: a warning\nlast\n");
}

TEST(ErrorStreamTest, NoLineOfAMessageIsWrittenWhole) {
    // Whoever wrote the message, a huge value in it stops at the point of printing.
    QString text;
    QTextStream stream(&text);
    {
        ErrorStream errors(stream, false);
        errors.Line("bad value: " + QString(1'000'000, 'x') + "\nsecond line");
    }
    stream.flush();
    EXPECT_EQ(text, "bad value: " + QString(289, 'x') + "...\nsecond line\n");
}

}  // namespace
