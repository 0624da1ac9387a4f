// A video row and a folder row from the skin's templates, painted in a real
// window: the playing glyph, the fitted name, the time that gives way.

#include <gtest/gtest.h>

#include <memory>

#include "app/play_time_text.h"
#include "duilib/dialog_builder.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"
#include "library/video_folder.h"
#include "library/video_manage.h"
#include "locallist/file_folder_item.h"
#include "locallist/file_item.h"
#include "locallist/row_look.h"
#include "support/test_window.h"

namespace {

constexpr DWORD Rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }

// Creates the rows' classes as the list view does (here without a list).
class RowClasses : public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(const wchar_t* cls) override {
    const std::wstring_view name(cls);
    if (name == L"FileItem") return new CFileItem(nullptr);
    if (name == L"FileFolderItem") return new CFileFolderItem(nullptr);
    if (name == L"LabelExInLocal") return new CLabelExInLocal(nullptr);
    return nullptr;
  }
};

constexpr wchar_t kHost[] =
    L"<Window size=\"320,80\" defaultfontcolor=\"#FFE6E3E0\">"
    L"<Font id=\"0\" face=\"Microsoft YaHei\" size=\"12\" name=\"skinDefault\" default=\"true\"/>"
    L"<VerticalLayout name=\"host\" bkcolor=\"#FF000000\"/></Window>";

class RowPaintTest : public ::testing::Test {
 protected:
  RowPaintTest() {
    DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + L"skin\\");
  }
  ~RowPaintTest() override {
    window.reset();
    DuiLib::CPaintManagerUI::SetResourcePath(L"");
  }
  template <class Row>
  Row* Open(const wchar_t* templ, int height) {
    window = std::make_unique<duilib_test::TestWindow>(kHost);
    EXPECT_TRUE(window->Open(40, 40, 320, height));
    DuiLib::CDialogBuilder builder;
    auto* row = dynamic_cast<Row*>(builder.Create(templ, nullptr, &classes, nullptr, nullptr));
    auto* host = dynamic_cast<DuiLib::CContainerUI*>(window->Find(L"host"));
    EXPECT_NE(row, nullptr);
    EXPECT_NE(host, nullptr);
    if (row && host) host->Add(row);
    return row;
  }
  CAutoRefPtr<CVideo> Video(const std::wstring& name, const std::wstring& time) {
    CAutoRefPtr<CVideo> video(new CVideo());
    video->SetName(name);
    video->SetVideoTime(time);
    return video;
  }
  void Paint() { duilib_test::Repaint(window->GetHWND()); }
  HWND Hwnd() const { return window->GetHWND(); }

  RowClasses classes;
  std::unique_ptr<duilib_test::TestWindow> window;
};

TEST_F(RowPaintTest, PlayingVideoShowsThePlayGlyphAndPausedThePauseGlyphInThePlayingColour) {
  CFileItem* row = Open<CFileItem>(L"LocalListRes/FileItem.xml", 32);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->nameLabel, nullptr);
  // Leading spaces keep the name's own ink away from where the glyph goes.
  auto video = Video(L"      正在播放.mp4", L"01:00");
  video->SetPlayState(PlayStatePlaying);
  row->Repaint(*video, false, true, false);
  Paint();
  EXPECT_EQ(row->playStatus, locallist::PlayStatusPlaying);
  EXPECT_EQ(row->nameLabel->glyphStatus, locallist::PlayStatusPlaying);
  EXPECT_EQ(row->nameLabel->GetTextColor(), locallist::kTextPlaying);
  const RECT name = row->nameLabel->GetPos();
  const int mid = (name.top + name.bottom) / 2;
  // The play triangle is widest at its middle row, a little right of the name's left edge.
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), name.left + 2, mid), Rgb(locallist::kTextPlaying));

  video->SetPlayState(PlayStatePaused);
  row->Repaint(*video, false, true, false);
  Paint();
  EXPECT_EQ(row->nameLabel->glyphStatus, locallist::PlayStatusPaused);
  // The pause glyph's first bar, and the gap between its bars.
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), name.left + 2, mid), Rgb(locallist::kTextPlaying));
  EXPECT_NE(duilib_test::ReadPixel(Hwnd(), name.left + 5, mid), Rgb(locallist::kTextPlaying));

  // Another video than the current one keeps its mark; the current one that
  // stopped loses it.
  video->SetPlayState(PlayStateStopped);
  row->Repaint(*video, false, false, false);
  EXPECT_EQ(row->playStatus, locallist::PlayStatusPaused);
  row->Repaint(*video, false, true, false);
  Paint();
  EXPECT_EQ(row->playStatus, locallist::PlayStatusNone);
  EXPECT_NE(duilib_test::ReadPixel(Hwnd(), name.left + 2, mid), Rgb(locallist::kTextPlaying));
}

