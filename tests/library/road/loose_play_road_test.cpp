// The road of a loose file on the real engine: the store sends the file with
// its directory as the folder text, the engine hands that text back in every
// report, and the reports must still reach the loose entry: its played mark,
// duration, row state and resume position, and the follower of the list
// played in order.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/app_paths.h"
#include "base/atomic_file.h"
#include "program/module_composition.h"
#include "apputil/app_thread.h"
#include "frame/main_frame.h"
#include "list/list_mgr.h"
#include "library/video_manage.h"
#include "module/module_mgr.h"
#include "play/player_mgr.h"
#include "support/headless_list_view.h"
#include "support/pump.h"
#include "support/temp_folder.h"

namespace {

using test_support::PumpFor;
using test_support::PumpUntil;

using test_support::ProgramFolder;

std::string ReadFileBytes(const std::wstring& path) {
  std::vector<char> bytes;
  bool missing = false;
  if (!base::ReadWholeFile(path, &bytes, &missing)) return {};
  return std::string(bytes.begin(), bytes.end());
}

// The VideoId element of the file that names this path, as text.
std::string ElementOf(const std::string& file, const std::string& path) {
  const std::size_t at = file.find("VideoPath=\"" + path + "\"");
  if (at == std::string::npos) return {};
  const std::size_t open = file.rfind('<', at);
  return file.substr(open, file.find('>', at) - open + 1);
}

TEST(LooseFileRoadTest, LooseClipOnTheRealEngineIsMarkedResumedAndFollowedInListOrder) {
  test_support::ScopedTempFolder data(L"loose-road");
  const std::wstring clips = data.Join(L"clips");
  CreateDirectoryW(clips.c_str(), nullptr);
  const std::wstring first_path = clips + L"\\a_long.mp4";   // 6 s
  const std::wstring second_path = clips + L"\\b_clip.mkv";  // 2 s
  ASSERT_TRUE(CopyFileW((ProgramFolder() + L"media\\long_h264_aac.mp4").c_str(), first_path.c_str(), FALSE));
  ASSERT_TRUE(CopyFileW((ProgramFolder() + L"media\\clip_h264_aac.mkv").c_str(), second_path.c_str(), FALSE));
  app::AppPaths::Get().InitForTesting(data.path(), ProgramFolder());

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
    CAutoRefPtr<IVideo> first = store->AddVideoByPath(first_path, AddOriginAddDialog, false, L"", false, true, 0, L"", 0);
    CAutoRefPtr<IVideo> second =
        store->AddVideoByPath(second_path, AddOriginAddDialog, false, L"", false, true, 0, L"", 0);
    ASSERT_TRUE(first && second);
    ASSERT_FALSE(first->GetHasFolder());
    ASSERT_EQ(first->GetFolderPath(), clips) << "a loose file's folder path is its directory";

    auto frame = base::MakeRefCounted<CMainFrame>();
    ASSERT_NE(frame->Create(nullptr, CMainFrame::kWindowTitle, WS_POPUP | WS_VISIBLE, 0, 0, 0, 320, 200, nullptr),
              nullptr);
    IPlayerInstance* engine = app::GetPlayerMgr()->GetPlayer();
    ASSERT_NE(engine, nullptr) << "the engine library is beside the tests";

    // The user activates the first row.
    store->PlayVideo(first.get());
    ASSERT_TRUE(PumpUntil([&] { return first->GetDuration() > 0; }, 15000))
        << "the started report never reached the loose entry";
    EXPECT_EQ(first->GetDuration(), 6);
    EXPECT_EQ(first->GetVideoTime(), L"00 : 06");
    EXPECT_TRUE(AsVideo(first.get())->Played);
    EXPECT_EQ(view.LookOf(first->GetNodeId()).play_status, 1) << "the row shows the playing mark";
    EXPECT_EQ(view.GetPlayingNode(), first->GetNodeId());

    // Paused after a while; the engine's record of the pause carries the
    // position, which the store keeps for the resume.
    PumpFor(1600);
    ASSERT_TRUE(engine->Pause());
    ASSERT_TRUE(PumpUntil([&] { return first->GetPlayState() == PlayStatePaused; }, 5000))
        << "the pause report never reached the loose entry";
    EXPECT_EQ(view.LookOf(first->GetNodeId()).play_status, 2);
    player::IPlayerVideo* paused = nullptr;
    engine->GetCurrentVideo(&paused);
    ASSERT_NE(paused, nullptr);
    const int position = paused->GetTime();
    EXPECT_GE(position, 1);
    app::GetListMgr()->ReplacePlayedVideo(paused);
    paused->Release();
    EXPECT_EQ(first->GetPlayPosition(), position);
    ASSERT_TRUE(store->SavePlayList());
    const std::string element = ElementOf(ReadFileBytes(app::AppPaths::Get().GetPlayListFile()),
                                          std::string(first_path.begin(), first_path.end()));
    EXPECT_NE(element.find("PlayPostion=\"" + std::to_string(position) + "\""), std::string::npos) << element;
    EXPECT_NE(element.find("Played=\"1\""), std::string::npos) << element;
    EXPECT_NE(element.find("Duration=\"6\""), std::string::npos) << element;

    // Played on to its end, it is followed by the next row.
    ASSERT_TRUE(engine->Resume());
    EXPECT_TRUE(PumpUntil([&] { return second->GetDuration() > 0; }, 20000))
        << "the follower was not played after the loose entry ended";
    EXPECT_EQ(first->GetPlayPosition(), 0) << "an entry played to its end starts from the beginning next time";
    EXPECT_EQ(first->GetPlayState(), PlayStateEnded);
    EXPECT_EQ(store->GetCurrentVideo().get(), second.get());
    EXPECT_EQ(second->GetDuration(), 2);
    EXPECT_TRUE(AsVideo(second.get())->Played);

    engine->StopPlayback();
    PumpFor(300);
    app::GetModuleMgr()->UninitModules();
    store->SetListView(nullptr);
  }
  Common::app_thread::AppShutdownThreadsAndCleanUp();
  CVideoManage::GetInstance()->ResetForTesting();
}

}  // namespace
