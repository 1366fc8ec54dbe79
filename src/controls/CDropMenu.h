#pragma once

// A picture menu that takes items at run time, each with its own picture spliced into the
// strip and optionally its own drop-down of picture buttons. The drop-downs it makes are its
// own: each goes with its item or with the menu.

#include "controls/CPictureMenu.h"

#include <memory>
#include <vector>

class CDropMenu : public CPictureMenu {
    DECLARE_DYNAMIC(CDropMenu)

public:
    // Drop-downs hold at most this many items.
    static constexpr int kMaxDropDownItems = 10;

    CDropMenu() = default;
    ~CDropMenu() override;
    CDropMenu(const CDropMenu&) = delete;
    CDropMenu& operator=(const CDropMenu&) = delete;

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
    // Destroys and deletes a drop-down this menu made; other windows are left alone.
    void DeleteDropDown(CWnd* drop);
    void DestroyDropDowns();

    // The items' drop-downs point into this; deleting one destroys its window.
    std::vector<std::unique_ptr<CPictureMenu>> m_dropDowns;
};
