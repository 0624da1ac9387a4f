#include "base/message_window.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/pump.h"

namespace {

using base::win::MessageWindow;

constexpr UINT kPing = WM_APP + 7;

bool ClassRegistered() {
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  HMODULE module = nullptr;
  ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ClassRegistered), &module);
  return ::GetClassInfoExW(module, L"OrvaMessageWindow", &info) != FALSE;
}

TEST(MessageWindowTest, PostedMessagesReachTheHandlerOnItsThreadAndOthersGoToTheDefault) {
  std::vector<WPARAM> heard;
  DWORD thread = 0;
  MessageWindow window;
  ASSERT_TRUE(window.Create([&](UINT message, WPARAM wparam, LPARAM, LRESULT* result) {
    if (message != kPing) return false;
    heard.push_back(wparam);
    thread = ::GetCurrentThreadId();
    *result = 42;
    return true;
  }));
  EXPECT_EQ(::GetParent(window.hwnd()), nullptr);
  EXPECT_FALSE(::IsWindowVisible(window.hwnd()));
  ::PostMessageW(window.hwnd(), kPing, 1, 0);
  ::PostMessageW(window.hwnd(), kPing, 2, 0);
  EXPECT_TRUE(test_support::PumpUntil([&] { return heard.size() == 2; }, 2000));
  EXPECT_EQ(heard, (std::vector<WPARAM>{1, 2}));
  EXPECT_EQ(thread, ::GetCurrentThreadId());
  EXPECT_EQ(::SendMessageW(window.hwnd(), kPing, 3, 0), 42);
  // A message the handler leaves gets the default answer.
  EXPECT_EQ(::SendMessageW(window.hwnd(), WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST(MessageWindowTest, DestroyingDropsQueuedMessagesAndWorksFromTheHandler) {
  int heard = 0;
  MessageWindow window;
  ASSERT_TRUE(window.Create([&](UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message != kPing) return false;
    ++heard;
    window.Destroy();  // the window goes while its own message runs
    return true;
  }));
  ::PostMessageW(window.hwnd(), kPing, 0, 0);
  ::PostMessageW(window.hwnd(), kPing, 0, 0);
  test_support::PumpFor(100);
  EXPECT_EQ(heard, 1) << "the second message died with the window";
  EXPECT_FALSE(window);
}

TEST(MessageWindowTest, TheClassLivesExactlyAsLongAsItsWindows) {
  EXPECT_FALSE(ClassRegistered());
  {
    MessageWindow first;
    ASSERT_TRUE(first.Create([](UINT, WPARAM, LPARAM, LRESULT*) { return false; }));
    {
      MessageWindow second;
      ASSERT_TRUE(second.Create([](UINT, WPARAM, LPARAM, LRESULT*) { return false; }));
      EXPECT_TRUE(ClassRegistered());
    }
    EXPECT_TRUE(ClassRegistered()) << "one window still uses it";
  }
  EXPECT_FALSE(ClassRegistered()) << "a DLL unloaded now would leave no class behind";
}

}  // namespace
