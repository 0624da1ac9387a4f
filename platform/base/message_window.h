#pragma once
// A hidden message-only window owned by one object, for code that needs a
// window only to receive its own messages on its thread: posted wake-ups,
// timers, reports queued from other threads. The window class belongs to the
// module this code is linked into (the program or a DLL), is registered with
// the first window and unregistered with the last, so a DLL that is unloaded
// leaves no class behind that points into it.

#include <windows.h>

#include <functional>

namespace base::win {

class MessageWindow {
 public:
  // Returns true when it handled the message; *result is then returned.
  using Handler = std::function<bool(UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result)>;

  MessageWindow() noexcept = default;
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // Creates the window on the calling thread; its messages run there. False
  // (and nothing created) when the system refuses. Creating again first
  // destroys the window held.
  bool Create(Handler handler);
  // Destroys the window; queued messages die with it. Safe from its handler.
  void Destroy() noexcept;

  HWND hwnd() const noexcept { return hwnd_; }
  explicit operator bool() const noexcept { return hwnd_ != nullptr; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

  Handler handler_;
  HWND hwnd_ = nullptr;
};

}  // namespace base::win
