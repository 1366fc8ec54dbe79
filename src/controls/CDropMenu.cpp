#include "controls/CDropMenu.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDropMenu, CPictureMenu)

BEGIN_MESSAGE_MAP(CDropMenu, CPictureMenu)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Copies the band [from, to) of `source` (columns, or rows when `rows`) to `at` in `target`.
void CopyBand(CDib& target, const CDib& source, int from, int to, int at, bool rows)
{
    if (to <= from)
        return;
    const RECT s
        = rows ? RECT { 0, from, source.Width(), to } : RECT { from, 0, to, source.Height() };
    // CopyFrom reads only the left and top of its destination, so the other two sides can stay 0.
    const RECT d = rows ? RECT { 0, at, 0, 0 } : RECT { at, 0, 0, 0 };
    target.CopyFrom(source, &d, &s);
}

bool InClientArea(CWnd* window, POINT cursor)
{
    if (!window || !window->m_hWnd || !window->IsWindowVisible())
        return false;
    RECT area {};
    window->GetClientRect(&area);
    window->ClientToScreen(&area);
    return ::PtInRect(&area, cursor);
}

} // namespace

CDropMenu::~CDropMenu()
{
    DestroyDropDowns();
}

// `at` is a distance along the strip. With a strip 100 wide, a picture 20 wide and at = 40,
// columns 0 to 40 stay, the picture takes 40 to 60, and the old 40 to 100 move to 60. The
// picture's indexes are copied as they are and shown in the strip's colours.
CDib CDropMenu::SplicedStrip(const CDib& picture, int at) const
{
    const bool rows = m_statesSideBySide;
    CDib strip;
    const int width = rows ? m_strip.Width() : m_strip.Width() + picture.Width();
    const int height = rows ? m_strip.Height() + picture.Height() : m_strip.Height();
    if (!strip.Create(8, width, height, m_strip.GetPalette()))
        return strip;
    const int length = rows ? m_strip.Height() : m_strip.Width();
    const int added = rows ? picture.Height() : picture.Width();
    CopyBand(strip, m_strip, 0, at, 0, rows);
    CopyBand(strip, picture, 0, added, at, rows);
    CopyBand(strip, m_strip, at, length, at + added, rows);
    return strip;
}

// The reverse of SplicedStrip: taking 40 to 60 out of a strip 120 wide leaves 100, with the old
// column 60 now at 40.
CDib CDropMenu::StripWithout(int from, int to) const
{
    const bool rows = m_statesSideBySide;
    const int removed = to - from;
    CDib strip;
    if (!strip.Create(8, rows ? m_strip.Width() : m_strip.Width() - removed,
            rows ? m_strip.Height() - removed : m_strip.Height(), m_strip.GetPalette()))
        return strip;
    const int length = rows ? m_strip.Height() : m_strip.Width();
    CopyBand(strip, m_strip, 0, from, 0, rows);
    CopyBand(strip, m_strip, to, length, from, rows);
    return strip;
}

// The new item goes in front of the one `item` and `flags` find, so that item must exist. The
// checks that return FALSE come before m_items is touched, so a refused call changes nothing.
BOOL CDropMenu::AddItem(
    UINT item, UINT flags, UINT id, LPCSTR picturePath, LPCSTR dropDownPath, int dropDownCount)
{
    const int at = Find(item, flags);
    CDib picture;
    if (at < 0 || !m_strip.IsValid() || !picture.Load(picturePath) || !picture.IsValid())
        return FALSE;
    const bool rows = m_statesSideBySide;
    // The item's picture has the strip's state layout: stacked states span the full height,
    // side-by-side ones the full width.
    if ((rows ? picture.Width() : picture.Height()) != (rows ? m_strip.Width() : m_strip.Height()))
        return FALSE;
    const RECT& reference = m_items[size_t(at)].rect;
    CDib strip = SplicedStrip(picture, rows ? reference.top : reference.left);
    if (!strip.IsValid())
        return FALSE;
    // The picture holds one cell per state: 60 × 20 with three states side by side gives a 20 × 20
    // cell.
    const int cellWidth = rows ? picture.Width() / StateCount() : picture.Width();
    const int cellHeight = rows ? picture.Height() : picture.Height() / StateCount();
    // The found item moves too, since the new one takes its place.
    for (size_t i = size_t(at); i < m_items.size(); ++i)
        ::OffsetRect(&m_items[i].rect, rows ? 0 : cellWidth, rows ? cellHeight : 0);
    Item added;
    added.id = id;
    const RECT previous = at > 0 ? m_items[size_t(at - 1)].rect : RECT {};
    const int left = at == 0 ? 0 : rows ? previous.left : previous.right;
    const int top = at == 0 ? 0 : rows ? previous.bottom : previous.top;
    added.rect = { left, top, left + cellWidth, top + cellHeight };
    m_items.insert(m_items.begin() + at, std::move(added));
    SetBitmap(strip);
    // The item has to be in m_items by now, as the drop-down is attached by its id. If the
    // drop-down fails, the item stays without one and the result is still TRUE.
    CDib dropPicture;
    if (dropDownPath && *dropDownPath && dropDownCount > 0 && dropPicture.Load(dropDownPath)
        && dropPicture.IsValid())
        MakeDropDown(id, dropPicture, dropDownCount);
    return TRUE;
}

