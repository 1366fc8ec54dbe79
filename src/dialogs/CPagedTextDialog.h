#pragma once

// What the about and credits dialogs share: a text of the data set shown a page at a time over
// the face picture, with a previous-page and a next-page picture button that are enabled only
// when there is a page to go to.

#include "controls/CPictureDialog.h"
#include "controls/CPictureMenu.h"
#include "controls/CTextView.h"

class CPagedTextDialog : public CPictureDialog {
    DECLARE_DYNAMIC(CPagedTextDialog)

public:
    static constexpr UINT kPreviousPage = 2201;
    static constexpr UINT kNextPage = 2202;

    // How one dialog of the kind looks; pictures and the text file are names in their folders.
    struct Look {
        LPCSTR face;
        LPCSTR textFile;
        RECT textBox;
        COLORREF textColour;
        COLORREF backColour;
        POINT pageUpAt;
        LPCSTR pageUpPicture;
        POINT pageDownAt;
        LPCSTR pageDownPicture;
    };

    CPagedTextDialog(UINT nIDTemplate, CWnd* pParent, const Look& look);
    ~CPagedTextDialog() override;

    BOOL OnInitDialog() override;
    // The file's bytes, CR LF line ends read as LF; empty when it cannot be read.
    static CString ReadText(LPCSTR path);
    void SetText(LPCSTR text);
    CTextView& TextBox() { return m_textBox; }
    CPictureMenu& PageUp() { return m_pageUp; }
    CPictureMenu& PageDown() { return m_pageDown; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void UpdatePageButtons();
    CFont* Font() const { return m_pFont; }

private:
    void MakePageStrip(CPictureMenu& strip, POINT at, UINT id, LPCSTR picture);

    const Look& m_look;
    // The application's font, or the system's: held, never deleted.
    CFont* m_pFont = nullptr;
    CTextView m_textBox;
    CPictureMenu m_pageUp;
    CPictureMenu m_pageDown;
};
