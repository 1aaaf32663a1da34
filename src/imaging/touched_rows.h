#pragma once

namespace imaging {

// Rows of a picture, from Top up to but not including Bottom; empty when Top >= Bottom.
struct RowRange {
    int Top = 0;
    int Bottom = 0;

    bool Empty() const { return Top >= Bottom; }
    // Widens the range to take in rows [top, bottom).
    void Add(int top, int bottom);
    bool operator==(const RowRange&) const = default;
};

// While one lives, every blend of this thread notes in it the rows it writes, so a caller can
// learn which rows a drawing changes. Scopes nest; the innermost collects.
class TouchedRows {
public:
    TouchedRows();
    ~TouchedRows();
    TouchedRows(const TouchedRows&) = delete;
    TouchedRows& operator=(const TouchedRows&) = delete;

    const RowRange& Range() const { return m_range; }

private:
    friend void NoteTouchedRows(int top, int bottom);

    RowRange m_range;
    TouchedRows* m_outer;
};

// What the blends call with the rows [top, bottom) they are about to write.
void NoteTouchedRows(int top, int bottom);

}  // namespace imaging
