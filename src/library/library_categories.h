#pragma once

#include <QString>
#include <QStringList>

namespace library {

// The picture categories in their order on screen; each is a folder "Example/<name>/" below
// the program folder.
inline constexpr int kCategoryCount = 11;
inline constexpr int kProtectionCategory = 0;
inline constexpr int kUserCategory = 10;

// The category's name, which is also its folder's name: "Protection" ... "User".
QString CategoryName(int category);

// programFolder + "Example/<name>/"; the program folder may come with or without its "/".
QString CategoryFolder(const QString& programFolder, int category);

// Full paths of every entry of `folder` that is not a folder, hidden ones included. Windows
// lists a folder in name order regardless of case, so the examples keep that order here
// too; an unreadable or missing folder lists nothing.
QStringList ListFolderFiles(const QString& folder);

}  // namespace library
