#pragma once

// The registry of add-on modules: the items the settings file lists, in the order of their
// keys, each packed in the suitcase or unpacked onto the menu bar. Item i owns the commands
// 10000 + 10·i to 10000 + 10·i + 9: its menu-bar button and the entries of its drop-down.

#include "app/CSuitcaseLink.h"
#include "framework/CObArray.h"
#include "suitcase/CSuitcaseItem.h"

#include <vector>

class CSuitcase : public CObArray, public CSuitcaseLink {
public:
    static constexpr UINT kFirstCommand = 10000;
    static constexpr UINT kLastCommand = 10999;
    static constexpr int kCommandsPerItem = 10;
    // Items beyond this one would have commands outside the suitcase's range.
    static constexpr int kMaxCommandItems
        = int(kLastCommand - kFirstCommand + 1) / kCommandsPerItem;
    // The menu bar's zero-width item the buttons are inserted before.
    static constexpr UINT kInsertItem = 32810;

    CSuitcase() = default;
    ~CSuitcase() override;
    CSuitcase(const CSuitcase&) = delete;
    CSuitcase& operator=(const CSuitcase&) = delete;

    void Load();
    void SaveStatus();
    int GetCount() const { return CObArray::GetCount(); }
    int IsPacked(int item) const;
    BOOL SetPacked(int item, int packed);
    CString GetCaseButton(int item) const;
    CString GetMenuButton(int item) const;
    CString GetMenuPopup(int item) const;
    int GetMenuCount(int item) const;
    void Dispatch(int item, int entry);
    CSuitcaseItem* GetItem(int item) const;

    // Item `item`'s button on the menu bar, before the insertion item; false when it has none.
    BOOL AddMenuButton(CDropMenu& menuBar, int item) const;
    static UINT ButtonCommand(int item) { return kFirstCommand + UINT(kCommandsPerItem * item); }

    void ReadSection() override { Load(); }
    void WriteSection() override { SaveStatus(); }
    void RunItem(int module, int item) override { Dispatch(module, item); }
    void AddMenuButtons(CDropMenu& menuBar) override;
    void OpenSuitcase(CWnd& host, CDropMenu* menuBar) override;

private:
    void DeleteItems();
    static std::vector<int> ItemKeyNumbers();
    // The section names the settings give, in key order, empty keys left out.
    static std::vector<CString> ItemSections();
};
