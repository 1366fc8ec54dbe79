// Lookups in the program's own compiled resources and in a resource library built from a second
// script, with the library searched first once it is the resource source.
#include "platform/Windows.h"
#include "platform/backend/headless/HeadlessScreen.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Returns the text LoadString left behind and checks on each call that the reported length matches
// it. Pass a size from 1 to 256: the size goes straight to LoadString while the buffer stays at
// 256 bytes, and a size of 0 would leave no terminator for strlen to find.
std::string Load(HMODULE module, UINT id, int size = 256)
{
    char buffer[256];
    // A nonzero fill means that the terminator strlen finds was written by LoadString and was not
    // left over on the stack.
    std::memset(buffer, 'x', sizeof buffer);
    const int n = LoadString(module, id, buffer, size);
    EXPECT_EQ(n, static_cast<int>(std::strlen(buffer)));
    return buffer;
}

TEST(ResourceLookup, LoadStringTruncatesAndAlwaysTerminates)
{
    const std::string full = "Printed by the program";
    // The text has 22 characters, so size 23 holds it whole and size 22 gives the first 21 and a
    // null. String resources sit in blocks of sixteen: 12013 and 12014 are slots 13 and 14 of
    // block 751, while 12345 falls in block 772. The last id equals 12013 in its low 16 bits, so a
    // lookup that cut ids to 16 bits would wrongly find the text.
    struct Case {
        UINT id;
        int size;
        std::string expected;
    } cases[] = {
        { 12013, 256, full },
        { 12013, static_cast<int>(full.size()) + 1, full },
        { 12013, static_cast<int>(full.size()), full.substr(0, full.size() - 1) },
        { 12013, 1, "" },
        { 12014, 256, "" }, // an empty slot of an existing block
        { 12345, 256, "" }, // a block that does not exist
        { 0x10000 + 12013, 256, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Load(nullptr, c.id, c.size), c.expected) << c.id << " size " << c.size;
    // With size 0 not even a terminator may be written, and a one-character buffer is enough to
    // show it.
    char untouched = 'x';
    EXPECT_EQ(LoadString(nullptr, 12013, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(LoadString(nullptr, 12013, nullptr, 10), 0);
    // Eighty bytes hold a 79-character text in full.
    EXPECT_EQ(Load(nullptr, 2201, 80).size(), 79u);
}

TEST(ResourceLookup, FindsByNumberHashNumberAndNameInAnyCase)
{
    HMODULE self = GetModuleHandle(nullptr);
    HRSRC byNumber = FindResource(nullptr, MAKEINTRESOURCE(130), RT_BITMAP);
    ASSERT_NE(byNumber, nullptr);
    // A null module and the program's own handle must lead to the same entry, and "#130" is the
    // text form of the number 130.
    EXPECT_EQ(FindResource(self, "#130", RT_BITMAP), byNumber);
    EXPECT_NE(FindResource(self, "title", RT_BITMAP), nullptr);
    // The type may be given as text too: "#2" is RT_BITMAP.
    EXPECT_NE(FindResource(self, "TITLE", "#2"), nullptr);
    EXPECT_NE(
        FindResource(self, "Buttons\\VsBlue.bmp", RT_BITMAP), nullptr); // a picture's own path
    // The type is part of the key: 130 exists as a bitmap but not as a cursor. The error code is
    // read straight after this lookup, before another call can replace it.
    EXPECT_EQ(FindResource(self, MAKEINTRESOURCE(130), RT_CURSOR), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(FindResource(self, "#0", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(self, std::string(300, 'A').c_str(), RT_BITMAP), nullptr);

    // A packed bitmap: the 40-byte header, four colours, two rows of four pixels.
    const auto* dib = static_cast<const uint8_t*>(LockResource(LoadResource(self, byNumber)));
    ASSERT_NE(dib, nullptr);
    // Four palette entries of 4 bytes make 16, and two rows of four 8-bit pixels make 8, so the
    // entry is 64 bytes. The data starts at the info header, whose first byte is its own size, 40,
    // and whose byte 14 is the low byte of the bit count.
    EXPECT_EQ(SizeofResource(self, byNumber), 40u + 16 + 8);
    EXPECT_EQ(dib[0], 40);
    EXPECT_EQ(dib[14], 8);
    // Callers read the data through structure pointers, so its start has to be aligned.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(dib) % 8, 0u);

    HRSRC cursor = FindResource(self, MAKEINTRESOURCE(140), RT_CURSOR);
    const auto* cur = static_cast<const uint8_t*>(LockResource(LoadResource(self, cursor)));
    ASSERT_NE(cur, nullptr);
    // Byte 2 is the low byte of the type in the 6-byte file header. The first directory entry
    // follows, and its hot spot x is 4 bytes in, at offset 10.
    EXPECT_EQ(cur[2], 2); // the whole cursor file: type 2
    EXPECT_EQ(cur[10], 3); // hot spot x

    // A handle that is not one of this module's entries gives nothing.
    EXPECT_EQ(LoadResource(self, reinterpret_cast<HRSRC>(const_cast<uint8_t*>(dib))), nullptr);
    // The handle tried above pointed at real resource data, so a null check alone would not have
    // turned it away. Null is the other bad handle, and its size is 0.
    EXPECT_EQ(SizeofResource(self, nullptr), 0u);
}

TEST(ResourceLookup, AcceleratorTablesLoadAsTheScriptWroteThem)
{
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(128));
    ASSERT_NE(table, nullptr);
    ACCEL entries[4] = {};
    // With no destination the call returns the number of entries. With room for four it returns
    // the three it copied.
    ASSERT_EQ(CopyAcceleratorTable(table, nullptr, 0), 3);
    ASSERT_EQ(CopyAcceleratorTable(table, entries, 4), 3);
    // The entries keep script order: Alt+L as a virtual key, then F1 (0x70), then a plain
    // character entry with no flags whose key is 3, the code of Ctrl+C.
    EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FALT);
    EXPECT_EQ(entries[0].key, 'L');
    EXPECT_EQ(entries[0].cmd, 32772);
    EXPECT_EQ(entries[1].key, 0x70);
    EXPECT_EQ(entries[2].fVirt, 0);
    EXPECT_EQ(entries[2].key, 3);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    // A destroyed handle must be recognised as such, so the second call reports failure.
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(129)), nullptr);
}

// Filled by CommandSink and emptied before each case. It is global because a window procedure is a
// plain function and cannot capture a local.
std::vector<WPARAM> g_commands;

LRESULT CALLBACK CommandSink(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND)
        g_commands.push_back(wParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(ResourceLookup, AcceleratorsTurnKeysIntoCommands)
{
    WNDCLASS wc {};
    wc.lpfnWndProc = CommandSink;
    wc.lpszClassName = "CommandSink";
    RegisterClass(&wc);
    HWND hwnd = CreateWindowEx(0, "CommandSink", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
        nullptr, nullptr, nullptr);
    // Key presses go to the window with the focus, so without this the simulated keys would not
    // reach hwnd.
    SetFocus(hwnd);
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(128));
    ASSERT_NE(table, nullptr);
    // The high word 1 in the expected values marks a command that came from an accelerator.
    // Modifiers must match exactly: L without Alt and F1 with Shift both give nothing.
    struct Case {
        std::vector<int> held; // pressed first, released last
        int key;
        std::vector<WPARAM> commands;
    } cases[] = {
        { { VK_MENU }, 'L', { MAKEWPARAM(32772, 1) } }, { {}, 'L', {} },
        { {}, VK_F1, { MAKEWPARAM(57670, 1) } }, { { VK_SHIFT }, VK_F1, {} },
        { {}, 0, { MAKEWPARAM(32773, 1) } }, // the character ^C, as a character message
    };
    for (const Case& c : cases) {
        g_commands.clear();
        for (int k : c.held)
            platform::headless::PressKey(k);
        if (c.key) {
            platform::headless::PressKey(c.key);
            platform::headless::ReleaseKey(c.key);
        } else {
            // Key 0 stands for the character case, where the message is posted directly and no key
            // is pressed.
            PostMessage(hwnd, WM_CHAR, 3, 0);
        }
        for (auto it = c.held.rbegin(); it != c.held.rend(); ++it)
            platform::headless::ReleaseKey(*it);
        MSG msg {};
        // The keys are all up again before the first message is taken, so Alt has to count as held
        // at the time of the L message, not at the time of translation.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A translated message is used up. Dispatching it as well would let the window handle
            // the same key twice.
            if (TranslateAccelerator(hwnd, table, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        // Comparing the whole list also catches a command sent twice, for instance once on the
        // press and again on the release.
        EXPECT_EQ(g_commands, c.commands) << "key " << c.key;
    }
    DestroyAcceleratorTable(table);
    DestroyWindow(hwnd);
}

TEST(ResourceLookup, TheResourceLibraryComesFirstOnceItIsTheSource)
{
    HMODULE library = LoadLibrary(ATLAS_TEST_RESOURCE_LIBRARY);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(Load(library, 12013), "Printed by the library");
    EXPECT_EQ(Load(library, 12001), ""); // a library holds only its own resources
    EXPECT_EQ(FindResource(library, MAKEINTRESOURCE(130), RT_BITMAP), nullptr);

    char buffer[64];
    // The resource source is shared by the whole process, so it is set back to null below, before
    // the library is freed.
    platform::resource::SetResourceHandle(library);
    EXPECT_GT(platform::resource::LoadResourceString(12013, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "Printed by the library");
    // 12001 and 12013 both belong to block 751, which the library has, but its slot for 12001 is
    // empty. The fallback to the program must therefore work for each string and not stop at the
    // first module that holds the block.
    EXPECT_GT(platform::resource::LoadResourceString(12001, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "Failed to load suitcase module");
    // String blocks are numbered from 1, so 12013 / 16 + 1 gives 751. The answer names the module
    // that holds the entry: the library for this block, the program for bitmap 130.
    EXPECT_EQ(platform::resource::FindResourceHandle(MAKEINTRESOURCE(12013 / 16 + 1), RT_STRING),
        library);
    EXPECT_EQ(platform::resource::FindResourceHandle(MAKEINTRESOURCE(130), RT_BITMAP),
        GetModuleHandle(nullptr));

    platform::resource::SetResourceHandle(nullptr);
    EXPECT_GT(platform::resource::LoadResourceString(12013, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "Printed by the program");
    EXPECT_TRUE(FreeLibrary(library));
}

TEST(ResourceLookup, ALibraryWithoutATableHasNoResources)
{
    // An ordinary shared library loads normally, and lookups in it come back empty.
    HMODULE other = LoadLibrary("libm.so.6");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(FindResource(other, MAKEINTRESOURCE(1), RT_STRING), nullptr);
    EXPECT_EQ(Load(other, 12013), "");
    FreeLibrary(other);
}

} // namespace
