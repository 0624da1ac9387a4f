#include "dialog_fixture.h"

#include <utility>

namespace dialogs_test {

namespace real_input = duilib_test::real_input;
using duilib_test::PumpFor;

namespace {
std::function<void()> g_whileModal;

void CALLBACK RunWhileModal(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  auto action = std::move(g_whileModal);
  g_whileModal = nullptr;
  if (action) action();
}

void SendButton(DWORD flags, POINT screen) {
  const int w = ::GetSystemMetrics(SM_CXSCREEN);
  const int h = ::GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = static_cast<LONG>((screen.x * 65536LL + w / 2) / w);
  in.mi.dy = static_cast<LONG>((screen.y * 65536LL + h / 2) / h);
  in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  ::SendInput(1, &in, sizeof(in));
}
}  // namespace

void WhileModal(std::function<void()> action, UINT delay_ms) {
  g_whileModal = std::move(action);
  ::SetTimer(nullptr, 0, delay_ms, &RunWhileModal);
}

POINT CentreOf(DuiLib::CControlUI* control) {
  const RECT& rc = control->GetPos();
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

void ClickControl(HWND hwnd, DuiLib::CControlUI* control) {
  ASSERT_NE(control, nullptr);
  const POINT pt = CentreOf(control);
  real_input::Click(hwnd, pt.x, pt.y);
  PumpFor(60);
}

void Drag(HWND hwnd, POINT from, int dx, int dy) {
  real_input::MoveTo(hwnd, from.x, from.y);  // holds the input for this test
  POINT screen = from;
  ::ClientToScreen(hwnd, &screen);
  // All of it is queued first: a press on a caption starts the system's move
  // loop, which runs until the release and pumps the moves itself.
  SendButton(MOUSEEVENTF_LEFTDOWN, screen);
  for (int step = 1; step <= 5; ++step) SendButton(0, POINT{screen.x + dx * step / 5, screen.y + dy * step / 5});
  SendButton(MOUSEEVENTF_LEFTUP, POINT{screen.x + dx, screen.y + dy});
  PumpFor(300);
}

void DialogTest::SetUp() {
  // The display is this test's from the start (see the menu tests).
  real_input::MoveTo(::GetDesktopWindow(), 0, 0);
  scratch_ = std::make_unique<duilib_test::ScratchSkin>();
  DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + L"skin");
  owner_ = std::make_unique<duilib_test::TestWindow>(
      L"<Window><Font id='0' face='Microsoft YaHei' size='12' default='true'/>"
      L"<VerticalLayout bkcolor='#FF000000'/></Window>");
  ASSERT_TRUE(owner_->Open(300, 200, 700, 500));
}

void DialogTest::TearDown() {
  owner_.reset();
  scratch_.reset();
}

std::wstring DialogTest::WriteLayout(const std::wstring& name, const std::wstring& xml) {
  return scratch_->Write(name, xml);
}

}  // namespace dialogs_test
