#include "program/library_wiring.h"

#include <memory>
#include <string_view>

#include "app/app_paths.h"
#include "app/link_parser.h"
#include "program/save_timer.h"
#include "library/video_manage.h"
#include "list/library_bridge.h"

namespace app {
namespace {

constexpr UINT kSaveDelayMs = 1000;

bool ParseLinkForStore(std::string_view utf8_link, ParsedLink* out) {
  LinkInfo info;
  if (!ParseLink(utf8_link, &info)) return false;
  if (out) {
    out->display_name = info.display_name;
    out->number = info.number;
  }
  return true;
}

}  // namespace

void WireLibraryServices(CVideoManage* store) {
  if (!store) return;
  store->SetPlayListFile(AppPaths::Get().GetPlayListFile());
  store->SetLinkParser(&ParseLinkForStore);
  store->SetPlayEngineGetter([]() -> IPlayEngine* { return list::ModulePlayEngine(); });
  store->SetSaveScheduler(
      std::make_unique<TimerSaveScheduler>([store] { store->SaveIfChanged(); }, kSaveDelayMs));
}

}  // namespace app
