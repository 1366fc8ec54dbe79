#pragma once

// The drop shadows of the floating windows and picture dialogs, at most one per window, in
// the order they were added. The main frame holds the one list of the program.

#include "floaters/CFloaterShadow.h"
#include "framework/CObList.h"

#include <array>
#include <vector>

class CShadowList {
public:
    CShadowList();
    ~CShadowList();
    CShadowList(const CShadowList&) = delete;
    CShadowList& operator=(const CShadowList&) = delete;

    // Every entry maps to itself except inside the fifteen 13-shade ramps at 10-204, where
    // each shade goes two shades darker (the first two to the ramp's first shade).
    static std::array<BYTE, 256> BuildDarkeningTable();

    void Add(HWND window);
    void Remove(HWND window);
    void Hide(HWND window, BOOL invalidate);
    void Show(HWND window, BOOL invalidate);
    void HideAll(BOOL invalidate);
    void ShowAll(BOOL invalidate);
    // The map is being drawn afresh: every saved strip is stale, and until ShowAll after the
    // drawing no shadow may save or darken map pixels, since the drawing overwrites them.
    void Discard();
    CFloaterShadow* Find(HWND window) const;
    int GetCount() const { return m_list.GetCount(); }
    const BYTE* Table() const { return m_table.data(); }

private:
    // Shadows overlap, and each saved the map as the shadows before it had left it: one is
    // taken off only after every later one, which are put back over it in order afterwards.
    std::vector<CFloaterShadow*> TakeOffFrom(POSITION first, BOOL invalidate);
    void PutBack(const std::vector<CFloaterShadow*>& shadows, BOOL invalidate);

    CObList m_list;
    std::array<BYTE, 256> m_table;
    bool m_drawing = false;
};
