#include "list/list_mgr.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "app/app_paths.h"
#include "app/link_parser.h"
#include "app/single_instance.h"
#include "app/skin_folder.h"
#include "apputil/app_thread.h"
#include "base/scoped_handle.h"
#include "base/strings.h"
#include "duilib/paint_manager.h"
#include "frame/main_frame.h"
#include "library/video_manage.h"
#include "program/module_composition.h"
#include "module/module_mgr.h"
#include "notify/notify_mgr.h"
#include "play/player_mgr.h"
#include "support/fake_player.h"
#include "support/pump.h"
#include "support/temp_folder.h"

namespace {

using test_support::FakeEngine;
using Record = test_support::FakeRecord;
using Common::app_thread::AppThread;

std::wstring MakeLink(int id_byte, const std::string& name) {
  app::LinkContentId id{};
  id.fill(static_cast<std::uint8_t>(id_byte));
  return base::Utf8ToWide(app::MakeLink(0x100000000ull + 77, id, name));
}

class FakePanel final : public ILocalPanel {
 public:
  explicit FakePanel(std::vector<std::wstring>* journal) : journal_(journal) {}
  ~FakePanel() override { journal_->push_back(L"deleted"); }
  DuiLib::CControlUI* GetControl() noexcept override { return nullptr; }
  bool PlayVideoByPath(const std::wstring& path) override {
    journal_->push_back(L"play " + path);
    return true;
  }
  void OpenAddFiles(int origin) override { journal_->push_back(L"add files " + std::to_wstring(origin)); }

 private:
  std::vector<std::wstring>* journal_;
};

// A running shell: named threads, the real modules, the library in a folder
// of the test's own, and the player module swapped for one on a fake engine.
class ListModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::AppPaths::Get().InitForTesting(folder_.path(), folder_.path());
    CVideoManage::GetInstance()->ResetForTesting();  // nothing of an earlier test

    Common::app_thread::AppInitializeMainThread();
    Common::app_thread::AppCreateOtherThreads();
    app::InstallShellComposition();
    app::GetModuleMgr()->InitModules();
    players_ = base::MakeRefCounted<app::play::PlayerMgr>(app::play::EngineLibrary{
        [this]() -> IPlayerInstance* {
          ++creates_;
          return &engine_;
        },
        [](IPlayerInstance*) {}});
    app::GetModuleMgr()->UnregisterModule(app::MODULE_PLAYER);
    app::GetModuleMgr()->RegisterModule(app::MODULE_PLAYER, players_.get());
    list_ = app::GetListMgr();
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override {
    app::list::ListMgr::SetPanelFactory(nullptr);
    app::GetModuleMgr()->UninitModules();
    Common::app_thread::AppShutdownThreadsAndCleanUp();
    CVideoManage::GetInstance()->ResetForTesting();
  }

  static bool PumpUntil(const std::function<bool()>& done) { return test_support::PumpUntil(done); }

  test_support::ScopedTempFolder folder_{L"list"};
  FakeEngine engine_;
  int creates_ = 0;
  base::scoped_refptr<app::play::PlayerMgr> players_;
  app::list::IListMgr* list_ = nullptr;
};

TEST_F(ListModuleTest, HandedOverLinkIsTrimmedAndFiledInTheRunningLibrary) {
  CVideoManage::GetInstance()->LoadPlayList();
  const std::wstring link = MakeLink(4, "clip.mkv");
  const std::wstring padded = L" \r\n" + link + L"\t\n";
  COPYDATASTRUCT cds{app::COPYDATA_ADD_LINK, static_cast<DWORD>(padded.size() * 2),
                     const_cast<wchar_t*>(padded.data())};
  auto frame = base::MakeRefCounted<CMainFrame>();
  ASSERT_NE(frame->Create(nullptr, CMainFrame::kWindowTitle, WS_POPUP, 0, 0, 0, 0, 0, nullptr), nullptr);
  SendMessageW(frame->GetHWND(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));

  CAutoRefPtr<IVideo> filed = CVideoManage::GetInstance()->FindVideo(link, false);
  ASSERT_TRUE(filed);
  EXPECT_EQ(filed->GetName(), L"clip.mkv");
  EXPECT_EQ(filed->GetFileSize(), 77u) << "the low 32 bits of the link's number";
  EXPECT_NE(CVideoManage::GetInstance()->GetDocumentText().find(link), std::wstring::npos);

  // A text the store does not accept files nothing.
  const size_t before = CVideoManage::GetInstance()->AllVideos().size();
  list_->AddLink(L"orvahd://1/AAAA/BBBB/x.mp4");
  EXPECT_EQ(CVideoManage::GetInstance()->AllVideos().size(), before);

  // A media file's path handed over is not filed: anyone may send this
  // message, and a filed path would be opened.
  const std::wstring path = folder_.Join(L"sent.mp4");
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "0123456789abcdef", 16, &written, nullptr);
  CloseHandle(file);
  COPYDATASTRUCT path_cds{app::COPYDATA_ADD_LINK, static_cast<DWORD>(path.size() * 2),
                          const_cast<wchar_t*>(path.data())};
  SendMessageW(frame->GetHWND(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&path_cds));
  EXPECT_FALSE(CVideoManage::GetInstance()->FindVideo(path, false));
  EXPECT_EQ(CVideoManage::GetInstance()->AllVideos().size(), before);
}

