#pragma once

// The suitcase: a picture of an open case lying over the map, holding a picture of every
// packed add-on module. Dragging a picture onto the menu bar unpacks its module (it gets its
// button there); dragging a module's button from the menu bar into the case packs it again.
// At most MaxSuitcaseItems modules are out at once: one more sends the oldest back.

#include "controls/CPictureDialog.h"
#include "multimedia/CPictureBox.h"

#include <memory>
#include <vector>

class CDropMenu;
class CSuitcase;

class CSuitcaseDialog : public CPictureDialog {
    DECLARE_DYNAMIC(CSuitcaseDialog)

public:
    static constexpr UINT kTemplate = 11005;
    static constexpr UINT kDropCursor = 140;
    static constexpr UINT kNoDropCursor = 142;
    enum DragMode { kNoDrag = 0, kFromMenuBar = 1, kFromSuitcase = 2 };
    // Where the pictures are laid out.
    static constexpr int kLeft = 32;
    static constexpr int kTop = 64;
    static constexpr int kRightMargin = 64;
    static constexpr int kGap = 16;

    CSuitcaseDialog(CWnd* pParent, CSuitcase& suitcase);
    ~CSuitcaseDialog() override;

    void SetMenuBar(CDropMenu* menuBar) { m_menuBar = menuBar; }
    // With its bottom-right corner on the menu bar's top-right corner, or near the host's
    // top-left corner without a menu bar.
    void PlaceOver(CWnd& host);

    BOOL OnInitDialog() override;
    int GetDragMode() const { return m_dragMode; }
    // The picture of item `item`, or null when the item has none.
    CPictureBox* PictureOf(int item) const;

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCancelMode();
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ComposeOverMap();
    void MakePictures();
    void Layout();
    void Unpack(CPictureBox* picture);
    void Pack(CPictureBox* picture);
    bool TooManyUnpacked();
    static bool PointIn(POINT screen, const CWnd* window);
    bool InMenuBar(POINT screen) const;
    void SetDragCursor(HCURSOR cursor);
    void EndDrag();

    CSuitcase& m_suitcase;
    int m_dragMode = kNoDrag;
    CPictureBox* m_dragged = nullptr;
    HCURSOR m_dropCursor = nullptr;
    HCURSOR m_noDropCursor = nullptr;
    HCURSOR m_savedCursor = nullptr;
    HCURSOR m_shownCursor = nullptr;
    CDropMenu* m_menuBar = nullptr;
    std::vector<std::unique_ptr<CPictureBox>> m_pictures;
};
