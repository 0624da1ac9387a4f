// The main window built from the program's skin, driven by the messages the
// system and other programs send it.
#include "frame/main_frame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/link_parser.h"
#include "app/single_instance.h"
#include "base/strings.h"
#include "frame/app_menu_commands.h"
#include "frame/player_container.h"
#include "frame_fixture.h"
#include "library/video_manage.h"
#include "notify/notify_mgr.h"
#include "support/fake_player.h"
#include "ui/ui_mgr.h"

namespace {

using frame_test::FrameFixture;
using frame_test::kMainWindowStyle;

// Xvfb's one monitor is 1280x1024 and its work area is the whole screen.
constexpr RECT kDefaultWindow{160, 242, 1120, 782};

// Dispatches messages until WM_QUIT arrives (true) or the time is up.
bool PumpUntilQuit(DWORD timeout_ms = 2000) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeout_ms) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return true;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return false;
}

bool FileExists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

using MainFrameTest = FrameFixture;

TEST_F(MainFrameTest, CreationBuildsTheSkinAttachesTheEngineAndHostsTheListPanel) {
  ASSERT_TRUE(OpenFrame());
  const HWND window = Window();
  EXPECT_EQ(FindWindowW(CMainFrame::kWindowClassName, CMainFrame::kWindowTitle), window);
  EXPECT_EQ(GetPropW(window, L"QIRPLAYER_CLT"), reinterpret_cast<HANDLE>(1));
  EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_CLIPCHILDREN);
  EXPECT_EQ(GetClassLongW(window, GCL_STYLE) & CS_DBLCLKS, static_cast<DWORD>(CS_DBLCLKS));

  EXPECT_EQ(frame_->GetWindowMode(), FrameNormal) << "every frame control was found";
  const RECT rc = WindowRect(window);
  EXPECT_TRUE(EqualRect(&rc, &kDefaultWindow)) << rc.left << "," << rc.top << " " << rc.right << "," << rc.bottom;

  EXPECT_EQ(engine_.attached_window, window);
  EXPECT_NE(engine_.attached_notify, nullptr);
  auto* player = Find(L"PlayerContainer");
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->GetInterface(L"PlayerContainer"), nullptr) << "built by the frame's callback";
  ASSERT_FALSE(engine_.video_rects.empty());
  EXPECT_TRUE(EqualRect(&engine_.video_rects.back(), &player->GetPos())) << "the video follows the container";
  EXPECT_GT(player->GetWidth(), 0);

  auto* list = static_cast<DuiLib::CContainerUI*>(Find(L"ListContainer")->GetInterface(L"Container"));
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_NE(dynamic_cast<frame_test::RecordingPanel*>(list->GetItemAt(0)), nullptr);
  EXPECT_GT(list->GetItemAt(0)->GetWidth(), 0) << "the panel fills the list area";
  EXPECT_EQ(list->GetPos().right, player->GetPos().right + list->GetWidth()) << "the list is right of the video";
}

