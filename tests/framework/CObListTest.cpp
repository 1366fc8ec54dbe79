/*
 * Checks a doubly linked list of object pointers by reading its contents as strings of letters.
 * The elements come from a table of 26 items, and after a change the list is usually walked from
 * both ends, since a broken link in one direction does not show in the other. Empty lists, null
 * positions and appending a list to itself are covered too.
 */
#include "framework/CObList.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class CItem : public CObject {
public:
    explicit CItem(char n)
        : name(n)
    {
    }
    char name;
};

std::string Forward(const CObList& list)
{
    std::string out;
    // GetNext returns the element at pos and moves pos on. It becomes null after the last element,
    // which ends the loop.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        out += static_cast<CItem*>(list.GetNext(pos))->name;
    return out;
}

std::string Backward(const CObList& list)
{
    std::string out;
    for (POSITION pos = list.GetTailPosition(); pos;)
        out += static_cast<CItem*>(list.GetPrev(pos))->name;
    return out;
}

// Items a..z for the tests to link in and out.
struct Items {
    // The lists hold pointers into this vector, so it must not grow after construction. Tests
    // declare Items before their lists, so the items are destroyed last.
    std::vector<CItem> all;
    Items()
    {
        for (char c = 'a'; c <= 'z'; ++c)
            all.emplace_back(c);
    }
    CItem* operator[](char c) { return &all[static_cast<size_t>(c - 'a')]; }
};

TEST(CObListTest, InsertAndRemoveKeepBothDirectionsLinked)
{
    Items it;
    CObList list(2); // small blocks so that nodes come from several of them
    list.AddTail(it['b']);
    list.AddHead(it['a']);
    // This position is used again after other nodes are linked in around it, so insertions must
    // not invalidate it.
    POSITION c = list.AddTail(it['c']);
    list.InsertBefore(c, it['x']);
    list.InsertAfter(c, it['d']);
    list.InsertBefore(nullptr, it['h']); // nullptr inserts at the head
    list.InsertAfter(nullptr, it['t']); // and at the tail
    EXPECT_EQ(Forward(list), "habxcdt");
    EXPECT_EQ(Backward(list), "tdcxbah");

    list.RemoveAt(list.Find(it['x']));
    EXPECT_EQ(list.RemoveHead(), it['h']);
    EXPECT_EQ(list.RemoveTail(), it['t']);
    EXPECT_EQ(Forward(list), "abcd");
    EXPECT_EQ(Backward(list), "dcba");
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetHead(), it['a']);
    EXPECT_EQ(list.GetTail(), it['d']);

    // Removing every element, then reusing the list.
    while (!list.IsEmpty())
        list.RemoveHead();
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
    list.AddTail(it['z']);
    EXPECT_EQ(Forward(list), "z");
    EXPECT_EQ(Backward(list), "z");
}

TEST(CObListTest, EmptyListsAndNullPositionsAreHarmless)
{
    CObList list;
    EXPECT_EQ(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetTail(), nullptr);
    EXPECT_EQ(list.RemoveHead(), nullptr);
    EXPECT_EQ(list.RemoveTail(), nullptr);
    POSITION pos = nullptr;
    EXPECT_EQ(list.GetNext(pos), nullptr);
    EXPECT_EQ(list.GetPrev(pos), nullptr);
    EXPECT_EQ(list.GetAt(nullptr), nullptr);
    list.RemoveAt(nullptr);
    list.SetAt(nullptr, nullptr);
    EXPECT_EQ(list.Find(nullptr), nullptr);
    EXPECT_EQ(list.FindIndex(0), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(CObListTest, FindAndFindIndex)
{
    Items it;
    CObList list;
    for (char c : std::string("abab"))
        list.AddTail(it[c]);
    const POSITION first = list.Find(it['b']);
    ASSERT_NE(first, nullptr);
    // The search starts after the given position, not at it, or it would find the first 'b' again.
    const POSITION second = list.Find(it['b'], first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(list.Find(it['b'], second), nullptr);
    EXPECT_EQ(list.Find(it['z']), nullptr);
    EXPECT_EQ(list.FindIndex(1), first);
    EXPECT_EQ(list.FindIndex(3), second);
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
    list.SetAt(second, it['c']);
    EXPECT_EQ(Forward(list), "abac");
}

TEST(CObListTest, AppendingAListKeepsItsOrderEvenOntoItself)
{
    Items it;
    CObList list, other;
    list.AddTail(it['m']);
    other.AddTail(it['a']);
    other.AddTail(it['b']);
    list.AddHead(&other);
    list.AddTail(&other);
    EXPECT_EQ(Forward(list), "abmab");
    // Appending to itself has to stop at the elements present at the start: five become ten here,
    // and ten become twenty below. A copy that ran until the end of the list would keep meeting
    // its own additions.
    list.AddTail(&list);
    EXPECT_EQ(Forward(list), "abmababmab");
    list.AddHead(&list);
    EXPECT_EQ(list.GetCount(), 20);
    EXPECT_EQ(Backward(list), "bambabambabambabamba");
}

} // namespace
