#include "locallist/add_outcome.h"

#include <windows.h>

#include "library/folder_add.h"
#include "library/media_types.h"
#include "library/video_manage.h"

namespace locallist {

void AddFileCounted(CVideoManage& store, const std::wstring& path, int origin, AddOutcome& outcome) {
  if (store.AddVideoByPath(path, origin, false, L"", false, true, 0, L"", 0)) {
    ++outcome.added_files;
  } else if (!IsAcceptedFile(path.c_str())) {
    ++outcome.unsupported;
  } else if (store.IsVideoExist(path, false, L"")) {
    ++outcome.already_listed;
  } else {
    ++outcome.empty;
  }
}

void CountFolderAdd(const FolderAddResult& result, AddOutcome& outcome) {
  switch (result.kind) {
    case FolderAddResult::kAdded:
      ++outcome.added_folders;
      break;
    case FolderAddResult::kNothingPlayable:
      ++outcome.empty_folders;
      break;
    case FolderAddResult::kAlreadyListed:
      ++outcome.already_listed;
      break;
    case FolderAddResult::kCancelled:
    case FolderAddResult::kFolderGone:
      if (result.folder_filed) ++outcome.added_folders;
      break;
  }
}

namespace {
std::wstring Counted(const wchar_t* before, int count, const wchar_t* after) {
  return before + std::to_wstring(count) + after;
}
}  // namespace

std::wstring AddOutcomeText(const AddOutcome& o) {
  const bool skipped = o.unsupported || o.empty || o.already_listed || o.empty_folders;
  if (!skipped) return {};
  std::wstring text;
  if (o.added_files && o.added_folders) {
    text = Counted(L"已添加 ", o.added_files, L" 个文件、") + Counted(L"", o.added_folders, L" 个文件夹");
  } else if (o.added_files) {
    text = Counted(L"已添加 ", o.added_files, L" 个文件");
  } else if (o.added_folders) {
    text = Counted(L"已添加 ", o.added_folders, L" 个文件夹");
  } else {
    text = L"没有添加任何文件";
  }
  if (o.unsupported) text += Counted(L"，跳过 ", o.unsupported, L" 个不支持的文件");
  if (o.empty) text += Counted(L"，跳过 ", o.empty, L" 个空文件");
  if (o.already_listed) text += Counted(L"，", o.already_listed, L" 项已在列表中");
  if (o.empty_folders) text += Counted(L"，", o.empty_folders, L" 个文件夹中没有可播放的文件");
  return text;
}

}  // namespace locallist
