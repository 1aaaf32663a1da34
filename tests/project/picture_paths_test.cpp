/*
 * Tests how picture paths travel through project files. On writing, PictureForFile turns a picture
 * below the file's folder into a relative path and keeps others absolute; on reading,
 * PictureFromFile turns the written path back into a full one. The later tests run the same rules
 * through WriteProjectFile and ReadProjectFile, and then load the picture with BuildImageLayer.
 * Many results depend on the process-wide current folder, which the fixture remembers and restores
 * around each test.
 */
#include "project/picture_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "project/project.h"
#include "project/project_files.h"

namespace {

class PicturePaths : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(QDir(root).mkpath("templates/logos/small"));
        ASSERT_TRUE(QDir(root).mkpath("templates-old"));
        ASSERT_TRUE(QDir(root).mkpath("elsewhere"));
        startFolder = QDir::currentPath();
    }
    // Runs even when an assertion ended the test early, and before scratch is destroyed, so the
    // process is not left in a deleted folder.
    void TearDown() override { QDir::setCurrent(startFolder); }

    // Writes a real 4 by 4 PNG rather than an empty file, so that BuildImageLayer can load it.
    void Touch(const QString& path) {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    }

    QTemporaryDir scratch;
    // Canonical because results are compared as text: a temporary folder reached through a link
    // would otherwise give a different spelling. The members initialize in order, scratch, then
    // root, then templates, and must keep that order.
    QString root = QDir(scratch.path()).canonicalPath();
    QString templates = root + "/templates";
    QString startFolder;
};

TEST_F(PicturePaths, PicturesBelowTheFolderAreWrittenRelativeAndOthersAbsolute) {
    struct Row {
        QString picture;  // below `root`
        QString written;  // empty: the absolute path
    };
    const Row rows[] = {
        {"templates/logo.png", "logo.png"},
        {"templates/logos/small/logo.png", "logos/small/logo.png"},
        {"templates/logos/../logo.png", "logo.png"},
        {"elsewhere/logo.png", ""},
        // A folder whose name only starts like the template folder is not below it.
        {"templates-old/logo.png", ""},
    };
    for (const Row& row : rows) {
        const QString picture = root + "/" + row.picture;
        // An absolute result is expected without its ".." parts, hence cleanPath.
        const QString expected = row.written.isEmpty() ? QDir::cleanPath(picture) : row.written;
        EXPECT_EQ(project::PictureForFile(picture, templates), expected)
            << row.picture.toStdString();
    }
    // A picture named relative to the current folder is placed by its absolute path first.
    QDir::setCurrent(templates);
    // With templates as the current folder, logos/logo.png becomes root/templates/logos/logo.png,
    // which is below templates and so comes out unchanged.
    EXPECT_EQ(project::PictureForFile("logos/logo.png", templates), "logos/logo.png");
    EXPECT_EQ(project::PictureForFile("../elsewhere/logo.png", templates),
              root + "/elsewhere/logo.png");
}

TEST_F(PicturePaths, PicturesBelowALinkedFolderAreStillRelative) {
    ASSERT_TRUE(QFile::link(templates, root + "/linked"));
    // The picture does not exist yet here, so the link in its folder has to be resolved without
    // the file. The check is repeated once the file is there.
    EXPECT_EQ(project::PictureForFile(root + "/linked/logo.png", templates), "logo.png");
    Touch(templates + "/logo.png");
    EXPECT_EQ(project::PictureForFile(root + "/linked/logo.png", templates), "logo.png");
}

