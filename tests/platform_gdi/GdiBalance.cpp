// Linked into the window, framework and interface tests: a run must delete every GDI object it
// made. The handle table is never freed, so the leak checker cannot see a leaked object; this
// check can. The run fails when objects are left at its end, and names the tests that left
// more than they found (objects held across tests, as by an application object, are legal).

#include "platform/WinUser.h"
#include "platform/gdi/CHandleTable.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::gdi::CHandleTable;
using Counts = std::array<size_t, platform::gdi::kObjectKinds>;

constexpr const char* kKindNames[platform::gdi::kObjectKinds]
    = { "pen", "brush", "font", "bitmap", "palette", "region", "device context" };

std::vector<std::string>& Leaks()
{
    static std::vector<std::string> leaks;
    return leaks;
}

// What `after` holds beyond `before`, as "2 brush, 1 region"; empty when nothing.
std::string Growth(const Counts& before, const Counts& after)
{
    std::string text;
    for (size_t k = 0; k < before.size(); ++k)
        if (after[k] > before[k])
            text += (text.empty() ? "" : ", ") + std::to_string(after[k] - before[k]) + " "
                + kKindNames[k];
    return text;
}

class CBalanceListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_before = CHandleTable::Instance().LiveCounts();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override
    {
        const std::string growth = Growth(m_before, CHandleTable::Instance().LiveCounts());
        if (!growth.empty())
            Leaks().push_back(std::string(info.test_suite_name()) + "." + info.name() + " left "
                + growth + " undeleted");
    }
    Counts m_before {};
};

// Runs after every suite has torn down, so objects a suite holds for all its tests are gone too.
class CBalanceEnvironment : public ::testing::Environment {
    void SetUp() override { m_start = CHandleTable::Instance().LiveCounts(); }
    void TearDown() override
    {
        // The desktop's pending repaint holds a region until it is painted.
        ::UpdateWindow(::GetDesktopWindow());
        const std::string growth = Growth(m_start, CHandleTable::Instance().LiveCounts());
        if (growth.empty())
            return;
        std::string where;
        for (const std::string& leak : Leaks())
            where += "\n  " + leak;
        ADD_FAILURE() << "the run left " << growth << " undeleted; tests that left more than they "
                      << "found:" << where;
    }
    Counts m_start {};
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CBalanceListener);
    ::testing::AddGlobalTestEnvironment(new CBalanceEnvironment);
    return true;
}();

} // namespace