TEST_F(RowPaintTest, ARowLeftPartWayShowsAnAccentLineAsLongAsThePartWatched) {
  CFileItem* row = Open<CFileItem>(L"LocalListRes/FileItem.xml", 32);
  ASSERT_NE(row, nullptr);
  auto video = Video(L"看了一半.mp4", L"10 : 00");
  video->SetDuration(600);
  video->SetPlayPosition(300);
  row->Repaint(*video, false, false, false);
  Paint();
  EXPECT_EQ(row->progressPermille, 500);
  const RECT name = row->nameLabel->GetPos();
  const int half = name.left + (name.right - name.left) / 2;
  const int y = row->GetPos().bottom - 6;
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), name.left + 4, y), Rgb(locallist::kProgressLine));
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), half - 4, y), Rgb(locallist::kProgressLine));
  EXPECT_NE(duilib_test::ReadPixel(Hwnd(), half + 8, y), Rgb(locallist::kProgressLine)) << "longer than watched";

  // Nearly over counts as seen: no line.
  video->SetPlayPosition(590);
  row->Repaint(*video, false, false, false);
  Paint();
  EXPECT_EQ(row->progressPermille, 0);
  EXPECT_NE(duilib_test::ReadPixel(Hwnd(), name.left + 4, y), Rgb(locallist::kProgressLine));

  // The playing row counts its time instead of its length, and draws no line.
  video->SetPlayPosition(300);
  video->SetPlayState(PlayStatePlaying);
  row->Repaint(*video, false, true, false);
  EXPECT_EQ(row->progressPermille, 0);
  EXPECT_EQ(row->timeLabel->GetText(), app::FormatPlayTime(CVideoManage::GetInstance()->GetPlayingPosition()));
}

TEST_F(RowPaintTest, ALongNameGivesItsTimeUpWhileHoveredAndAShortNameKeepsIt) {
  CFileItem* row = Open<CFileItem>(L"LocalListRes/FileItem.xml", 32);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->timeLabel, nullptr);
  auto longer = Video(L"一个非常非常长的文件名称，一直写下去，直到这一行再也放不下它为止.mp4", L"1:23:45");
  row->Repaint(*longer, false, false, false);
  Paint();  // the label learns at paint whether its text fits
  EXPECT_EQ(row->nameLabel->fitsWidth, 0);
  row->rowState = locallist::RowHovered;
  row->Repaint(*longer, false, false, false);
  EXPECT_FALSE(row->timeLabel->IsOwnVisible());
  row->rowState = locallist::RowNormal;
  row->Repaint(*longer, false, false, false);
  EXPECT_TRUE(row->timeLabel->IsOwnVisible());
  EXPECT_EQ(row->timeLabel->GetText(), L"1:23:45");

  auto fits = Video(L"短.mp4", L"00:42");
  row->Repaint(*fits, false, false, false);
  Paint();
  EXPECT_EQ(row->nameLabel->fitsWidth, 1);
  row->rowState = locallist::RowHovered;
  row->Repaint(*fits, false, false, false);
  EXPECT_TRUE(row->timeLabel->IsOwnVisible());

  // No duration text, or a video that failed: no time.
  auto no_time = Video(L"无时长.mp4", L"");
  row->Repaint(*no_time, false, false, false);
  EXPECT_FALSE(row->timeLabel->IsOwnVisible());
  fits->SetPlayable(false);
  row->rowState = locallist::RowNormal;
  row->Repaint(*fits, false, false, false);
  EXPECT_FALSE(row->timeLabel->IsOwnVisible());
}

