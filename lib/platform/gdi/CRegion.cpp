/*
 * Keeps a region as rectangles grouped in horizontal bands: those of one band share top and bottom
 * and run left to right, and the bands run downwards without overlapping. Combine sweeps two such
 * lists from top to bottom and writes the result through CBandWriter, while CBuilder makes a
 * region row by row. Both join touching bands that have equal spans. The queries depend on this
 * order to stop early, so any code that fills m_rects must keep it.
 */
#include "platform/gdi/CRegion.h"

#include "platform/gdi/WinGdi.h"

#include <algorithm>
#include <limits>

namespace platform::gdi {

namespace {

// Also stands for an exhausted list in the sweeps below, so real edges have to stay below it.
constexpr LONG kLongMax = std::numeric_limits<LONG>::max();
constexpr LONG kLongMin = std::numeric_limits<LONG>::min();

// The rectangles [begin, end) of one band.
struct Band {
    const RECT* begin;
    const RECT* end;
    LONG Top() const { return begin->top; }
    LONG Bottom() const { return begin->bottom; }
};

// Returns `last` at once when nothing is left. Such a Band is empty, so Top and Bottom may not be
// called on it.
const RECT* BandEnd(const RECT* at, const RECT* last)
{
    const RECT* p = at;
    while (p != last && p->top == at->top)
        ++p;
    return p;
}

bool Inside(int mode, bool a, bool b)
{
    switch (mode) {
    case RGN_AND:
        return a && b;
    case RGN_OR:
        return a || b;
    case RGN_XOR:
        return a != b;
    default:
        return a && !b; // RGN_DIFF
    }
}

// Appends band [top, bottom) with the spans of `a` and `b` combined; merges it into the
// previous band when that one ends at `top` with the same spans.
class CBandWriter {
public:
    CBandWriter(std::vector<RECT>& out)
        : m_out(out)
    {
    }

    void Write(LONG top, LONG bottom, const RECT* a, size_t na, const RECT* b, size_t nb, int mode)
    {
        const size_t start = m_out.size();
        size_t ia = 0, ib = 0;
        bool inA = false, inB = false;
        LONG spanStart = 0;
        for (;;) {
            // The next edge of each list is the right side of the span being crossed, or the left
            // side of the one to come.
            const LONG xa = ia < na ? (inA ? a[ia].right : a[ia].left) : kLongMax;
            const LONG xb = ib < nb ? (inB ? b[ib].right : b[ib].left) : kLongMax;
            const LONG x = std::min(xa, xb);
            if (x == kLongMax)
                break;
            const bool before = Inside(mode, inA, inB);
            // Reaching an edge flips the state, and the index moves on only when a span is left.
            // Example for RGN_DIFF: [0, 10) less [4, 6) opens at 0, closes at 4, opens at 6 and
            // closes at 10, giving [0, 4) and [6, 10).
            if (xa == x && !(inA = !inA))
                ++ia;
            if (xb == x && !(inB = !inB))
                ++ib;
            const bool after = Inside(mode, inA, inB);
            if (!before && after) {
                spanStart = x;
            } else if (before && !after) {
                // Spans that touch within one input close and reopen at the same x; joining them
                // here keeps one span in the output.
                if (m_out.size() > start && m_out.back().right == spanStart)
                    m_out.back().right = x;
                else
                    m_out.push_back({ spanStart, top, x, bottom });
            }
        }
        Coalesce(start, top);
    }

