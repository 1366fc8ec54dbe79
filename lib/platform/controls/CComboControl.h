#pragma once

#include "platform/controls/WinControls.h"

#include <string>
#include <vector>

namespace platform::controls {

// The "COMBOBOX" window: a selection field and a list of items that drops below it (above it
// near the screen's bottom) as a pop-up over every other window. Items are strings, or values
// its parent draws (CBS_OWNERDRAWFIXED: WM_MEASUREITEM at creation, WM_DRAWITEM for the field
// and each row). The window keeps the height of the field; the height it is given is the height
// of field and dropped list together. The selection changes by mouse or keyboard, which sends
// CBN_SELCHANGE; moving through the dropped list only marks a row until Enter or a click takes it.
class CComboControl {
public:
    CComboControl(HWND hwnd, const CREATESTRUCT*)
        : m_hwnd(hwnd)
    {
    }

    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT ListMessage(HWND list, UINT msg, WPARAM wParam, LPARAM lParam);

private:
    struct Item {
        std::string text;
        DWORD_PTR data = 0;
    };

    bool OwnerDrawn() const;
    bool HasStrings() const;
    void Create(const CREATESTRUCT* cs);
    // `measured`: the parent has answered for owner-drawn items already.
    void Measure(bool measured);
    void Resize();
    void Notify(UINT code);
    void InvalidateList();
    int Count() const { return static_cast<int>(m_items.size()); }
    int Rows() const;
    bool Scrolls() const { return Count() > Rows(); }
    RECT ListClient() const;
    int ItemsRight() const;

    LRESULT Insert(int at, LPARAM value);
    LRESULT Delete(int at);
    void Reset();
    LRESULT SetCurSel(int index);
    LRESULT Find(int start, LPARAM value, bool exact) const;
    LRESULT GetLBText(int index, char* buffer) const;
    bool Matches(const Item& item, LPARAM value, bool exact) const;

    void Open();
    void Close(bool commit);
    void Toggle();
    // Moves the marked row of the dropped list, or the selection of the closed box.
    void Step(int to);
    void ScrollTo(int top);
    void EnsureVisible(int row);
    bool Key(WPARAM key);
    void Char(char c);
    void Wheel(int delta);
    LRESULT DialogCode(const MSG* msg) const;

    void PaintField();
    void PaintButton(HDC dc, RECT r);
    void PaintList(HWND list);
    void DrawItem(HDC dc, int index, RECT r, UINT state);
    HBRUSH Colours(HDC dc);
    void ListMouse(HWND list, UINT msg, LPARAM lParam);
    void TrackScroll(int y);

    HWND m_hwnd;
    HWND m_list = nullptr;
    std::vector<Item> m_items;
    int m_sel = -1;
    int m_hot = -1; // the marked row while dropped
    int m_top = 0; // the dropped list's first row
    bool m_dropped = false;
    bool m_focused = false;
    bool m_scrolling = false;
    HFONT m_font = nullptr;
    int m_itemHeight = 16;
    int m_fieldItemHeight = 16;
    int m_droppedHeight = 100; // field and list together
};

} // namespace platform::controls
