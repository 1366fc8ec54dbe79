#pragma once

// The distance window: a small floating window over the map showing how far the map's centre is
// from a capital the user picks, along the great circle. It lives for the one command that
// opened it: Run returns when the user closes it or the program is ending.

#include "CAtlasLink.h"

class CDistanceWindow {
public:
    static constexpr int kWidth = 232;
    static constexpr int kHeight = 112;
    static constexpr int kTitleHeight = 20;
    static constexpr char kClassName[] = "KestrelDistanceWindow";

    explicit CDistanceWindow(CAtlasLink& atlas);
    ~CDistanceWindow();
    CDistanceWindow(const CDistanceWindow&) = delete;
    CDistanceWindow& operator=(const CDistanceWindow&) = delete;

    bool Create();
    void Run();
    HWND Handle() const { return m_hWnd; }
    int Capital() const { return m_capital; }
    // The rectangles of the previous and next arrows and of the close corner, in client
    // coordinates.
    static RECT PreviousArrow();
    static RECT NextArrow();
    static RECT CloseBox();

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void Paint();
    void Press(POINT point);
    void Drag(POINT point);
    void Release();
    void Step(int by);
    void Close();
    bool Refresh();

    CAtlasLink& m_atlas;
    HWND m_hWnd = nullptr;
    HFONT m_font = nullptr;
    HFONT m_bold = nullptr;
    int m_capital = 0;
    atlasmodule::View m_view;
    bool m_dragging = false;
    POINT m_pressed {};
};
