#pragma once

// The largest pictures a job takes: the largest frame size of the output lists, 7680 x 4800,
// either way up (a phone's upright video is as large as its landscape one). Larger pictures
// take gigabytes per job.

#include <QString>

struct AVFormatContext;

namespace media {

inline constexpr int kLongestSide = 7680;
inline constexpr int kShortSide = 4800;

// Empty when a job takes `width` x `height` pictures; otherwise what is too large, as
// "8192x16 pixels, more than a job can take: at most 7680 pixels on the long side and 4800
// on the short side".
QString SizeRefusal(int width, int height);

// The refusal for an opened file, before its streams are looked into (which decodes pictures:
// minutes for a 16000x16000 one), when every moving video stream says its size and none is
// of a size a job takes; empty otherwise.
QString DeclaredSizeRefusal(const AVFormatContext& format);

}  // namespace media
