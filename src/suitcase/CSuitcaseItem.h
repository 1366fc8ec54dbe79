#pragma once

// One add-on module of the suitcase: its library, its pictures and whether it is packed. The
// library is loaded only while one of its commands runs.

#include "framework/CObject.h"
#include "framework/CString.h"
#include "platform/Windows.h"

class CSuitcaseItem : public CObject {
public:
    struct Settings {
        int packed = 0;
        CString module;
        CString caseButton;
        CString menuButton;
        CString menuPopup;
        int menuCount = 0;
    };

    // "_RequestMenuItem@%d" with the byte size of its two 32-bit arguments.
    static constexpr const char* kEntryName = "_RequestMenuItem@8";

    explicit CSuitcaseItem(const Settings& settings);
    ~CSuitcaseItem() override;
    CSuitcaseItem(const CSuitcaseItem&) = delete;
    CSuitcaseItem& operator=(const CSuitcaseItem&) = delete;

    // True when a library is loaded now. A library that failed to load says so once and keeps
    // its user, so the item keeps failing quietly for the rest of the run.
    BOOL LoadModule();
    BOOL UnloadModule();
    int RequestMenuItem(int entry);

    int IsPacked() const { return m_packed; }
    void SetPacked(int packed) { m_packed = packed ? 1 : 0; }
    const CString& GetModule() const { return m_module; }
    const CString& GetCaseButton() const { return m_caseButton; }
    const CString& GetMenuButton() const { return m_menuButton; }
    const CString& GetMenuPopup() const { return m_menuPopup; }
    int GetMenuCount() const { return m_menuCount; }
    BOOL IsLoaded() const { return m_library != nullptr; }

    // The path the loader is given: a bare file name is made explicit against the current
    // folder, so the system's library search never supplies another file of that name.
    static CString LoaderPath(const CString& module);

private:
    void ReportLoadFailure() const;

    int m_packed = 0;
    CString m_module;
    CString m_caseButton;
    CString m_menuButton;
    CString m_menuPopup;
    int m_menuCount = 0;
    HMODULE m_library = nullptr;
    int m_useCount = 0;
};
