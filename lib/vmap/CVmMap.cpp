/*
 * Keeps an opened map file together with its changeable class states and the views showing it.
 * Views attach and detach themselves through CVmView::SetMap, and both sides hold plain pointers.
 */
#include "vmap/CVmMap.h"

#include "vmap/CVmView.h"

#include <algorithm>

namespace vmap {

// SetMap calls back into Detach, which erases from m_views, so the loop runs over a copy.
CVmMap::~CVmMap()
{
    // A map closed while views still show it leaves them without one.
    for (CVmView* view : std::vector<CVmView*>(m_views))
        view->SetMap(nullptr);
}

bool CVmMap::Open(const std::string& path)
{
    if (!m_file.Open(path))
        return false;
    // The states keep the order of the file's classes, so one index serves both.
    m_classes.clear();
    for (const ClassRecord& c : m_file.Classes())
        m_classes.push_back({ c.fillColour, c.lineColour, c.visible != 0 });
    m_extent = m_file.Levels().back().extent + 1.0;
    return true;
}

std::string_view CVmMap::ClassName(int cls) const
{
    return ValidClass(cls) ? m_file.Text(m_file.Classes()[cls].name) : std::string_view();
}

std::string_view CVmMap::LayerName(int layer) const
{
    if (layer < 0 || static_cast<size_t>(layer) >= m_file.Layers().size())
        return {};
    return m_file.Text(m_file.Layers()[layer].name);
}

void CVmMap::Attach(CVmView* view)
{
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CVmMap::Detach(CVmView* view)
{
    std::erase(m_views, view);
}

} // namespace vmap
