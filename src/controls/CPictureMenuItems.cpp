// The item operations of CPictureMenu.

#include "controls/CPictureMenu.h"

// Without kByPosition the first item with the id is taken, so a later duplicate can be reached by
// position only.
int CPictureMenu::Find(UINT item, UINT flags) const
{
    if (flags & kByPosition)
        return item < m_items.size() ? int(item) : -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].id == item)
            return int(i);
    return -1;
}

void CPictureMenu::SetItems(const ItemDef* items, int count)
{
    m_items.clear();
    // A press in progress ends here, because its stored index would no longer name the same item.
    // States and animations went with the old items.
    m_tracking = false;
    if (items && count > 0) {
        m_items.resize(size_t(count));
        for (int i = 0; i < count; ++i) {
            m_items[size_t(i)].id = items[i].id;
            m_items[size_t(i)].rect = items[i].rect;
        }
    }
    UpdateAnimationTimer();
}

BOOL CPictureMenu::InsertItem(UINT item, UINT flags, UINT id)
{
    // The addressed item must exist, and the new one goes in front of it: inserting at 1 turns the
    // old position 1 into 2. Its rectangle is empty, so it takes no clicks until SetItemRect gives
    // it one.
    const int at = Find(item, flags);
    if (at < 0)
        return FALSE;
    Item added;
    added.id = id;
    m_items.insert(m_items.begin() + at, std::move(added));
    m_tracking = false;
    return TRUE;
}

BOOL CPictureMenu::DeleteItem(UINT item, UINT flags)
{
    const int at = Find(item, flags);
    if (at < 0)
        return FALSE;
    m_items.erase(m_items.begin() + at);
    m_tracking = false;
    // The deleted item may have been the last animated one, in which case the timer stops.
    UpdateAnimationTimer();
    return TRUE;
}

int CPictureMenu::CheckItem(UINT item, UINT flags)
{
    const int at = Find(item, flags);
    if (at < 0)
        return -1;
    UINT& state = m_items[size_t(at)].state;
    const int previous = int(state & kChecked);
    // The same flags say how to find the item and what to set: kByPosition | kChecked checks by
    // position, kByPosition alone unchecks. The result is the old bit, 8 or 0, or -1 when nothing
    // was found.
    state = (flags & kChecked) ? state | kChecked : state & ~kChecked;
    DrawItem(at, RestingState(at));
    return previous;
}

int CPictureMenu::EnableItem(UINT item, UINT flags)
{
    const int at = Find(item, flags);
    if (at < 0)
        return -1;
    UINT& state = m_items[size_t(at)].state;
    const int previous = int(state & kDisabled);
    // Without kDisabled in the flags the item becomes enabled. The checked bit is untouched, so a
    // checked item gets its checked look back.
    state = (flags & kDisabled) ? state | kDisabled : state & ~kDisabled;
    DrawItem(at, RestingState(at));
    return previous;
}

int CPictureMenu::GetItemState(UINT item, UINT flags) const
{
    const int at = Find(item, flags);
    return at < 0 ? -1 : int(m_items[size_t(at)].state);
}

int CPictureMenu::GetItemID(int position) const
{
    return position >= 0 && position < GetItemCount() ? int(m_items[size_t(position)].id) : -1;
}

// Gives the command id, not the position. An item with id 0 answers 0, while -1 means no item was
// hit.
int CPictureMenu::ItemFromPoint(int x, int y) const
{
    const POINT p { x, y };
    for (const Item& item : m_items)
        if (::PtInRect(&item.rect, p))
            return int(item.id);
    return -1;
}

BOOL CPictureMenu::GetItemRect(UINT item, UINT flags, LPRECT rect) const
{
    const int at = Find(item, flags);
    if (at < 0 || !rect)
        return FALSE;
    *rect = m_items[size_t(at)].rect;
    return TRUE;
}

BOOL CPictureMenu::SetItemRect(UINT item, UINT flags, LPCRECT rect)
{
    const int at = Find(item, flags);
    if (at < 0 || !rect)
        return FALSE;
    // Nothing is redrawn here; the new place counts for hit tests and later drawing.
    m_items[size_t(at)].rect = *rect;
    return TRUE;
}

CWnd* CPictureMenu::GetItemWindow(UINT item, UINT flags) const
{
    const int at = Find(item, flags);
    return at < 0 ? nullptr : m_items[size_t(at)].dropDown;
}

BOOL CPictureMenu::SetItemWindow(UINT item, UINT flags, CWnd* window)
{
    const int at = Find(item, flags);
    if (at < 0)
        return FALSE;
    // A plain pointer that the menu does not delete. Clear it before destroying the window object,
    // since a press on the menu reads through it.
    m_items[size_t(at)].dropDown = window;
    return TRUE;
}

BOOL CPictureMenu::SetItemAnimation(
    UINT item, UINT flags, const CDib& picture, int rows, int columns)
{
    const int at = Find(item, flags);
    if (at < 0)
        return FALSE;
    Item& target = m_items[size_t(at)];
    target.animation.reset();
    if (picture.IsValid() && rows > 0 && columns > 0) {
        target.animation = std::make_unique<Animation>();
        target.animation->picture = picture;
        target.animation->rows = rows;
        target.animation->columns = columns;
    }
    UpdateAnimationTimer();
    return TRUE;
}
