#pragma once
// Where the local list's rows go in the tree-list node model. The list view
// and the headless test view both place rows through this, so the order a
// user sees is decided in one place:
//  - a folder row goes at the top level, after the folder rows already
//    there and ahead of every loose video row (folders keep filing order);
//  - a loose video row goes to the end of the top level;
//  - a video of a folder goes to the end of that folder row's children
//    (its folder found by path, letter case ignored); a video whose folder
//    has no row is not placed;
//  - after a sort, Reorder moves the rows into the order of the store's
//    lists: the folders in their list order, each folder's children in its
//    videos' order, then the loose rows, in the loose list's order, right
//    after the last folder.
// Each placed row gets its kind (LIST_NODE_FOLDER or LIST_NODE_VIDEO) and
// the entry learns its node id. Nothing here paints or knows a window.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/video_manage.h"
#include "treemodel/tree_list_nodes.h"

namespace locallist {

// The row templates of the local list's skin.
inline constexpr wchar_t kFolderRowTemplate[] = L"LocalListRes/FileFolderItem.xml";
inline constexpr wchar_t kVideoRowTemplate[] = L"LocalListRes/FileItem.xml";

class RowPlacement {
 public:
  explicit RowPlacement(DuiLib::CTreeListNodes& tree) noexcept : tree_(tree) {}

  TreeNodeId PlaceFolderRow(CVideoFolder* folder);
  TreeNodeId PlaceLooseVideoRow(IVideo* video);
  TreeNodeId PlaceFolderVideoRow(TreeNodeId folder_row, IVideo* video);
  // A new entry's row, loose or under its folder among folders; 0 when the
  // entry's folder is not among them.
  TreeNodeId PlaceVideoRow(const FolderList& folders, IVideo* video);
  // The row of the folder with this path (letter case ignored) among the
  // folders; 0 when it has none. Found by a walk once, by its path after.
  TreeNodeId FolderRowOf(const FolderList& folders, std::wstring_view folder_path);
  // Rows of entries without a node, or whose node is gone, are left alone.
  void Reorder(const FolderList& folders, const VideoList& loose_videos);

 private:
  // The last folder row at the top level, found without walking the rows.
  TreeNodeId LastFolderRow();
  // Gives the parent's children the order of the rows listed, leaving out
  // any that is gone or not the parent's child.
  void OrderChildren(TreeNodeId parent, const std::vector<TreeNodeId>& rows);
  // The row of the folder with this path among the rows placed here.
  TreeNodeId KnownFolderRow(std::wstring_view folder_path);

  DuiLib::CTreeListNodes& tree_;
  // Rows placed here, by the PathHash of their folder's path (found without
  // building a key per row), and the last of them; each is checked against
  // the tree and its folder's path before it is used.
  std::unordered_map<std::uint64_t, TreeNodeId> folder_rows_;
  TreeNodeId last_folder_row_ = 0;
};

}  // namespace locallist
