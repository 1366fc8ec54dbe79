#pragma once

// Every GDI object lives behind a handle; the handle table owns the objects and checks each
// handle's kind before anyone touches the object, so a stale or foreign handle is an error
// result, never a stray pointer.

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

enum class ObjectKind : uint8_t { Pen, Brush, Font, Bitmap, Palette, Region, Dc };
constexpr size_t kObjectKinds = 7;

class CGdiObject {
public:
    explicit CGdiObject(ObjectKind kind)
        : m_kind(kind)
    {
    }
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    ObjectKind Kind() const { return m_kind; }
    // Stock objects survive DeleteObject, as callers delete whatever they were handed.
    bool IsStock() const { return m_stock; }
    void MarkStock() { m_stock = true; }
    // Objects selected into a device context are not deleted until deselected; DeleteObject on
    // one fails, as documented, instead of leaving the context with a dangling object.
    int SelectCount() const { return m_selected; }
    void AddSelect() { ++m_selected; }
    void DropSelect() { --m_selected; }

private:
    ObjectKind m_kind;
    bool m_stock = false;
    int m_selected = 0;
};

} // namespace platform::gdi
