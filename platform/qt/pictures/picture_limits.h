#pragma once

#include <QtGlobal>

namespace qtdesk {

// Larger pictures are refused rather than decoded: 100 megapixels is 400 MB of ARGB pixels.
inline constexpr qint64 kMaxPicturePixels = 100'000'000;

// A picture file is never read whole beyond this size.
inline constexpr qint64 kMaxPictureFileBytes = 256LL * 1024 * 1024;

// A metafile is vector art of any natural size; it is rendered at most this large, keeping its
// proportions, so a huge frame costs memory like a screenful, not like a poster.
inline constexpr qint64 kMaxMetafileRenderPixels = 4096LL * 4096;

// Real metafiles hold thousands of records and a few hundred objects; these bounds only stop
// hostile files from making playback take forever.
inline constexpr qint64 kMaxMetafileRecords = 2'000'000;
inline constexpr int kMaxMetafileObjects = 65535;
inline constexpr int kMaxMetafileSavedStates = 1024;

}  // namespace qtdesk
