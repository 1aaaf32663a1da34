#pragma once

#include <QString>
#include <QStringList>

namespace library {

// The name under which a picked picture joins the user's folder: a number written with at
// least two digits followed by the picked file's extension in its own letter case. Counting
// starts at pictureCount + 1 and goes up past every number whose name is already among
// `takenNames`; names compare without regard to case, so 04.png takes 04.PNG.
QString NextUserFileName(const QStringList& takenNames, int pictureCount,
                         const QString& pickedPath);

}  // namespace library
