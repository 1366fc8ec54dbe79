#pragma once

// The video floater: a place's video clips, each with its caption over the first frame, a
// position bar that follows the playing clip and seeks where it is dragged, and play, stop
// and stop-and-rewind buttons. Showing a clip moves the map to its place; the clip waits for
// the user to start it. Prints the clip's text beside a blank picture area.

#include "controls/CPictureScrollbar.h"
#include "multimedia/CMMFloater.h"
#include "multimedia/CPositionVideoBox.h"

class CMMFloatVideo : public CMMFloater {
    DECLARE_DYNAMIC(CMMFloatVideo)

public:
    // The face picture, in the graphics folder.
    static constexpr const char* kFace = "mmvideo.bmp";
    // The play buttons' commands.
    static constexpr UINT kPlay = 1006;
    static constexpr UINT kStop = 1007;
    static constexpr UINT kRewind = 1008;
    // Where the clip and the position bar sit, in client coordinates.
    static constexpr RECT kVideoRect = { 6, 26, 244, 203 };
    static constexpr RECT kBarRect = { 95, 216, 241, 235 };

    CMMFloatVideo();
    ~CMMFloatVideo() override;

    void ShowArticle() override;
    void Print(CDC* printer) override;
    CString GetArticleTitle(int row) override;

    CVideoBox& VideoBox() { return m_videoBox; }
    CPictureScrollbar& PositionBar() { return m_positionBar; }
    CPictureMenu& PlayButtons() { return m_playButtons; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnPlay();
    void OnStop();
    void OnStopAndRewind();
    LRESULT OnPositionBar(WPARAM what, LPARAM position);
    DECLARE_MESSAGE_MAP()

private:
    void CreateVideoBox();
    void CreatePositionBar();
    void CreatePlayButtons();
    void DiscardQueuedPositions();

    // Declared before the box, whose position moves it, so it outlives the box.
    CPictureScrollbar m_positionBar;
    CPositionVideoBox m_videoBox;
    CPictureMenu m_playButtons;
};
