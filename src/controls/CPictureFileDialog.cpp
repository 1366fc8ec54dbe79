/*
 * Runs a file chooser on a dialog template built in memory and leaves the chosen path in m_path.
 * DoModal builds the template, OnInitDialog adds the file list and fills the drop-down lists, and
 * OpenFolder then serves changes of folder or pattern. Files picked in the list go through
 * ShowName into the name box, and OnOK reads the name back, so both ways of choosing meet there.
 * OnOK either browses on or settles a full path, and sets m_path only once Confirms agrees.
 * m_chosen and m_chosenShown have to change together, since TypedName compares the box with one to
 * decide whether to return the other.
 */
#include "controls/CPictureFileDialog.h"

#include "app/AppAccess.h"
#include "framework/CPaintDC.h"
#include "platform/controls/WinControls.h"
#include "platform/dialog/WinDialog.h"
#include "platform/gdi/Cp1252.h"

#include <cstring>
#include <sys/stat.h>

IMPLEMENT_DYNAMIC(CPictureFileDialog, CDialog)

BEGIN_MESSAGE_MAP(CPictureFileDialog, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_CONTROL(CFileListView::kSelChange, CPictureFileDialog::kFileList, OnListSelChange)
ON_CONTROL(CFileListView::kOpen, CPictureFileDialog::kFileList, OnListOpen)
ON_CONTROL(CFileListView::kGoUp, CPictureFileDialog::kFileList, OnListGoUp)
ON_CONTROL(1, CPictureFileDialog::kTypeList, OnTypeChange)
ON_CONTROL(1, CPictureFileDialog::kPlaceList, OnPlaceChange)
END_MESSAGE_MAP()

namespace {

// A button style with this bit draws on its parent's colours: check boxes, three-state boxes
// and group boxes; push and radio buttons lack it.
constexpr DWORD kParentColouredButton = 0x0002;
constexpr int kNameLength = 4096;

// The folder the dialog was last left in during this run.
std::string& LastFolder()
{
    // Shared by all dialogs of this class and written on each successful OpenFolder, so browsing
    // counts even when the dialog is then cancelled.
    static std::string folder;
    return folder;
}

bool Exists(const std::string& path, bool folder)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && (!folder || S_ISDIR(info.st_mode));
}

// Writes a dialog template in its binary form: 8-bit texts, items on 4-byte boundaries.
class CTemplateWriter {
public:
    void Word(WORD w)
    {
        m_bytes.push_back(BYTE(w));
        m_bytes.push_back(BYTE(w >> 8));
    }
    void Dword(DWORD d)
    {
        Word(WORD(d));
        Word(WORD(d >> 16));
    }
    void Text(const char* s) { m_bytes.insert(m_bytes.end(), s, s + std::strlen(s) + 1); }
    void Align()
    {
        while (m_bytes.size() % 4)
            m_bytes.push_back(0);
    }
    // The order is fixed by the template format: style, extended style, rectangle in dialog units,
    // identifier, class, title and a zero size for creation data. 0xFFFF announces that the next
    // word is the atom of a predefined class and not the text of a class name.
    void Item(
        DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const char* title)
    {
        Align();
        Dword(style | WS_CHILD);
        Dword(0);
        for (short v : { x, y, cx, cy })
            Word(WORD(v));
        Word(id);
        Word(0xFFFF);
        Word(atom);
        Text(title);
        Word(0);
        ++m_items;
    }
    std::vector<BYTE> m_bytes;
    WORD m_items = 0;
};

enum : WORD { kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kCombo = 0x85 };

} // namespace

