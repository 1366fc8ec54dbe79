/*
 * Keeps overlapping shadows consistent by treating the list as a stack. To change one shadow, the
 * later ones are hidden, last first, and then shown again in list order, so that the strips go
 * back onto the pixels they were saved from. Discard marks the start of a map redraw and ShowAll
 * its end; in between, shadows can be added or removed, but nothing is darkened.
 */
#include "floaters/CShadowList.h"

#include "app/AppAccess.h"
#include "framework/CWnd.h"

namespace {

constexpr int kFirstRamp = 10;
constexpr int kRamps = 15;
constexpr int kShades = 13;

} // namespace

CShadowList::CShadowList()
    : m_list(10)
    , m_table(BuildDarkeningTable())
{
}

CShadowList::~CShadowList()
{
    POSITION pos = m_list.GetHeadPosition();
    while (pos)
        delete static_cast<CFloaterShadow*>(m_list.GetNext(pos));
}

std::array<BYTE, 256> CShadowList::BuildDarkeningTable()
{
    std::array<BYTE, 256> table {};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = BYTE(i);
    for (int ramp = 0; ramp < kRamps; ++ramp) {
        const int first = kFirstRamp + ramp * kShades;
        // In the first ramp 10, 11 and 12 give 10, 13 gives 11 and 22 gives 20.
        table[size_t(first) + 1] = BYTE(first);
        for (int shade = 2; shade < kShades; ++shade)
            table[size_t(first) + size_t(shade)] = BYTE(first + shade - 2);
    }
    return table;
}

CFloaterShadow* CShadowList::Find(HWND window) const
{
    POSITION pos = m_list.GetHeadPosition();
    while (pos) {
        auto* shadow = static_cast<CFloaterShadow*>(m_list.GetNext(pos));
        if (shadow->GetWindow() == window)
            return shadow;
    }
    return nullptr;
}

void CShadowList::Add(HWND window)
{
    if (!window || Find(window))
        return;
    auto* shadow = new CFloaterShadow(window);
    // A new shadow goes last, on top of the others, so none has to be taken off first. During a
    // map redraw it waits for ShowAll.
    if (!m_drawing)
        shadow->Show(Table(), TRUE, TRUE);
    m_list.AddTail(shadow);
}

std::vector<CFloaterShadow*> CShadowList::TakeOffFrom(POSITION first, BOOL invalidate)
{
    std::vector<CFloaterShadow*> from;
    for (POSITION pos = first; pos;)
        from.push_back(static_cast<CFloaterShadow*>(m_list.GetNext(pos)));
    std::vector<CFloaterShadow*> shown;
    for (auto it = from.rbegin(); it != from.rend(); ++it)
        if ((*it)->IsShown()) {
            (*it)->Hide(invalidate, TRUE);
            // Inserting at the front turns the backward walk into list order again, as PutBack
            // needs.
            shown.insert(shown.begin(), *it);
        }
    return shown;
}

void CShadowList::PutBack(const std::vector<CFloaterShadow*>& shadows, BOOL invalidate)
{
    for (CFloaterShadow* shadow : shadows)
        shadow->Show(Table(), invalidate, TRUE);
}

void CShadowList::Remove(HWND window)
{
    CFloaterShadow* shadow = Find(window);
    if (!shadow)
        return;
    const POSITION at = m_list.Find(shadow);
    std::vector<CFloaterShadow*> later = TakeOffFrom(at, TRUE);
    // The shadow must leave this list before it is deleted, or PutBack would use it afterwards.
    std::erase(later, shadow);
    m_list.RemoveAt(at);
    delete shadow;
    PutBack(later, TRUE);
    if (CWnd* view = app::GetMapView())
        view->UpdateWindow();
}

void CShadowList::Hide(HWND window, BOOL invalidate)
{
    CFloaterShadow* shadow = Find(window);
    if (!shadow)
        return;
    std::vector<CFloaterShadow*> later = TakeOffFrom(m_list.Find(shadow), invalidate);
    std::erase(later, shadow);
    PutBack(later, invalidate);
}

void CShadowList::Show(HWND window, BOOL invalidate)
{
    CFloaterShadow* shadow = Find(window);
    if (m_drawing || !shadow || shadow->IsShown())
        return;
    POSITION after = m_list.Find(shadow);
    // Steps past the shadow itself. Earlier ones can stay, since it saves the map as they left it.
    m_list.GetNext(after);
    const std::vector<CFloaterShadow*> later = TakeOffFrom(after, invalidate);
    shadow->Show(Table(), invalidate, FALSE);
    PutBack(later, invalidate);
}

void CShadowList::HideAll(BOOL invalidate)
{
    TakeOffFrom(m_list.GetHeadPosition(), invalidate);
}

void CShadowList::ShowAll(BOOL invalidate)
{
    m_drawing = false;
    // Shadows still shown are taken off first, so that the strips are saved in list order again.
    TakeOffFrom(m_list.GetHeadPosition(), invalidate);
    POSITION pos = m_list.GetHeadPosition();
    while (pos)
        static_cast<CFloaterShadow*>(m_list.GetNext(pos))->Show(Table(), invalidate, FALSE);
}

void CShadowList::Discard()
{
    m_drawing = true;
    POSITION pos = m_list.GetHeadPosition();
    while (pos)
        static_cast<CFloaterShadow*>(m_list.GetNext(pos))->Discard();
}
