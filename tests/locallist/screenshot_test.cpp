// The list's looks, for people to look at (scripts/screenshots.sh), each
// with the pixel that must never break.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "base/strings.h"
#include "duilib/accessible_control.h"
#include "local_list_fixture.h"
#include "locallist/file_item.h"
#include "locallist/row_look.h"

namespace locallist_test {
namespace {

namespace input = duilib_test::real_input;

constexpr DWORD Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

struct Report : IPlayerVideoInfo {
  int state = 0;
  std::wstring path;
  int time = 0;
  std::wstring folder;  // not empty for an entry of a folder
  int fail_reason = 0;
  int GetFailReason() const override { return fail_reason; }
  int GetState() const override { return state; }
  int GetKind() const override { return kLocalListItemKind; }
  std::wstring GetPath() const override { return path; }
  int GetTime() const override { return time; }
  std::wstring GetFolderText() const override { return folder; }
};

class ScreenshotTest : public LocalListTest {
 protected:
  // Three folders (the second opened at start) and loose videos with Chinese
  // and very long names, some played before, some with their duration.
  void FillLibrary() {
    store->AddFolder(MakeFolder(L"电影", {L"霸王别姬.mkv", L"活着.mp4"}));
    store->AddFolder(MakeFolder(L"纪录片 2024", {L"地球脉动 第三季 第一集.mp4", L"蓝色星球.mp4", L"Planet.webm"}));
    store->AddFolder(MakeFolder(L"Anime Collection", {L"episode 01.mkv"}));
    struct Loose {
      const wchar_t* name;
      bool played;
      const wchar_t* time;
      int position;  // left part-way: a line under the name
    } const loose[] = {
        {L"三体 第一集.mp4", true, L"45:12", 24},
        {L"流浪地球2 导演剪辑版 4K HDR 超长的文件名称一直写到这一行放不下为止.mp4", false, L"02:53:10", 0},
        {L"A very long file name that goes on and on beyond the width of the list row.mkv", false, L"01:02:03", 0},
        {L"short.avi", false, L"", 0},
    };
    for (const Loose& l : loose) {
      store->AddVideoByPath(MakeMedia(l.name), AddOriginAddDialog, false, L"", l.played, true, l.position, l.time,
                            60);
    }
  }
  void Expand(const wchar_t* folder) {
    View()->ExpandNode(RowOf(folder), 1);
    Layout();
  }
  POINT PointIn(TreeNodeId id) {
    const RECT rc = RowRect(id);
    return POINT{rc.left + 60, (rc.top + rc.bottom) / 2};
  }
};

TEST_F(ScreenshotTest, ScreenshotLocalListEmpty) {
  OpenPanel();
  DuiLib::CControlUI* open = window->Find(L"OpenFile");
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(open->IsVisible());
  const RECT rc = open->GetPos();
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.left + 4, rc.top + 4), 0x3287FBu);
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"locallist_empty"));
}

TEST_F(ScreenshotTest, ScreenshotLocalListFoldersAndLooseVideos) {
  OpenPanel();
  FillLibrary();
  Expand(L"纪录片 2024");
  EXPECT_EQ(RowNames().size(), 7u);
  // Row backgrounds are the fixed charcoal; a long name leaves its time out
  // only while hovered.
  const RECT rc = RowRect(RowOf(L"三体 第一集.mp4"));
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.right - 2, rc.top + 2), Rgb(locallist::kRowBackground));
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"locallist_folders"));
}

