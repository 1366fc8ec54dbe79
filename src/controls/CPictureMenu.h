#pragma once

// A panel of picture buttons: one face picture in which rectangular items lie, each with a
// command. The look of every item in every state comes from one strip holding a copy of the
// face per state (normal, then pressed, checked and disabled when the style has them), side by
// side or stacked.

#include "controls/CDib.h"
#include "framework/CWnd.h"

#include <memory>
#include <vector>

class CPictureMenu : public CWnd {
    DECLARE_DYNAMIC(CPictureMenu)

public:
    // Style bits of the control (the low 16 bits of its window style).
    static constexpr DWORD kTransparent = 1;
    static constexpr DWORD kStacked = 2;
    static constexpr DWORD kPressedImage = 4;
    static constexpr DWORD kCheckedImage = 8;
    static constexpr DWORD kDisabledImage = 16;
    static constexpr DWORD kSizeToCell = 32;
    static constexpr DWORD kTopmost = 64;
    static constexpr DWORD kNotifyParent = 128;
    static constexpr DWORD kAnchorRight = 0x100;
    static constexpr DWORD kAnchorBottom = 0x200;
    // Item addressing and states, as the standard menu interface has them.
    static constexpr UINT kByPosition = 0x400;
    static constexpr UINT kChecked = 8;
    static constexpr UINT kDisabled = 2;

    struct ItemDef {
        UINT id;
        RECT rect;
    };

    CPictureMenu() = default;
    ~CPictureMenu() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL SetBitmap(LPCSTR path);
    BOOL SetBitmap(const CDib& strip);
    CDib GetBitmap() const { return m_strip; }
    const CDib& GetFace() const { return m_face; }
    BOOL GetFaceRect(LPRECT rect) const;
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }

    void SetItems(const ItemDef* items, int count);
    BOOL InsertItem(UINT item, UINT flags, UINT id);
    BOOL DeleteItem(UINT item, UINT flags);
    int CheckItem(UINT item, UINT flags);
    int EnableItem(UINT item, UINT flags);
    int GetItemState(UINT item, UINT flags) const;
    int GetItemID(int position) const;
    int GetItemCount() const { return int(m_items.size()); }
    int ItemFromPoint(int x, int y) const;
    BOOL GetItemRect(UINT item, UINT flags, LPRECT rect) const;
    BOOL SetItemRect(UINT item, UINT flags, LPCRECT rect);
    CWnd* GetItemWindow(UINT item, UINT flags) const;
    BOOL SetItemWindow(UINT item, UINT flags, CWnd* window);
    // Frame n of `picture` (rows × columns frames) is drawn at the item's corner every 500 ms;
    // an empty picture or a zero count stops the item's animation.
    BOOL SetItemAnimation(UINT item, UINT flags, const CDib& picture, int rows, int columns);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Drawing states of an item.
    enum State { kNormal = 0, kPressed = 1, kCheckedState = 2, kDisabledState = 3 };

protected:
    struct Animation {
        CDib picture;
        int rows = 0;
        int columns = 0;
        int frame = 0;
    };
    struct Item {
        UINT id = 0;
        RECT rect {};
        UINT state = 0;
        CWnd* dropDown = nullptr;
        std::unique_ptr<Animation> animation;
    };

    int OnCreate(LPCREATESTRUCT cs);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    // The index of the addressed item, or -1.
    int Find(UINT item, UINT flags) const;
    void DrawItem(int index, int state);
    int RestingState(int index) const;
    int StripOffset(int state) const;
    int StateCount() const;
    void PostItemCommand(UINT id);
    void ToggleDropDown(const Item& item);
    void ResizeToCell();
    void AnimateItem(Item& item);
    void UpdateAnimationTimer();

    std::vector<Item> m_items;
    bool m_tracking = false;
    int m_pressedIndex = -1;
    bool m_pressedShown = false;
    UINT_PTR m_animationTimer = 0;
    bool m_statesSideBySide = true;
    bool m_hasPressedImage = false;
    bool m_hasCheckedImage = false;
    bool m_hasDisabledImage = false;
    bool m_sizeToCell = false;
    bool m_notifyParent = false;
    bool m_anchorRight = false;
    bool m_anchorBottom = false;
    CDib m_strip;
    CDib m_face;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
};