TEST_F(ListModuleTest, EngineReportReachesTheStoreThroughTheBusAndTheUiThread) {
  const std::wstring link = MakeLink(6, "talk.mp4");
  list_->AddLink(link);
  ASSERT_TRUE(CVideoManage::GetInstance()->FindVideo(link, false));
  Record started(player::kStateStarted, link, 125);
  engine_.current = &started;
  EXPECT_EQ(creates_, 0) << "no engine before the first report";

  auto* bus = dynamic_cast<app::notify::INotifyMgr*>(app::GetModule(app::MODULE_NOTIFY));
  ASSERT_NE(bus, nullptr);
  bus->NotifyEvent(app::notify::EVENT_PLAYED_VIDEO_UPDATE, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return engine_.current_requests > 0; }));
  EXPECT_EQ(creates_, 1) << "the report creates the engine instance";
  EXPECT_EQ(CVideoManage::GetInstance()->FindVideo(link, false)->GetDuration(), 125);
  EXPECT_EQ(started.refs, 1u) << "the record's reference is dropped";

  // Other event types are not the list's business.
  bus->NotifyEvent(static_cast<app::notify::EventType>(6001), nullptr);
  const int requests = engine_.current_requests;
  bus->NotifyEvent(app::notify::EVENT_PLAYED_VIDEO_UPDATE, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return engine_.current_requests > requests; }));
  EXPECT_EQ(engine_.current_requests, requests + 1);
}

