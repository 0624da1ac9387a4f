// The road of a play through the real pieces: the store asks the engine to
// play, the engine's reports travel the bus to the DATA thread and back to
// the UI thread, and the store plays the follower when an entry ends.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/app_paths.h"
#include "apputil/app_thread.h"
#include "frame/main_frame.h"
#include "support/headless_list_view.h"
#include "support/pump.h"
#include "support/temp_folder.h"
#include "library/video_manage.h"
#include "program/module_composition.h"
#include "module/module_mgr.h"
#include "play/player_mgr.h"

namespace {

using test_support::ProgramFolder;

using test_support::PumpUntil;

TEST(PlayRoadTest, EndedEntryIsFollowedByTheNextOfTheFolderInListOrder) {
  test_support::ScopedTempFolder temp(L"road");
  const std::wstring& data = temp.path();
  const std::wstring films = temp.Join(L"films");
  CreateDirectoryW(films.c_str(), nullptr);
  for (const wchar_t* name : {L"a_clip.mp4", L"b_clip.mkv"}) {
    const std::wstring source = ProgramFolder() + L"media\\" +
                                (name[0] == L'a' ? L"clip_h264_aac.mp4" : L"clip_h264_aac.mkv");
    ASSERT_TRUE(CopyFileW(source.c_str(), (films + L"\\" + name).c_str(), FALSE)) << name;
  }
  app::AppPaths::Get().InitForTesting(data, ProgramFolder());

  CVideoManage::GetInstance()->ResetForTesting();  // the store is the process's
  Common::app_thread::AppInitializeMainThread();
  Common::app_thread::AppCreateOtherThreads();
  app::InstallShellComposition();
  app::GetModuleMgr()->InitModules();
  {
    CVideoManage* store = CVideoManage::GetInstance();
    HeadlessLocalListView view(*store);
    view.SetPlayMode(PlaySequence);
    store->LoadPlayList();
    store->AddFolder(films);
    ASSERT_EQ(store->AllVideos().size(), 2u);

    // The engine shows its video inside the main window, as at start-up.
    auto frame = base::MakeRefCounted<CMainFrame>();
    ASSERT_NE(frame->Create(nullptr, CMainFrame::kWindowTitle, WS_POPUP | WS_VISIBLE, 0, 0, 0, 320, 200,
                            nullptr),
              nullptr);
    ASSERT_NE(app::GetPlayerMgr()->GetPlayer(), nullptr) << "the engine library is beside the tests";

    CAutoRefPtr<IVideo> first = store->FindVideo(films + L"\\a_clip.mp4", true);
    CAutoRefPtr<IVideo> second = store->FindVideo(films + L"\\b_clip.mkv", true);
    ASSERT_TRUE(first && second);
    store->PlayVideo(first.get());

    EXPECT_TRUE(PumpUntil([&] { return first->GetDuration() > 0; }, 15000))
        << "the started report never reached the store";
    EXPECT_EQ(first->GetDuration(), 2);
    EXPECT_TRUE(PumpUntil([&] { return second->GetDuration() > 0; }, 20000))
        << "the follower was not played after the first entry ended";
    EXPECT_TRUE(AsVideo(first.get())->Played);
    EXPECT_EQ(store->GetCurrentVideo().get(), second.get());

    app::GetModuleMgr()->UninitModules();
    store->SetListView(nullptr);
  }
  Common::app_thread::AppShutdownThreadsAndCleanUp();
  CVideoManage::GetInstance()->ResetForTesting();
}

}  // namespace
