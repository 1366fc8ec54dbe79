/*
 * Turns positions in the program's lists into the engine's own numbers and asks the engine about
 * them. RebuildTables filters the open map's layers and classes into the tables; the object
 * accessors then go through ClassAt and the layer accessors through GetLayerId. Legend entries
 * take another path, as the view itself names their class. Without session, view and map together
 * the accessors give neutral answers and the setters do nothing.
 */
#include "map/CMapEngineBlock.h"

#include <vector>

namespace {

// The value PaletteRelative gives for zero, so callers get the same form of colour when there is
// nothing to ask.
constexpr COLORREF kPaletteBlack = 0x02000000;

// Ask the length first, then copy into a buffer one longer; a failed copy gives an empty text.
template <typename Length, typename Copy> CString ReadName(Length length, Copy copy)
{
    // The length excludes the terminator: for 5 characters the buffer has 6 bytes, 6 is passed as
    // its size and 5 go into the string.
    int n = length();
    if (n <= 0)
        return CString();
    std::vector<char> buffer(static_cast<size_t>(n) + 1, 0);
    if (!copy(buffer.data(), n + 1))
        return CString();
    return CString(buffer.data(), n);
}

} // namespace

COLORREF CMapEngineBlock::PaletteRelative(COLORREF engine)
{
    // Whatever the top byte held is dropped, so tagging twice does no harm: 0x00112233 and
    // 0x02112233 both give 0x02112233.
    COLORREF red = engine & 0xff, green = (engine >> 8) & 0xff, blue = (engine >> 16) & 0xff;
    return 0x02000000 + blue * 0x10000 + green * 0x100 + red;
}

void CMapEngineBlock::RebuildTables()
{
    // Emptied before the test for a map, so that closing a map also clears the lists.
    m_layers.RemoveAll();
    m_features.RemoveAll();
    m_defaultFill.RemoveAll();
    m_defaultLine.RemoveAll();
    if (!map)
        return;
    // The table keeps the position n, not the number vmGetLayer returns for it; GetLayerName makes
    // that second step itself.
    int layers = vmGetLayerCount(map, 0);
    for (int n = 0; n < layers; ++n)
        if (vmGetLayerNameLength(map, vmGetLayer(map, 0, n)) != 0)
            m_layers.Add(static_cast<WORD>(n));
    int classes = vmGetObjectCount(map);
    for (int c = 0; c < classes; ++c)
        if (vmIsObjectListed(map, c))
            m_features.Add(static_cast<WORD>(c));
    // Same classes in the same order as the loop above, so entry i of the default tables belongs
    // to entry i of m_features. The colours are copied now, and later changes through the setters
    // do not touch them.
    for (int c = 0; c < classes; ++c)
        if (vmIsObjectListed(map, c)) {
            m_defaultFill.Add(vmGetObjectFillColour(map, c));
            m_defaultLine.Add(vmGetObjectLineColour(map, c));
        }
}

int CMapEngineBlock::ClassAt(int index) const
{
    // With classes 2, 5 and 9 listed, index 1 gives class 5, while index 40 is taken as class 40
    // itself.
    return index >= 0 && index < m_features.GetSize() ? m_features[index] : index;
}

CString CMapEngineBlock::ClassName(int cls) const
{
    // Takes a class number, not a list index; callers translate first.
    return ReadName([&] { return static_cast<int>(vmGetObjectNameLength(map, cls)); },
        [&](char* b, int size) { return vmGetObjectName(map, cls, b, size) != 0; });
}

int CMapEngineBlock::GetLayerCount() const
{
    // Zero while there is no view, even if the tables have already been filled from a map.
    return IsReady() ? m_layers.GetSize() : 0;
}

int CMapEngineBlock::GetLayerId(int index) const
{
    if (!IsReady())
        return -1;
    return index >= 0 && index < m_layers.GetSize() ? m_layers[index] : index;
}

