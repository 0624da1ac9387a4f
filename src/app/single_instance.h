#pragma once
// One interactive instance per machine: a global named mutex, the hand-over
// of a later launch to the running window, and the reading of what a
// hand-over carries (the main window's receiver acts on it).

#include <windows.h>

#include <string>

#include "app/launch_request.h"

namespace app {

inline constexpr wchar_t kSingleInstanceMutexName[] = L"Global\\5A7E21C4-3B9D-4F60-8E12-7D4C9B0A6E35";
inline constexpr ULONG_PTR COPYDATA_ADD_LINK = 0xBFAAD415;
inline constexpr ULONG_PTR COPYDATA_CLOSE = 0xBFAAD413;
// A hand-over carries one link; anything longer is not a link and is dropped
// instead of being copied.
inline constexpr DWORD kMaxHandOverBytes = 64 * 1024;

// True for a first instance (the mutex is now held), false when another
// instance holds it, including one that created it a moment before this
// launch did.
bool TestSingleInstance();
void CloseSingleInstanceMutex();

// The calls the test goes through, so that tests can stage the race of two
// launches at the same moment.
struct SingleInstanceCalls {
  decltype(&::OpenMutexW) open_mutex = &::OpenMutexW;
  decltype(&::CreateMutexW) create_mutex = &::CreateMutexW;
};
bool TestSingleInstance(const SingleInstanceCalls& calls);

// The running instance's main window, or null.
HWND FindRunningMainWindow() noexcept;

// For a later launch that found the mutex held but no window: the holder may
// be starting (its window not yet made) or a web-link adder that is about
// to end. Waits at most timeout_ms, testing every poll_ms, until the holder's
// window appears or the mutex is free and this process now holds it.
enum class InstanceWait { kWindow, kFirstInstance, kTimedOut };
InstanceWait WaitForWindowOrFreeMutex(DWORD timeout_ms, DWORD poll_ms = 20);

// How long a later launch waits for the running window to take a link.
inline constexpr DWORD kHandOverTimeoutMs = 5000;
// Tests shorten the wait; the program never changes it.
void SetHandOverTimeoutForTesting(DWORD timeout_ms) noexcept;

// In a later launch: sends a web-plug-in link to the running window, or
// brings that window forward. kNotDelivered: no window was found, or it did
// not take the link within the wait (busy, hung, or gone); the launch then
// files the link itself, so that it is never lost.
enum class HandOverResult { kDelivered, kShown, kNotDelivered };
HandOverResult HandOver(const LaunchRequest& request);

// What one WM_COPYDATA of a later launch asks of the running instance.
struct HandOverMessage {
  enum Kind { kIgnored, kAddLink, kClose };
  Kind kind = kIgnored;
  std::wstring link;  // for kAddLink: a link that passed the link parser
};

// The receiver accepts messages from lower-integrity processes (a browser's
// launch), so an add-link text is accepted only when it is a valid link: a
// local or network path sent this way is ignored, never filed or opened.
HandOverMessage ReadHandOver(const COPYDATASTRUCT* data);

// The payload of an add-link message as text (cbData / 2 code units), with
// white space stripped from both ends; false when the payload is unusable.
bool ReadHandOverText(const COPYDATASTRUCT* data, std::wstring* text);

}  // namespace app
