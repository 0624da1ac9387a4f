#include "list/list_mgr.h"

#include "apputil/app_thread.h"
#include "module/module_mgr.h"
#include "notify/notify_mgr.h"

namespace app::list {

using Common::app_thread::AppThread;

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
  // The library store takes the engine's report once the library lands.
}

ListMgr::ListMgr() : listener_(base::MakeRefCounted<CLocalListEvent>()) {}

ListMgr::~ListMgr() = default;

void ListMgr::Init() {
  auto* bus = dynamic_cast<notify::INotifyMgr*>(GetModule(MODULE_NOTIFY));
  if (bus) bus->AddNotify(notify::EVENT_PLAYED_VIDEO_UPDATE, listener_);
}

CLocalPanel* ListMgr::CreatePanel(DuiLib::CPaintManagerUI*) { return panel_; }

void ListMgr::DestroyPanel() { panel_ = nullptr; }

void ListMgr::ReportPlayedVideo(player::IPlayerVideo*) {}

void ListMgr::ReplacePlayedVideo(player::IPlayerVideo*) {}

void ListMgr::AddLink(const std::wstring&) {}

void ListMgr::PlayByPath(const std::wstring&) {}

void ListMgr::AddWebLink(const wchar_t*) {}

void ListMgr::OpenAddFiles() {}

}  // namespace app::list
