#pragma once

// The program's open and save file dialog: the standard layout (a file name box, the folder's
// list, the file types, the places in place of drives, OK and Cancel) without a title bar or
// sizing frame, on a solid background in a program colour (optionally a picture), its static
// texts and check boxes drawn light on it with the program palette. Push buttons keep their
// own look. The file it answers is named by the file system's own bytes.
//
// The name box and the two drop-down lists are the template's "EDIT" and "COMBOBOX" items,
// reached only through dialog item text and messages; where those classes are not there the
// dialog is made without them and a file is chosen from the list.

#include "controls/CDib.h"
#include "controls/CFileListView.h"
#include "controls/CFolderListing.h"
#include "framework/CDialog.h"

#include <string>
#include <vector>

class CPictureFileDialog : public CDialog {
    DECLARE_DYNAMIC(CPictureFileDialog)

public:
    // The option bits, by their values in the platform's file dialog.
    static constexpr DWORD kReadOnly = 0x00000001;
    static constexpr DWORD kOverwritePrompt = 0x00000002;
    static constexpr DWORD kHideReadOnly = 0x00000004;
    static constexpr DWORD kPathMustExist = 0x00000800;
    static constexpr DWORD kFileMustExist = 0x00001000;
    static constexpr DWORD kNoNetworkButton = 0x00020000;

    // Control identifiers of the template.
    static constexpr UINT kReadOnlyBox = 0x410;
    static constexpr UINT kFolderText = 0x440;
    static constexpr UINT kTypeLabel = 0x441;
    static constexpr UINT kNameLabel = 0x442;
    static constexpr UINT kPlaceLabel = 0x443;
    static constexpr UINT kFileList = 0x460;
    static constexpr UINT kTypeList = 0x470;
    static constexpr UINT kPlaceList = 0x471;
    static constexpr UINT kNameBox = 0x480;

    // The caption and sizing frame bits the dialog never has.
    static constexpr DWORD kFrameBits = 0xC40000;

    CPictureFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr,
        LPCSTR fileName = nullptr, DWORD flags = kHideReadOnly | kOverwritePrompt,
        LPCSTR filter = nullptr, CWnd* parent = nullptr);
    ~CPictureFileDialog() override;

    void SetPalette(HPALETTE palette);
    void SetBackColour(COLORREF colour);
    // The folder shown at opening; without one the last folder used in this run, else home.
    void SetInitialFolder(const std::string& folder) { m_initialFolder = folder; }
    // Optional picture over the background colour.
    CDib& Background() { return m_background; }

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The chosen file's path, name and extension, as the file system's bytes.
    CString GetPathName() const { return CString(m_path.c_str()); }
    CString GetFileName() const;
    CString GetFileExt() const;
    const CFolderListing& Listing() const { return m_listing; }
    CFileListView& List() { return m_list; }
    // The template the dialog runs on, for an open or a save dialog.
    static std::vector<BYTE> BuildTemplate(bool openFileDialog, DWORD flags);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnListSelChange();
    void OnListOpen();
    void OnListGoUp();
    void OnTypeChange();
    void OnPlaceChange();
    DECLARE_MESSAGE_MAP()

private:
    bool OpenFolder(const std::string& folder);
    void ShowName(const std::string& bytes);
    std::string TypedName() const;
    std::string Resolve(const std::string& name) const;
    bool Confirms(const std::string& path, const std::string& name);
    void Tell(const std::string& name, const char* message);
    void SelectPalette(HDC dc) const;

    BOOL m_open;
    std::string m_defaultExtension;
    DWORD m_flags;
    std::vector<CFolderListing::FileType> m_types;
    std::vector<CFolderListing::Place> m_places;
    std::string m_initialFolder;
    std::vector<BYTE> m_template;

    CDib m_background;
    HPALETTE m_palette = nullptr;
    COLORREF m_backColour;
    COLORREF m_textColour;
    HBRUSH m_backBrush = nullptr;

    CFolderListing m_listing;
    CFileListView m_list;
    std::string m_chosen; // the name's bytes as given or picked from the list
    CString m_chosenShown; // and as the name box shows them
    std::string m_path;
};
