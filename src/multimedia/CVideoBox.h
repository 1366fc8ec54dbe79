#pragma once

// The child window a video clip plays in: it opens the clip into itself, keeps it centred or
// stretched, repaints the current frame, follows the playing position and shows a caption over
// the clip while it stands at its start. A double click plays or stops it.

#include "framework/CString.h"
#include "framework/CWnd.h"

class CVideoBox : public CWnd {
    DECLARE_DYNAMIC(CVideoBox)

public:
    // The box's own style bits, the low 16 bits of its creation style.
    enum : DWORD {
        kStretch = 0x0001, // the clip fills the whole window
        kCentre = 0x0002, // the clip at its own size, centred
    };

    CVideoBox() = default;
    ~CVideoBox() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void Open(LPCSTR path);
    void SetCaption(LPCSTR text) { m_caption = text; }
    void SetFont(HFONT font) { m_font = font; }
    void SetPalette(HPALETTE palette);
    void Play(UINT flags);
    void Stop();
    void Rewind();
    void SeekTo(DWORD position);
    DWORD GetLength() const;
    DWORD GetPosition() const;
    void SetVolume(UINT volume);

    const CString& GetDevice() const { return m_device; }
    BOOL IsPlaying() const { return m_playing; }

    // Called when the clip's position has changed; the base does nothing.
    virtual void PositionChanged(DWORD position);

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnMciNotify(WPARAM code, LPARAM device);
    LRESULT OnMciSignal(WPARAM device, LPARAM position);
    DECLARE_MESSAGE_MAP()

private:
    void Centre();
    void InvalidateCaption();
    void DrawCaption(HDC dc);

    CString m_device;
    CString m_caption;
    HPALETTE m_palette = nullptr;
    HFONT m_font = nullptr;
    BOOL m_playing = FALSE;
    BOOL m_centre = FALSE;
    BOOL m_stretch = FALSE;
    int m_width = 0;
    int m_height = 0;
};
