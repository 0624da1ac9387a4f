// A library whose files are gone (a disk not connected), opened in a real
// window: the rows the user scrolled to are marked missing while the rest of
// the library is still being checked.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "apputil/app_thread.h"
#include "base/scoped_handle.h"
#include "library/file_checks.h"
#include "local_list_fixture.h"
#include "locallist/file_item.h"
#include "locallist/label_ex_in_local.h"
#include "locallist/row_look.h"

namespace locallist_test {
namespace {

namespace input = duilib_test::real_input;

constexpr int kEntries = 1200;  // five batches of checks
// Past what the first two batches would take in list order.
constexpr int kMiddle = 700;

class NearViewChecksWindowTest : public LocalListTest {
 protected:
  void SetUp() override {
    Common::app_thread::AppInitializeMainThread();
    Common::app_thread::AppCreateOtherThreads();
    // Each batch after the first waits until the test lets it go.
    HANDLE go = go_.get();
    HANDLE held = held_.get();
    FileCheckRun::SetBatchHookForTesting([go, held](std::size_t) {
      ::SetEvent(held);
      ::WaitForSingleObject(go, 60000);
    });
    std::wstring xml = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root>";
    for (int i = 0; i < kEntries; ++i) {
      xml += L"<VideoId VideoPath=\"" + temp_dir + L"\\gone\\clip " + std::to_wstring(1000 + i) +
             L".mp4\" HasFolder=\"0\" VideoTime=\"01 : 00\"/>";
    }
    WritePlayList(xml + L"</Root>");
  }
  void TearDown() override {
    FileCheckRun::SetBatchHookForTesting(nullptr);
    ::SetEvent(go_.get());
    Common::app_thread::AppShutdownThreadsAndCleanUp();
  }
  bool WorkerHeld() { return ::WaitForSingleObject(held_.get(), 0) == WAIT_OBJECT_0; }
  CVideo* EntryOfRow(int row) const { return static_cast<CVideo*>(View()->GetNodeData(View()->GetRowNode(row))); }
  // The live row shows the missing look: the mark before the name, dimmed.
  bool ShowsMissing(int row) {
    auto* item = dynamic_cast<CFileItem*>(RowControl(View()->GetRowNode(row)));
    if (!item || !item->NameLabel()) return false;
    const std::wstring text = item->NameLabel()->GetText();
    return text.rfind(locallist::kMissingMark, 0) == 0 && item->NameLabel()->GetTextColor() == locallist::kTextMissing;
  }

  base::win::ScopedHandle go_{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  base::win::ScopedHandle held_{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
};

TEST_F(NearViewChecksWindowTest, ScreenshotTheRowsScrolledToShowMissingWhileTheRestIsChecked) {
  OpenPanel(320, 480);
  // The load's first batch (the rows at the top) comes in; the next waits.
  // The event resets when it is seen: a sighting before the row's look came counts.
  bool held = false;
  ASSERT_TRUE(duilib_test::PumpUntil(
      [&] {
        held = held || WorkerHeld();
        return held && !EntryOfRow(0)->IsAvailable();
      },
      20000));
  ASSERT_EQ(View()->GetRowCount(), static_cast<std::size_t>(kEntries));

  // The user wheels down to the middle of the list.
  const RECT list = View()->GetPos();
  const int x = (list.left + list.right) / 2;
  const int y = (list.top + list.bottom) / 2;
  for (int turn = 0; turn < 300 && View()->GetFirstShownIndex() < kMiddle; ++turn) {
    input::Wheel(Hwnd(), x, y, -10);
    Layout();
  }
  const int first = View()->GetFirstShownIndex();
  const int shown = View()->GetShownCount();
  ASSERT_GE(first, kMiddle);
  ASSERT_LT(first + shown, kEntries - 40) << "the view must stay clear of the end";
  for (int row = first; row < first + shown; ++row) ASSERT_TRUE(EntryOfRow(row)->IsAvailable()) << row;

  // The next batch takes the rows in view, and the one after it waits.
  ::SetEvent(go_.get());
  ASSERT_TRUE(duilib_test::PumpUntil(
      [&] {
        Layout();
        for (int row = first; row < first + shown; ++row) {
          if (!ShowsMissing(row)) return false;
        }
        return WorkerHeld();
      },
      20000));
  // The rows at the end are not checked yet: they still look as loaded.
  EXPECT_TRUE(EntryOfRow(kEntries - 1)->IsAvailable());
  EXPECT_TRUE(store->FileChecksRunning());
  duilib_test::Repaint(Hwnd());
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"locallist_missing_rows_checked_first"));

  // Let the rest go: every row ends marked.
  FileCheckRun::SetBatchHookForTesting(nullptr);
  ::SetEvent(go_.get());
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return !store->FileChecksRunning(); }, 20000));
  for (int row = 0; row < kEntries; ++row) EXPECT_FALSE(EntryOfRow(row)->IsAvailable()) << row;
}

}  // namespace
}  // namespace locallist_test