TEST_F(ScreenshotTest, ScreenshotLocalListPlayingRow) {
  OpenPanel();
  FillLibrary();
  Expand(L"电影");
  const TreeNodeId id = RowOf(L"活着.mp4");
  auto* video = static_cast<CVideo*>(View()->GetNodeData(id));
  store->SelectAndPlay(video);
  Report started;
  started.state = PlayStatePlaying;
  started.path = video->PathRef();
  started.time = 7921;
  started.folder = video->FolderPathRef();
  store->OnPlayerStatus(&started);
  store->ShowPlayingPosition(754);  // the playing row counts its time
  input::MoveTo(Hwnd(), 5, 5);
  Layout();
  auto* row = dynamic_cast<CFileItem*>(RowControl(id));
  ASSERT_NE(row, nullptr) << "list " << View()->GetPos().top << ".." << View()->GetPos().bottom << " shown "
                          << View()->GetShownCount() << " rows " << View()->GetRowCount() << " expanded "
                          << View()->IsNodeExpanded(RowOf(L"电影")) << " visible " << View()->IsVisible();
  EXPECT_EQ(row->playStatus, locallist::PlayStatusPlaying);
  EXPECT_EQ(row->nameLabel->GetTextColor(), locallist::kTextPlaying);
  // The play glyph in the playing colour in front of the name.
  const RECT name = row->nameLabel->GetPos();
  bool glyph = false;
  for (int x = name.left - 3; x < name.left + 14 && !glyph; ++x) {
    glyph = duilib_test::ReadPixel(Hwnd(), x, (name.top + name.bottom) / 2) == Rgb(locallist::kTextPlaying);
  }
  EXPECT_TRUE(glyph);
  EXPECT_EQ(row->timeLabel->GetText(), L"12:34");
  auto* part_played = dynamic_cast<CFileItem*>(RowControl(RowOf(L"三体 第一集.mp4")));
  ASSERT_NE(part_played, nullptr);
  EXPECT_EQ(part_played->progressPermille, 400);
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"locallist_playing"));
}

// The tooltip's text: the toolkit's own tooltip window carries what it shows
// as its window text.
std::wstring TooltipText(HWND /*owner*/, HWND tip) {
  wchar_t text[128] = {};
  ::GetWindowTextW(tip, text, 128);
  return text;
}

TEST_F(ScreenshotTest, ScreenshotLocalListFailedRowWithItsTooltip) {
  OpenPanel();
  FillLibrary();
  const TreeNodeId id = RowOf(L"short.avi");
  auto* video = static_cast<CVideo*>(View()->GetNodeData(id));
  store->SelectAndPlay(video);
  Report failed;
  failed.state = PlayStateFailed;
  failed.path = video->PathRef();
  failed.folder = video->FolderPathRef();
  failed.fail_reason = PlayFailUnsupported;
  store->OnPlayerStatus(&failed);
  // Another row takes the selection, so the failed row shows its own look.
  const POINT other = PointIn(RowOf(L"三体 第一集.mp4"));
  input::Click(Hwnd(), other.x, other.y);
  Layout();
  auto* row = dynamic_cast<CFileItem*>(RowControl(id));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->nameLabel->glyphStatus, locallist::PlayStatusFailed);
  EXPECT_EQ(row->GetToolTip(), L"文件无法播放：格式不受支持");
  const POINT p = PointIn(id);
  input::MoveTo(Hwnd(), p.x, p.y);
  ::SendMessageW(Hwnd(), WM_MOUSEHOVER, 0, MAKELPARAM(p.x, p.y));
  HWND tip = window->Manager().GetTooltipWindow();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(TooltipText(Hwnd(), tip), L"文件无法播放：格式不受支持");
  duilib_test::PumpFor(200);
  // The amber warning glyph in front of the name.
  const RECT name = row->nameLabel->GetPos();
  bool glyph = false;
  for (int x = name.left - 4; x < name.left + 18 && !glyph; ++x) {
    for (int y = name.top; y < name.bottom && !glyph; ++y) {
      const DWORD pixel = duilib_test::ReadPixel(Hwnd(), x, y);
      const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;  // 0xRRGGBB
      glyph = r > 0xC0 && g > 0x80 && b < 0x60;
    }
  }
  EXPECT_TRUE(glyph);
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"locallist_failed_row_tooltip"));
}

