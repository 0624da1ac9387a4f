#include "list/list_mgr.h"

#include <windows.h>

#include <utility>

#include "app/link_parser.h"
#include "apputil/app_thread.h"
#include "base/strings.h"
#include "library/video_manage.h"
#include "library/shared_play_list_file.h"
#include "list/library_bridge.h"
#include "module/module_mgr.h"
#include "notify/notify_mgr.h"
#include "play/player_mgr.h"

namespace app::list {
namespace {

using Common::app_thread::AppThread;

LocalPanelFactory& PanelFactory() {
  static LocalPanelFactory factory;
  return factory;
}

// The store's services (file, link parser, engine, save timer) are installed
// by the composition at start-up.
CVideoManage* Store() { return CVideoManage::GetInstance(); }

std::wstring ThreadAnsiToWide(const std::string& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int needed = ::MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), size, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring out(static_cast<size_t>(needed), L'\0');
  ::MultiByteToWideChar(CP_THREAD_ACP, 0, text.data(), size, out.data(), needed);
  return out;
}

// The caption names what plays: the library's name of the entry (the
// engine's own when the entry is not in the library); nothing once it ends.
void ShowPlayingName(const player::IPlayerVideo* record) {
  auto* ui = GetUIMgr();
  if (!ui) return;
  const int state = record->GetState();
  if (state == player::kStateStarted) {
    std::wstring path;
    player::WideStringSink path_sink(path);
    record->GetPath(&path_sink);
    CAutoRefPtr<IVideo> entry = Store()->FindVideo(path, false);
    std::wstring name = entry ? entry->GetName() : std::wstring();
    if (name.empty()) {
      player::WideStringSink name_sink(name);
      record->GetName(&name_sink);
    }
    ui->SetVideoName(std::move(name));
  } else if (state == player::kStateEnded || state == player::kStateStopped || state == player::kStateFailed) {
    ui->SetVideoName(L"");
  }
}

}  // namespace

void CLocalListEvent::OnNotify(notify::EventType type, base::scoped_refptr<notify::EventArgs> args) {
  if (type != notify::EVENT_PLAYED_VIDEO_UPDATE) return;
  base::scoped_refptr<CLocalListEvent> self(this);
  AppThread::PostTask(AppThread::UI,
                      base::Location{"app::list::CLocalListEvent::OnNotify", "list\\list_mgr", 26},
                      [self, type, args] { self->HandleEventOnUI(type, args); });
}

void CLocalListEvent::HandleEventOnUI(notify::EventType type,
                                      const base::scoped_refptr<notify::EventArgs>&) {
  if (type != notify::EVENT_PLAYED_VIDEO_UPDATE) return;
  auto* players = GetPlayerMgr();
  IPlayerInstance* engine = players ? players->GetPlayer() : nullptr;
  if (!engine) return;
  player::IPlayerVideo* record = nullptr;
  engine->GetCurrentVideo(&record);
  if (!record) return;
  const PlayerVideoInfo info(record);
  Store()->OnPlayerStatus(&info);
  ShowPlayingName(record);
  record->Release();
}

void ListMgr::SetPanelFactory(LocalPanelFactory factory) { PanelFactory() = std::move(factory); }

ListMgr::ListMgr() : listener_(base::MakeRefCounted<CLocalListEvent>()) {}

ListMgr::~ListMgr() = default;

void ListMgr::Init() {
  auto* bus = dynamic_cast<notify::INotifyMgr*>(GetModule(MODULE_NOTIFY));
  if (bus) bus->AddNotify(notify::EVENT_PLAYED_VIDEO_UPDATE, listener_);
}

ILocalPanel* ListMgr::CreatePanel(DuiLib::CPaintManagerUI* paint_manager) {
  if (!PanelFactory()) return nullptr;
  std::unique_ptr<ILocalPanel> panel = PanelFactory()(paint_manager);
  if (!panel) return nullptr;
  if (panel_) replaced_panels_.push_back(std::move(panel_));
  panel_ = std::move(panel);
  return panel_.get();
}

void ListMgr::DestroyPanel() {
  if (!panel_) return;
  // A folder add still going stops here; what it filed is written below.
  Store()->CancelFolderAdds();
  Store()->SavePlayList();
  panel_.reset();
}

void ListMgr::ReportPlayedVideo(player::IPlayerVideo* video) {
  const PlayerVideoInfo info(video);
  Store()->OnPlayerStatus(&info);
}

void ListMgr::ReplacePlayedVideo(player::IPlayerVideo* video) {
  const PlayerVideoInfo info(video);
  Store()->OnPlayPrevious(&info);
}

void ListMgr::AddLink(const std::wstring& link) {
  if (panel_) panel_->EnsureLoaded();
  Store()->AddVideoByPath(link, AddOriginLink, false, L"", false, true, 0, L"", 0);
}

void ListMgr::PlayByPath(const std::wstring& path) {
  if (!panel_) return;
  panel_->EnsureLoaded();
  panel_->PlayVideoByPath(path);
}

void ListMgr::AddWebLink(const wchar_t* link) {
  if (!link) return;
  const std::wstring wide_link(link);
  LinkInfo info;
  if (!ParseLink(base::WideToAnsi(wide_link), &info)) return;

  CAutoRefPtr<CVideo> video(new CVideo());
  video->SetName(ThreadAnsiToWide(info.display_name));
  video->SetPath(wide_link);
  video->SetFileSize(static_cast<std::uint32_t>(info.number & 0xFFFFFFFFu));
  video->SetDuration(0);

  CVideoManage* store = Store();
  // Read, changed and written as one step: the running instance (when this
  // launch files a link it could not hand over) writes the same file.
  const PlayListFileLock lock(store->GetPlayListFile());
  store->LoadPlayList();
  store->SaveVideoEntry(video);
  store->SavePlayList();
}

void ListMgr::OpenAddFiles() {
  if (panel_) panel_->OpenAddFiles(AddOriginEngineAddFiles);
}

bool ListMgr::HasPreviousVideo() { return Store()->HasPrevious(); }
bool ListMgr::HasNextVideo() { return Store()->HasNext(); }

void ListMgr::PlayPreviousVideo() {
  CVideoManage* store = Store();
  if (store->HasPrevious()) store->PlayPrevious();
}

void ListMgr::PlayNextVideo() { Store()->PlayNext(); }

void ListMgr::KeepPlayPosition(int seconds) { Store()->KeepPlayPosition(seconds); }

void ListMgr::ShowPlayingPosition(int seconds) { Store()->ShowPlayingPosition(seconds); }

bool ListMgr::IsFolderRowSelected() {
  ILocalListView* view = Store()->GetListView();
  if (!view) return false;
  const DuiLib::CTreeListNodes& nodes = view->Nodes();
  // The keyboard's row: the one ←/→ open and close.
  const TreeNodeId focused = nodes.GetFocusedNode();
  return focused != 0 && nodes.HasNode(focused) && nodes.GetNodeDataTypeInt(focused) == LIST_NODE_FOLDER;
}

}  // namespace app::list
