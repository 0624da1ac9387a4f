// Find in the list: the rows narrowed to the videos whose names contain the
// typed text. Only what is listed changes; entries, folders' open state and
// the play-list file stay as they are, so ending the find gives the list
// back as it was.

#include <optional>
#include <string_view>

#include "base/check_ui_thread.h"
#include "library/video.h"
#include "library/video_manage.h"
#include "locallist/local_panel.h"
#include "locallist/power_local_list.h"

using base::CheckUiThread;

namespace {

// The one place find reads an entry's name: a video's; a folder is found
// by its videos.
std::optional<std::wstring_view> FindNameOf(const DuiLib::CTreeListUINode& node) {
  const auto* video = dynamic_cast<const CVideo*>(node.data.get());
  if (!video) return std::nullopt;
  return std::wstring_view(video->NameRef());
}

bool NameMatches(const locallist::FindText& text, const DuiLib::CTreeListUINode& node) {
  const std::optional<std::wstring_view> name = FindNameOf(node);
  return name && text.Matches(*name);
}

}  // namespace

void CPowerLocalListUI::BeginFind() {
  CheckUiThread();
  if (finding_) return;
  FlushRows();
  finding_ = true;
  findText_ = {};
  findSavedSelection_ = GetSelectedNode();
  findSavedScroll_ = GetScrollPos();
  // The names are read when the box opens, so that no keystroke waits for it.
  findIndex_.Build(*Root(), GetTreeVersion(), &FindNameOf);
  AfterFindListing();
}

void CPowerLocalListUI::SetFindText(std::wstring_view text) {
  CheckUiThread();
  if (!finding_) BeginFind();
  findText_ = locallist::FindText(text);
  if (findText_.Empty()) {
    SetRowLister({});
  } else {
    // The lister reads the view's current text, so a later text needs no new
    // one; the names are read again only when the tree changed.
    SetRowLister([this](const DuiLib::CTreeListUINode& root, std::vector<DuiLib::CTreeListUINode*>& out) {
      if (!findIndex_.IsBuiltFor(GetTreeVersion())) findIndex_.Build(root, GetTreeVersion(), &FindNameOf);
      return findIndex_.List(findText_, out);
    });
  }
  rowsStale = true;
  FlushRows();
  ShowFolderOpenStates();
  // Nothing typed: the row selected before finding comes back if the user chose none since.
  if (findText_.Empty() && !GetSelectedNode() && HasNode(findSavedSelection_)) SelectRow(findSavedSelection_, 0);
  // A new text lists new rows: from the top, or at the selected row.
  SetScrollPos(SIZE{0, 0});
  if (GetRowIndex(GetSelectedNode()) >= 0) EnsureNodeVisible(GetSelectedNode());
  Invalidate();
}

void CPowerLocalListUI::EndFind() {
  CheckUiThread();
  if (!finding_) return;
  finding_ = false;
  findText_ = {};
  SetRowLister({});
  findIndex_.Clear();
  rowsStale = true;
  FlushRows();
  ShowFolderOpenStates();
  const TreeNodeId selected = GetSelectedNode();
  const bool unchanged = selected == 0 || selected == findSavedSelection_;
  if (!selected && HasNode(findSavedSelection_)) SelectRow(findSavedSelection_, 0);
  // The whole list's scroll range comes with a layout; the old position is
  // then in range again.
  if (IsVisible() && !DuiLib::RectIsEmpty(GetPos())) SetPos(GetPos(), false);
  if (unchanged) {
    SetScrollPos(findSavedScroll_);
  } else {
    EnsureNodeVisible(selected);
  }
  findSavedSelection_ = 0;
  Invalidate();
}

std::size_t CPowerLocalListUI::FindTotalCount() const { return store ? store->AllVideos().size() : 0; }

std::size_t CPowerLocalListUI::FindMatchCount() const {
  return HasRowFilter() ? GetFilterMatchCount() : FindTotalCount();
}

bool CPowerLocalListUI::IsListedByFind(TreeNodeId id) const {
  if (!finding_ || findText_.Empty()) return true;
  const DuiLib::CTreeListUINode* node = FindNode(id);
  if (!node) return false;
  if (!IsFolderRow(id)) return NameMatches(findText_, *node);
  for (const auto* child = node->firstChild.get(); child; child = child->nextSibling.get()) {
    if (NameMatches(findText_, *child)) return true;
  }
  return false;
}

TreeNodeId CPowerLocalListUI::FirstListedVideo() const {
  for (std::size_t i = 0; i < GetRowCount(); ++i) {
    const TreeNodeId node = GetRowNode(i);
    if (IsVideoRow(node)) return node;
  }
  return 0;
}

bool CPowerLocalListUI::PlayFirstMatch() {
  CheckUiThread();
  FlushRows();
  const TreeNodeId first = FirstListedVideo();
  if (!first || !store) return false;
  SelectRowByKey(first, false);
  store->PlayVideo(static_cast<CVideo*>(GetNodeData(first)));
  return true;
}

void CPowerLocalListUI::FocusFromFind() {
  CheckUiThread();
  FlushRows();
  const TreeNodeId selected = GetSelectedNode();
  if (GetRowIndex(selected) >= 0) {
    EnsureNodeVisible(selected);
  } else if (const TreeNodeId first = FirstListedVideo()) {
    SelectRowByKey(first, false);
  } else if (const TreeNodeId top = GetRowNode(0)) {
    SelectRowByKey(top, false);
  }
  if (DuiLib::CPaintManagerUI* manager = GetManager()) manager->SetFocus(this);
}

void CPowerLocalListUI::DropHiddenSelection() {
  // Every selected row the narrowed list hides leaves the selection.
  KeepSelectionListed(0);
}

void CPowerLocalListUI::AfterFindListing() {
  if (!finding_) return;
  DropHiddenSelection();
  if (CLocalPanel* panel = GetLocalPanel()) panel->ShowFindCount(FindMatchCount(), FindTotalCount());
}

void CPowerLocalListUI::ShowFolderOpenStates() {
  // Folder rows come first at the top level.
  for (TreeNodeId node = GetFirstTopNode(); IsFolderRow(node); node = GetNextSiblingNode(node)) {
    if (GetNodeRowControl(node)) ShowFolderOpenState(node);
  }
}

void CPowerLocalListUI::AppendListedVideosOf(TreeNodeId folder, std::vector<TreeNodeId>& rows) const {
  for (TreeNodeId child = GetFirstChildNode(folder); child; child = GetNextSiblingNode(child)) {
    if (IsListedByFind(child)) rows.push_back(child);
  }
}
