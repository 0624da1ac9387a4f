#pragma once
// What became of the files and folders the user added or dropped, and the
// one notice that tells it when anything was left out.

#include <string>

class CVideoManage;
struct FolderAddResult;

namespace locallist {

struct AddOutcome {
  int added_files = 0;
  int added_folders = 0;
  int unsupported = 0;     // of a type the library does not take
  int empty = 0;           // empty, or gone before it was read
  int already_listed = 0;  // the list has it already
  int empty_folders = 0;   // folders with nothing playable in them
};

// Adds one path as a loose file (origin as AddVideoByPath takes it) and
// counts what became of it.
void AddFileCounted(CVideoManage& store, const std::wstring& path, int origin, AddOutcome& outcome);
// Counts what became of a folder add.
void CountFolderAdd(const FolderAddResult& result, AddOutcome& outcome);

// The notice for an add, e.g. "已添加 8 个文件，跳过 3 个不支持的文件"; empty
// when everything given was added (the new rows say it).
std::wstring AddOutcomeText(const AddOutcome& outcome);

}  // namespace locallist
