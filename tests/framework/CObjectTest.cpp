/*
 * Run-time class information is checked on two small classes, CShape and its derived class
 * CCircle. The first test follows the base chain through IsKindOf and the class names; the second
 * asks both class records to make an object. The two are declared with different macro pairs, and
 * that alone decides whether CreateObject returns an object or null.
 */
#include "framework/CObArray.h"
#include "framework/CObList.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class CShape : public CObject {
    DECLARE_DYNCREATE(CShape)
};
IMPLEMENT_DYNCREATE(CShape, CObject)

class CCircle : public CShape {
    DECLARE_DYNAMIC(CCircle)
};
IMPLEMENT_DYNAMIC(CCircle, CShape)

TEST(CObjectTest, KindFollowsTheBaseChainOnly)
{
    const CCircle circle;
    const CShape shape;
    struct Case {
        const CObject* object;
        const CRuntimeClass* cls;
        BOOL expected;
    } cases[] = {
        { &circle, RUNTIME_CLASS(CCircle), TRUE },
        { &circle, RUNTIME_CLASS(CShape), TRUE },
        { &circle, RUNTIME_CLASS(CObject), TRUE },
        { &circle, RUNTIME_CLASS(CObList), FALSE },
        { &shape, RUNTIME_CLASS(CCircle), FALSE },
        { &shape, nullptr, FALSE },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.object->IsKindOf(c.cls), c.expected)
            << c.object->GetRuntimeClass()->m_lpszClassName;
    EXPECT_STREQ(circle.GetRuntimeClass()->m_lpszClassName, "CCircle");
    EXPECT_STREQ(CObArray().GetRuntimeClass()->m_pBaseClass->m_lpszClassName, "CObject");
}

TEST(CObjectTest, OnlyCreatableClassesMakeObjects)
{
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CShape)->CreateObject());
    // Stops the test on null, since the next line dereferences the pointer.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CShape));
    EXPECT_EQ(RUNTIME_CLASS(CCircle)->CreateObject(), nullptr);
}

} // namespace
