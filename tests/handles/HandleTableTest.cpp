// The engines' handle table and entry-point guard: a handle finds only the object it was given
// for, of exactly its class, and only until it is removed; whatever a guarded body throws
// becomes the failure value.

#include "handles/CHandleTable.h"
#include "handles/Guarded.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

using handles::CHandleTable;

struct CCounted : handles::CHandleObject {
    explicit CCounted(int* alive)
        : m_alive(alive)
    {
        ++*m_alive;
    }
    ~CCounted() override { --*m_alive; }
    int* m_alive;
};
struct COther final : handles::CHandleObject { };
struct CDerived final : CCounted {
    using CCounted::CCounted;
};

TEST(HandleTable, AHandleFindsOnlyItsOwnObjectUntilRemoved)
{
    CHandleTable table(CHandleTable::Threads::Many);
    int alive = 0;
    const CHandleTable::Handle counted = table.Add(std::make_unique<CCounted>(&alive));
    const CHandleTable::Handle derived = table.Add(std::make_unique<CDerived>(&alive));
    const CHandleTable::Handle other = table.Add(std::make_unique<COther>());
    ASSERT_NE(counted, 0u);
    EXPECT_NE(counted, derived);
    EXPECT_EQ(alive, 2);
    EXPECT_NE(table.Get<CCounted>(counted), nullptr);
    // Exactly the class it was made as: neither another class nor a base of its own.
    EXPECT_EQ(table.Get<COther>(counted), nullptr);
    EXPECT_EQ(table.Get<CCounted>(derived), nullptr);
    EXPECT_EQ(table.Get<CCounted>(other), nullptr);
    EXPECT_EQ(table.Get<CCounted>(0), nullptr);

    EXPECT_TRUE(table.Remove(counted));
    EXPECT_EQ(alive, 1);
    EXPECT_FALSE(table.Remove(counted));
    EXPECT_EQ(table.Get<CCounted>(counted), nullptr);
    // Numbers are not handed out again.
    const CHandleTable::Handle next = table.Add(std::make_unique<CCounted>(&alive));
    EXPECT_NE(next, counted);
    EXPECT_TRUE(table.Remove(next));
    EXPECT_TRUE(table.Remove(derived));
    EXPECT_TRUE(table.Remove(other));
    EXPECT_EQ(alive, 0);
}

// Two engines' tables never hand out the same number, so neither finds the other's objects.
TEST(HandleTable, TablesOfDifferentEnginesShareNoNumber)
{
    CHandleTable one(CHandleTable::Threads::One), other(CHandleTable::Threads::Many);
    std::vector<CHandleTable::Handle> given;
    for (int i = 0; i < 50; ++i) {
        given.push_back(one.Add(std::make_unique<COther>()));
        given.push_back(other.Add(std::make_unique<COther>()));
        EXPECT_EQ(one.Get<COther>(given[given.size() - 1]), nullptr);
        EXPECT_EQ(other.Get<COther>(given[given.size() - 2]), nullptr);
        EXPECT_FALSE(other.Remove(given[given.size() - 2]));
    }
    std::sort(given.begin(), given.end());
    EXPECT_EQ(std::adjacent_find(given.begin(), given.end()), given.end());
    EXPECT_EQ(std::count(given.begin(), given.end(), 0u), 0);
}

TEST(HandleTable, PointerHandlesCarryTheNumber)
{
    struct OPAQUE__;
    const CHandleTable::Handle handle = 0x1234;
    auto* pointer = CHandleTable::ToPointer<OPAQUE__*>(handle);
    EXPECT_EQ(CHandleTable::FromPointer(pointer), handle);
    EXPECT_EQ(CHandleTable::FromPointer(nullptr), 0u);
    // A real address beyond the numbers' range is no handle.
    int local = 0;
    if (reinterpret_cast<uintptr_t>(&local) > 0xffffffffu) {
        EXPECT_EQ(CHandleTable::FromPointer(&local), 0u);
    }
}

TEST(Guarded, WhatTheBodyThrowsBecomesTheFailureValue)
{
    struct CCase {
        const char* what;
        void (*body)();
    } cases[] = {
        { "allocation", [] { throw std::bad_alloc(); } },
        { "logic", [] { throw std::out_of_range("index"); } },
        { "anything", [] { throw 42; } },
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(handles::Guarded(-7,
                      [&] {
                          c.body();
                          return 1;
                      }),
            -7)
            << c.what;
        bool ended = false;
        handles::Guarded([&] {
            c.body();
            ended = true;
        });
        EXPECT_FALSE(ended) << c.what;
    }
    EXPECT_EQ(handles::Guarded(-7, [] { return 3; }), 3);
}

} // namespace