// A name fits only when 14 pixels stay free to its right: the room the row
// keeps for the end of the name's ellipsis and the time's padding.
TEST_F(RowPaintTest, ANameFitsOnlyWithFourteenPixelsToSpare) {
  window = std::make_unique<duilib_test::TestWindow>(kHost);
  ASSERT_TRUE(window->Open(40, 40, 320, 32));
  auto* host = dynamic_cast<DuiLib::CContainerUI*>(window->Find(L"host"));
  ASSERT_NE(host, nullptr);
  auto* label = new CLabelExInLocal(nullptr);  // the host owns it once added
  ASSERT_TRUE(host->Add(label));
  const std::wstring name = L"measured name.mp4";
  label->SetText(name);
  const SIZE text = DuiLib::CRenderEngine::GetTextSize(window->Manager().GetPaintDC(), &window->Manager(), name, -1,
                                                       DT_SINGLELINE | DT_VCENTER);
  ASSERT_GT(text.cx, 0);
  const struct {
    int spare;  // the label's width beyond the text's
    int fits;
  } cases[] = {{40, 1}, {15, 1}, {14, 0}, {13, 0}, {0, 0}};
  for (const auto& c : cases) {
    label->SetFixedWidth(text.cx + c.spare);
    Paint();
    ASSERT_EQ(label->GetPos().right - label->GetPos().left, text.cx + c.spare);
    EXPECT_EQ(label->fitsWidth, c.fits) << c.spare << " pixels to spare";
  }
}

TEST_F(RowPaintTest, SelectedRowKeepsItsLookWhileHoveredAndReleasedRowsStartOver) {
  CFileItem* row = Open<CFileItem>(L"LocalListRes/FileItem.xml", 32);
  ASSERT_NE(row, nullptr);
  auto video = Video(L"选中.mp4", L"");
  video->Played = true;
  row->rowState = locallist::RowHovered;
  row->Repaint(*video, true, false, false);
  Paint();
  EXPECT_EQ(row->nameLabel->GetTextColor(), locallist::kTextSelected);
  const RECT rc = row->GetPos();
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.right - 3, rc.top + 3), Rgb(locallist::kRowSelectedBackground));

  row->ReleaseTemplate();
  EXPECT_EQ(row->rowState, locallist::RowNormal);
  EXPECT_EQ(row->playStatus, locallist::PlayStatusNone);
  row->Repaint(*video, false, false, false);
  Paint();
  EXPECT_EQ(row->nameLabel->GetTextColor(), locallist::kTextPlayed);
  EXPECT_EQ(duilib_test::ReadPixel(Hwnd(), rc.right - 3, rc.top + 3), Rgb(locallist::kRowBackground));
}

TEST_F(RowPaintTest, FolderRowShowsItsCountGreenWhileExpandedAndKeepsTheNameClearOfIt) {
  CFileFolderItem* row = Open<CFileFolderItem>(L"LocalListRes/FileFolderItem.xml", 36);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->countLabel, nullptr);
  ASSERT_NE(row->folderNameLabel, nullptr);
  CAutoRefPtr<CVideoFolder> folder(new CVideoFolder());
  folder->SetDisplayName(L"一个名字很长很长很长很长很长很长很长很长很长的文件夹");
  for (int i = 0; i < 3; ++i) {
    CAutoRefPtr<CVideo> v(new CVideo());
    v->SetPath(L"C:\\f\\" + std::to_wstring(i) + L".mp4");
    folder->AddVideo(v);
  }
  row->rowState = locallist::RowFolderExpanded;
  row->Repaint(folder.get());
  Paint();
  EXPECT_EQ(row->countLabel->GetText(), L"(3)");
  EXPECT_EQ(row->countLabel->GetTextColor(), locallist::kFolderExpanded);
  EXPECT_EQ(row->folderNameLabel->GetTextColor(), locallist::kFolderExpanded);
  // The long name stops short of the count, which stays inside the row.
  EXPECT_LE(row->folderNameLabel->GetPos().right, row->countLabel->GetPos().left);
  EXPECT_LE(row->countLabel->GetPos().right, row->GetPos().right);
  EXPECT_GT(row->countLabel->GetWidth(), 0);

  row->rowState = locallist::RowFolderCollapsed;
  row->Repaint(folder.get());
  EXPECT_EQ(row->countLabel->GetTextColor(), locallist::kFolderCountOther);
  EXPECT_EQ(row->folderNameLabel->GetTextColor(), locallist::kFolderCollapsed);
  EXPECT_EQ(row->GetBkColor(), locallist::kRowBackground);
}

}  // namespace
