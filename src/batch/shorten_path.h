#pragma once

#include <QString>

// Folds folders of a path into ".." from the file name backwards until the path fits in
// `limit` characters, e.g. /Videos/Holiday/2009/clip.avi -> /Videos/../clip.avi. A path
// that still does not fit is cut to `limit` characters and gets ".." appended.
QString ShortenPath(QString path, int limit);
