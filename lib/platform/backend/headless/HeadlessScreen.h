#pragma once

// What tests use of the headless backend: the in-memory screen, the clock they advance and the
// input they inject. The backend is chosen with ATLAS_BACKEND=headless (the test default).
// Injected input goes through the same path as real input (capture, clip cursor, hit testing,
// double clicks), and is turned into messages when the queue is read.

#include "platform/Win32Types.h"

#include <cstdint>

namespace platform::headless {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// True when the headless backend is the active one.
bool IsActive();

// Advances the clock by `ms` milliseconds; timers that fall due are made when the queue is next
// read while otherwise empty.
void AdvanceClock(DWORD ms);
DWORD Now();

// Mouse, in screen coordinates. `button` is 0 left, 1 right, 2 middle.
void MoveMouse(int x, int y);
void PressButton(int button);
void ReleaseButton(int button);
void Click(int x, int y, int button = 0);
// Wheel notches at the mouse's place, positive away from the user.
void Wheel(int notches);
// Keys by virtual-key code; text as Windows-1252 characters (turned into WM_CHAR).
void PressKey(int virtualKey);
void ReleaseKey(int virtualKey);
void TypeText(const char* text);

// Called on the user-interface thread when a message loop would wait for input with no timer
// pending (a modal loop under test, say): the handler injects what the user would do next. Null
// removes it; without one such a wait blocks until another thread posts.
using IdleHandler = void (*)(void* context);
void SetIdleHandler(IdleHandler handler, void* context);

// Dispatches every message waiting, including paints and timers that are due, and returns when
// the queue is empty. Answers false when WM_QUIT was seen (it stays in the queue).
bool PumpMessages();

// The screen's pixels 0x00RRGGBB, as presented (debug overlay included when it is on).
uint32_t Pixel(int x, int y);
const uint32_t* Pixels();
int Stride();
// Number of presentations so far, to see that a change reached the screen.
int PresentCount();

// The answers message boxes gave, most recent last; MessageBox with the default button answers
// at once in this backend.
int MessageBoxCount();
const char* LastMessageBoxText();
const char* LastMessageBoxCaption();

} // namespace platform::headless
