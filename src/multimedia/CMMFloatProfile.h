#pragma once

// The country profile floater: a country's flag, its area name and its facts (caption lines,
// then body lines) paged in the text view, and a listen button that plays the country's sound
// clip to its end before the floater answers again. Prints the flag above or beside the text.

#include "multimedia/CMMFloater.h"
#include "multimedia/CPictureBox.h"

class CMMFloatProfile : public CMMFloater {
    DECLARE_DYNAMIC(CMMFloatProfile)

public:
    // The face picture, in the graphics folder.
    static constexpr const char* kFace = "mmprof.bmp";
    static constexpr UINT kListen = 1034;
    // The flag box in client coordinates.
    static constexpr RECT kFlagBox = { 20, 20, 220, 140 };

    CMMFloatProfile() = default;
    ~CMMFloatProfile() override = default;

    void ShowArticle() override;
    void Print(CDC* printer) override;

    // The text the view shows for a row: every caption line, then every body line, each
    // ending with a line break.
    CString ProfileText(int row);
    // Where a printed page puts the flag and the text: the top sixth of a portrait page, the
    // left sixth of a landscape one, each area inset by a sixteenth of its size.
    static void PageAreas(const CRect& page, CRect& flag, CRect& text);

    CPictureBox& FlagBox() { return m_flagBox; }
    CPictureMenu& ListenButton() { return m_listenButton; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnListen();
    DECLARE_MESSAGE_MAP()

private:
    CString FlagPath(int row);
    // The items of one field from item 0 up to the first empty one, each ending with "\n".
    CString ItemLines(int row, int field);

    CPictureBox m_flagBox;
    CPictureMenu m_listenButton;
};
