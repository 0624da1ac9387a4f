// The program started as a user, a web page or another program starts it.
// Under Wine every process is an administrator in one session, so the
// mutex's access list and cross-session behaviour are not exercised here.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "play_list_file.h"
#include "shell_process.h"

namespace {

using e2e::ShellProcess;

constexpr DWORD kStartMs = 20000;
constexpr DWORD kExitMs = 20000;
constexpr ULONG_PTR kAddLink = 0xBFAAD415;
constexpr ULONG_PTR kClose = 0xBFAAD413;

class RunningInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(e2e::MainWindows().empty()) << "an instance is already running";
    first_ = std::make_unique<ShellProcess>(L"");
    ASSERT_TRUE(first_->started());
    window_ = e2e::WaitForMainWindow(first_->id(), kStartMs);
    ASSERT_NE(window_, nullptr) << "the first instance shows no window";
  }
  void TearDown() override {
    if (first_ && window_ && IsWindow(window_)) {
      PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
      first_->WaitForExit(kExitMs);
    }
  }

  LRESULT SendCopyData(ULONG_PTR kind, const void* data, DWORD bytes, bool* answered) {
    COPYDATASTRUCT cds{kind, bytes, const_cast<void*>(data)};
    DWORD_PTR result = 0xDEAD;
    *answered = SendMessageTimeoutW(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds),
                                    SMTO_BLOCK, 5000, &result) != 0;
    return static_cast<LRESULT>(result);
  }

  std::unique_ptr<ShellProcess> first_;
  HWND window_ = nullptr;
};

TEST_F(RunningInstanceTest, SecondLaunchRestoresTheMinimisedWindowAndExitsWithoutOne) {
  ShowWindow(window_, SW_MINIMIZE);
  ASSERT_TRUE(e2e::WaitUntil([](HWND w) { return IsIconic(w) != FALSE; }, window_, 5000));

  ShellProcess second(L"");
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.WaitForExit(kExitMs), 0);
  EXPECT_TRUE(e2e::WaitUntil([](HWND w) { return IsIconic(w) == FALSE; }, window_, 5000))
      << "the first window was not restored";
  EXPECT_EQ(e2e::MainWindows().size(), 1u) << "the second launch made a window";
}

TEST_F(RunningInstanceTest, SecondLaunchWithAWebLinkExitsAndCreatesNoWindow) {
  ShellProcess second(L"--WebPlugPlay \"orvahd://1/AAAA/BBBB/clip.mp4\"");
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.WaitForExit(kExitMs), 0);
  EXPECT_EQ(e2e::MainWindows().size(), 1u);
  EXPECT_TRUE(IsWindow(window_));
}

TEST_F(RunningInstanceTest, ReceiverAnswersZeroAndSurvivesOddEmptyAndOversizedPayloads) {
  const std::wstring link = L"  orvahd://1/A/B/x.mp4 \r\n";
  const std::string big(200 * 1024, 'x');
  struct Case { const void* data; DWORD bytes; ULONG_PTR kind; };
  const Case cases[] = {
      {link.data(), static_cast<DWORD>(link.size() * 2), kAddLink},
      {link.data(), 7, kAddLink},
      {link.data(), 0, kAddLink},
      {nullptr, 0, kAddLink},
      {big.data(), static_cast<DWORD>(big.size()), kAddLink},
      {link.data(), 4, 0x12345678},
  };
  for (const Case& c : cases) {
    bool answered = false;
    EXPECT_EQ(SendCopyData(c.kind, c.data, c.bytes, &answered), 0) << c.bytes;
    EXPECT_TRUE(answered) << c.bytes;
  }
  EXPECT_EQ(first_->WaitForExit(200), -1) << "the instance ended";
  EXPECT_TRUE(IsWindowVisible(window_));
}

TEST_F(RunningInstanceTest, CopyDataCloseEndsTheInstanceLikeItsCloseButton) {
  bool answered = false;
  EXPECT_EQ(SendCopyData(kClose, nullptr, 0, &answered), 0);
  EXPECT_EQ(first_->WaitForExit(kExitMs), 0);
  EXPECT_TRUE(e2e::MainWindows().empty());
  window_ = nullptr;
}

TEST_F(RunningInstanceTest, SystemCloseCommandEndsTheInstance) {
  PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(first_->WaitForExit(kExitMs), 0);
  window_ = nullptr;
}

TEST_F(RunningInstanceTest, SecondLaunchWithAProtocolLinkShowsTheFirstWindowOnly) {
  ShowWindow(window_, SW_HIDE);
  ASSERT_TRUE(e2e::WaitUntil([](HWND w) { return IsWindowVisible(w) == FALSE; }, window_, 5000));
  const std::wstring link = e2e::MakeTestLink(1, 2, "x.mp4");
  ShellProcess second(L"--ProtocolPlay \"" + link + L"\"");
  EXPECT_EQ(second.WaitForExit(kExitMs), 0);
  EXPECT_TRUE(e2e::WaitUntil([](HWND w) { return IsWindowVisible(w) != FALSE; }, window_, 5000));
  EXPECT_EQ(e2e::MainWindows().size(), 1u);
  // The running library does not gain the link: not now, nor when it closes.
  PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(first_->WaitForExit(kExitMs), 0);
  window_ = nullptr;
  const std::string saved = e2e::ReadFileBytes(e2e::PlayListPath());
  EXPECT_EQ(saved.find("x.mp4"), std::string::npos) << saved;
}

TEST(LaunchShapeTest, ProtocolPlayWithAValidLinkStartsTheInteractivePlayerAndFilesTheLink) {
  ASSERT_TRUE(e2e::MainWindows().empty());
  DeleteFileW(e2e::PlayListPath().c_str());
  const std::wstring link = e2e::MakeTestLink(31, 2, "given.mp4");
  ShellProcess process(L"--ProtocolPlay \"" + link + L"\"");
  HWND window = e2e::WaitForMainWindow(process.id(), kStartMs);
  ASSERT_NE(window, nullptr);
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(process.WaitForExit(kExitMs), 0);
  const std::string saved = e2e::ReadFileBytes(e2e::PlayListPath());
  EXPECT_NE(saved.find("given.mp4"), std::string::npos) << "the launch's link is not in the library: " << saved;
  DeleteFileW(e2e::PlayListPath().c_str());
}

TEST(LaunchShapeTest, ProtocolPlayWithAnInvalidLinkStartsNormally) {
  ASSERT_TRUE(e2e::MainWindows().empty());
  ShellProcess process(L"--ProtocolPlay \"not a link\"");
  HWND window = e2e::WaitForMainWindow(process.id(), kStartMs);
  ASSERT_NE(window, nullptr);
  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(process.WaitForExit(kExitMs), 0);
}

TEST(LaunchShapeTest, AuxiliaryModesEndTheirLoopByThemselves) {
  for (const wchar_t* mode : {L"--HeartBeat", L"--ShowMini"}) {
    ShellProcess process(mode);
    EXPECT_EQ(process.WaitForExit(kExitMs), 0) << mode;
  }
  EXPECT_TRUE(e2e::MainWindows().empty());
}

}  // namespace
