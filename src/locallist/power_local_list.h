#pragma once
// CPowerLocalListUI: the view of the video library on the tree list. Its top
// rows are the library's folders followed by its loose videos; a folder row
// holds its videos. The view and the library store are linked both ways: the
// store asks the view for rows and reads its play settings; the view asks the
// store to play, delete, sort and add.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "library/local_list_view.h"
#include "locallist/add_run.h"
#include "locallist/find_index.h"
#include "locallist/find_text.h"
#include "locallist/item_click.h"
#include "locallist/list_commands.h"
#include "locallist/list_keyboard.h"
#include "duilib/file_drop.h"
#include "locallist/row_look.h"
#include "locallist/row_placement.h"
#include "treelist/tree_list_ui.h"

class CVideoManage;
class CCommondlg;
class CFileItem;
class CFileFolderItem;

// Posted to the main window for a chosen item of one of the list's menus
// (wParam: the item's id), so that the command runs after the menu closed.
inline constexpr UINT UM_LIST_MENU_COMMAND = WM_USER + 0x1011;

class CPowerLocalListUI : public DuiLib::CTreeListUI,
                          public ILocalListView,
                          public IItemClick,
                          public DuiLib::IFileDropHandlerUI {
 public:
  // Links itself to the given store, or to the process's store when none is
  // given (benchmarks give each run a store of its own).
  explicit CPowerLocalListUI(DuiLib::CPaintManagerUI* owner_manager, CVideoManage* library = nullptr);
  ~CPowerLocalListUI() override;

  std::wstring_view GetClass() const override { return L"PowerLocalListUI"; }
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void DoPaint(HDC hDC, const RECT& rcPaint) override;

  // Listing the rows again waits for the next layout: filing thousands of
  // entries asks for it once per entry, and one listing serves them all.
  void RefreshRows() override;
  void EnsureNodeVisible(TreeNodeId id) override;
  // Lists the rows now when a listing is pending.
  void FlushRows();

  // IDialogBuilderCallback: the row classes of the templates.
  DuiLib::CControlUI* CreateControl(const wchar_t* pstrClass) override;
  // IMessageFilterUI: key-ups, drops and the list's menu commands.
  LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
  // INotifyUI: a chosen menu item becomes UM_LIST_MENU_COMMAND.
  void Notify(DuiLib::TNotifyUI& msg) override;
  // IItemClick: the dialogs' buttons (the list commands handle them).
  void OnItemClick(DuiLib::TNotifyUI& msg) override;

  // ILocalListView: rows for the store.
  void InsertVideos(const VideoList& videos) override;
  void InsertFolderRow(CVideoFolder* folder) override;
  void ReorderRows() override;
  DuiLib::CTreeListNodes& Nodes() noexcept override { return *this; }
  const DuiLib::CTreeListNodes& Nodes() const noexcept override { return *this; }
  int GetPlayMode() const override { return playMode; }
  void SetPlayMode(int mode) override;
  int GetSortType() const override { return sortType; }
  void SetSortType(int type) override { sortType = type; }
  bool IsSortDescending() const override { return sortDescending != 0; }
  void SetSortDescending(bool descending) override { sortDescending = descending ? 1 : 0; }
  TreeNodeId GetPlayingNode() const override { return PlayingNode; }
  void SetPlayingNode(TreeNodeId id) override { PlayingNode = id; }
  TreeNodeId GetStartedNode() const override { return StartedNode; }
  void SetStartedNode(TreeNodeId id) override { StartedNode = id; }
  // Shows an event of the row's entry through its look (row_look).
  void OnRowChanged(TreeNodeId id, RowEvent event) override;
  bool IsListVisible() const override { return IsVisible(); }
  void ShowList() override;
  void ShowEmptyView() override;
  void ShowNotice(const std::wstring& text) override;
  void RevealRow(TreeNodeId id) override;
  std::vector<TreeNodeId> RowsNearView(std::size_t limit) const override;

  // Repaints a row from its entry when it has a live row control.
  virtual void RefreshRow(TreeNodeId id);
  // Plays the first top-level video whose path is exactly `path`; false when none has it.
  virtual bool PlayVideoByPath(const std::wstring& path);

  void InsertVideoNoFolder(TreeNodeId start, IVideo* video);
  void InsertVideoHasFolder(TreeNodeId folder, IVideo* video);
  // Deletes a row with its entry; a deleted video passes the selection to the
  // video that followed it, and a folder left without videos goes too.
  void DeleteRow(TreeNodeId id, bool refresh);
  // Deletes the rows with their entries as one removal (a folder's videos
  // with it), which the notice's "撤销" and Ctrl+Z undo; the selection moves
  // to the row that followed the last of them, or the nearest one before it
  // at the end, and is kept in view. Every delete of the list comes here.
  void DeleteRows(const std::vector<TreeNodeId>& rows);
  // The selected rows, through DeleteRows.
  void DeleteSelected();
  // Deletes every row and shows the empty view (one removal, as above); true
  // when it went at once (ClearAllAtOnce), false when row by row.
  bool ClearAll();
  // Brings back what the last removal took; false when there is nothing to undo.
  bool UndoRemoval();
  void UpdatePlayModeButton();
  // The panel's count and the buttons that need content, shown at the
  // panel's next layout (FlushFileCount).
  void UpdateFileCount();
  void FlushFileCount();
  // Files dropped on the main window (WM_DROPFILES through the message hook,
  // OLE drops through the window's drop target): a drop inside the list
  // only files them, a drop elsewhere also plays the first playable one.
  void OnDropFiles(HDROP drop);
  void OnFilesDropped(const std::vector<std::wstring>& paths, POINT pt) override;
  // The add menu at a point of the main window's client area.
  void ShowAddFileMenu(POINT client_point);
  POINT LastAddMenuPoint() const noexcept { return lastAddMenuPoint; }
  // The row menu at a point of the main window's client area.
  void ShowRowMenu(POINT client_point);
  // The panel's list menu (sort, clear, play modes) and play-mode menu.
  void ShowListMenu(POINT client_point);
  void ShowPlayModeMenu(POINT client_point);

  // The list's commands, by the number their menu items carry.
  void OnMenuCommand(int command);
  // Files chosen in the file dialog, filed with `origin`.
  void AddFilesCommand(int origin);
  void AddFolderCommand();
  // Adds the paths in their turn (local_list_adds.cpp): folders off the UI
  // thread with their progress and a cancel in the notice, the outcome told
  // at the end.
  void AddInTurn(locallist::AddRunRequest request);
  void ShowAddLinkDialog();
  void ShowMessageBox(const std::wstring& text);
  // Runs when the clear-list timer fires: asks before the list is cleared.
  void ConfirmClearList();

  // Find in the list (local_list_find.cpp). While finding, the rows are
  // narrowed to the videos whose names contain the typed text, with the
  // folders that hold them shown open; the library, the folders' open state
  // and the play-list file are untouched, and rows filed meanwhile are listed
  // when they match.
  void BeginFind();
  void SetFindText(std::wstring_view text);
  // The list as it was before finding (folders, scroll position), with the
  // row the user selected meanwhile, else the one selected before.
  void EndFind();
  bool IsFinding() const noexcept { return finding_; }
  // The videos listed by the typed text (all while nothing is typed) and all
  // the library's videos.
  std::size_t FindMatchCount() const;
  std::size_t FindTotalCount() const;
  // Selects and plays the first listed video; false when none is listed.
  bool PlayFirstMatch();
  // The keyboard leaves the find box for the list: the selected row when it
  // is listed, else the first match, is selected and in view.
  void FocusFromFind();

  void RefreshFileRow(CFileItem* row, TreeNodeId id);
  void RefreshFolderRow(CFileFolderItem* row, TreeNodeId id);
  TreeNodeId HotRow() const noexcept { return hotRow; }
  // The dialog in its modal run, if any.
  CCommondlg* OpenDialog() const noexcept { return openDialog; }

 protected:
  // Tree list hooks.
  void OnNodeExpandChanged(TreeNodeId id, int flag, bool collapsed, int reserved) override;
  void OnNodeCollapsing(TreeNodeId id, bool refresh, int flag, int collapsing, int reserved) override;
  void OnRowShownChanged(bool changed, TreeNodeId id, bool shown) override;
  void OnRowAttached(TreeNodeId id, int reserved, DuiLib::CControlUI* row) override;
  bool OnRowNotify(DuiLib::TNotifyUI* msg) override;
  void OnHotNodeChanged(TreeNodeId old_node, TreeNodeId new_node) override;
  void OnRowEvent(DuiLib::TEventUI& event) override;
  bool OnScrollWheel(WORD keys, short delta, int x, int y) override;
  // The keys of the list (local_list_keys.cpp).
  bool OnRowKey(DuiLib::TEventUI& event) override;

 private:
  // Selects a listed row from the keyboard (extend: from the anchor) and
  // keeps it in view.
  void SelectRowByKey(TreeNodeId node, bool extend);
  // Repaints the rows a change of the selection touched.
  void OnSelectionChanged(const DuiLib::SelectionChange& change) override;
  // The selected row commands of one row act on: the focused one, else the
  // first selected.
  TreeNodeId PrimarySelectedNode() const;
  // Scrolls the row asked for by RevealRow into view, once laid out.
  void RevealPendingRow();
  bool IsRowWhollyInView(TreeNodeId id) const;
  // Whether find lists the row (always true while not finding).
  bool IsListedByFind(TreeNodeId id) const;
  TreeNodeId FirstListedVideo() const;
  // A selected row that the narrowed list does not show is deselected, so
  // that delete never reaches a row the user cannot see.
  void DropHiddenSelection();
  void AfterFindListing();
  // Live folder rows show whether the new listing has them open.
  void ShowFolderOpenStates();
  // What the user sees of a folder while finding: its listed videos.
  void AppendListedVideosOf(TreeNodeId folder, std::vector<TreeNodeId>& rows) const;
  CFileItem* FileRowOf(TreeNodeId id) const;
  CFileFolderItem* FolderRowOf(TreeNodeId id) const;
  bool IsVideoRow(TreeNodeId id) const { return HasNode(id) && GetNodeDataTypeInt(id) == LIST_NODE_VIDEO; }
  bool IsFolderRow(TreeNodeId id) const { return HasNode(id) && GetNodeDataTypeInt(id) == LIST_NODE_FOLDER; }
  void ToggleFolder(TreeNodeId id);
  // The folder row's arrow and colours for whether it is shown open.
  void ShowFolderOpenState(TreeNodeId id);
  // A folder closed over selected videos: they leave the selection.
  void DeselectHiddenVideos(TreeNodeId folder);
  // A click (key_state: the mouse message's MK_ flags): plain selects the
  // row alone, Shift the range from the anchor, Ctrl adds or removes it.
  void SelectRow(TreeNodeId node, WORD key_state);
  void SelectRowForMenu(TreeNodeId node);
  void ApplyLook(CFileItem* row, TreeNodeId id, const locallist::RowLook& look);
  void ApplyLook(CFileFolderItem* row, TreeNodeId id, const locallist::RowLook& look);
  // The row of the entry's current PlayState.
  void ShowPlayState(TreeNodeId id);
  void RestoreAfterHover(TreeNodeId node);
  void FillRow(TreeNodeId id);
  HWND MainWindow() const;
  void ApplySort();
  // The clear with the library and the rows emptied whole rather than row
  // by row; false, with nothing done, when the store cannot.
  bool ClearAllAtOnce();
  // Tells what a removal took, with the link that undoes it.
  void OfferUndo(const std::wstring& text);
  // What a delete notice calls the row.
  std::wstring RowNameForNotice(TreeNodeId id) const;
  // Ctrl+Z on the main window, unless a text box has the keys.
  bool IsUndoKey(UINT message, WPARAM key) const;
  void PlaySelected();
  void CopySelectedLink();
  void OpenContainingFolder();
  void ShowAddProgress(std::size_t files);
  void TellAddOutcome(const locallist::AddRunResult& result);

  // Hands the open dialog's notifications to OnItemClick.
  class DialogClicks final : public DuiLib::INotifyUI {
   public:
    explicit DialogClicks(CPowerLocalListUI* list) noexcept : list_(list) {}
    void Notify(DuiLib::TNotifyUI& msg) override;

   private:
    CPowerLocalListUI* list_;
  };
  DialogClicks dialogClicks_{this};

  // One command number, or a range of them, and the handler that runs it.
  struct CommandRoute {
    int first;
    int last;
    void (CPowerLocalListUI::*handler)(int command);
  };
  static const CommandRoute kCommandRoutes[];
  void OnAddFilesCommand(int command);
  void OnAddFolderCommand(int command);
  void OnDeleteCommand(int command);
  void OnClearListCommand(int command);
  void OnSortCommand(int command);
  void OnOpenContainingFolderCommand(int command);
  void OnPlayModeCommand(int command);
  void OnPlayCommand(int command);
  void OnStopCommand(int command);
  void OnCopyLinkCommand(int command);
  void OnAddLinkCommand(int command);
  // Opens a dialog as the list's open dialog of that kind, for its modal run.
  void BeginDialog(CCommondlg* dialog, locallist::OpenDialogKind kind) noexcept;
  void EndDialog(CCommondlg* dialog) noexcept;

  // Settings and marks (named as the store and the play-list file know them).
  int sortDescending = 1;
  int sortType = 0;
  int playMode = 217105;  // PlayLoopList
  TreeNodeId hotRow = 0;
  TreeNodeId PlayingNode = 0;
  TreeNodeId StartedNode = 0;
  // The dialog in its modal run, if any (it lives on the opener's stack).
  CCommondlg* openDialog = nullptr;
  locallist::OpenDialogKind openDialogKind = locallist::OpenDialogKind::kNone;
  CVideoManage* store = nullptr;
  POINT lastAddMenuPoint{};
  bool rowsStale = false;
  TreeNodeId revealRow_ = 0;
  bool countStale = false;
  locallist::TypeAhead typeAhead_;
  bool finding_ = false;
  locallist::FindText findText_;
  locallist::FindIndex findIndex_;
  TreeNodeId findSavedSelection_ = 0;
  SIZE findSavedScroll_{};
  // DeleteRows and ClearAll set the selection once, after every row went.
  bool deletingRows_ = false;
  TreeNodeId collapsing_ = 0;  // the folder being closed, till it is closed
  // The notice shows a folder add's progress (its cancel link is live).
  bool addProgressShown_ = false;
  // What was in view at the last layout, to tell the store when it moves.
  struct ViewSpot {
    int first = -1;
    int count = 0;
    TreeNodeId top = 0;
    std::size_t rows = 0;
    bool operator==(const ViewSpot&) const = default;
  };
  ViewSpot viewSpot_;
  void TellStoreIfViewMoved();
  // One placement for the view's life: it remembers where the folder rows are.
  locallist::RowPlacement placement_{*this};
};
