// A folder of thousands of files added to the list in a real window: the
// window answers while it is scanned, the notice counts the files as they
// come, and its cancel link stops the add and keeps what came.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <thread>

#include "apputil/app_thread.h"
#include "base/scoped_handle.h"
#include "base/strings.h"
#include "local_list_fixture.h"
#include "locallist/add_progress.h"
#include "support/pump.h"

namespace locallist_test {
namespace {
using Common::app_thread::AppThread;

constexpr int kFiles = 3000;

// Another thread asks the window for an answer (WM_NULL) over and over, as
// the system does before it calls a window "not responding".
class AnswerProbe {
 public:
  explicit AnswerProbe(HWND window) : window_(window), thread_([this] { Run(); }) {}
  ~AnswerProbe() {
    stop_ = true;
    thread_.join();
  }
  int answered() const noexcept { return answered_; }

 private:
  void Run() {
    while (!stop_) {
      DWORD_PTR result = 0;
      if (::SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result)) ++answered_;
      ::Sleep(2);
    }
  }
  HWND window_;
  std::atomic<bool> stop_{false};
  std::atomic<int> answered_{0};
  std::thread thread_;
};

class FolderAddWindowTest : public LocalListTest {
 protected:
  void SetUp() override {
    Common::app_thread::AppInitializeMainThread();
    Common::app_thread::AppCreateOtherThreads();
    OpenPanel();
    folder = temp_dir + L"\\Archive";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    ::CreateDirectoryW((folder + L"\\2025").c_str(), nullptr);
    for (int i = 0; i < kFiles; ++i) {
      MakeMedia(std::wstring(i % 2 ? L"Archive\\2025\\" : L"Archive\\") + L"clip " + std::to_wstring(i) + L".mp4", 8);
    }
  }
  void TearDown() override {
    ::SetEvent(gate_.get());
    Common::app_thread::AppShutdownThreadsAndCleanUp();
  }
  void DropFolder() {
    const RECT list = View()->GetPos();
    const POINT inside{(list.left + list.right) / 2, (list.top + list.bottom) / 2};
    ::PostMessageW(Hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({folder}, inside)), 0);
  }
  std::wstring NoticeText() const {
    DuiLib::CNoticeUI* notice = panel->Notice();
    return notice && notice->IsVisible() ? notice->GetText() : std::wstring();
  }
  static bool IsProgress(const std::wstring& text) {
    static const std::wregex progress(L"正在添加… [1-9][0-9]{0,2}(,[0-9]{3})* 个文件");
    return std::regex_match(text, progress);
  }
  std::size_t Filed() const { return store->AllVideos().size(); }
  void HoldWorker() {
    HANDLE gate = gate_.get();
    AppThread::PostTask(AppThread::BACKGROUND, ORVA_FROM_HERE, [gate] { ::WaitForSingleObject(gate, 10000); });
  }

  std::wstring folder;
  base::win::ScopedHandle gate_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

TEST_F(FolderAddWindowTest, TheWindowAnswersWhileTheNoticeCountsTheFilesAsTheyCome) {
  AnswerProbe probe(Hwnd());
  DropFolder();
  std::set<std::wstring> shown;
  int answered_at_first = -1;
  int answered_at_last = -1;
  const auto look = [&] {
    const std::wstring text = NoticeText();
    if (IsProgress(text) && Filed() < static_cast<std::size_t>(kFiles)) {
      if (shown.insert(text).second) {
        if (answered_at_first < 0) answered_at_first = probe.answered();
        answered_at_last = probe.answered();
      }
    }
  };
  // Looked at before every message too, not only between drains of the
  // queue: on a loaded machine the walk may have posted every batch before
  // the window files the first, and one drain then files them all.
  const bool ended = test_support::PumpUntil(
      [&] {
        look();
        return !store->Folders().empty() && !store->FolderAddsRunning();
      },
      60000,
      [&](MSG& msg) {
        look();
        return DuiLib::CPaintManagerUI::TranslateMessage(&msg);
      });
  ASSERT_TRUE(ended);
  ASSERT_GE(shown.size(), 2u) << "the progress was not shown while the folder was added";
  EXPECT_GT(answered_at_last, answered_at_first) << "the window did not answer while the folder was added";
  // Thousands come grouped.
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::wstring& t) { return t.find(L',') != std::wstring::npos; }))
      << base::WideToUtf8(*shown.rbegin());
  EXPECT_EQ(Filed(), static_cast<std::size_t>(kFiles));
  EXPECT_EQ(RowNames(RowOf(L"Archive")).size(), static_cast<std::size_t>(kFiles));
  // Everything was taken: the progress goes and nothing more is told.
  EXPECT_EQ(NoticeText(), L"");
}

