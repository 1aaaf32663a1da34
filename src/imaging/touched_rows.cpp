#include "imaging/touched_rows.h"

#include <algorithm>

namespace imaging {
namespace {

thread_local TouchedRows* t_collector = nullptr;

}  // namespace

void RowRange::Add(int top, int bottom) {
    if (top >= bottom) return;
    if (Empty()) {
        Top = top;
        Bottom = bottom;
        return;
    }
    Top = std::min(Top, top);
    Bottom = std::max(Bottom, bottom);
}

TouchedRows::TouchedRows() : m_outer(t_collector) {
    t_collector = this;
}

TouchedRows::~TouchedRows() {
    t_collector = m_outer;
    // An outer scope sees what was drawn inside this one as well.
    if (m_outer != nullptr) m_outer->m_range.Add(m_range.Top, m_range.Bottom);
}

void NoteTouchedRows(int top, int bottom) {
    if (t_collector != nullptr) t_collector->m_range.Add(top, bottom);
}

}  // namespace imaging