CPictureFileDialog::CPictureFileDialog(BOOL openFileDialog, LPCSTR defaultExtension,
    LPCSTR fileName, DWORD flags, LPCSTR filter, CWnd* parent)
    : CDialog(static_cast<LPCSTR>(nullptr), parent)
    , m_open(openFileDialog)
    , m_defaultExtension(defaultExtension ? defaultExtension : "")
    , m_flags(flags)
    , m_types(CFolderListing::ParseFilter(filter))
    , m_backColour(::GetSysColor(COLOR_WINDOW))
    , m_textColour(::GetSysColor(COLOR_HIGHLIGHTTEXT))
    , m_chosen(fileName ? fileName : "")
    , m_chosenShown(CFolderListing::DisplayName(m_chosen))
{
    // The first type's patterns are set here to match row 0, which OnInitDialog selects in the
    // type list.
    if (!m_types.empty())
        m_listing.SetPatterns(m_types.front().patterns);
}

CPictureFileDialog::~CPictureFileDialog()
{
    if (m_backBrush)
        ::DeleteObject(m_backBrush);
    m_palette = nullptr; // the caller's
}

std::vector<BYTE> CPictureFileDialog::BuildTemplate(bool openFileDialog, DWORD flags)
{
    // Items go into a buffer of their own because their count has to stand in the header before
    // them. Their padding is counted from the start of that buffer, so it stays right only because
    // the header is aligned to 4 bytes before they are appended.
    CTemplateWriter items;
    const DWORD label = SS_LEFT | SS_NOPREFIX | WS_VISIBLE;
    items.Item(label, 6, 6, 120, 9, kNameLabel, kStatic, "File name:");
    items.Item(
        ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 6, 16, 120, 12, kNameBox, kEdit, "");
    items.Item(label, 134, 6, 60, 9, 0xFFFF, kStatic, "Folders:");
    items.Item(label, 134, 16, 128, 9, kFolderText, kStatic, "");
    items.Item(label, 134, 30, 128, 9, kPlaceLabel, kStatic, "Places:");
    items.Item(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 134, 40, 128, 80,
        kPlaceList, kCombo, "");
    items.Item(label, 6, 124, 120, 9, kTypeLabel, kStatic,
        openFileDialog ? "List files of type:" : "Save file as type:");
    items.Item(CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 6, 134, 120, 60, kTypeList,
        kCombo, "");
    if (!(flags & kHideReadOnly))
        items.Item(BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 134, 60, 80, 12, kReadOnlyBox,
            kButton, "Read only");
    items.Item(BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 212, 116, 50, 14, IDOK, kButton, "OK");
    items.Item(
        BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 212, 134, 50, 14, IDCANCEL, kButton, "Cancel");

    CTemplateWriter dialog;
    // The platform's layout has a title bar and a frame; this dialog has neither. Controls
    // whose class is missing are left out rather than failing the dialog.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER
        | DS_NOFAILCREATE | WS_VISIBLE;
    dialog.Dword(style & ~kFrameBits);
    dialog.Dword(0);
    dialog.Word(items.m_items);
    for (short v : { 0, 0, 268, 154 })
        dialog.Word(WORD(v));
    dialog.Text(""); // no menu
    dialog.Text(""); // the standard dialog class
    dialog.Text(openFileDialog ? "Open" : "Save As");
    dialog.Word(8);
    dialog.Text("Arial");
    dialog.Align();
    dialog.m_bytes.insert(dialog.m_bytes.end(), items.m_bytes.begin(), items.m_bytes.end());
    return dialog.m_bytes;
}

void CPictureFileDialog::SetPalette(HPALETTE palette)
{
    m_palette = palette;
    if (m_hWnd)
        Invalidate(TRUE);
}

void CPictureFileDialog::SetBackColour(COLORREF colour)
{
    m_backColour = colour;
    if (m_hWnd)
        Invalidate(TRUE);
}

INT_PTR CPictureFileDialog::DoModal()
{
    // The bytes are held in a member so that the pointer passed on stays valid while the dialog is
    // created and run.
    m_template = BuildTemplate(m_open, m_flags);
    InitModalIndirect(m_template.data());
    return CDialog::DoModal();
}

