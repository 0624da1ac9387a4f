// The list's rows on a display of another DPI: the window moves there while
// it runs (WM_DPICHANGED) and the rows' heights, the folder indent, the
// insets and the folder chevron follow, as the caption and header do.

#include <gtest/gtest.h>

#include <cstdlib>

#include "duilib/dpi.h"
#include "local_list_fixture.h"

namespace locallist_test {
namespace {

class RowDpiTest : public LocalListTest {
 protected:
  void MoveToDpi(int dpi) {
    RECT rc{};
    ::GetWindowRect(Hwnd(), &rc);
    RECT suggested{rc.left, rc.top, rc.left + DuiLib::ScaleByDpi(320, dpi), rc.top + DuiLib::ScaleByDpi(480, dpi)};
    ::SendMessageW(Hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Layout();
  }
  // Two folders (the first opened, with two videos) and two loose videos.
  void Fill() {
    store->AddFolder(MakeFolder(L"电影", {L"霸王别姬.mkv", L"活着.mp4"}));
    store->AddFolder(MakeFolder(L"纪录片", {L"蓝色星球.mp4"}));
    View()->ExpandNode(RowOf(L"电影"), 1);
    Layout();
  }
  int Height(const wchar_t* name) {
    const RECT rc = RowRect(RowOf(name));
    return rc.bottom - rc.top;
  }
  // Two neighbouring rows, in either order.
  int Pitch(const wchar_t* one, const wchar_t* other) {
    return std::abs(RowRect(RowOf(other)).top - RowRect(RowOf(one)).top);
  }
};

TEST_F(RowDpiTest, RowsFollowTheWindowToEachDpiAndBack) {
  OpenPanel();
  Fill();
  ASSERT_EQ(window->Manager().GetDpi(), 96);
  const int pitch_96 = Pitch(L"霸王别姬.mkv", L"活着.mp4");
  ASSERT_EQ(pitch_96, 32);

  struct Case {
    int dpi;
    int video_row, folder_row, child_inset, chevron;
  };
  for (const Case c : {Case{144, 48, 54, 48, 24}, Case{192, 64, 72, 64, 32}, Case{96, 32, 36, 32, 16}}) {
    SCOPED_TRACE(c.dpi);
    MoveToDpi(c.dpi);
    ASSERT_EQ(window->Manager().GetDpi(), c.dpi);
    EXPECT_EQ(Height(L"霸王别姬.mkv"), c.video_row);
    EXPECT_EQ(Pitch(L"霸王别姬.mkv", L"活着.mp4"), c.video_row);
    EXPECT_EQ(Height(L"电影"), c.folder_row);
    EXPECT_EQ(Height(L"纪录片"), c.folder_row);
    auto* child = static_cast<DuiLib::CContainerUI*>(RowControl(RowOf(L"活着.mp4"))->GetInterface(L"Container"));
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetInset().left, c.child_inset);
    DuiLib::CControlUI* chevron = View()->FindNodeSubControl(RowOf(L"纪录片"), L"Expand");
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(chevron->GetPos().right - chevron->GetPos().left, c.chevron);
    EXPECT_EQ(chevron->GetPos().bottom - chevron->GetPos().top, c.chevron);
    if (c.dpi == 144) {
      EXPECT_EQ(Pitch(L"霸王别姬.mkv", L"活着.mp4") * 2, pitch_96 * 3);
    }
  }
}

TEST_F(RowDpiTest, RowsMadeAfterTheChangeAreBuiltAtTheNewDpi) {
  OpenPanel();
  MoveToDpi(144);
  // The templates are read for the first time at 144 DPI.
  Fill();
  EXPECT_EQ(Height(L"霸王别姬.mkv"), 48);
  EXPECT_EQ(Height(L"电影"), 54);
  // A row added later, and a folder opened later, too.
  AddLoose(MakeMedia(L"later.mp4"));
  View()->ExpandNode(RowOf(L"纪录片"), 1);
  Layout();
  EXPECT_EQ(Height(L"later.mp4"), 48);
  EXPECT_EQ(Height(L"蓝色星球.mp4"), 48);
}

}  // namespace
}  // namespace locallist_test
