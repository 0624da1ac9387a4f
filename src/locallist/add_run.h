#pragma once
// Several files and folders added as one request (a drop, the add-folder
// command), each in its turn: folders are scanned off the UI thread and the
// paths after a folder wait for it, so the library ends exactly as if all
// had been added at once in the order given. A request made while another
// is still going waits behind it.

#include <functional>
#include <string>
#include <vector>

#include "locallist/add_outcome.h"

class CVideoManage;

namespace locallist {

struct AddPath {
  std::wstring path;
  bool folder = false;
};

struct AddRunResult {
  AddOutcome outcome;
  std::size_t folder_files = 0;  // entries filed from the folders
  bool cancelled = false;
  std::wstring played;           // the file the request played, if any
};

struct AddRunRequest {
  std::vector<AddPath> paths;
  int file_origin = 0;        // origin of the loose files (AddVideoByPath)
  bool play_first = false;    // at the end, play the first accepted loose file
};

// done runs on the UI thread once the last path had its turn (at once when
// nothing had to wait).
void AddInTurn(CVideoManage& store, AddRunRequest request, std::function<void(const AddRunResult&)> done);

}  // namespace locallist