TEST_F(MainFrameTest, OnlyTheFirstEraseOfTheBackgroundPaintsBlack) {
  // Not shown, so that no paint of its own erases first.
  frame_ = base::MakeRefCounted<CMainFrame>();
  ASSERT_NE(frame_->Create(nullptr, CMainFrame::kWindowTitle, kMainWindowStyle & ~WS_VISIBLE, 0, 0, 0, 64, 64,
                           nullptr),
            nullptr);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 8, 8};
  const auto fill_white = [&] { FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))); };

  fill_white();
  EXPECT_EQ(SendMessageW(Window(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(0, 0, 0));
  fill_white();
  EXPECT_EQ(SendMessageW(Window(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 1);
  EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 255, 255));

  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

// Every road to the close: each stops the engine, lets the list module save
// the library and delete its panel (taken out of the window first), and ends
// the loop without destroying the window.
struct CloseRoad {
  const char* name;
  void (*take)(HWND window, CMainFrame* frame);
};

class CloseRoadTest : public FrameFixture, public ::testing::WithParamInterface<CloseRoad> {};

TEST_P(CloseRoadTest, StopsSavesTakesThePanelOutAndEndsTheLoop) {
  ASSERT_TRUE(OpenFrame());
  const std::wstring play_list = app::AppPaths::Get().GetPlayListFile();
  ASSERT_FALSE(FileExists(play_list));
  auto* list = static_cast<DuiLib::CContainerUI*>(Find(L"ListContainer")->GetInterface(L"Container"));
  QuitPosted();

  GetParam().take(Window(), frame_.get());
  EXPECT_TRUE(PumpUntilQuit()) << "the loop goes on";
  EXPECT_EQ(engine_.stops, 1);
  EXPECT_EQ(journal_, std::vector<std::wstring>{L"deleted"});
  EXPECT_EQ(list->GetCount(), 0) << "the container still lists a deleted panel";
  EXPECT_TRUE(FileExists(play_list)) << "the library was not saved";
  EXPECT_TRUE(IsWindow(Window())) << "the start-up ends the window, not the close";

  // A second close finds nothing left to do.
  SendMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(engine_.stops, 1);
  EXPECT_EQ(journal_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, CloseRoadTest,
    ::testing::Values(
        CloseRoad{"SystemClose", [](HWND w, CMainFrame*) { SendMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        CloseRoad{"CloseMessageFromAnotherProgram",
                  [](HWND w, CMainFrame*) {
                    COPYDATASTRUCT cds{app::COPYDATA_CLOSE, 0, nullptr};
                    EXPECT_EQ(SendMessageW(w, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 0);
                  }},
        CloseRoad{"ExitChosenInTheApplicationMenu",
                  [](HWND, CMainFrame* frame) {
                    auto& pm = frame->paint_manager();
                    pm.SendNotify(pm.FindControl(std::wstring_view(L"BtnMenu")), DuiLib::kNotifyItemClick, 0,
                                  IDM_EXIT);
                  }},
        CloseRoad{"ClickNotificationOfTheCloseButton",
                  [](HWND, CMainFrame* frame) {
                    auto& pm = frame->paint_manager();
                    pm.SendNotify(pm.FindControl(std::wstring_view(L"closebtn")), DuiLib::kNotifyClick);
                  }}),
    [](const ::testing::TestParamInfo<CloseRoad>& info) { return std::string(info.param.name); });

TEST_F(MainFrameTest, AWindowDestroyedOtherwiseStillStopsSavesAndEndsTheLoop) {
  ASSERT_TRUE(OpenFrame());
  QuitPosted();
  const HWND window = Window();
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(QuitPosted());
  EXPECT_EQ(engine_.stops, 1);
  EXPECT_EQ(journal_, std::vector<std::wstring>{L"deleted"});
  EXPECT_TRUE(FileExists(app::AppPaths::Get().GetPlayListFile()));
}

TEST_F(MainFrameTest, SystemMaximizeChangesNothingWhileMinimizeAndRestoreWork) {
  ASSERT_TRUE(OpenFrame());
  const RECT before = WindowRect(Window());
  EXPECT_EQ(SendMessageW(Window(), WM_SYSCOMMAND, SC_MAXIMIZE, 0), 0);
  duilib_test::PumpFor(50);
  EXPECT_FALSE(IsZoomed(Window()));
  const RECT after = WindowRect(Window());
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(frame_->GetWindowMode(), FrameNormal);
  EXPECT_TRUE(Find(L"maxbtn")->IsVisible());

  SendMessageW(Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(Window()));
  SendMessageW(Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(Window()));
}

TEST_F(MainFrameTest, MinMaxInfoTakesTheSkinsMinimumAndTheMonitorsWorkArea) {
  ASSERT_TRUE(OpenFrame());
  MINMAXINFO info{};
  info.ptMaxTrackSize = POINT{7777, 8888};
  EXPECT_EQ(SendMessageW(Window(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
  EXPECT_EQ(info.ptMinTrackSize.x, 905);
  EXPECT_EQ(info.ptMinTrackSize.y, 539);
  EXPECT_EQ(info.ptMaxPosition.x, 0);
  EXPECT_EQ(info.ptMaxPosition.y, 0);
  EXPECT_EQ(info.ptMaxSize.x, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(info.ptMaxSize.y, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_EQ(info.ptMaxTrackSize.x, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(info.ptMaxTrackSize.y, 8888) << "the maximum tracking height is the system's";
}

TEST_F(MainFrameTest, HitTestOfTheSkinsCaptionButtonsAndEdges) {
  ASSERT_TRUE(OpenFrame());
  const RECT rc = WindowRect(Window());
  const auto hit_at_control = [&](const wchar_t* name) {
    POINT pt = CentreOf(Find(name));
    ClientToScreen(Window(), &pt);
    return SendMessageW(Window(), WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
  };
  const auto hit_at_screen = [&](int x, int y) { return SendMessageW(Window(), WM_NCHITTEST, 0, MAKELPARAM(x, y)); };
  EXPECT_EQ(hit_at_control(L"videoname"), HTCAPTION);
  EXPECT_EQ(hit_at_control(L"logo"), HTCAPTION);
  EXPECT_EQ(hit_at_control(L"closebtn"), HTCLIENT);
  EXPECT_EQ(hit_at_control(L"BtnMenu"), HTCLIENT);
  EXPECT_EQ(hit_at_control(L"barTopMostYes"), HTCLIENT);
  EXPECT_EQ(hit_at_control(L"PlayerContainer"), HTCLIENT);
  EXPECT_EQ(hit_at_screen(rc.left + 2, rc.top + 2), HTTOPLEFT);
  EXPECT_EQ(hit_at_screen(rc.right - 3, rc.bottom - 3), HTBOTTOMRIGHT);
  EXPECT_EQ(hit_at_screen(rc.left + 2, (rc.top + rc.bottom) / 2), HTLEFT);
}

TEST_F(MainFrameTest, NonClientActivationAndTheOnePixelEdge) {
  ASSERT_TRUE(OpenFrame());
  EXPECT_EQ(SendMessageW(Window(), WM_NCACTIVATE, FALSE, 0), 1);
  EXPECT_EQ(SendMessageW(Window(), WM_NCACTIVATE, TRUE, 0), 0);

  // A popup window without WS_SYSMENU has no system menu under Wine, so the
  // graying of its move and size commands is not exercised here.
  EXPECT_EQ(SendMessageW(Window(), WM_NCPAINT, 1, 0), 0);
  HDC dc = GetWindowDC(Window());
  const RECT rc = WindowRect(Window());
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, rc.right - rc.left - 1, rc.bottom - rc.top - 1), RGB(0, 0, 0));
  ReleaseDC(Window(), dc);
}

TEST_F(MainFrameTest, MovingWhileMaximizedSwapsTheButtonsButKeepsTheMode) {
  ASSERT_TRUE(OpenFrame());
  frame_->SetWindowMode(FrameMaximized);
  ASSERT_TRUE(IsZoomed(Window()));
  ASSERT_TRUE(Find(L"restorebtn")->IsVisible());
  RECT moving = WindowRect(Window());
  EXPECT_EQ(SendMessageW(Window(), WM_MOVING, WMSZ_TOP, reinterpret_cast<LPARAM>(&moving)), 0);
  EXPECT_TRUE(Find(L"maxbtn")->IsVisible());
  EXPECT_FALSE(Find(L"restorebtn")->IsVisible());
  EXPECT_EQ(frame_->GetWindowMode(), FrameMaximized);
}

TEST_F(MainFrameTest, ChosenMenuItemArrivesAsAPostedCommand) {
  ASSERT_TRUE(OpenFrame());
  auto& pm = frame_->paint_manager();
  pm.SendNotify(Find(L"BtnMenu"), DuiLib::kNotifyItemClick, 0, IDM_ABOUT);
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, Window(), UM_APPMENU_COMMAND, UM_APPMENU_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>(IDM_ABOUT));
  EXPECT_EQ(msg.lParam, 0);
  // A notification without a sender is nobody's.
  DuiLib::TNotifyUI orphan;
  orphan.sType = DuiLib::kNotifyItemClick;
  orphan.lParam = IDM_EXIT;
  frame_->Notify(orphan);
  EXPECT_FALSE(PeekMessageW(&msg, Window(), UM_APPMENU_COMMAND, UM_APPMENU_COMMAND, PM_REMOVE));
  // An id that is no command does nothing.
  EXPECT_EQ(SendMessageW(Window(), UM_APPMENU_COMMAND, 12345, 0), 0);
  EXPECT_FALSE(QuitPosted());
}

// The about and settings commands each run their dialog modally, owned by
// the main window; a hand on another thread looks at it and closes it.
TEST_F(MainFrameTest, AboutAndSettingsCommandsRunTheirDialogOwnedByTheMainWindow) {
  ASSERT_TRUE(OpenFrame());
  struct Case {
    WPARAM command;
    const wchar_t* title;
  };
  for (const Case& c : {Case{IDM_ABOUT, L"关于欧瓦影音"}, Case{IDM_SETTINGS, L"选项设置"}}) {
    std::atomic<HWND> owner{nullptr};
    std::atomic<bool> owner_disabled{false};
    std::wstring title;
    const HWND main_window = Window();
    std::thread hand([&] {
      for (int i = 0; i < 500; ++i) {
        HWND dialog = FindWindowW(L"CommonDlg2", nullptr);
        if (dialog && IsWindowVisible(dialog)) {
          wchar_t text[64] = {};
          GetWindowTextW(dialog, text, 64);
          title = text;
          owner = GetWindow(dialog, GW_OWNER);
          owner_disabled = IsWindowEnabled(main_window) == FALSE;
          PostMessageW(dialog, WM_CLOSE, 0, 0);
          return;
        }
        Sleep(10);
      }
    });
    // Returns when the dialog's modal run is over.
    SendMessageW(Window(), UM_APPMENU_COMMAND, c.command, 0);
    hand.join();
    EXPECT_EQ(owner.load(), Window()) << "no dialog owned by the main window for " << c.command;
    EXPECT_EQ(title, c.title);
    EXPECT_TRUE(owner_disabled.load()) << "the dialog was not modal";
    EXPECT_TRUE(IsWindowEnabled(Window())) << "the main window stays disabled";
  }
  EXPECT_EQ(engine_.stops, 0) << "the dialogs close nothing";
}

TEST_F(MainFrameTest, PendingLinkIsFiledAndPlayedOnceTheWindowExists) {
  app::LinkContentId id{};
  id.fill(9);
  const std::wstring link = base::Utf8ToWide(app::MakeLink(0x100000000ull + 5, id, "news.mp4"));
  frame_ = base::MakeRefCounted<CMainFrame>();
  frame_->SetPendingPlayTarget(link);
  ASSERT_NE(frame_->Create(nullptr, CMainFrame::kWindowTitle, kMainWindowStyle, WS_EX_ACCEPTFILES, 0, 0, 0, 0,
                           nullptr),
            nullptr);
  EXPECT_TRUE(CVideoManage::GetInstance()->FindVideo(link, false)) << "the link was not filed";
  EXPECT_EQ(journal_, std::vector<std::wstring>{L"play " + link});
}

TEST_F(MainFrameTest, UiModuleDrivesTheCaptionTheListAndTheModeAndForgetsAGoneFrame) {
  auto ui = base::MakeRefCounted<app::ui::UIMgr>();
  EXPECT_EQ(ui->GetWindowMode(), app::ui::UIMgr::kNoFrameWindowMode) << "no frame yet";
  ASSERT_TRUE(OpenFrame());

  ui->SetVideoName(L"海边的日落.mp4");
  EXPECT_EQ(Find(L"videoname")->GetText(), L"海边的日落.mp4");

  const int video_width = Find(L"PlayerContainer")->GetWidth();
  ui->SetListHidden(true);
  duilib_test::Repaint(Window());
  EXPECT_FALSE(Find(L"ListContainer")->IsVisible());
  EXPECT_FALSE(ui->IsTopMost()) << "hiding the list leaves keep-on-top alone";
  RECT client{};
  GetClientRect(Window(), &client);
  EXPECT_EQ(engine_.video_rects.back().right, client.right) << "the video takes the list's room";
  EXPECT_GT(Find(L"PlayerContainer")->GetWidth(), video_width);
  ui->SetListHidden(false);
  duilib_test::Repaint(Window());
  EXPECT_TRUE(Find(L"ListContainer")->IsVisible());
  EXPECT_EQ(Find(L"PlayerContainer")->GetWidth(), video_width);

  ui->SetTopMost(true);
  EXPECT_TRUE(ui->IsTopMost());
  EXPECT_TRUE(ExStyle(Window()) & WS_EX_TOPMOST);
  EXPECT_TRUE(Find(L"barTopMostNo")->IsVisible());
  EXPECT_FALSE(Find(L"barTopMostYes")->IsVisible());

  ui->SetWindowMode(9);
  EXPECT_EQ(ui->GetWindowMode(), 9);

  SetMainFrame(nullptr);
  frame_.reset();
  EXPECT_EQ(ui->GetWindowMode(), app::ui::UIMgr::kNoFrameWindowMode);
  EXPECT_FALSE(ui->IsTopMost());
}

TEST_F(MainFrameTest, TheCaptionNamesTheEntryThatPlaysAndClearsWhenItStops) {
  ASSERT_TRUE(OpenFrame());
  app::LinkContentId id{};
  id.fill(3);
  const std::wstring link = base::Utf8ToWide(app::MakeLink(0x100000000ull + 9, id, "晚间新闻.mp4"));
  app::GetListMgr()->AddLink(link);
  auto* bus = dynamic_cast<app::notify::INotifyMgr*>(app::GetModule(app::MODULE_NOTIFY));
  ASSERT_NE(bus, nullptr);
  auto* label = Find(L"videoname");

  test_support::FakeRecord started(player::kStateStarted, link, 60);
  engine_.current = &started;
  bus->NotifyEvent(app::notify::EVENT_PLAYED_VIDEO_UPDATE, nullptr);
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return label->GetText() == L"晚间新闻.mp4"; }))
      << "caption shows \"" << base::WideToUtf8(label->GetText()) << "\"";

  test_support::FakeRecord paused(player::kStatePaused, link, 60);
  engine_.current = &paused;
  bus->NotifyEvent(app::notify::EVENT_PLAYED_VIDEO_UPDATE, nullptr);
  duilib_test::PumpFor(200);
  EXPECT_EQ(label->GetText(), L"晚间新闻.mp4") << "a pause keeps the name";

  test_support::FakeRecord stopped(player::kStateStopped, link, 60);
  engine_.current = &stopped;
  bus->NotifyEvent(app::notify::EVENT_PLAYED_VIDEO_UPDATE, nullptr);
  EXPECT_TRUE(duilib_test::PumpUntil([&] { return label->GetText().empty(); }));
  engine_.current = nullptr;
}

TEST_F(MainFrameTest, ASkinWithoutTheRootGivesABareWindowThatStillCloses) {
  duilib_test::ScratchSkin skin;
  skin.Write(L"skin.xml", L"<Window size=\"400,300\"><VerticalLayout name=\"elsewhere\"/></Window>");
  ASSERT_TRUE(OpenFrame());
  EXPECT_FALSE(frame_->HasSkin());
  EXPECT_EQ(engine_.attached_window, nullptr) << "no engine without the root";
  EXPECT_EQ(static_cast<app::list::ListMgr*>(app::GetListMgr())->panel(), nullptr) << "no panel without the root";
  EXPECT_EQ(frame_->GetWindowMode(), 0) << "no initial centring without the frame controls";
  frame_->SetWindowMode(FrameMaximized);
  EXPECT_EQ(frame_->GetWindowMode(), 0) << "no modes without a player container";
  EXPECT_FALSE(IsZoomed(Window()));
  frame_->SetVideoName(L"x");
  frame_->SetListHidden(true);
  EXPECT_FALSE(frame_->IsListHidden());

  QuitPosted();
  SendMessageW(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(QuitPosted()) << "without a close button the system's close still ends the program";
}

// The start discards a window it could not build from the skin (and then
// shows a message box): that must neither save nor post the quit message.
TEST_F(MainFrameTest, AWindowWithoutItsSkinIsDiscardedWithoutClosingAnything) {
  const struct {
    const char* label;
    const wchar_t* layout;  // null: no skin.xml at all
  } cases[] = {
      {"no skin.xml", nullptr},
      {"skin.xml without the root", L"<Window size=\"400,300\"><VerticalLayout name=\"elsewhere\"/></Window>"},
      {"skin.xml that is not XML", L"<Window size=\"400,300\"><VerticalLayout"},
  };
  for (const auto& c : cases) {
    duilib_test::ScratchSkin skin;
    if (c.layout) skin.Write(L"skin.xml", c.layout);
    ASSERT_TRUE(OpenFrame()) << c.label;
    EXPECT_FALSE(frame_->HasSkin()) << c.label;
    QuitPosted();
    const HWND window = Window();
    frame_->DiscardWindow();
    EXPECT_FALSE(IsWindow(window)) << c.label;
    EXPECT_FALSE(QuitPosted()) << c.label << ": a quit was posted, which would end the start's message box";
    frame_.reset();
  }
}

}  // namespace
