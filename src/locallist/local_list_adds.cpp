// Adds of files and folders as the list shows them: a folder's progress and
// its cancel in the panel's notice while it is scanned, the outcome at the end.

#include "library/video_manage.h"
#include "locallist/add_progress.h"
#include "locallist/local_panel.h"
#include "locallist/power_local_list.h"
#include "base/check_ui_thread.h"

namespace {
// The progress stays up while batches come; the next batch shows it again.
constexpr unsigned kProgressShowMs = 10 * 60 * 1000;
}  // namespace

void CPowerLocalListUI::AddInTurn(locallist::AddRunRequest request) {
  base::CheckUiThread();
  if (!store) return;
  locallist::AddInTurn(*store, std::move(request),
                       [this](const locallist::AddRunResult& result) { TellAddOutcome(result); });
}

void CPowerLocalListUI::ShowAddProgress(std::size_t files) {
  CLocalPanel* panel = GetLocalPanel();
  if (!panel || !store) return;
  CVideoManage* library = store;
  panel->ShowNotice(locallist::AddProgressText(files), locallist::kAddCancelLink,
                    [library] { library->CancelFolderAdds(); }, kProgressShowMs);
  addProgressShown_ = true;
}

void CPowerLocalListUI::TellAddOutcome(const locallist::AddRunResult& result) {
  const bool progress_was_shown = addProgressShown_;
  // A request still waiting keeps the progress going.
  if (store && !store->FolderAddsRunning()) addProgressShown_ = false;
  const std::wstring told = result.cancelled
                                ? locallist::AddCancelledText(result.folder_files + result.outcome.added_files)
                                : locallist::AddOutcomeText(result.outcome);
  if (!told.empty()) {
    ShowNotice(told);
    return;
  }
  CLocalPanel* panel = GetLocalPanel();
  if (progress_was_shown && !addProgressShown_ && panel && panel->Notice()) panel->Notice()->Dismiss();
}