TEST_F(FolderAddWindowTest, TheNoticesCancelStopsTheAddAndSaysWhatWasKept) {
  DropFolder();
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return IsProgress(NoticeText()); }, 20000));
  // The worker waits from here: at most the batch it had begun comes in.
  HoldWorker();
  duilib_test::PumpFor(150);
  Layout();
  ::UpdateWindow(Hwnd());
  DuiLib::CNoticeUI* notice = panel->Notice();
  ASSERT_EQ(notice->GetLinkText(), locallist::kAddCancelLink);
  const RECT link = notice->GetLinkRect();
  ASSERT_LT(link.left, link.right) << "the cancel link was not drawn";
  duilib_test::real_input::Click(Hwnd(), (link.left + link.right) / 2, (link.top + link.bottom) / 2);
  ASSERT_TRUE(Eventually([&] { return !store->FolderAddsRunning(); }));
  const std::size_t kept = Filed();
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, static_cast<std::size_t>(kFiles));
  EXPECT_EQ(NoticeText(), locallist::AddCancelledText(kept));
  ::SetEvent(gate_.get());
  duilib_test::PumpFor(300);
  EXPECT_EQ(Filed(), kept) << "files came after the cancel";
  // What was kept is the folder's entry in the file.
  const std::wstring doc = store->GetDocumentText();
  EXPECT_NE(doc.find(L"<FolderId"), std::wstring::npos);
  EXPECT_EQ(RowNames(RowOf(L"Archive")).size(), kept);
}

TEST_F(FolderAddWindowTest, ScreenshotNoticeOfAFolderBeingAdded) {
  AddLoose(MakeMedia(L"旅行 第一天.mp4"));
  AddLoose(MakeMedia(L"旅行 第二天.mkv"));
  DropFolder();
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return Filed() > 1000 && IsProgress(NoticeText()); }, 20000));
  HoldWorker();
  duilib_test::PumpFor(150);
  View()->ExpandNode(RowOf(L"Archive"), 1);
  Layout();
  ::UpdateWindow(Hwnd());
  DuiLib::CNoticeUI* notice = panel->Notice();
  EXPECT_EQ(notice->GetText(), locallist::AddProgressText(Filed() - 2));
  // The cancel is drawn in the link colour.
  const RECT link = notice->GetLinkRect();
  const DWORD want = notice->GetLinkColor() & 0xFFFFFF;
  auto close_to = [](DWORD a, DWORD b) {
    for (int shift = 0; shift < 24; shift += 8) {
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
    }
    return true;
  };
  bool drawn = false;
  for (int y = link.top; y < link.bottom && !drawn; ++y) {
    for (int x = link.left; x < link.right && !drawn; ++x) drawn = close_to(duilib_test::ReadPixel(Hwnd(), x, y), want);
  }
  EXPECT_TRUE(drawn) << "no pixel of the cancel link in its colour";
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"notice_folder_add_progress"));
}

TEST(AddProgressTextTest, CountsAreGroupedByThousands) {
  struct Case {
    std::size_t count;
    const wchar_t* text;
  } const cases[] = {
      {0, L"0"}, {7, L"7"}, {999, L"999"}, {1000, L"1,000"}, {12345, L"12,345"}, {123456, L"123,456"},
      {1234567, L"1,234,567"},
  };
  for (const Case& c : cases) EXPECT_EQ(locallist::GroupedCount(c.count), c.text) << c.count;
  EXPECT_EQ(locallist::AddProgressText(12345), L"正在添加… 12,345 个文件");
  EXPECT_EQ(locallist::AddCancelledText(1500), L"已取消添加，保留已添加的 1,500 个文件");
}

}  // namespace
}  // namespace locallist_test
