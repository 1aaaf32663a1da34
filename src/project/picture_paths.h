#pragma once

#include <QString>

namespace project {

// Picture paths as a project file holds them. A picture in the project file's folder or below
// it is written relative to that folder, so a folder of templates and their logos can move
// as a whole; any other picture is written as an absolute path.
QString PictureForFile(const QString& picture, const QString& projectFolder);

// The picture a path read from a project file names. A relative path is looked for beside the
// project file first; files written before paths were kept relative name pictures in the
// current folder, so that is tried next. When neither holds the file the path beside the
// project file is given, so that the error names where it was looked for.
QString PictureFromFile(const QString& written, const QString& projectFolder);

}  // namespace project
