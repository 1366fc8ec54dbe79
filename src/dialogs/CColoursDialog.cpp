/*
 * Keeps an edited and an initial copy of the map's colours, so that a choice can be tried, applied
 * or taken back. The base dialog drives the life cycle: it calls ReadMap while opening, then
 * ApplyEdited or ApplyInitial as the user confirms, cancels or toggles the live switch. A palette
 * click passes through PickColour to SetColourOf, which changes the edited copy and, when live,
 * the map as well. Rows and classes are numbered differently, so code that starts from a row goes
 * through ClassOfRow first.
 */
#include "dialogs/CColoursDialog.h"

#include "app/AppAccess.h"
#include "dialogs/CColourSettingsFile.h"
#include "dialogs/CFeatureMap.h"

IMPLEMENT_DYNAMIC(CColoursDialog, CFeatureListDialog)

namespace {

// Offsets from the row's top left corner; the right edge at 27 stays clear of the name, which
// DrawRow starts at 32.
constexpr RECT kSpot { 5, 2, 27, 14 };
constexpr RECT kFullPaletteRect { 27, 192, 224, 201 };
constexpr RECT kRampPaletteRect { 26, 209, 224, 218 };
constexpr UINT kOceanString = 12003;
// 10 + 195 - 1 = 204, the last palette entry that can be picked.
constexpr int kLastRampEntry = CColoursDialog::kFirstRampEntry + CColoursDialog::kRampEntries - 1;
// Masks off the high byte, so palette-relative black, 0x02000000, counts as no colour just as 0
// does.
constexpr COLORREF kColourBits = 0xffffff;
constexpr char kExtension[] = "aqc";
constexpr char kFilter[] = "Colour Settings (*.aqc)|*.aqc|All Files (*.*)|*.*||";

constexpr int kLayerBoxX = 96;
constexpr RECT kClassListRect { 27, 38, 226, 183 };

const CFeatureListDialog::Controls kControls { CColoursDialog::kClassList,
    CColoursDialog::kLayerBox, CColoursDialog::kLiveSwitch, CColoursDialog::kSave,
    CColoursDialog::kLoad, CColoursDialog::kDefault, CColoursDialog::kApply, kLayerBoxX,
    kClassListRect, "buttons\\colours.bmp" };

} // namespace

CColoursDialog::CColoursDialog(CWnd* parent)
    : CFeatureListDialog(kTemplate, parent, kControls)
{
    m_face.Load(app::GetGraphicPath() + "colours.bmp");
}

CColoursDialog::~CColoursDialog() = default;

// Must be called before the dialog opens, since initialisation reads the layer, the rows and the
// ramp start from here.
void CColoursDialog::SetState(const ColoursState& state)
{
    m_rows = { state.topRow, state.selectedRow, state.layer };
    m_rampStart = state.rampStart;
}

// The two row numbers are brought up to date when the window is destroyed, so after closing this
// returns the final position.
ColoursState CColoursDialog::GetState() const
{
    return { m_rows.topRow, m_rows.selectedRow, m_rows.layer, m_rampStart };
}

BOOL CColoursDialog::OnInitDialog()
{
    CFeatureListDialog::OnInitDialog();
    CreatePalettes();
    return TRUE;
}

void CColoursDialog::CreatePalettes()
{
    HPALETTE palette = app::GetAppPalette();
    if (m_fullPalette.Create(WS_CHILD | WS_VISIBLE, kFullPaletteRect, this, kFullPalette)) {
        m_fullPalette.SetPalette(palette);
        m_fullPalette.SetRange(kFirstRampEntry, kRampEntries);
    }
    if (m_rampPalette.Create(WS_CHILD | WS_VISIBLE, kRampPaletteRect, this, kRampPalette)) {
        m_rampPalette.SetPalette(palette);
        // A start of 0 means no ramp has been chosen yet, and the first one is shown.
        m_rampPalette.SetRange(m_rampStart ? m_rampStart : kFirstRampEntry, kRampLength);
    }
}

