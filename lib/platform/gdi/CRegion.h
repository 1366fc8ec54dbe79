#pragma once

// A region as banded rectangles: bands sorted top to bottom, rectangles within a band sorted
// left to right with the band's top and bottom, no overlaps, no touching rectangles within a
// band, and vertically adjacent bands with equal spans merged. That canonical form makes
// equality a plain comparison and keeps combines linear in the number of rectangles.

#include "platform/Win32Types.h"
#include "platform/gdi/CGdiObject.h"

#include <span>
#include <vector>

namespace platform::gdi {

class CRegion : public CGdiObject {
public:
    CRegion()
        : CGdiObject(ObjectKind::Region)
    {
    }
    explicit CRegion(const RECT& rect)
        : CGdiObject(ObjectKind::Region)
    {
        SetRect(rect);
    }
    // Working regions (clips being built) move; the handle's object never does.
    CRegion(CRegion&& other) noexcept
        : CGdiObject(ObjectKind::Region)
        , m_rects(std::move(other.m_rects))
    {
    }

    void SetRect(const RECT& rect);
    void CopyFrom(const CRegion& other) { m_rects = other.m_rects; }
    // Rectangles already in canonical form, as Rects() gives them.
    void Assign(std::span<const RECT> rects) { m_rects.assign(rects.begin(), rects.end()); }
    // `a` and `b` may be this region. Mode is RGN_AND, RGN_OR, RGN_XOR or RGN_DIFF.
    void Combine(const CRegion& a, const CRegion& b, int mode);
    void Offset(int dx, int dy);

    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int Complexity() const;
    bool IsEmpty() const { return m_rects.empty(); }
    RECT Box() const;
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rect) const;
    bool Equals(const CRegion& other) const;
    std::span<const RECT> Rects() const { return m_rects; }

    // Building from scan lines (ellipses, polygons): rows must come in increasing y, the spans
    // of one row sorted and disjoint.
    class CBuilder {
    public:
        explicit CBuilder(CRegion& target);
        void AddRow(int y, std::span<const std::pair<int, int>> spans);
        void Finish();

    private:
        CRegion& m_target;
        std::vector<RECT> m_out;
        size_t m_lastBand = 0;
    };

private:
    std::vector<RECT> m_rects;
};

} // namespace platform::gdi
