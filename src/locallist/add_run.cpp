#include "locallist/add_run.h"

#include <memory>

#include "library/media_types.h"
#include "library/video_manage.h"

namespace locallist {

void AddInTurn(CVideoManage& store, AddRunRequest request, std::function<void(const AddRunResult&)> done) {
  auto run = std::make_shared<AddRunResult>();
  CVideoManage* library = &store;
  const int origin = request.file_origin;
  const bool play_first = request.play_first;
  auto to_play = std::make_shared<std::wstring>();
  for (AddPath& add : request.paths) {
    if (add.folder) {
      store.AddFolderInBackground(std::move(add.path), [run](const FolderAddResult& result) {
        CountFolderAdd(result, run->outcome);
        run->folder_files += result.files_filed;
        if (result.kind == FolderAddResult::kCancelled) run->cancelled = true;
      });
      continue;
    }
    store.ThenAfterFolderAdds([library, run, to_play, origin, path = std::move(add.path)](bool cancelled) {
      // A cancel stops the rest of the request too.
      if (cancelled || run->cancelled) {
        run->cancelled = true;
        return;
      }
      AddFileCounted(*library, path, origin, run->outcome);
      if (to_play->empty() && IsAcceptedFile(path.c_str())) *to_play = path;
    });
  }
  store.ThenAfterFolderAdds([library, run, to_play, play_first, done = std::move(done)](bool cancelled) {
    run->cancelled = run->cancelled || cancelled;
    if (play_first && !to_play->empty()) {
      library->PlayLooseVideoByPath(*to_play);
      run->played = *to_play;
    }
    if (done) done(*run);
  });
}

}  // namespace locallist