TEST_F(PicturePaths, RelativePathsAreReadBesideTheFileThenFromTheCurrentFolder) {
    Touch(templates + "/beside.png");
    Touch(templates + "/both.png");
    Touch(root + "/elsewhere/both.png");
    Touch(root + "/elsewhere/current.png");
    QDir::setCurrent(root + "/elsewhere");
    struct Row {
        QString written;
        QString expected;
    };
    // both.png exists in both places and shows that the folder of the file wins over the current
    // one. The last two rows show that an absolute path is kept, whether or not the picture
    // exists.
    const Row rows[] = {
        {"beside.png", templates + "/beside.png"},
        {"both.png", templates + "/both.png"},
        {"current.png", root + "/elsewhere/current.png"},
        {"./current.png", root + "/elsewhere/current.png"},
        // Found nowhere: the error is to name where the file was looked for.
        {"missing.png", templates + "/missing.png"},
        {root + "/elsewhere/both.png", root + "/elsewhere/both.png"},
        {root + "/nowhere.png", root + "/nowhere.png"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(project::PictureFromFile(row.written, templates), row.expected)
            << row.written.toStdString();
}

project::Project WithPicture(const QString& picture) {
    project::Project job;
    project::ImageLayerSpec image;
    image.Picture = picture;
    image.Settings.Opacity = 200;
    job.Layers.push_back(image);
    return job;
}

// Reads the raw JSON instead of using ReadProjectFile, which would already have resolved the path.
// A missing layer or name gives an empty string, which then fails the caller's comparison.
QString WrittenPicture(const QString& file) {
    QFile read(file);
    EXPECT_TRUE(read.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(read.readAll()).object();
    return root["layers"].toArray()[0].toObject()["Picture"].toString();
}

TEST_F(PicturePaths, AMovedFolderOfTemplatesAndLogosStillFindsItsLogo) {
    Touch(templates + "/logos/logo.png");
    QString error;
    ASSERT_TRUE(project::WriteProjectFile(templates + "/job.json",
                                          WithPicture(templates + "/logos/logo.png"), error))
        << error.toStdString();
    EXPECT_EQ(WrittenPicture(templates + "/job.json"), "logos/logo.png");

    // After the rename the old absolute path leads nowhere, so only the relative path, joined to
    // the new folder, can find the logo.
    ASSERT_TRUE(QDir(root).rename("templates", "moved"));
    // The current folder holds no logos folder, so the fallback to it can not make the test pass
    // by accident.
    QDir::setCurrent(root + "/elsewhere");
    project::Project read;
    ASSERT_TRUE(project::ReadProjectFile(root + "/moved/job.json", read, error))
        << error.toStdString();
    const auto& image = std::get<project::ImageLayerSpec>(read.Layers.at(0));
    EXPECT_EQ(image.Picture, root + "/moved/logos/logo.png");
    // 200 was set in WithPicture, so this shows that the settings pass through the file along with
    // the path.
    EXPECT_EQ(image.Settings.Opacity, 200);
    bool pictureRead = false;
    project::BuildImageLayer(image, pictureRead);
    EXPECT_TRUE(pictureRead);
}

TEST_F(PicturePaths, FilesThatAreNoTemplateAreRefusedWithTheReason) {
    struct Row {
        const char* name;
        QByteArray bytes;  // empty: no file is written
        QString reason;
    };
    const Row rows[] = {
        {"missing", {}, "the file does not exist"},
        {"truncated", R"({"layers": [{"kind": "text", "Lines": ["a"])", "not a JSON document"},
        {"foreign", R"({"name": "tool", "version": "1.0.0"})", R"(unknown name "name")"},
        {"bad value", R"({"layers": [{"kind": "image", "Picture": "a.png", "Opacity": 300}]})",
         "layers[0].Opacity: 300 is outside 0..255"},
    };
    for (const Row& row : rows) {
        const QString path = root + "/" + row.name + ".json";
        if (!row.bytes.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.bytes);
        }
        // Starts out filled so that the last check of the loop can show that a refused file leaves
        // the caller's project as it was.
        project::Project read = WithPicture("kept.png");
        QString error;
        EXPECT_FALSE(project::ReadProjectFile(path, read, error)) << row.name;
        EXPECT_TRUE(error.contains(row.reason)) << row.name << ": " << error.toStdString();
        EXPECT_EQ(std::get<project::ImageLayerSpec>(read.Layers.at(0)).Picture, "kept.png");
    }
    project::Project read;
    QString error;
    // Here root is a folder, which exists but can not be read as a project, and gets its own
    // reason.
    EXPECT_FALSE(project::ReadProjectFile(root, read, error));
    EXPECT_EQ(error, "not a regular file");
}

TEST_F(PicturePaths, AFailedWriteLeavesTheEarlierFile) {
    QString error;
    const QString path = templates + "/job.json";
    // No a.png was ever created: writing a project does not need the picture to exist.
    ASSERT_TRUE(project::WriteProjectFile(path, WithPicture(templates + "/a.png"), error));
    EXPECT_FALSE(project::WriteProjectFile(root + "/no/such/folder/job.json",
                                           WithPicture(templates + "/b.png"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(WrittenPicture(path), "a.png");
}

}  // namespace

namespace {

// Files written before paths were kept relative name their pictures from the current folder.
TEST_F(PicturePaths, AnOlderFileStillFindsItsPictureInTheCurrentFolder) {
    const QString examples = QStringLiteral(TESSALON_EXAMPLES_DIR);
    // The current folder becomes the parent of the examples folder, from which the picture named
    // in the file is to be found.
    QDir::setCurrent(examples + "/..");
    project::Project read;
    QString error;
    ASSERT_TRUE(project::ReadProjectFile(examples + "/logo_and_frame.json", read, error))
        << error.toStdString();
    // The picture is the second layer. at() and std::get throw if the layer is absent or of
    // another kind, which fails the test instead of reading the wrong data.
    const auto& image = std::get<project::ImageLayerSpec>(read.Layers.at(1));
    EXPECT_EQ(image.Picture, QDir::cleanPath(examples + "/logo.png"));
    bool pictureRead = false;
    project::BuildImageLayer(image, pictureRead);
    EXPECT_TRUE(pictureRead);
}

}  // namespace