BOOL CPictureFileDialog::OnInitDialog()
{
    if (!m_backBrush)
        m_backBrush = ::CreateSolidBrush(m_backColour);
    CDialog::OnInitDialog();
    // The list stands where the standard layout has its file list.
    RECT area { 6, 32, 126, 120 };
    ::MapDialogRect(m_hWnd, &area);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, area, this, kFileList);
    m_list.SetLook(
        reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)), m_palette, m_textColour, m_backColour);

    // Rows are added in the order of m_types, and of m_places below, because the change handlers
    // use the selected row as an index into them.
    for (const CFolderListing::FileType& type : m_types)
        SendDlgItemMessage(
            kTypeList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LPCSTR(type.label)));
    SendDlgItemMessage(kTypeList, CB_SETCURSEL, 0, 0);
    const std::vector<std::string> data = { LPCSTR(app::GetMapDataPath()),
        LPCSTR(app::GetGraphicPath()), LPCSTR(app::GetPicturePath()), LPCSTR(app::GetVideoPath()),
        LPCSTR(app::GetAudioPath()), LPCSTR(app::GetGazettePath()) };
    m_places = CFolderListing::Places(data);
    for (const CFolderListing::Place& place : m_places)
        SendDlgItemMessage(
            kPlaceList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LPCSTR(place.label)));

    // A name given with its folder opens that folder.
    std::string start = m_initialFolder.empty() ? LastFolder() : m_initialFolder;
    // The slash stays with the folder, so /a.txt starts in / and not in an empty name;
    // /maps/old/a.txt splits into /maps/old/ and a.txt.
    if (const size_t slash = m_chosen.rfind('/'); slash != std::string::npos) {
        start = m_chosen.substr(0, slash + 1);
        m_chosen.erase(0, slash + 1);
        m_chosenShown = CFolderListing::DisplayName(m_chosen);
    }
    if (!OpenFolder(start) && !(m_places.size() && OpenFolder(m_places.front().path)))
        OpenFolder("/");
    ShowName(m_chosen);
    // Saving starts from a name to type; opening from the files there are.
    if (CWnd* name = m_open ? nullptr : GetDlgItem(kNameBox)) {
        name->SetFocus();
        name->SendMessage(EM_SETSEL, 0, -1);
    } else {
        m_list.SetFocus();
    }
    // FALSE tells the dialog manager that the focus was set here, so it leaves it alone.
    return FALSE;
}

// Opens a folder, or reads the present one again after a change of patterns. An empty name or a
// folder that can't be opened gives false and leaves the remembered folder and the label as they
// were. The list gets a pointer to m_listing, so that object has to live as long as the list uses
// it.
bool CPictureFileDialog::OpenFolder(const std::string& folder)
{
    if (folder.empty() || !m_listing.Open(folder))
        return false;
    LastFolder() = m_listing.GetFolder();
    m_list.SetListing(&m_listing);
    SetDlgItemText(kFolderText, CFolderListing::DisplayName(m_listing.GetFolder()));
    return true;
}

void CPictureFileDialog::ShowName(const std::string& bytes)
{
    m_chosen = bytes;
    m_chosenShown = CFolderListing::DisplayName(bytes);
    SetDlgItemText(kNameBox, m_chosenShown);
}

std::string CPictureFileDialog::TypedName() const
{
    if (!GetDlgItem(kNameBox))
        return m_chosen;
    std::vector<char> typed(kNameLength);
    ::GetDlgItemText(m_hWnd, kNameBox, typed.data(), kNameLength);
    // Unchanged text stands for the bytes it shows; a typed name is Windows-1252 text.
    if (m_chosenShown == typed.data())
        return m_chosen;
    return platform::gdi::Cp1252ToUtf8(typed.data(), std::strlen(typed.data()));
}

