/*
 * Sets up the sizes that bound Cell for a single picture or a tiled canvas. Both sources keep
 * references, so the images must outlive them.
 */
#include "imaging/sampled_sources.h"

#include <algorithm>

namespace imaging {

ImagePairSource::ImagePairSource(const Image24& colour, const Image24& mask)
    : m_colour(colour),
      m_mask(mask),
      m_width(std::min(colour.Width(), mask.Width())),
      m_height(std::min(colour.Height(), mask.Height())) {}

// The period is at least 1, so Cell's remainders never divide by zero. A negative gap counts as 0,
// and an empty tile makes the canvas empty.
TiledPairSource::TiledPairSource(const Image24& colour, const Image24& mask, int gap,
                                 int canvasWidth, int canvasHeight)
    : m_colour(colour),
      m_mask(mask),
      m_tileWidth(std::min(colour.Width(), mask.Width())),
      m_tileHeight(std::min(colour.Height(), mask.Height())),
      m_periodX(std::max(1, m_tileWidth + std::max(0, gap))),
      m_periodY(std::max(1, m_tileHeight + std::max(0, gap))),
      m_width(m_tileWidth > 0 && m_tileHeight > 0 ? std::max(0, canvasWidth) : 0),
      m_height(m_tileWidth > 0 && m_tileHeight > 0 ? std::max(0, canvasHeight) : 0) {}

}  // namespace imaging
