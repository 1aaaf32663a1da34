/*
 * Scans a mask once and records its non-black runs row by row, all in one list that m_rowStarts
 * cuts into rows.
 */
#include "imaging/mask_spans.h"

namespace imaging {

MaskSpans::MaskSpans(const Image24& mask) {
    m_rowStarts.reserve(static_cast<std::size_t>(mask.Height()) + 1);
    for (int y = 0; y < mask.Height(); ++y) {
        const uint8_t* pixel = mask.Row(y);
        int x = 0;
        while (x < mask.Width()) {
            while (x < mask.Width() && (pixel[3 * x] | pixel[3 * x + 1] | pixel[3 * x + 2]) == 0)
                ++x;
            const int begin = x;
            while (x < mask.Width() && (pixel[3 * x] | pixel[3 * x + 1] | pixel[3 * x + 2]) != 0)
                ++x;
            if (x > begin) {
                m_spans.push_back({begin, x});
                m_covered += x - begin;
            }
        }
        // Pushed for rows without spans too, so RowBegin equals RowEnd there and Rows() matches
        // the mask's height.
        m_rowStarts.push_back(m_spans.size());
    }
}

}  // namespace imaging