// Judged by the map data's default colours, not the current ones, so recolouring a class never
// changes its kind. Fill is tested first: a class with both a default fill and a default line is
// treated as Fill, and its line is left alone.
CColoursDialog::Kind CColoursDialog::KindOf(int cls) const
{
    if (cls == kOcean)
        return Kind::Ocean;
    if (!GetMap() || cls < 0 || cls >= ObjectCount())
        return Kind::Both;
    if (GetMap()->GetDefaultFillColour(cls) & kColourBits)
        return Kind::Fill;
    if (GetMap()->GetDefaultLineColour(cls) & kColourBits)
        return Kind::Line;
    return Kind::Both;
}

// Needs a map. ReadMap ensures this: without one the class count is 0 and the sea is not read. A
// class of kind Both is represented by its fill colour.
COLORREF CColoursDialog::ReadFromMap(int cls) const
{
    switch (KindOf(cls)) {
    case Kind::Ocean:
        return GetMap()->GetBackground();
    case Kind::Line:
        return GetMap()->GetObjectLineColour(cls);
    default:
        return GetMap()->GetObjectFillColour(cls);
    }
}

// The map hands out a class's "no colour" as palette-relative black, which no palette entry
// the dialog offers is; it goes back as no colour, so Esc, Default and a loaded file give such a
// class back as the map data drew it rather than in black.
void CColoursDialog::WriteToMap(int cls, COLORREF colour)
{
    if (!(colour & kColourBits))
        colour = 0;
    const Kind kind = KindOf(cls);
    if (kind == Kind::Ocean)
        GetMap()->SetBackground(colour);
    if (kind == Kind::Fill || kind == Kind::Both)
        GetMap()->SetObjectFillColour(cls, colour);
    if (kind == Kind::Line || kind == Kind::Both)
        GetMap()->SetObjectLineColour(cls, colour);
}

void CColoursDialog::ReadMap()
{
    const int count = ObjectCount();
    m_colours.SetSize(count);
    for (int i = 0; i < count; ++i)
        m_colours.SetAt(i, ReadFromMap(i));
    // The second copy is what cancelling, or switching live off, writes back.
    m_initial.Copy(m_colours);
    m_ocean = m_initialOcean = GetMap() ? ReadFromMap(kOcean) : 0;
}

void CColoursDialog::ApplyAll(const CDWordArray& colours, COLORREF ocean)
{
    if (!GetMap())
        return;
    for (int i = 0; i < colours.GetSize(); ++i)
        WriteToMap(i, colours.GetAt(i));
    WriteToMap(kOcean, ocean);
}

// With all features listed, row 0 is the sea and the rest follow in class order, so row 5 is class
// 4. With one layer listed there is no sea row, and the base's row table gives the class.
int CColoursDialog::ClassOfRow(int row) const
{
    if (LeadingRows(m_rows.layer))
        return row == 0 ? kOcean : row - 1;
    return ClassOfListedRow(row);
}

COLORREF CColoursDialog::GetColourOf(int row) const
{
    const int cls = ClassOfRow(row);
    return cls == kOcean ? m_ocean : COLORREF(m_colours.GetAt(cls));
}

CString CColoursDialog::OceanName() const
{
    CString name;
    if (!name.LoadString(kOceanString))
        name = "Ocean";
    return name;
}

CString CColoursDialog::GetNameOf(int row) const
{
    if (!GetMap())
        return CString();
    const int cls = ClassOfRow(row);
    return cls == kOcean ? OceanName() : GetMap()->GetObjectName(cls);
}

// Does not redraw the map, so that callers changing many colours can redraw once at the end. An
// unknown class is ignored.
void CColoursDialog::SetColourOf(int cls, COLORREF colour)
{
    if (cls == kOcean)
        m_ocean = colour;
    else if (cls >= 0 && cls < m_colours.GetSize())
        m_colours.SetAt(cls, colour);
    else
        return;
    if (IsLive() && GetMap() && cls < ObjectCount())
        WriteToMap(cls, colour);
}

