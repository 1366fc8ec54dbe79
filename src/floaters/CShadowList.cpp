#include "floaters/CShadowList.h"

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
    if (!m_drawing)
        shadow->Show(Table(), TRUE, TRUE);
    m_list.AddTail(shadow);
}

void CShadowList::Remove(HWND window)
{
    CFloaterShadow* shadow = Find(window);
    if (!shadow)
        return;
    shadow->Hide(TRUE, FALSE);
    m_list.RemoveAt(m_list.Find(shadow));
    delete shadow;
}

void CShadowList::Hide(HWND window, BOOL invalidate)
{
    if (CFloaterShadow* shadow = Find(window))
        shadow->Hide(invalidate, TRUE);
}

void CShadowList::Show(HWND window, BOOL invalidate)
{
    if (m_drawing)
        return;
    if (CFloaterShadow* shadow = Find(window))
        shadow->Show(Table(), invalidate, FALSE);
}

void CShadowList::HideAll(BOOL invalidate)
{
    POSITION pos = m_list.GetHeadPosition();
    while (pos)
        static_cast<CFloaterShadow*>(m_list.GetNext(pos))->Hide(invalidate, TRUE);
}

void CShadowList::ShowAll(BOOL invalidate)
{
    m_drawing = false;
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
