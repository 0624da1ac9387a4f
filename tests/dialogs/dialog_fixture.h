#pragma once
// The dialogs' test bench: the shipped skin as the skin folder, a scratch
// folder for test layouts (given by absolute path), an owner window, the
// display's input held for the test, and ways to act while a modal loop runs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dialogs/skin_dialog.h"
#include "support/test_window.h"

namespace dialogs_test {

// Runs during the next modal loop of this thread, once it is running.
void WhileModal(std::function<void()> action, UINT delay_ms = 150);

// Real input, as a person gives it, on a named control of a dialog.
POINT CentreOf(DuiLib::CControlUI* control);
void ClickControl(HWND hwnd, DuiLib::CControlUI* control);
// Presses at the start point, moves by (dx, dy) in steps, releases.
void Drag(HWND hwnd, POINT from, int dx, int dy);

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A layout written to the scratch folder; its absolute path.
  std::wstring WriteLayout(const std::wstring& name, const std::wstring& xml);

  std::unique_ptr<duilib_test::ScratchSkin> scratch_;
  std::unique_ptr<duilib_test::TestWindow> owner_;
};

}  // namespace dialogs_test
