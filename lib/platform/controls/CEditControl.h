#pragma once

#include "platform/controls/CEditText.h"
#include "platform/controls/WinControls.h"

#include <array>
#include <vector>

namespace platform::controls {

// The "EDIT" window: a CEditText shown on one line in the font and colours its parent gives,
// scrolled sideways to keep the caret in view, with a caret that blinks on a platform timer while
// the control has the focus. Every change of the text sends EN_CHANGE to the parent.
class CEditControl {
public:
    // The text is the window's name at creation.
    CEditControl(HWND hwnd, const CREATESTRUCT* cs);

    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam);

private:
    void Paint();
    void PaintText(HDC dc, const RECT& area, COLORREF text);
    bool Key(WPARAM key);
    void Char(char c);
    void Mouse(UINT msg, WPARAM wParam, LPARAM lParam);
    void Focus(bool focused);
    // After anything that moved the caret or changed the text.
    void Changed(bool textChanged);
    void Notify(UINT code);
    void Measure();
    void Layout();
    void ScrollToCaret();
    size_t HitTest(int x) const;
    RECT TextArea() const;
    bool ReadOnly() const;
    void Copy() const;
    void Paste();
    void Cut();
    void Undo();
    LRESULT GetSel(WPARAM wParam, LPARAM lParam) const;
    void SetSel(WPARAM wParam, LPARAM lParam);
    void RestartBlink();

    HWND m_hwnd;
    CEditText m_text;
    HFONT m_font = nullptr;
    std::array<int, 256> m_widths {}; // advance of each character in m_font
    int m_lineHeight = 0;
    std::vector<int> m_offsets; // x of each caret position from the text's start
    int m_scroll = 0; // pixels of text hidden to the left
    bool m_focused = false;
    bool m_caretOn = false;
    bool m_modified = false;
};

} // namespace platform::controls
