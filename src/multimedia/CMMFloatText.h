#pragma once

// The text floater: a place's text articles, each under its short title and area name, paged
// in the text view; showing an article moves the map to its place. Prints the article as one
// page of text.

#include "multimedia/CMMFloater.h"

class CMMFloatText : public CMMFloater {
    DECLARE_DYNAMIC(CMMFloatText)

public:
    // The face picture, in the graphics folder.
    static constexpr const char* kFace = "mmtext.bmp";

    CMMFloatText() = default;
    ~CMMFloatText() override = default;

    void ShowArticle() override;
    void Print(CDC* printer) override;
    CString GetArticleTitle(int row) override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()
};
