/*
 * Plain functions through which tests drive the headless backend. Input calls build an event in
 * Send and inject it; it becomes messages when PumpMessages, or another message loop, reads the
 * queue. Readers return zero, null or empty text when another backend is active, except Stride,
 * which is constant.
 */
#include "platform/backend/headless/HeadlessScreen.h"

#include "platform/WinUser.h"
#include "platform/backend/headless/CHeadlessBackend.h"

namespace platform::headless {

namespace {

// Tests run headless; calling these under another backend is a test's own mistake, and the
// calls then do nothing rather than crash.
CHeadlessBackend* Backend()
{
    return dynamic_cast<CHeadlessBackend*>(&backend::Active());
}

void Send(backend::EventKind kind, int x, int y, int button = 0, int key = 0, char text = 0,
    int delta = 0)
{
    if (CHeadlessBackend* b = Backend()) {
        backend::Event e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        e.button = button;
        e.key = key;
        e.text = text;
        e.delta = delta;
        b->Inject(e);
    }
}

POINT Mouse()
{
    CHeadlessBackend* b = Backend();
    return b ? b->Mouse() : POINT {};
}

} // namespace

bool IsActive()
{
    return Backend() != nullptr;
}

void AdvanceClock(DWORD ms)
{
    if (CHeadlessBackend* b = Backend())
        b->Advance(ms);
}

DWORD Now()
{
    CHeadlessBackend* b = Backend();
    return b ? b->Now() : 0;
}

void MoveMouse(int x, int y)
{
    Send(backend::EventKind::MouseMove, x, y);
}

void PressButton(int button)
{
    // Buttons carry the pointer's last position, which Inject updates as soon as a move is
    // injected, before the queue is read.
    Send(backend::EventKind::ButtonDown, Mouse().x, Mouse().y, button);
}

void ReleaseButton(int button)
{
    Send(backend::EventKind::ButtonUp, Mouse().x, Mouse().y, button);
}

void Click(int x, int y, int button)
{
    // The move must come first, since the press and release take their place from it: Click(10,
    // 20) queues a move, a press and a release, all at (10, 20).
    MoveMouse(x, y);
    PressButton(button);
    ReleaseButton(button);
}

void Wheel(int notches)
{
    Send(backend::EventKind::Wheel, Mouse().x, Mouse().y, 0, 0, 0, notches);
}

void PressKey(int virtualKey)
{
    Send(backend::EventKind::KeyDown, 0, 0, 0, virtualKey);
}

void ReleaseKey(int virtualKey)
{
    Send(backend::EventKind::KeyUp, 0, 0, 0, virtualKey);
}

void TypeText(const char* text)
{
    for (const char* p = text; p && *p; ++p)
        Send(backend::EventKind::Text, 0, 0, 0, 0, *p);
}

void SetIdleHandler(IdleHandler handler, void* context)
{
    if (CHeadlessBackend* b = Backend())
        b->SetIdleHandler(handler, context);
}

bool PumpMessages()
{
    MSG msg {};
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessage has removed the quit message, so it is posted again with its exit code
            // for an outer loop to find.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return false;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

uint32_t Pixel(int x, int y)
{
    CHeadlessBackend* b = Backend();
    if (!b || x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight)
        return 0;
    // Reads the presented copy, so painting that has not been presented does not show here.
    return b->Presented()[static_cast<size_t>(y) * kScreenWidth + x];
}

const uint32_t* Pixels()
{
    CHeadlessBackend* b = Backend();
    return b ? b->Presented().data() : nullptr;
}

int Stride()
{
    return kScreenWidth;
}

int PresentCount()
{
    CHeadlessBackend* b = Backend();
    return b ? b->PresentCount() : 0;
}

int MessageBoxCount()
{
    CHeadlessBackend* b = Backend();
    return b ? b->MessageBoxCount() : 0;
}

const char* LastMessageBoxText()
{
    CHeadlessBackend* b = Backend();
    // The pointer leads into the backend's own string; the next message box overwrites it, so copy
    // the text to keep it longer.
    return b ? b->LastBoxText().c_str() : "";
}

const char* LastMessageBoxCaption()
{
    CHeadlessBackend* b = Backend();
    return b ? b->LastBoxCaption().c_str() : "";
}

} // namespace platform::headless
