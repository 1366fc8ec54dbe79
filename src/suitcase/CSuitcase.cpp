/*
 * Reads the list of add-on items from the settings into an array that owns them, answers questions
 * about an item by its index, writes the packed state back and runs an item's commands. Loading
 * and saving walk the same ordered list of section names, so an item's index is also its place in
 * that list while the keys stay the same. That index also gives the item its menu commands and
 * identifies its picture in the dialog. The link interface's calls are forwarded to the methods
 * here.
 */
#include "suitcase/CSuitcase.h"

#include "app/IniFile.h"
#include "controls/CDropMenu.h"
#include "suitcase/CSuitcaseDialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kSection[] = "Suitcase";

CSuitcaseItem::Settings ReadItem(const CString& section)
{
    CSuitcaseItem::Settings s;
    // The comparison ignores letter case, and a status other than "Packed" makes the item
    // unpacked.
    s.packed = app::GetIniString(section, "Status").CompareNoCase("Packed") == 0;
    s.module = app::GetIniString(section, "Module");
    s.caseButton = app::GetIniString(section, "CaseButton");
    s.menuButton = app::GetIniString(section, "MenuButton");
    s.menuPopup = app::GetIniString(section, "MenuPopup");
    s.menuCount = app::GetIniInt(section, "MenuCount", 0);
    return s;
}

} // namespace

CSuitcase::~CSuitcase()
{
    DeleteItems();
}

// The array holds plain pointers, so the items are deleted first. Emptying the array afterwards
// keeps a later Load or the destructor from deleting them twice.
void CSuitcase::DeleteItems()
{
    for (int i = 0; i < GetCount(); ++i)
        delete GetItem(i);
    RemoveAll();
}

// The keys "SuitcaseItem1" to "SuitcaseItem<SuitcaseItems>" in order. Only keys the files hold
// can name a section, so those are the ones looked up: a count of millions costs nothing.
std::vector<int> CSuitcase::ItemKeyNumbers()
{
    const int keys = app::GetIniInt(kSection, "SuitcaseItems", 0);
    constexpr char kPrefix[] = "suitcaseitem";
    constexpr size_t kPrefixLength = sizeof kPrefix - 1;
    std::vector<int> numbers;
    for (const CString& name : app::GetIniKeyNames(kSection)) {
        const std::string text = LPCSTR(name);
        // Ten digits are enough for the largest int, and the limit keeps atoll below from
        // overflowing.
        if (text.size() <= kPrefixLength || text.size() > kPrefixLength + 10
            || CString(text.substr(0, kPrefixLength).c_str()).CompareNoCase(kPrefix) != 0)
            continue;
        const std::string digits = text.substr(kPrefixLength);
        // A leading zero is refused, so "SuitcaseItem01" is not a second spelling of item 1.
        if (digits.front() == '0' || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long long n = std::atoll(digits.c_str());
        // With a count of 3, "SuitcaseItem3" is kept and "SuitcaseItem4" is dropped. Since the
        // count is an int, the cast loses nothing.
        if (n >= 1 && n <= keys)
            numbers.push_back(int(n));
    }
    // Sorting by number puts 2 before 10, whatever order the key names came in.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<CString> CSuitcase::ItemSections()
{
    std::vector<CString> sections;
    for (int n : ItemKeyNumbers()) {
        char key[32];
        std::snprintf(key, sizeof key, "SuitcaseItem%d", n);
        CString section = app::GetIniString(kSection, key);
        if (!section.IsEmpty())
            sections.push_back(section);
    }
    return sections;
}

void CSuitcase::Load()
{
    DeleteItems();
    for (const CString& section : ItemSections())
        Add(new CSuitcaseItem(ReadItem(section)));
}

void CSuitcase::SaveStatus()
{
    const std::vector<CString> sections = ItemSections();
    // The shorter list ends the loop, so neither is read past its end if the keys have changed
    // since Load.
    for (int i = 0; i < GetCount() && size_t(i) < sections.size(); ++i) {
        // A failed write has been reported with the rest of the settings.
        static_cast<void>(app::WriteIniString(
            sections[size_t(i)], "Status", GetItem(i)->IsPacked() ? "Packed" : "Unpacked"));
    }
}

CSuitcaseItem* CSuitcase::GetItem(int item) const
{
    return static_cast<CSuitcaseItem*>(GetAt(item));
}

int CSuitcase::IsPacked(int item) const
{
    const CSuitcaseItem* it = GetItem(item);
    return it ? it->IsPacked() : 0;
}

BOOL CSuitcase::SetPacked(int item, int packed)
{
    CSuitcaseItem* it = GetItem(item);
    if (!it)
        return FALSE;
    it->SetPacked(packed);
    return TRUE;
}

CString CSuitcase::GetCaseButton(int item) const
{
    const CSuitcaseItem* it = GetItem(item);
    return it ? it->GetCaseButton() : CString();
}

CString CSuitcase::GetMenuButton(int item) const
{
    const CSuitcaseItem* it = GetItem(item);
    return it ? it->GetMenuButton() : CString();
}

CString CSuitcase::GetMenuPopup(int item) const
{
    const CSuitcaseItem* it = GetItem(item);
    return it ? it->GetMenuPopup() : CString();
}

int CSuitcase::GetMenuCount(int item) const
{
    const CSuitcaseItem* it = GetItem(item);
    return it ? it->GetMenuCount() : 0;
}

void CSuitcase::Dispatch(int item, int entry)
{
    CSuitcaseItem* it = GetItem(item);
    // A failed load returns without UnloadModule. The use count stays raised, which is what stops
    // later commands from trying the library again.
    if (!it || !it->LoadModule())
        return;
    it->RequestMenuItem(entry);
    it->UnloadModule();
}

BOOL CSuitcase::AddMenuButton(CDropMenu& menuBar, int item) const
{
    const CSuitcaseItem* it = GetItem(item);
    // An item past the command range would take the identifiers of other commands.
    if (!it || item >= kMaxCommandItems || it->GetMenuButton().IsEmpty() || !menuBar.m_hWnd)
        return FALSE;
    // Item 3 gets command 10030 for its button.
    return menuBar.AddItem(kInsertItem, 0, ButtonCommand(item), it->GetMenuButton(),
        it->GetMenuPopup(), it->GetMenuCount());
}

void CSuitcase::AddMenuButtons(CDropMenu& menuBar)
{
    for (int i = 0; i < GetCount(); ++i)
        if (!IsPacked(i))
            AddMenuButton(menuBar, i);
}

void CSuitcase::OpenSuitcase(CWnd& host, CDropMenu* menuBar)
{
    CSuitcaseDialog dialog(&host, *this);
    // The menu bar must be set before PlaceOver, which positions the case against it.
    dialog.SetMenuBar(menuBar);
    dialog.PlaceOver(host);
    static_cast<void>(dialog.DoModal());
}
