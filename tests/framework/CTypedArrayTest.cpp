/*
 * Growth, removal, copying and index checks of the array classes are tested here. The first test
 * carries one array through a chain of edits, so an early mismatch also upsets the expectations
 * after it. Values turns the content into a vector, which lets a whole array be compared at once.
 */
#include "framework/CDWordArray.h"
#include "framework/CObArray.h"
#include "framework/CWordArray.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<WORD> Values(const CWordArray& a)
{
    return std::vector<WORD>(a.GetData(), a.GetData() + a.GetSize());
}

TEST(CTypedArrayTest, GrowInsertAndRemove)
{
    CWordArray a;
    a.SetSize(2, 16);
    EXPECT_EQ(Values(a), (std::vector<WORD> { 0, 0 }));
    EXPECT_EQ(a.Add(7), 2);
    a.SetAtGrow(5, 9);
    EXPECT_EQ(Values(a), (std::vector<WORD> { 0, 0, 7, 0, 0, 9 }));
    a.InsertAt(1, 4, 2);
    EXPECT_EQ(Values(a), (std::vector<WORD> { 0, 4, 4, 0, 7, 0, 0, 9 }));
    a.InsertAt(10, 1); // past the end: the gap is filled with zeros first
    EXPECT_EQ(a.GetSize(), 11);
    EXPECT_EQ(a[10], 1);
    // The count of 100 is cut to the five elements at 6 to 10, which leaves six.
    a.RemoveAt(6, 100);
    EXPECT_EQ(Values(a), (std::vector<WORD> { 0, 4, 4, 0, 7, 0 }));
    a.RemoveAt(0);
    EXPECT_EQ(a.GetUpperBound(), 4);
    a.SetSize(1);
    EXPECT_EQ(Values(a), (std::vector<WORD> { 4 }));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(a.GetUpperBound(), -1);
}

TEST(CTypedArrayTest, OutOfRangeIndicesTouchNoElement)
{
    CDWordArray a;
    a.Add(0x02112233u);
    a.Add(0x02445566u);
    for (int bad : { -1, 2, 1000 }) {
        EXPECT_EQ(a.GetAt(bad), 0u);
        a.SetAt(bad, 1u);
        a[bad] = 5u;
        EXPECT_EQ(a[bad], 0u) << bad; // the scratch slot is reset on each access
        a.RemoveAt(bad);
        a.SetAtGrow(-1, 3u);
        a.InsertAt(-1, 3u);
    }
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a[0], 0x02112233u);
    EXPECT_EQ(a[1], 0x02445566u);
}

TEST(CTypedArrayTest, CopyAndAppendIncludingItself)
{
    CWordArray a, b;
    a.Add(1);
    a.Add(2);
    b.Copy(a);
    b.Append(a);
    EXPECT_EQ(Values(b), (std::vector<WORD> { 1, 2, 1, 2 }));
    // Append returns the index of the first new element, here the old size 4. Source and target
    // are the same array, so the number of elements to copy has to be fixed before it grows.
    EXPECT_EQ(b.Append(b), 4);
    EXPECT_EQ(Values(b), (std::vector<WORD> { 1, 2, 1, 2, 1, 2, 1, 2 }));
    b.Copy(b);
    EXPECT_EQ(b.GetSize(), 8);
}

TEST(CTypedArrayTest, ObjectArrayHoldsPointersItDoesNotOwn)
{
    CObArray objects;
    CObArray other;
    // Growing to index 2 leaves slots 0 and 1 null. The array keeps just the address of a local
    // object, which it must not delete.
    objects.SetAtGrow(2, &other);
    EXPECT_EQ(objects.GetAt(0), nullptr);
    EXPECT_EQ(objects.GetAt(2), &other);
    EXPECT_TRUE(objects.GetAt(2)->IsKindOf(RUNTIME_CLASS(CObArray)));
}

} // namespace