// In folder /home/x, a/b.txt gives /home/x/a/b.txt and ~/b.txt gives the first place's path with
// /b.txt added, while ~b.txt is an ordinary name in the folder. The root is handled apart to avoid
// a double slash. OnOK returns on an empty name before calling this.
std::string CPictureFileDialog::Resolve(const std::string& name) const
{
    if (name[0] == '/')
        return name;
    if (name[0] == '~' && (name.size() == 1 || name[1] == '/') && !m_places.empty())
        return m_places.front().path + name.substr(1);
    return m_listing.GetFolder() == "/" ? "/" + name : m_listing.GetFolder() + "/" + name;
}

void CPictureFileDialog::Tell(const std::string& name, const char* message)
{
    const CString text = CFolderListing::DisplayName(name) + message;
    ::MessageBox(m_hWnd, text, m_open ? "Open" : "Save As", MB_OK | MB_ICONEXCLAMATION);
    // Back to where the name is put right.
    if (CWnd* box = GetDlgItem(kNameBox))
        box->SetFocus();
    else
        m_list.SetFocus();
}

// The parent folder is required whatever the flags say. After that, opening looks only at
// kFileMustExist and saving only at kOverwritePrompt, where any answer but Yes keeps the dialog
// open.
bool CPictureFileDialog::Confirms(const std::string& path, const std::string& name)
{
    if (!Exists(CFolderListing::Parent(path), true)) {
        Tell(name, "\nPath does not exist.\nPlease verify the correct path was given.");
        return false;
    }
    const bool exists = Exists(path, false);
    if (m_open && !exists && (m_flags & kFileMustExist)) {
        Tell(name, "\nFile not found.\nPlease verify the correct filename was given.");
        return false;
    }
    if (!m_open && exists && (m_flags & kOverwritePrompt)) {
        const CString text
            = CFolderListing::DisplayName(name) + " already exists.\nDo you want to replace it?";
        return ::MessageBox(m_hWnd, text, "Save As", MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    }
    return true;
}

void CPictureFileDialog::OnOK()
{
    // Enter on a folder of the list opens it.
    const int row = m_list.GetCurSel();
    if (::GetFocus() == m_list.m_hWnd && row >= 0 && row < m_listing.GetCount()
        && m_listing.At(row).folder) {
        OnListOpen();
        return;
    }
    const std::string name = TypedName();
    if (name.empty())
        return;
    if (name.find_first_of("*?") != std::string::npos) {
        m_listing.SetPatterns(name);
        OpenFolder(m_listing.GetFolder());
        return;
    }
    std::string path = Resolve(name);
    // A folder is entered, not chosen. The name is emptied so that the next OK doesn't look for
    // the same name again inside that folder.
    if (Exists(path, true)) {
        OpenFolder(path);
        ShowName("");
        return;
    }
    // The extension is added only when the last part has no dot and nothing exists under the bare
    // name. With the default extension txt, notes becomes notes.txt unless notes is already there,
    // and notes.old stays as it is.
    const std::string leaf = path.substr(path.rfind('/') + 1);
    if (leaf.find('.') == std::string::npos && !m_defaultExtension.empty() && !Exists(path, false))
        path += "." + m_defaultExtension;
    if (!Confirms(path, name))
        return;
    m_path = path;
    EndDialog(IDOK);
}

CString CPictureFileDialog::GetFileName() const
{
    // Before a choice m_path is empty: rfind gives npos, npos + 1 wraps to 0 and the result is an
    // empty name.
    return CString(m_path.substr(m_path.rfind('/') + 1).c_str());
}

CString CPictureFileDialog::GetFileExt() const
{
    // Cutting the folder off first keeps its dots out: /a.b/readme has no extension, while
    // /a.b/x.tar.gz gives gz.
    const std::string leaf = m_path.substr(m_path.rfind('/') + 1);
    const size_t dot = leaf.rfind('.');
    return CString(dot == std::string::npos ? "" : leaf.substr(dot + 1).c_str());
}

void CPictureFileDialog::OnListSelChange()
{
    const int row = m_list.GetCurSel();
    // Folders leave the name box alone, so a typed name survives browsing.
    if (row >= 0 && row < m_listing.GetCount() && !m_listing.At(row).folder)
        ShowName(m_listing.At(row).name);
}

void CPictureFileDialog::OnListOpen()
{
    const int row = m_list.GetCurSel();
    if (row < 0 || row >= m_listing.GetCount())
        return;
    if (m_listing.At(row).folder) {
        // Coming up out of a folder selects the folder left.
        const std::string left = m_listing.GetFolder();
        const bool up = m_listing.At(row).name == "..";
        // Leaving /home/x/maps looks for maps in /home/x. The old folder is copied beforehand
        // because OpenFolder replaces it in m_listing.
        if (OpenFolder(m_listing.PathOf(row)) && up)
            m_list.SetCurSel(m_listing.Find(left.substr(left.rfind('/') + 1)));
        return;
    }
    // A file goes through the name box and OnOK, so it gets the same checks as a typed name.
    ShowName(m_listing.At(row).name);
    OnOK();
}

void CPictureFileDialog::OnListGoUp()
{
    if (m_listing.GetCount() > 0 && m_listing.At(0).name == "..") {
        m_list.SetCurSel(0);
        OnListOpen();
    }
}

void CPictureFileDialog::OnTypeChange()
{
    // No selection is CB_ERR (-1), which as size_t is larger than any row count and fails the test
    // below.
    const auto sel = static_cast<size_t>(SendDlgItemMessage(kTypeList, CB_GETCURSEL, 0, 0));
    if (sel < m_types.size()) {
        m_listing.SetPatterns(m_types[sel].patterns);
        OpenFolder(m_listing.GetFolder());
    }
}

void CPictureFileDialog::OnPlaceChange()
{
    const auto sel = static_cast<size_t>(SendDlgItemMessage(kPlaceList, CB_GETCURSEL, 0, 0));
    if (sel < m_places.size())
        OpenFolder(m_places[sel].path);
}

// The former palette isn't put back, since the control goes on to draw with this device context
// after OnCtlColor returns.
void CPictureFileDialog::SelectPalette(HDC dc) const
{
    if (m_palette) {
        ::SelectPalette(dc, m_palette, FALSE);
        ::RealizePalette(dc);
    }
}

BOOL CPictureFileDialog::OnEraseBkgnd(CDC*)
{
    // The paint fills the whole invalid area.
    return TRUE;
}

void CPictureFileDialog::OnPaint()
{
    CPaintDC dc(this);
    HPALETTE previous = m_palette ? ::SelectPalette(dc, m_palette, FALSE) : nullptr;
    if (m_palette)
        ::RealizePalette(dc);
    const RECT& area = dc.m_ps.rcPaint;
    HBRUSH back = ::CreateSolidBrush(m_backColour);
    ::FillRect(dc, &area, back);
    ::DeleteObject(back);
    if (m_background.IsValid())
        m_background.Draw(&dc, &area, &area);
    if (previous)
        ::SelectPalette(dc, previous, FALSE);
}

HBRUSH CPictureFileDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const HBRUSH answer = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    char kind[16] = "";
    if (pWnd)
        ::GetClassName(pWnd->m_hWnd, kind, sizeof kind);
    // The class name decides, because other controls, such as read-only edit boxes, also ask with
    // CTLCOLOR_STATIC. Among the template's buttons, BS_AUTOCHECKBOX (3) has the 0x0002 bit and
    // gets the colours, while BS_DEFPUSHBUTTON (1) and BS_PUSHBUTTON (0) lack it.
    const bool isButton = std::strcmp(kind, "BUTTON") == 0;
    const bool light = isButton ? (pWnd->GetStyle() & kParentColouredButton) != 0
                                : std::strcmp(kind, "STATIC") == 0;
    if (!light || !(nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN))
        return answer;
    SelectPalette(*pDC);
    pDC->SetTextColor(m_textColour);
    pDC->SetBkColor(m_backColour);
    return m_backBrush ? m_backBrush : answer;
}