// A name the row cuts off is told whole in the tooltip, at the row, in the
// skin's tooltip look; a name that fits gets none; a cut name of a failed
// entry tells the name first and the reason below. A reader hears the whole
// name always, and the reason as the row's description.
TEST_F(ScreenshotTest, ScreenshotLocalListCutOffRowWithItsWholeNameTooltip) {
  OpenPanel();
  FillLibrary();
  const std::wstring long_name = L"A very long file name that goes on and on beyond the width of the list row.mkv";
  const TreeNodeId long_id = RowOf(long_name);
  const TreeNodeId short_id = RowOf(L"三体 第一集.mp4");
  input::MoveTo(Hwnd(), 5, 5);
  Layout();
  HWND tip = nullptr;
  const auto hover = [&](TreeNodeId id) {
    const POINT p = PointIn(id);
    input::MoveTo(Hwnd(), p.x, p.y);
    Layout();
    ::SendMessageW(Hwnd(), WM_MOUSEHOVER, 0, MAKELPARAM(p.x, p.y));
    tip = window->Manager().GetTooltipWindow();
    return tip && ::IsWindowVisible(tip) ? TooltipText(Hwnd(), tip) : std::wstring();
  };
  EXPECT_EQ(hover(short_id), L"") << "a name that fits has no tooltip";
  auto* short_row = dynamic_cast<CFileItem*>(RowControl(short_id));
  ASSERT_NE(short_row, nullptr);
  EXPECT_EQ(short_row->GetToolTip(), L"");

  EXPECT_EQ(hover(long_id), long_name);
  auto* long_row = dynamic_cast<CFileItem*>(RowControl(long_id));
  ASSERT_NE(long_row, nullptr);
  EXPECT_TRUE(long_row->nameLabel->IsCutOff());
  const DuiLib::TAccessibleInfo read = DuiLib::DescribeForReader(*long_row);
  EXPECT_NE(read.name.find(long_name), std::wstring::npos) << "a reader hears the whole name";
  ASSERT_NE(tip, nullptr);
  duilib_test::PumpFor(200);
  // The tooltip box is the skin's hover surface, below and right of the row's point.
  RECT box{};
  ::GetWindowRect(tip, &box);
  RECT row = long_row->GetPos();
  ::MapWindowPoints(Hwnd(), nullptr, reinterpret_cast<POINT*>(&row), 2);
  EXPECT_LT(box.top - row.bottom, 40) << "the tooltip shows at the row";
  EXPECT_EQ(duilib_test::ReadPixel(tip, 4, (box.bottom - box.top) / 2), 0x34312Fu);
  // The panel and the whole tooltip, which may reach past the panel's edge.
  RECT shot{};
  ::GetWindowRect(Hwnd(), &shot);
  ::UnionRect(&shot, &shot, &box);
  EXPECT_TRUE(duilib_test::SaveScreenRect(shot, L"locallist_cut_off_row_tooltip"));

  // The long row fails: its name first, what went wrong below.
  auto* video = static_cast<CVideo*>(View()->GetNodeData(long_id));
  store->SelectAndPlay(video);
  Report failed;
  failed.state = PlayStateFailed;
  failed.path = video->PathRef();
  failed.folder = video->FolderPathRef();
  failed.fail_reason = PlayFailUnsupported;
  store->OnPlayerStatus(&failed);
  Layout();
  EXPECT_EQ(hover(long_id), long_name + L"\n文件无法播放：格式不受支持");
  long_row = dynamic_cast<CFileItem*>(RowControl(long_id));
  ASSERT_NE(long_row, nullptr);
  EXPECT_EQ(DuiLib::DescribeForReader(*long_row).description, L"文件无法播放：格式不受支持");

  // A folder row alike: a long name whole in the tooltip, a short one none.
  const std::wstring long_folder = L"A folder whose name is far too long for a row of the list to show";
  store->AddFolder(MakeFolder(long_folder, {L"inside.mp4"}));
  Layout();
  EXPECT_EQ(hover(RowOf(long_folder)), long_folder);
  EXPECT_EQ(hover(RowOf(L"电影")), L"");
}

TEST_F(ScreenshotTest, ScreenshotNoticeOfAnUnreadablePlayListKeptAside) {
  WritePlayList(L"<Root><VideoId VideoPath=");  // cut short
  OpenPanel();
  DuiLib::CNoticeUI* notice = panel->Notice();
  ASSERT_NE(notice, nullptr);
  ASSERT_TRUE(notice->IsVisible());
  EXPECT_EQ(notice->GetText().rfind(L"播放列表文件无法读取，已保存为 play_list.xml.unreadable-", 0), 0u)
      << base::WideToUtf8(notice->GetText());
  Layout();
  const RECT rc = notice->GetPos();
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.left + 4, (rc.top + rc.bottom) / 2), 0x34312Fu);
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"notice_play_list_kept_aside"));
}

