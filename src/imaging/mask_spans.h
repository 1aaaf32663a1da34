#pragma once

#include <cstdint>
#include <vector>

#include "imaging/image24.h"

namespace imaging {

// Where a mask is not black, row by row: the only pixels a mask blend can change. A layer that
// keeps its mask from frame to frame keeps these too, and blends only there.
class MaskSpans {
public:
    struct Span {
        int Begin;  // first column
        int End;    // one past the last
    };

    MaskSpans() = default;
    explicit MaskSpans(const Image24& mask);

    int Rows() const { return static_cast<int>(m_rowStarts.size()) - 1; }
    const Span* RowBegin(int row) const { return m_spans.data() + m_rowStarts[row]; }
    const Span* RowEnd(int row) const { return m_spans.data() + m_rowStarts[row + 1]; }
    // Pixels inside the spans.
    int64_t Covered() const { return m_covered; }

private:
    std::vector<std::size_t> m_rowStarts{0};
    std::vector<Span> m_spans;
    int64_t m_covered = 0;
};

}  // namespace imaging