void CColoursDialog::PickColour(int row, int paletteIndex)
{
    const int cls = ClassOfRow(row);
    HPALETTE palette = app::GetAppPalette();
    // Entries outside 10 to 204 are refused, which also covers a negative index.
    if ((cls != kOcean && (cls < 0 || cls >= m_colours.GetSize())) || !palette
        || paletteIndex < kFirstRampEntry || paletteIndex > kLastRampEntry)
        return;
    PALETTEENTRY entry {};
    if (!::GetPaletteEntries(palette, UINT(paletteIndex), 1, &entry))
        return;
    // Stored palette-relative, so that drawing matches it to the palette entry it came from.
    SetColourOf(cls, PALETTERGB(entry.peRed, entry.peGreen, entry.peBlue));
    RepaintRow(row);
}

// Integer division finds the ramp: entry 30 gives (30 - 10) / 13 = 1, so the start is 1 * 13 + 10
// = 23. Entries below 10 give 0 and thus the first ramp.
int CColoursDialog::RampStartOf(int index)
{
    return (index - kFirstRampEntry) / kRampLength * kRampLength + kFirstRampEntry;
}

BOOL CColoursDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kFullPalette:
        OnFullPalette();
        return TRUE;
    case kRampPalette:
        OnRampPalette();
        return TRUE;
    default:
        return CFeatureListDialog::OnCommand(wParam, lParam);
    }
}

// Colours the selected row, if there is one, and then moves the small palette to the ramp
// containing the click. That second step needs no selected row.
void CColoursDialog::OnFullPalette()
{
    const int chosen = m_fullPalette.GetSelected();
    const int row = ClassList().m_hWnd ? ClassList().GetCurSel() : -1;
    if (row >= 0)
        PickColour(row, chosen);
    // A click beside the colour ramps still moves the ramp shown.
    if (chosen >= 0 && chosen <= 255) {
        m_rampStart = RampStartOf(chosen);
        if (m_rampPalette.m_hWnd)
            m_rampPalette.SetRange(m_rampStart, kRampLength);
    }
    if (IsLive())
        RedrawMap();
}

// The ramp on show stays where it is; only the selected row's colour changes.
void CColoursDialog::OnRampPalette()
{
    const int row = ClassList().m_hWnd ? ClassList().GetCurSel() : -1;
    if (row >= 0)
        PickColour(row, m_rampPalette.GetSelected());
    if (IsLive())
        RedrawMap();
}

void CColoursDialog::OnDefault()
{
    // The sea's default is a constant of the dialog, while the classes take theirs from the map.
    // The loop needs no map check because without a map the colour array is empty.
    SetColourOf(kOcean, kDefaultSea);
    for (int i = 0; i < m_colours.GetSize(); ++i)
        SetColourOf(i,
            KindOf(i) == Kind::Line ? GetMap()->GetDefaultLineColour(i)
                                    : GetMap()->GetDefaultFillColour(i));
    ShowWholeChoice();
}

void CColoursDialog::OnSaveFile()
{
    CString path;
    if (!AskPath(true, kExtension, kFilter, path))
        return;
    // A file that cannot be written is left as it was, without a word.
    static_cast<void>(CColourSettingsFile::Save(path, m_colours, m_ocean, OceanName(),
        [this](int i) { return GetMap() ? GetMap()->GetObjectName(i) : CString(); }));
}

void CColoursDialog::OnLoadFile()
{
    // Loading overwrites only the entries the file names, and the initial copy is untouched, so
    // cancelling still undoes a loaded file.
    CString path;
    if (AskPath(false, kExtension, kFilter, path)
        && CColourSettingsFile::Load(path, m_colours, m_ocean))
        ShowWholeChoice();
}

void CColoursDialog::DrawListItem(UINT controlId, LPDRAWITEMSTRUCT request)
{
    if (controlId != kClassList || m_colours.IsEmpty())
        return;
    const int row = int(request->itemID);
    DrawRow(request, GetNameOf(row), [&](HDC dc, const RECT& r) {
        // The old brush has to be selected back before this one is deleted, because GDI does not
        // free a brush that is still selected into a device context.
        HBRUSH brush = ::CreateSolidBrush(GetColourOf(row));
        HGDIOBJ oldBrush = ::SelectObject(dc, brush);
        ::Ellipse(
            dc, r.left + kSpot.left, r.top + kSpot.top, r.left + kSpot.right, r.top + kSpot.bottom);
        ::SelectObject(dc, oldBrush);
        ::DeleteObject(brush);
    });
}
