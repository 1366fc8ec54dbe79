#pragma once

// A picture menu that takes items at run time, each with its own picture spliced into the
// strip and optionally its own drop-down of picture buttons. Every drop-down attached to it
// is its own: it is destroyed and deleted with the item or with the menu, so drop-downs are
// made with new.

#include "controls/CPictureMenu.h"

class CDropMenu : public CPictureMenu {
    DECLARE_DYNAMIC(CDropMenu)

public:
    // Drop-downs hold at most this many items.
    static constexpr int kMaxDropDownItems = 10;

    CDropMenu() = default;
    ~CDropMenu() override;

    BOOL AddItem(
        UINT item, UINT flags, UINT id, LPCSTR picturePath, LPCSTR dropDownPath, int dropDownCount);
    BOOL RemoveItem(UINT item, UINT flags);
    // Hides every open drop-down unless the cursor is over the menu or one of them.
    void HideDropDowns();

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CDib SplicedStrip(const CDib& picture, int at) const;
    CDib StripWithout(int from, int to) const;
    CPictureMenu* MakeDropDown(UINT id, const CDib& picture, int count);
    void DestroyDropDowns();
};
