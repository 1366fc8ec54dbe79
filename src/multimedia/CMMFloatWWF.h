#pragma once

// The nature floater: one floater for the three kinds of nature material. Each article shows
// its caption and text with, by its kind, a picture, a clip that starts at once, or the
// default picture. Two toggles swap the article for the introduction or the information text
// and back.

#include "controls/CPictureMenu.h"
#include "multimedia/CMMFloater.h"
#include "multimedia/CPictureBox.h"
#include "multimedia/CVideoBox.h"

class CMMFloatWWF : public CMMFloater {
    DECLARE_DYNAMIC(CMMFloatWWF)

public:
    // The face picture, in the graphics folder.
    static constexpr const char* kFace = "mmwwf.bmp";
    // The two toggles of the information strip.
    static constexpr UINT kIntroduction = 2020;
    static constexpr UINT kInformation = 2021;
    // The default picture, under the picture folder, and the two texts, in the gazetteer folder.
    static constexpr const char* kDefaultPicture = "DEFAULT\\WWFPICT.BMP";
    static constexpr const char* kIntroductionFile = "wwfintro.txt";
    static constexpr const char* kInformationFile = "wwfinfo.txt";

    CMMFloatWWF() = default;
    ~CMMFloatWWF() override = default;

    void ShowArticle() override;
    void Print(CDC* printer) override;
    CString GetArticleTitle(int row) override;

    // Hides both boxes, empties the picture and closes the clip.
    void HideMedia();

    CPictureBox& PictureBox() { return m_pictureBox; }
    CVideoBox& VideoBox() { return m_videoBox; }
    CPictureMenu& InfoButtons() { return m_infoButtons; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    LRESULT OnStartClip(WPARAM, LPARAM);
    void OnIntroduction();
    void OnInformation();
    DECLARE_MESSAGE_MAP()

private:
    void CreateMediaBoxes();
    void CreateInfoButtons();
    // Swaps the article for the text of `file` (item `item`), or back when it is shown.
    void ToggleInfo(UINT item, UINT other, LPCSTR file);
    void ShowDefaultPicture();
    bool IsChecked(UINT item) const;
    void Uncheck(UINT item);
    void PrintPicture(CDC* printer, const CRect& area);

    CVideoBox m_videoBox;
    CPictureBox m_pictureBox;
    CPictureMenu m_infoButtons;
};