    void Coalesce(size_t start, LONG top)
    {
        const size_t count = m_out.size() - start;
        if (count == 0)
            return;
        const size_t prevCount = start - m_prevBand;
        // The band above must end exactly at `top`, so equal spans on both sides of a gap stay
        // apart. On a match the older band grows and m_prevBand stays, so it can go on growing
        // with the next strip.
        if (m_prevBand < start && prevCount == count && m_out[m_prevBand].bottom == top
            && std::equal(m_out.begin() + m_prevBand, m_out.begin() + start, m_out.begin() + start,
                [](const RECT& p, const RECT& q) {
                    return p.left == q.left && p.right == q.right;
                })) {
            for (size_t i = m_prevBand; i < start; ++i)
                m_out[i].bottom = m_out[start].bottom;
            m_out.resize(start);
            return;
        }
        m_prevBand = start;
    }

private:
    std::vector<RECT>& m_out;
    size_t m_prevBand = 0;
};

bool ValidRect(const RECT& r)
{
    return r.left < r.right && r.top < r.bottom;
}

} // namespace

void CRegion::SetRect(const RECT& rect)
{
    m_rects.clear();
    RECT r = rect;
    // Swapped corners describe the same rectangle, as the documented functions accept them.
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    // A rectangle without width or height leaves the region empty.
    if (ValidRect(r))
        m_rects.push_back(r);
}

void CRegion::Combine(const CRegion& a, const CRegion& b, int mode)
{
    // Scratch buffer per thread: the result is swapped in, so capacities keep circulating and
    // a steady stream of combines allocates nothing.
    thread_local std::vector<RECT> out;
    out.clear();
    CBandWriter writer(out);
    const RECT* pa = a.m_rects.data();
    const RECT* ea = pa + a.m_rects.size();
    const RECT* pb = b.m_rects.data();
    const RECT* eb = pb + b.m_rects.size();
    Band ba { pa, BandEnd(pa, ea) };
    Band bb { pb, BandEnd(pb, eb) };
    LONG y = kLongMin;
    while (pa != ea || pb != eb) {
        // The next horizontal line where either region's coverage changes.
        const LONG startA = pa == ea ? kLongMax : std::max<LONG>(ba.Top(), y);
        const LONG startB = pb == eb ? kLongMax : std::max<LONG>(bb.Top(), y);
        const LONG top = std::min(startA, startB);
        const bool coverA = pa != ea && ba.Top() <= top;
        const bool coverB = pb != eb && bb.Top() <= top;
        LONG bottom = kLongMax;
        if (coverA)
            bottom = std::min(bottom, ba.Bottom());
        else if (pa != ea)
            bottom = std::min(bottom, ba.Top());
        if (coverB)
            bottom = std::min(bottom, bb.Bottom());
        else if (pb != eb)
            bottom = std::min(bottom, bb.Top());
        writer.Write(top, bottom, coverA ? ba.begin : nullptr, coverA ? ba.end - ba.begin : 0,
            coverB ? bb.begin : nullptr, coverB ? bb.end - bb.begin : 0, mode);
        y = bottom;
        // A band is left behind only when the sweep has reached its bottom; until then it takes
        // part in the next strip too.
        if (pa != ea && ba.Bottom() <= y) {
            pa = ba.end;
            ba = { pa, BandEnd(pa, ea) };
        }
        if (pb != eb && bb.Bottom() <= y) {
            pb = bb.end;
            bb = { pb, BandEnd(pb, eb) };
        }
    }
    // Both inputs are read to the end before this swap, so the target may itself be `a` or `b`.
    m_rects.swap(out);
}

// Moving every rectangle by the same amount keeps the band order, so nothing is sorted again; the
// sums must fit in a LONG.
void CRegion::Offset(int dx, int dy)
{
    for (RECT& r : m_rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
}

int CRegion::Complexity() const
{
    return m_rects.empty() ? NULLREGION : m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT CRegion::Box() const
{
    if (m_rects.empty())
        return { 0, 0, 0, 0 };
    // The order of the bands gives top and bottom from the first and last rectangle; left and
    // right need the full scan, since any band may be the widest.
    RECT box { kLongMax, m_rects.front().top, kLongMin, m_rects.back().bottom };
    for (const RECT& r : m_rects) {
        box.left = std::min(box.left, r.left);
        box.right = std::max(box.right, r.right);
    }
    return box;
}

bool CRegion::Contains(int x, int y) const
{
    for (const RECT& r : m_rects) {
        if (r.top > y)
            break;
        // Right and bottom edges are outside: a rectangle from 0 to 10 contains 9 but not 10.
        if (y < r.bottom && x >= r.left && x < r.right)
            return true;
    }
    return false;
}

bool CRegion::Intersects(const RECT& rect) const
{
    for (const RECT& r : m_rects) {
        if (r.top >= rect.bottom)
            break;
        if (r.bottom > rect.top && r.left < rect.right && r.right > rect.left)
            return true;
    }
    return false;
}

// Comparing the lists amounts to comparing areas only because Combine and CBuilder join whatever
// can be joined; an area split differently would count as different.
bool CRegion::Equals(const CRegion& other) const
{
    return std::equal(m_rects.begin(), m_rects.end(), other.m_rects.begin(), other.m_rects.end(),
        [](const RECT& p, const RECT& q) {
            return p.left == q.left && p.top == q.top && p.right == q.right && p.bottom == q.bottom;
        });
}

CRegion::CBuilder::CBuilder(CRegion& target)
    : m_target(target)
{
}

// Rows must come with growing y, and the spans of a row sorted by their left end. The target stays
// unchanged until Finish.
void CRegion::CBuilder::AddRow(int y, std::span<const std::pair<int, int>> spans)
{
    thread_local std::vector<RECT> row;
    row.clear();
    for (const auto& [x0, x1] : spans) {
        if (x0 >= x1)
            continue;
        // Overlapping or touching spans become one: [0, 5) and [3, 8) give [0, 8).
        if (!row.empty() && x0 <= row.back().right)
            row.back().right = std::max<LONG>(row.back().right, x1);
        else
            row.push_back({ x0, y, x1, y + 1 });
    }
    if (row.empty())
        return;
    const size_t start = m_out.size();
    const size_t prevCount = start - m_lastBand;
    // A row with the same spans directly below the last band only makes that band taller, so ten
    // equal rows from y = 0 end as one band from 0 to 10. After an empty row the bottom no longer
    // equals y and a new band starts.
    bool same = m_lastBand < start && prevCount == row.size() && m_out[m_lastBand].bottom == y;
    for (size_t i = 0; same && i < row.size(); ++i)
        same = m_out[m_lastBand + i].left == row[i].left
            && m_out[m_lastBand + i].right == row[i].right;
    if (same) {
        for (size_t i = m_lastBand; i < start; ++i)
            m_out[i].bottom = y + 1;
        return;
    }
    m_lastBand = start;
    m_out.insert(m_out.end(), row.begin(), row.end());
}

void CRegion::CBuilder::Finish()
{
    // The swap leaves the target's former rectangles in m_out, so a builder serves for one region
    // only.
    m_target.m_rects.swap(m_out);
}

} // namespace platform::gdi
