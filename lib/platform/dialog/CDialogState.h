#pragma once

#include "platform/Win32Types.h"

#include <memory>

namespace platform::dialog {

// What the dialog manager keeps for each dialog window from its creation to WM_NCDESTROY. The
// dialog procedure itself lives in the window's DWLP_DLGPROC bytes, as programs expect.
struct CDialogState {
    HFONT m_font = nullptr;
    bool m_ownsFont = false;
    int m_baseX = 8; // dialog base units of m_font
    int m_baseY = 16;
    WORD m_defId = 0;
    HWND m_focus = nullptr; // the control that gets the focus back when the dialog does
    bool m_ended = false;
    INT_PTR m_result = 0;

    // Shared so that a modal loop can read the result after the window is gone.
    static std::shared_ptr<CDialogState> Attach(HWND dialog);
    static std::shared_ptr<CDialogState> Find(HWND dialog);
    static void Detach(HWND dialog);
};

// Registers the dialog class (WC_DIALOG) once; the controls' classes come with it.
void RegisterDialogClass();

// Gives `control` the focus as the keyboard interface does: an edit gets its whole text selected,
// ready to be typed over.
void FocusControl(HWND control);

// The base units of `font` (the system font when null) measured on the screen.
void MeasureBaseUnits(HFONT font, int& baseX, int& baseY);

} // namespace platform::dialog
