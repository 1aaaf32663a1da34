#include "cli/shard_split.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <random>

// The split of a run's inputs among the workers of a cluster: each worker makes it alone, so it
// must come out the same from the same inputs whatever their order and wherever they are.
namespace {

bool WriteSized(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'x')) == size;
}

// Inputs of many sizes, named as a collection would be.
struct Inputs {
    QTemporaryDir dir;
    QStringList files;
    QList<qint64> sizes;

    explicit Inputs(int count = 40) {
        std::mt19937 random(7);
        for (int i = 0; i < count; ++i) {
            const qint64 size = 100 + static_cast<qint64>(random() % 50000);
            files << dir.filePath(QString("lesson %1.mp4").arg(i, 3, 10, QChar('0')));
            sizes << size;
            WriteSized(files.last(), size);
        }
    }
    bool Ready() const { return dir.isValid() && QFile::exists(files.last()); }
};

TEST(ShardSplitTest, EveryInputIsInExactlyOnePartAndThePartsAreBalancedBySize) {
    Inputs inputs;
    ASSERT_TRUE(inputs.Ready());
    const qint64 largest = *std::max_element(inputs.sizes.begin(), inputs.sizes.end());
    for (int count : {1, 2, 3, 7, 40, 60}) {
        SCOPED_TRACE(count);
        QStringList all;
        QList<qint64> loads;
        for (int part = 0; part < count; ++part) {
            const QStringList files = PartOf(inputs.files, part, count);
            qint64 load = 0;
            for (const QString& file : files) load += inputs.sizes[inputs.files.indexOf(file)];
            loads << load;
            all += files;
        }
        all.sort();
        EXPECT_EQ(all, inputs.files);
        // Largest first to the lightest part: no part is heavier than another by more than one
        // input (and the count of inputs each adds).
        const auto [lightest, heaviest] = std::minmax_element(loads.begin(), loads.end());
        EXPECT_LE(*heaviest - *lightest, largest + inputs.files.size()) << count;
        if (count <= inputs.files.size()) EXPECT_GT(*lightest, 0);
    }
}

TEST(ShardSplitTest, ThePartsDoNotDependOnTheOrderNorOnTheFolderTheInputsAreReachedThrough) {
    Inputs inputs;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(inputs.Ready() && elsewhere.isValid());
    const QList<int> parts = PartsOf(inputs.files, 5);

    QStringList shuffled = inputs.files;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    const QList<int> shuffledParts = PartsOf(shuffled, 5);
    for (qsizetype i = 0; i < shuffled.size(); ++i)
        EXPECT_EQ(shuffledParts[i], parts[inputs.files.indexOf(shuffled[i])]) << i;

    // The same files at another mount point, and named relative to the working folder.
    QStringList copied;
    for (qsizetype i = 0; i < inputs.files.size(); ++i) {
        copied << elsewhere.filePath(QFileInfo(inputs.files[i]).fileName());
        ASSERT_TRUE(WriteSized(copied.last(), inputs.sizes[i]));
    }
    EXPECT_EQ(PartsOf(copied, 5), parts);
    QStringList relative;
    for (const QString& file : inputs.files) relative << QDir::current().relativeFilePath(file);
    EXPECT_EQ(PartsOf(relative, 5), parts);
}

// Inputs whose outputs would get one name stay together, so two workers never pick one name.
TEST(ShardSplitTest, InputsThatWouldShareAnOutputNameAreInOnePart) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList files;
    for (const char* name : {"a/intro.mp4", "b/intro.mov", "c/INTRO.avi", "d/outro.mp4",
                             "e/credits.mp4", "f/teaser.mp4", "g/trailer.mp4"}) {
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path());
        files << dir.filePath(name);
        ASSERT_TRUE(WriteSized(files.last(), 1000));
    }
    for (int count : {2, 3, 7}) {
        const QList<int> parts = PartsOf(files, count);
        EXPECT_EQ(parts[0], parts[1]) << count;
        EXPECT_EQ(parts[0], parts[2]) << count;
        EXPECT_EQ(QSet<int>(parts.begin(), parts.end()).size(), std::min(count, 5)) << count;
    }
}

// Inputs that are missing or named twice still go somewhere, and one file named twice is one
// job of one size.
TEST(ShardSplitTest, MissingAndRepeatedInputsAreSplitToo) {
    Inputs inputs(6);
    ASSERT_TRUE(inputs.Ready());
    QStringList files = inputs.files;
    files << inputs.dir.filePath("gone one.mp4") << inputs.dir.filePath("gone two.mp4");
    QStringList named = files;
    named << files[0];
    const QList<int> parts = PartsOf(named, 3);
    ASSERT_EQ(parts.size(), named.size());
    EXPECT_EQ(parts.last(), parts[0]);
    EXPECT_EQ(PartsOf(files, 3), parts.mid(0, files.size()));
    for (int part : parts) EXPECT_TRUE(part >= 0 && part < 3);
}

}  // namespace
