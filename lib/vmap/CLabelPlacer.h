#pragma once

// Keeps the rectangles already taken on the screen by symbols and labels, in a coarse grid of
// cells, so that a new label is placed only where it overlaps nothing placed before it that it
// must respect.

#include "platform/Win32Types.h"

#include <cstdint>
#include <vector>

namespace vmap {

// Whose a rectangle is, and so which labels may cover it. A label may cover a symbol of a
// place ranked after its own (a capital's name wins over a suburb's dot), a symbol of its own
// place when it asks for that (a sea's name over the sea's marker), and a yielding symbol (a
// minor one) when the label asks for that. Labels themselves take rank 0 and place 0, so no
// later label covers them.
struct LabelOwner {
    uint16_t rank = 0;
    uint32_t place = 0; // 0 = no place
};

class CLabelPlacer {
public:
    void Reset(int width, int height);
    bool Overlaps(const RECT& r, LabelOwner asker = {}, bool coverYielding = false) const;
    void Occupy(const RECT& r, LabelOwner owner = {}, bool yielding = false);
    // Occupies r for a label and returns true if it overlaps nothing the asker must respect and
    // lies wholly inside the view.
    bool TryPlace(const RECT& r, LabelOwner asker = {}, bool coverYielding = false);

private:
    struct CellRange {
        int c0, c1, r0, r1;
    };
    struct Taken {
        RECT rect {};
        LabelOwner owner;
        bool yielding {};
    };
    CellRange Cells(const RECT& r) const;
    static bool MayCover(const Taken& other, LabelOwner asker, bool coverYielding);

    int m_columns = 0, m_rows = 0, m_width = 0, m_height = 0;
    std::vector<std::vector<Taken>> m_cells;
};

} // namespace vmap
