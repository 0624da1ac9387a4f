// A file that is gone when the list is loaded (a disk not connected) is
// listed and marked in the window, and once its file is back a double click
// plays it and the mark goes.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "local_list_fixture.h"
#include "locallist/file_item.h"
#include "locallist/label_ex_in_local.h"
#include "locallist/row_look.h"

namespace locallist_test {
namespace {

namespace input = duilib_test::real_input;

class MissingRowWindowTest : public LocalListTest {
 protected:
  void SetUp() override {
    here_ = MakeMedia(L"here.mp4");
    gone_ = temp_dir + L"\\gone.mp4";
    WritePlayList(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root>"
                  L"<VideoId VideoPath=\"" + here_ + L"\" HasFolder=\"0\"/>"
                  L"<VideoId VideoPath=\"" + gone_ + L"\" HasFolder=\"0\" VideoTime=\"01 : 00\"/></Root>");
    OpenPanel();
  }
  CFileItem* Row(const wchar_t* name) { return dynamic_cast<CFileItem*>(RowControl(RowOf(name))); }
  static std::wstring NameText(CFileItem* row) { return row && row->NameLabel() ? row->NameLabel()->GetText() : L""; }
  static DWORD NameColour(CFileItem* row) { return row && row->NameLabel() ? row->NameLabel()->GetTextColor() : 0; }

  std::wstring here_;
  std::wstring gone_;
};

TEST_F(MissingRowWindowTest, AGoneFileIsListedMarkedAndPlaysOnceItIsBack) {
  ASSERT_TRUE(Eventually([&] { return RowNames() == std::vector<std::wstring>({L"here.mp4", L"gone.mp4"}); }));
  ASSERT_TRUE(Eventually([&] { return NameText(Row(L"gone.mp4")) == std::wstring(locallist::kMissingMark) + L"gone.mp4"; }))
      << "the gone file's row carries the mark";
  EXPECT_EQ(NameColour(Row(L"gone.mp4")), locallist::kTextMissing);
  EXPECT_EQ(NameText(Row(L"here.mp4")), L"here.mp4");

  // The disk is back; the user double-clicks the row.
  MakeMedia(L"gone.mp4", 80);
  const RECT rc = RowRect(RowOf(L"gone.mp4"));
  input::DoubleClick(Hwnd(), rc.left + (rc.right - rc.left) * 2 / 3, (rc.top + rc.bottom) / 2);
  ASSERT_TRUE(Eventually([&] { return !engine.played.empty(); }));
  EXPECT_EQ(engine.played.back(), gone_);
  EXPECT_TRUE(Eventually([&] {
    Layout();
    return NameText(Row(L"gone.mp4")) == L"gone.mp4";
  })) << "the mark goes once the file is found";
  EXPECT_NE(NameColour(Row(L"gone.mp4")), locallist::kTextMissing);
  EXPECT_EQ(store->FindVideo(gone_, false)->GetFileSize(), 80u);
}

}  // namespace
}  // namespace locallist_test
