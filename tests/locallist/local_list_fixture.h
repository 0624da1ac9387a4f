#pragma once
// A local list panel in a real window under the test display, over the
// process's library store, with the play-list file in a private folder and a
// fake engine that records what it was told to play.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/video_manage.h"
#include "locallist/local_panel.h"
#include "locallist/power_local_list.h"
#include "support/test_window.h"

namespace locallist_test {

class RecordingEngine : public IPlayEngine {
 public:
  void SetNavigation(bool, const PlayRecord&) override {}
  void Play(const PlayRecord& record) override { played.push_back(record.texts[0]); }
  std::vector<std::wstring> played;
};

// The test window, with double clicks as the main window gets them.
class ListHostWindow : public duilib_test::TestWindow {
 public:
  using TestWindow::TestWindow;
  const wchar_t* GetWindowClassName() const override { return L"LocalListTestWindow"; }
  UINT GetClassStyle() const override { return CS_DBLCLKS; }
};

class LocalListTest : public ::testing::Test {
 protected:
  LocalListTest();
  ~LocalListTest() override;

  // Opens the window with the panel in its "ListContainer" (the panel's Init
  // loads the play list, as at start-up).
  void OpenPanel(int width = 320, int height = 480);
  // Writes the play-list file the panel will load.
  void WritePlayList(const std::wstring& xml);

  // Files on disk below the private folder.
  std::wstring MakeMedia(const std::wstring& relative, std::size_t bytes = 64);
  std::wstring MakeFolder(const std::wstring& name, const std::vector<std::wstring>& files);
  CAutoRefPtr<IVideo> AddLoose(const std::wstring& path);

  CPowerLocalListUI* View() const { return panel ? panel->ListView() : nullptr; }
  HWND Hwnd() const { return window ? window->GetHWND() : nullptr; }
  // Rows under a parent as their entries' names.
  std::vector<std::wstring> RowNames(TreeNodeId parent = 0) const;
  // The top-level row of a folder by its name, or a video row by its name anywhere.
  TreeNodeId RowOf(const std::wstring& name) const;
  // The centre of a shown row, in the window's client coordinates (lays out first).
  POINT RowCenter(TreeNodeId id);
  RECT RowRect(TreeNodeId id);
  // The live row control of a node after a layout (null when not in view).
  DuiLib::CControlUI* RowControl(TreeNodeId id);
  void Layout();
  // Input reaches the window in its own time: waits until the condition holds.
  static bool Eventually(const std::function<bool()>& condition) { return duilib_test::PumpUntil(condition, 3000); }

  std::wstring temp_dir;
  RecordingEngine engine;
  CVideoManage* store = nullptr;
  std::unique_ptr<ListHostWindow> window;
  std::unique_ptr<CLocalPanel> panel;
};

// A drop of the given paths at a client point, as the shell builds it for WM_DROPFILES.
HDROP MakeDrop(const std::vector<std::wstring>& paths, POINT pt = {});

}  // namespace locallist_test
