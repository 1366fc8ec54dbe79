#pragma once

// The picture floater: a place's pictures with caption and text. A click on the picture
// toggles it between its normal and an enlarged size, decoding it afresh at the new size.
// Prints the picture (framed, with a shadow) beside or above the text.

#include "multimedia/CMMFloater.h"
#include "multimedia/CPictureBox.h"

class CMMFloatPicture : public CMMFloater {
    DECLARE_DYNAMIC(CMMFloatPicture)

public:
    // The face picture, in the graphics folder.
    static constexpr const char* kFace = "mmpict.bmp";
    // Picture box and title label in each state, in client coordinates.
    static constexpr RECT kNormalPicture = { 16, 32, 366, 254 };
    static constexpr RECT kNormalTitle = { 16, 265, 366, 298 };
    static constexpr RECT kEnlargedPicture = { 0, 20, 382, 398 };
    static constexpr RECT kEnlargedTitle = { 0, 398, 382, 430 };

    CMMFloatPicture() = default;
    ~CMMFloatPicture() override = default;

    void ShowArticle() override;
    void Print(CDC* printer) override;
    CString GetArticleTitle(int row) override;

    // Flips between the normal and the enlarged picture, decoding it at the new size.
    void ToggleEnlarged();
    bool IsEnlarged() const { return m_enlarged; }
    CPictureBox& PictureBox() { return m_pictureBox; }
    const CString& GetPictureName() const { return m_pictureName; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnParentNotify(UINT message, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CPictureBox m_pictureBox;
    CString m_pictureName;
    bool m_enlarged = false;
};
