/*
 * Decides whether a label rectangle fits among those already placed, comparing it only with
 * entries in the grid cells it touches. Reset sizes and empties the grid and has to come first,
 * since without cells Occupy stores nothing. Symbols are entered through Occupy, labels through
 * TryPlace, and earlier entries win, so the caller's order sets the priority.
 */
#include "vmap/CLabelPlacer.h"

#include <algorithm>

namespace vmap {

namespace {

constexpr int kCellShift = 5; // 32-pixel cells

bool Intersect(const RECT& a, const RECT& b)
{
    // Edges are exclusive: a rectangle ending at 10 and one starting at 10 do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void CLabelPlacer::Reset(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // The extra column takes in a partial last cell and keeps at least one for zero width; 650
    // pixels give 21.
    m_columns = (m_width >> kCellShift) + 1;
    m_rows = (m_height >> kCellShift) + 1;
    m_cells.resize(static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows));
    for (auto& cell : m_cells)
        cell.clear();
}

CLabelPlacer::CellRange CLabelPlacer::Cells(const RECT& r) const
{
    // The right and bottom edges are exclusive, so 0 to 32 stays in column 0. Parts outside the
    // view are clamped to border cells when storing and when searching, so such rectangles still
    // meet.
    return { std::clamp<int>(r.left >> kCellShift, 0, m_columns - 1),
        std::clamp<int>((r.right - 1) >> kCellShift, 0, m_columns - 1),
        std::clamp<int>(r.top >> kCellShift, 0, m_rows - 1),
        std::clamp<int>((r.bottom - 1) >> kCellShift, 0, m_rows - 1) };
}

bool CLabelPlacer::MayCover(const Taken& other, LabelOwner asker, bool coverYielding)
{
    // A larger rank yields to a smaller one: rank 2 may cover rank 5 but not another rank 2. Place
    // 0 never counts as a shared place.
    return (coverYielding && other.yielding) || other.owner.rank > asker.rank
        || (asker.place != 0 && other.owner.place == asker.place);
}

bool CLabelPlacer::Overlaps(const RECT& r, LabelOwner asker, bool coverYielding) const
{
    if (m_cells.empty())
        return false;
    CellRange cells = Cells(r);
    for (int row = cells.r0; row <= cells.r1; ++row)
        for (int col = cells.c0; col <= cells.c1; ++col)
            for (const Taken& other :
                m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns)
                    + static_cast<size_t>(col)])
                if (Intersect(r, other.rect) && !MayCover(other, asker, coverYielding))
                    return true;
    return false;
}

void CLabelPlacer::Occupy(const RECT& r, LabelOwner owner, bool yielding)
{
    if (r.right <= r.left || r.bottom <= r.top || m_cells.empty())
        return;
    CellRange cells = Cells(r);
    for (int row = cells.r0; row <= cells.r1; ++row)
        for (int col = cells.c0; col <= cells.c1; ++col)
            m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_columns)
                + static_cast<size_t>(col)]
                .push_back({ r, owner, yielding });
}

bool CLabelPlacer::TryPlace(const RECT& r, LabelOwner asker, bool coverYielding)
{
    if (r.left < 0 || r.top < 0 || r.right > m_width || r.bottom > m_height
        || Overlaps(r, asker, coverYielding))
        return false;
    // Entered without the asker's owner; otherwise a later label of the same place could cover
    // this one.
    Occupy(r);
    return true;
}

} // namespace vmap