TEST_F(ListModuleTest, PanelOperationsNeedAPanelAndDestroyingSavesTheLibraryOnce) {
  list_->PlayByPath(L"C:\\x.mp4");
  list_->OpenAddFiles();
  list_->DestroyPanel();
  EXPECT_EQ(list_->CreatePanel(nullptr), nullptr) << "no list area, no panel";

  std::vector<std::wstring> journal;
  app::list::ListMgr::SetPanelFactory([&](DuiLib::CPaintManagerUI*) {
    return std::make_unique<FakePanel>(&journal);
  });
  ASSERT_NE(list_->CreatePanel(nullptr), nullptr);
  CVideoManage::GetInstance()->LoadPlayList();
  list_->AddLink(MakeLink(8, "saved.mp4"));
  list_->PlayByPath(L"C:\\films\\a.mp4");
  list_->OpenAddFiles();
  EXPECT_EQ(GetFileAttributesW(app::AppPaths::Get().GetPlayListFile().c_str()), INVALID_FILE_ATTRIBUTES);

  list_->DestroyPanel();
  list_->DestroyPanel();
  EXPECT_EQ(journal, (std::vector<std::wstring>{L"play C:\\films\\a.mp4", L"add files 2", L"deleted"}));
  HANDLE file = CreateFileW(app::AppPaths::Get().GetPlayListFile().c_str(), GENERIC_READ, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "the library was written before the panel went";
  CloseHandle(file);
}

TEST_F(ListModuleTest, AClosingPanelStopsAFolderAddAndWritesWhatItFiled) {
  const std::wstring top = folder_.path() + L"\\Scanned";
  CreateDirectoryW(top.c_str(), nullptr);
  constexpr int kFiles = 1500;
  for (int i = 0; i < kFiles; ++i) {
    const std::wstring path = top + L"\\clip " + std::to_wstring(i) + L".mp4";
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "data", 4, &written, nullptr);
    CloseHandle(file);
  }
  std::vector<std::wstring> journal;
  app::list::ListMgr::SetPanelFactory([&](DuiLib::CPaintManagerUI*) { return std::make_unique<FakePanel>(&journal); });
  ASSERT_NE(list_->CreatePanel(nullptr), nullptr);
  CVideoManage* store = CVideoManage::GetInstance();
  store->LoadPlayList();
  std::size_t seen = 0;
  store->SetFolderAddProgress([&](std::size_t files) { seen = files; });
  bool cancelled = false;
  store->AddFolderInBackground(top, [&](const FolderAddResult& r) { cancelled = r.kind == FolderAddResult::kCancelled; });
  ASSERT_TRUE(PumpUntil([&] { return seen > 0; }));
  // The worker waits from here, so the close comes in the middle of the scan.
  const base::win::ScopedHandle gate_event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  HANDLE gate = gate_event.get();
  AppThread::PostTask(AppThread::BACKGROUND, ORVA_FROM_HERE, [gate] { WaitForSingleObject(gate, 10000); });
  test_support::PumpFor(100);

  list_->DestroyPanel();
  SetEvent(gate);
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(store->FolderAddsRunning());
  const std::size_t kept = store->AllVideos().size();
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, static_cast<std::size_t>(kFiles));
  // The file holds the folder with exactly what was filed.
  std::string written;
  {
    HANDLE file = CreateFileW(app::AppPaths::Get().GetPlayListFile().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read) written.append(buffer, read);
    CloseHandle(file);
  }
  EXPECT_NE(written.find("<FolderId"), std::string::npos);
  std::size_t entries = 0;
  for (std::size_t at = written.find("<VideoId"); at != std::string::npos; at = written.find("<VideoId", at + 1)) ++entries;
  EXPECT_EQ(entries, kept);
  store->SetFolderAddProgress(nullptr);
}

TEST_F(ListModuleTest, WebLinkAdderWritesTheEntryAndARejectedLinkWritesNothing) {
  list_->AddWebLink(nullptr);
  std::wstring bad = MakeLink(2, "bad.mp4");
  bad[bad.size() - 9] = bad[bad.size() - 9] == L'A' ? L'B' : L'A';  // inside the check text
  list_->AddWebLink(bad.c_str());
  EXPECT_EQ(GetFileAttributesW(app::AppPaths::Get().GetPlayListFile().c_str()), INVALID_FILE_ATTRIBUTES);

  const std::wstring link = MakeLink(3, "film.mp4");
  list_->AddWebLink(link.c_str());
  CVideoManage::GetInstance()->LoadPlayList();
  EXPECT_NE(CVideoManage::GetInstance()->GetDocumentText().find(L"VideoPath=\"" + link + L"\""),
            std::wstring::npos);
  EXPECT_FALSE(CVideoManage::GetInstance()->FindVideo(link, false))
      << "the adder writes the entry without filing it in the store's lists";
}

TEST_F(ListModuleTest, ProtocolLinkGivenAtLaunchIsFiledWhenTheMainWindowIsCreated) {
  std::vector<std::wstring> journal;
  app::list::ListMgr::SetPanelFactory([&](DuiLib::CPaintManagerUI*) {
    return std::make_unique<FakePanel>(&journal);
  });
  const std::wstring link = MakeLink(5, "live.mp4");
  // The window asks for the panel and files the link once its skin is built.
  DuiLib::CPaintManagerUI::SetResourcePath(app::ChooseSkinFolder(DuiLib::CPaintManagerUI::GetInstancePath()));
  auto frame = base::MakeRefCounted<CMainFrame>();
  frame->SetPendingPlayTarget(link);
  ASSERT_NE(frame->Create(nullptr, CMainFrame::kWindowTitle, WS_POPUP, 0, 0, 0, 0, 0, nullptr), nullptr);
  EXPECT_TRUE(CVideoManage::GetInstance()->FindVideo(link, false));
  EXPECT_EQ(journal, (std::vector<std::wstring>{L"play " + link}));
  EXPECT_EQ(creates_, 1) << "the window attaches the engine";
  list_->DestroyPanel();  // the panel reports into `journal`, which ends here
}

}  // namespace