TEST_F(ScreenshotTest, ScreenshotNoticeOfSkippedFiles) {
  OpenPanel();
  FillLibrary();
  std::vector<std::wstring> dropped;
  for (const wchar_t* name : {L"新片 1.mp4", L"新片 2.mkv", L"字幕.srt", L"说明.txt", L"封面.jpg"}) {
    dropped.push_back(MakeMedia(name));
  }
  const RECT list = View()->GetPos();
  View()->OnFilesDropped(dropped, POINT{(list.left + list.right) / 2, list.top + 10});
  Layout();
  DuiLib::CNoticeUI* notice = panel->Notice();
  ASSERT_TRUE(notice->IsVisible());
  EXPECT_EQ(notice->GetText(), L"已添加 2 个文件，跳过 3 个不支持的文件");
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"notice_skipped_files"));
}

TEST_F(ScreenshotTest, ScreenshotLocalListHoverAndSelection) {
  OpenPanel();
  FillLibrary();
  const TreeNodeId selected = RowOf(L"三体 第一集.mp4");
  const TreeNodeId hovered = RowOf(L"short.avi");
  POINT p = PointIn(selected);
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNode() == selected; }));
  p = PointIn(hovered);
  input::MoveTo(Hwnd(), p.x, p.y);
  ASSERT_TRUE(duilib_test::PumpUntil([&] { return View()->HotRow() == hovered; }));
  Layout();
  const RECT rc = RowRect(selected);
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.right - 2, rc.top + 2), Rgb(locallist::kRowSelectedBackground));
  auto* row = dynamic_cast<CFileItem*>(RowControl(hovered));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->nameLabel->GetTextColor(), locallist::kTextHovered);
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"locallist_hover_selection"));
}

// Three videos of a folder selected with a click and Shift+↓ twice: each has
// the selected look, and the keyboard's row, the last, has the focus ring.
TEST_F(ScreenshotTest, ScreenshotLocalListSeveralRowsSelected) {
  OpenPanel();
  FillLibrary();
  Expand(L"纪录片 2024");
  const TreeNodeId folder = RowOf(L"纪录片 2024");
  const int folder_index = View()->GetRowIndex(folder);
  const TreeNodeId first = View()->GetRowNode(static_cast<std::size_t>(folder_index + 1));
  const TreeNodeId last = View()->GetRowNode(static_cast<std::size_t>(folder_index + 3));
  const TreeNodeId other = RowOf(L"三体 第一集.mp4");
  const POINT p = PointIn(first);
  ASSERT_TRUE(input::Activate(Hwnd()));
  input::Click(Hwnd(), p.x, p.y);
  ASSERT_TRUE(Eventually([&] { return View()->GetSelectedNode() == first; }));
  input::KeyWithModifier(VK_SHIFT, VK_DOWN);
  input::KeyWithModifier(VK_SHIFT, VK_DOWN);
  ASSERT_TRUE(Eventually([&] { return View()->GetFocusedNode() == last; }));
  input::MoveTo(Hwnd(), 5, 5);
  Layout();
  for (int i = 1; i <= 3; ++i) {
    const TreeNodeId id = View()->GetRowNode(static_cast<std::size_t>(folder_index + i));
    const RECT rc = RowRect(id);
    EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.right - 8, (rc.top + rc.bottom) / 2),
              Rgb(locallist::kRowSelectedBackground))
        << "row " << i << " of the folder";
    auto* row = dynamic_cast<CFileItem*>(RowControl(id));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nameLabel->GetTextColor(), locallist::kTextSelected);
  }
  for (const TreeNodeId id : {folder, other}) {
    const RECT rc = RowRect(id);
    EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.right - 8, (rc.top + rc.bottom) / 2), Rgb(locallist::kRowBackground));
  }
  EXPECT_TRUE(duilib_test::SaveScreenshot(Hwnd(), L"locallist_several_selected"));
}

}  // namespace
}  // namespace locallist_test
