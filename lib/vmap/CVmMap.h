#pragma once

// An open map data file with the changeable state of its classes (colours, visibility), shared
// by the views it is attached to.

#include "handles/CHandleTable.h"
#include "vmap/CMapFile.h"
#include "vmap/CMapRenderer.h"

#include <string>
#include <string_view>
#include <vector>

namespace vmap {

class CVmView;

class CVmMap final : public handles::CHandleObject {
public:
    ~CVmMap() override;
    [[nodiscard]] bool Open(const std::string& path);

    const CMapFile& File() const { return m_file; }
    std::vector<ClassState>& Classes() { return m_classes; }
    bool ValidClass(int cls) const
    {
        return cls >= 0 && static_cast<size_t>(cls) < m_classes.size();
    }
    std::string_view ClassName(int cls) const;
    std::string_view LayerName(int layer) const;

    // The level of the view last set with this map.
    int ZoomLevel() const { return static_cast<int>(m_file.LevelFor(m_extent)); }
    void SetCurrentExtent(double extent) { m_extent = extent; }

    void Attach(CVmView* view);
    void Detach(CVmView* view);

private:
    CMapFile m_file;
    std::vector<ClassState> m_classes;
    std::vector<CVmView*> m_views;
    double m_extent = 0;
};

} // namespace vmap
