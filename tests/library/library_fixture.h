#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "library/library_categories.h"
#include "test_pictures.h"

// A program folder of its own with the category folders that a test fills.
class LibraryFolderTest : public ::testing::Test {
protected:
    QString ProgramFolder() const { return program.path() + "/"; }
    QString Folder(int category) const {
        return test_pictures::MakeCategoryFolder(ProgramFolder(), category);
    }
    // A flat picture in `category`; its full path.
    QString AddFlat(int category, const QString& name, QSize size, QColor colour) {
        const QString path = Folder(category) + name;
        EXPECT_TRUE(test_pictures::WriteFlat(path, size, colour)) << name.toStdString();
        return path;
    }
    QString AddBytes(int category, const QString& name, const QByteArray& bytes) {
        const QString path = Folder(category) + name;
        EXPECT_TRUE(test_pictures::WriteBytes(path, bytes));
        return path;
    }
    QString AddGif(int category, const QString& name,
                   const std::vector<test_pictures::GifFrame>& frames, bool controlBlocks = true) {
        const QString path = Folder(category) + name;
        EXPECT_TRUE(test_pictures::WriteGif(path, QSize(4, 4), frames, controlBlocks));
        return path;
    }
    // A readable PNG's bytes stored under another name.
    QByteArray PngBytes(QColor colour) {
        const QString path = scratch.filePath("png.png");
        test_pictures::WriteFlat(path, QSize(20, 10), colour);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir program;
    QTemporaryDir scratch;
};

// Frames that animate: red, then green.
inline const std::vector<test_pictures::GifFrame> kRedThenGreen = {
    {QRect(0, 0, 4, 4), 1, 1, -1},
    {QRect(0, 0, 4, 4), 2, 1, -1},
};
