#pragma once

// The pronunciation floater: a language's spoken clip with its picture and transcript. Play,
// pause and stop work on the record's main segment; a drop-down list names the clip's other
// segments and listen plays the chosen one; a second drop-down list holds every record of the
// view, and choosing one shows it. It prints nothing.

#include "framework/CComboBox.h"
#include "framework/CFont.h"
#include "multimedia/CMMFloater.h"
#include "multimedia/CPictureBox.h"

class CMMFloatLanguage : public CMMFloater {
    DECLARE_DYNAMIC(CMMFloatLanguage)

public:
    // The face picture, in the graphics folder.
    static constexpr const char* kFace = "mmlang.bmp";
    // Commands of the buttons and the id of the record list.
    static constexpr UINT kPlay = 1019;
    static constexpr UINT kPause = 1020;
    static constexpr UINT kStop = 1021;
    static constexpr UINT kListen = 1022;
    static constexpr UINT kRecordListId = 1023;
    // No more of a record's segments are listed.
    static constexpr int kMaxSegments = 19;

    CMMFloatLanguage() = default;
    // The window goes while this class still handles its destruction, so the clip is closed
    // however the floater ends.
    ~CMMFloatLanguage() override;

    void ShowArticle() override;

    CPictureBox& PictureBox() { return m_pictureBox; }
    CPictureMenu& PlayButtons() { return m_playButtons; }
    CPictureMenu& ListenButton() { return m_listenButton; }
    CComboBox& SegmentList() { return m_segmentList; }
    CComboBox& RecordList() { return m_recordList; }
    const CString& GetDevice() const { return m_device; }
    int GetSegmentStart() const { return m_segmentStart; }
    int GetSegmentEnd() const { return m_segmentEnd; }
    int GetResumeAt() const { return m_resumeAt; }
    bool IsPlaying() const { return m_playing; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    LRESULT OnMciNotify(WPARAM code, LPARAM device);
    void OnPlay();
    void OnPause();
    void OnStop();
    void OnListen();
    void OnRecordChosen();
    DECLARE_MESSAGE_MAP()

private:
    void CreateButtons();
    void CreateLists();
    void OpenClip(int row);
    void CloseClip();
    void FillRecordList(int row);
    void FillSegmentList(int row);
    int FieldNumber(int row, int field, int item);
    // Where a segment ends: 0 (the clip's end) for a segment of no length, so a record whose
    // main segment is 0 long plays its whole clip.
    static int SegmentEnd(int start, int length);

    CPictureBox m_pictureBox;
    CPictureMenu m_playButtons;
    CPictureMenu m_listenButton;
    CComboBox m_segmentList;
    CComboBox m_recordList;
    CString m_device;
    CFont m_font;
    int m_segmentStart = 0;
    int m_segmentEnd = 0;
    int m_resumeAt = 0;
    bool m_playing = false;
};
