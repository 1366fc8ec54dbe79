#pragma once

// Keeps the rectangles already taken on the screen by symbols and labels, in a coarse grid of
// cells, so that a new label is placed only where it overlaps nothing placed before it.

#include "platform/Win32Types.h"

#include <vector>

namespace vmap {

class CLabelPlacer {
public:
    void Reset(int width, int height);
    // A yielding rectangle (a minor symbol) keeps away only labels that ask for it.
    bool Overlaps(const RECT& r, bool avoidYielding = true) const;
    void Occupy(const RECT& r, bool yielding = false);
    // Occupies r and returns true if it overlaps nothing and lies wholly inside the view.
    bool TryPlace(const RECT& r, bool avoidYielding = true);

private:
    struct CellRange {
        int c0, c1, r0, r1;
    };
    CellRange Cells(const RECT& r) const;

    int m_columns = 0, m_rows = 0, m_width = 0, m_height = 0;
    struct Taken {
        RECT rect;
        bool yielding;
    };
    std::vector<std::vector<Taken>> m_cells;
};

} // namespace vmap
