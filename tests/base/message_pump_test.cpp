#include "base/message_pump_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/message_loop.h"

namespace {

constexpr UINT kSwallowed = WM_APP + 1;
constexpr UINT kPassed = WM_APP + 2;

std::vector<UINT>& Dispatched() {
  static std::vector<UINT> seen;
  return seen;
}

LRESULT CALLBACK RecordingProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == kSwallowed || m == kPassed) {
    Dispatched().push_back(m);
    return 0;
  }
  return DefWindowProcW(w, m, wp, lp);
}

class SwallowingFilter : public base::MessagePumpForUI::MessageFilter {
 public:
  explicit SwallowingFilter(int* offered) : offered_(offered) {}
  bool ProcessMessage(const MSG& msg) override {
    if (msg.message == kSwallowed || msg.message == kPassed) ++*offered_;
    return msg.message == kSwallowed;
  }

 private:
  int* offered_;
};

TEST(MessagePumpTest, FilterConsumesMessagesAndLoopEndsOnQuit) {
  Dispatched().clear();
  WNDCLASSW wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"PumpTestWindow";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);

  base::MessageLoop loop;
  ASSERT_EQ(base::MessageLoop::current(), &loop);
  int offered = 0;
  loop.pump_ui()->SetMessageFilter(std::make_unique<SwallowingFilter>(&offered));

  PostMessageW(window, kSwallowed, 0, 0);
  PostMessageW(window, kPassed, 0, 0);
  PostQuitMessage(0);
  base::RunLoop().Run();

  EXPECT_EQ(offered, 2);
  EXPECT_EQ(Dispatched(), (std::vector<UINT>{kPassed}));
  // The loop returned on WM_QUIT: a message posted now is left for the next run.
  PostMessageW(window, kPassed, 0, 0);
  MSG left{};
  EXPECT_TRUE(PeekMessageW(&left, window, kPassed, kPassed, PM_REMOVE));
  DestroyWindow(window);
}

TEST(MessagePumpTest, BaseFilterPeeksAndConsumesNothing) {
  base::MessagePumpForUI::MessageFilter filter;
  MSG msg{};
  msg.message = WM_APP;
  EXPECT_FALSE(filter.ProcessMessage(msg));
  PostThreadMessageW(GetCurrentThreadId(), WM_APP + 7, 3, 4);
  MSG peeked{};
  ASSERT_TRUE(filter.DoPeekMessage(&peeked, nullptr, WM_APP + 7, WM_APP + 7, PM_REMOVE));
  EXPECT_EQ(peeked.wParam, 3u);
}

TEST(RunLoopTest, WithoutLoopReturnsAtOnce) {
  ASSERT_EQ(base::MessageLoop::current(), nullptr);
  base::RunLoop().Run();
}

}  // namespace