CPictureMenu* CDropMenu::MakeDropDown(UINT id, const CDib& picture, int count)
{
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kSizeToCell;
    style |= (m_hasPressedImage ? kPressedImage : 0) | (m_hasCheckedImage ? kCheckedImage : 0)
        | (m_hasDisabledImage ? kDisabledImage : 0) | (m_notifyParent ? kNotifyParent : 0);
    auto drop = std::make_unique<CPictureMenu>();
    if (!drop->Create(style, RECT { 0, 0, 1, 1 }, GetParent(), 0))
        return nullptr;
    drop->SetBitmap(picture);
    const int itemHeight = picture.Height() / count;
    const int items = std::min(count, kMaxDropDownItems);
    std::vector<ItemDef> defs;
    for (int i = 0; i < items; ++i)
        defs.push_back(
            { id + UINT(i), { 0, i * itemHeight, drop->CellWidth(), (i + 1) * itemHeight } });
    drop->SetItems(defs.data(), items);
    drop->BringWindowToTop();
    if (!SetItemWindow(id, 0, drop.get()))
        return nullptr;
    m_dropDowns.push_back(std::move(drop));
    return m_dropDowns.back().get();
}

BOOL CDropMenu::RemoveItem(UINT item, UINT flags)
{
    const int at = Find(item, flags);
    if (at < 0 || !m_strip.IsValid())
        return FALSE;
    const bool rows = m_statesSideBySide;
    const RECT r = m_items[size_t(at)].rect;
    const int from = rows ? r.top : r.left;
    const int to = rows ? r.bottom : r.right;
    CDib strip
        = StripWithout(std::max(from, 0), std::min(to, rows ? m_strip.Height() : m_strip.Width()));
    DeleteDropDown(m_items[size_t(at)].dropDown);
    m_items.erase(m_items.begin() + at);
    for (size_t i = size_t(at); i < m_items.size(); ++i)
        ::OffsetRect(&m_items[i].rect, rows ? 0 : -(to - from), rows ? -(to - from) : 0);
    m_tracking = false;
    UpdateAnimationTimer();
    SetBitmap(strip);
    return TRUE;
}

void CDropMenu::HideDropDowns()
{
    POINT cursor {};
    ::GetCursorPos(&cursor);
    if (InClientArea(this, cursor))
        return;
    for (const Item& item : m_items)
        if (InClientArea(item.dropDown, cursor))
            return;
    for (const Item& item : m_items)
        if (item.dropDown && item.dropDown->m_hWnd && item.dropDown->IsWindowVisible())
            item.dropDown->ShowWindow(SW_HIDE);
}

void CDropMenu::DeleteDropDown(CWnd* drop)
{
    const auto it = std::find_if(m_dropDowns.begin(), m_dropDowns.end(),
        [drop](const std::unique_ptr<CPictureMenu>& own) { return own.get() == drop; });
    if (it == m_dropDowns.end())
        return;
    for (Item& item : m_items)
        if (item.dropDown == drop)
            item.dropDown = nullptr;
    m_dropDowns.erase(it);
}

void CDropMenu::DestroyDropDowns()
{
    while (!m_dropDowns.empty())
        DeleteDropDown(m_dropDowns.back().get());
}

void CDropMenu::OnDestroy()
{
    DestroyDropDowns();
    CPictureMenu::OnDestroy();
}