CString CMapEngineBlock::GetLayerName(int index) const
{
    if (!IsReady())
        return CString();
    // Two translations: list index to position, then position to the engine's layer number, which
    // the name calls expect.
    WORD layer = vmGetLayer(map, 0, GetLayerId(index));
    return ReadName([&] { return static_cast<int>(vmGetLayerNameLength(map, layer)); },
        [&](char* b, int size) { return vmGetLayerName(map, layer, b, size) != 0; });
}

int CMapEngineBlock::GetObjectCount() const
{
    return IsReady() ? m_features.GetSize() : 0;
}

int CMapEngineBlock::GetObjectLayer(int index) const
{
    return IsReady() ? vmGetObjectLayer(map, ClassAt(index)) : -1;
}

CString CMapEngineBlock::GetObjectName(int index) const
{
    return IsReady() ? ClassName(ClassAt(index)) : CString();
}

COLORREF CMapEngineBlock::GetObjectFillColour(int index) const
{
    return IsReady() ? PaletteRelative(vmGetObjectFillColour(map, ClassAt(index))) : kPaletteBlack;
}

COLORREF CMapEngineBlock::GetObjectLineColour(int index) const
{
    return IsReady() ? PaletteRelative(vmGetObjectLineColour(map, ClassAt(index))) : kPaletteBlack;
}

void CMapEngineBlock::SetObjectFillColour(int index, COLORREF colour)
{
    // Only the engine's colour changes; the default stays in its table. The value is passed on as
    // given, tag included.
    if (IsReady())
        vmSetObjectFillColour(map, ClassAt(index), colour);
}

void CMapEngineBlock::SetObjectLineColour(int index, COLORREF colour)
{
    if (IsReady())
        vmSetObjectLineColour(map, ClassAt(index), colour);
}

COLORREF CMapEngineBlock::GetDefaultFillColour(int index) const
{
    // Unlike the current colours, an index outside the table is not passed to the engine but
    // answered with black, as the copies exist for listed classes only.
    if (!IsReady() || index < 0 || index >= m_defaultFill.GetSize())
        return kPaletteBlack;
    return PaletteRelative(m_defaultFill[index]);
}

COLORREF CMapEngineBlock::GetDefaultLineColour(int index) const
{
    if (!IsReady() || index < 0 || index >= m_defaultLine.GetSize())
        return kPaletteBlack;
    return PaletteRelative(m_defaultLine[index]);
}

int CMapEngineBlock::GetObjectVisible(int index) const
{
    return IsReady() ? vmGetObjectVisible(map, ClassAt(index)) : 0;
}

void CMapEngineBlock::SetObjectVisible(int index, int value)
{
    if (IsReady())
        vmSetObjectVisible(map, ClassAt(index), value);
}

int CMapEngineBlock::GetLegendCount() const
{
    // The legend is asked of the view, not of the map.
    return IsReady() ? vmGetLegendCount(view) : 0;
}

int CMapEngineBlock::GetLegendStyle(int entry) const
{
    return IsReady() ? vmGetLegendStyle(view, vmGetLegendObject(view, entry)) : -1;
}

CString CMapEngineBlock::GetLegendName(int entry) const
{
    // The view already returns a class number, so ClassAt must not be applied: with 2, 5 and 9
    // listed it would turn class 2 into class 9.
    return IsReady() ? ClassName(vmGetLegendObject(view, entry)) : CString();
}

COLORREF CMapEngineBlock::GetLegendFillColour(int entry) const
{
    if (!IsReady())
        return kPaletteBlack;
    // The engine's current colour, the same one the object setters change, and not the stored
    // default.
    return PaletteRelative(vmGetObjectFillColour(map, vmGetLegendObject(view, entry)));
}

COLORREF CMapEngineBlock::GetLegendLineColour(int entry) const
{
    if (!IsReady())
        return kPaletteBlack;
    return PaletteRelative(vmGetObjectLineColour(map, vmGetLegendObject(view, entry)));
}
