// The list's commands: its menus, and what each command number does. They
// run on the UI thread, posted (UM_LIST_MENU_COMMAND) so that a menu has
// closed before its command runs.

#include <windows.h>

#include "app/app_paths.h"
#include "dialogs/add_url_dlg.h"
#include "dialogs/prompt_dialog.h"
#include "library/video_folder.h"
#include "library/video_manage.h"
#include "locallist/add_outcome.h"
#include "locallist/list_commands.h"
#include "locallist/list_shell.h"
#include "locallist/local_panel.h"
#include "locallist/power_local_list.h"
#include "menu/menu_wnd.h"
#include "module/module_contracts.h"
#include "module/module_mgr.h"
#include "player/player_api.h"
#include "base/check_ui_thread.h"

using base::CheckUiThread;

namespace {

constexpr int kRowMenuOffsetX = 12;  // at 96 DPI

int RowMenuOffsetX(const DuiLib::CPaintManagerUI* manager) noexcept {
  return manager ? manager->Scale(kRowMenuOffsetX) : kRowMenuOffsetX;
}

// Opens a menu file at a point of the main window's client area; the menu
// deletes itself when it closes. Null when it could not be shown.
DuiLib::CMenuWnd* OpenMenu(DuiLib::CPaintManagerUI* manager, const wchar_t* file, POINT client_point) {
  if (!manager || !manager->GetPaintWindow()) return nullptr;
  POINT screen = client_point;
  ::ClientToScreen(manager->GetPaintWindow(), &screen);
  auto* menu = new DuiLib::CMenuWnd(file, manager);
  if (!menu->ShowMenu(manager->GetPaintWindow(), screen.x, screen.y)) return nullptr;
  return menu;
}

void CheckPlayMode(DuiLib::CMenuWnd* menu, int play_mode) {
  if (!menu) return;
  for (int mode = locallist::kCommandPlayModeFirst; mode <= locallist::kCommandPlayModeLast; ++mode) {
    if (DuiLib::CMenuElementUI* item = menu->GetMenuItemById(mode)) item->SetChecked(mode == play_mode);
  }
}

// The current sort key is checked and shows its direction; the menu is
// built from its file at every opening, so the other items keep their text.
void CheckSort(DuiLib::CMenuWnd* menu, int sort_type, bool descending) {
  if (!menu) return;
  for (int key : {locallist::kCommandSortByName, locallist::kCommandSortBySize, locallist::kCommandSortByType}) {
    DuiLib::CMenuElementUI* item = menu->GetMenuItemById(key);
    if (!item) continue;
    item->SetChecked(key == sort_type);
    if (key == sort_type) item->SetText(locallist::CurrentSortItemText(item->GetText(), descending));
  }
}

}  // namespace

void CPowerLocalListUI::DialogClicks::Notify(DuiLib::TNotifyUI& msg) { list_->OnItemClick(msg); }

void CPowerLocalListUI::ShowAddFileMenu(POINT client_point) {
  CheckUiThread();
  lastAddMenuPoint = client_point;
  OpenMenu(GetOwnerManager(), locallist::kAddFileMenuFile, client_point);
}

void CPowerLocalListUI::ShowRowMenu(POINT client_point) {
  CheckUiThread();
  DuiLib::CMenuWnd* menu =
      OpenMenu(GetOwnerManager(), locallist::kRowMenuFile, POINT{client_point.x + RowMenuOffsetX(GetOwnerManager()), client_point.y});
  if (!menu) return;
  const bool has_selection = PrimarySelectedNode() != 0;
  for (int command : locallist::kSelectionCommands) {
    if (DuiLib::CMenuElementUI* item = menu->GetMenuItemById(command)) item->SetEnabled(has_selection);
  }
  CheckPlayMode(menu, playMode);
  CheckSort(menu, sortType, sortDescending != 0);
}

void CPowerLocalListUI::ShowListMenu(POINT client_point) {
  CheckUiThread();
  DuiLib::CMenuWnd* menu = OpenMenu(GetOwnerManager(), locallist::kListMenuFile, client_point);
  CheckPlayMode(menu, playMode);
  CheckSort(menu, sortType, sortDescending != 0);
}

void CPowerLocalListUI::ShowPlayModeMenu(POINT client_point) {
  CheckUiThread();
  CheckPlayMode(OpenMenu(GetOwnerManager(), locallist::kPlayModeMenuFile, client_point), playMode);
}

const CPowerLocalListUI::CommandRoute CPowerLocalListUI::kCommandRoutes[] = {
    {locallist::kCommandAddFiles, locallist::kCommandAddFiles, &CPowerLocalListUI::OnAddFilesCommand},
    {locallist::kCommandAddFolder, locallist::kCommandAddFolder, &CPowerLocalListUI::OnAddFolderCommand},
    {locallist::kCommandDelete, locallist::kCommandDelete, &CPowerLocalListUI::OnDeleteCommand},
    {locallist::kCommandClearList, locallist::kCommandClearList, &CPowerLocalListUI::OnClearListCommand},
    {locallist::kCommandSortByName, locallist::kCommandSortByName, &CPowerLocalListUI::OnSortCommand},
    {locallist::kCommandSortBySize, locallist::kCommandSortBySize, &CPowerLocalListUI::OnSortCommand},
    {locallist::kCommandSortByType, locallist::kCommandSortByType, &CPowerLocalListUI::OnSortCommand},
    {locallist::kCommandOpenContainingFolder, locallist::kCommandOpenContainingFolder,
     &CPowerLocalListUI::OnOpenContainingFolderCommand},
    {locallist::kCommandPlayModeFirst, locallist::kCommandPlayModeLast, &CPowerLocalListUI::OnPlayModeCommand},
    {locallist::kCommandPlay, locallist::kCommandPlay, &CPowerLocalListUI::OnPlayCommand},
    {locallist::kCommandStop, locallist::kCommandStop, &CPowerLocalListUI::OnStopCommand},
    {locallist::kCommandCopyLink, locallist::kCommandCopyLink, &CPowerLocalListUI::OnCopyLinkCommand},
    {locallist::kCommandAddLink, locallist::kCommandAddLink, &CPowerLocalListUI::OnAddLinkCommand},
};

void CPowerLocalListUI::OnMenuCommand(int command) {
  CheckUiThread();
  for (const CommandRoute& route : kCommandRoutes) {
    if (command >= route.first && command <= route.last) {
      (this->*route.handler)(command);
      break;
    }
  }
  // Every item of every menu of the main window comes here, the application
  // menu's too; rather than tell which of them touched the sort, the play
  // mode or the open folder, the settings element is rewritten after each
  // (the writer makes one scheduled write of a burst).
  if (store) store->SaveListSettings();
}

void CPowerLocalListUI::OnAddFilesCommand(int) { AddFilesCommand(locallist::kAddOriginCommand); }

void CPowerLocalListUI::OnAddFolderCommand(int) { AddFolderCommand(); }

void CPowerLocalListUI::OnDeleteCommand(int) { DeleteSelected(); }

void CPowerLocalListUI::OnClearListCommand(int) {
  // The prompt waits for its timer, so that the menu has closed before it opens.
  if (DuiLib::CPaintManagerUI* manager = GetOwnerManager()) {
    manager->SetTimer(this, locallist::kClearListTimer, locallist::kClearListDelayMs);
  }
}

void CPowerLocalListUI::OnSortCommand(int command) {
  const locallist::SortChoice next = locallist::NextSort(sortType, sortDescending, command);
  sortDescending = next.descending;
  sortType = next.type;
  ApplySort();
}

void CPowerLocalListUI::OnOpenContainingFolderCommand(int) { OpenContainingFolder(); }

void CPowerLocalListUI::OnPlayModeCommand(int command) { SetPlayMode(command); }

void CPowerLocalListUI::OnPlayCommand(int) { PlaySelected(); }

void CPowerLocalListUI::OnStopCommand(int) {
  app::play::IPlayerMgr* players = app::GetPlayerMgr();
  if (IPlayerInstance* engine = players ? players->GetPlayer() : nullptr) engine->StopPlayback();
}

void CPowerLocalListUI::OnCopyLinkCommand(int) { CopySelectedLink(); }

void CPowerLocalListUI::OnAddLinkCommand(int) { ShowAddLinkDialog(); }

void CPowerLocalListUI::ApplySort() {
  if (store) store->SortVideos(sortType, sortDescending != 0);
  ReorderRows();
  // The row the user was on stays selected; it stays in sight too.
  if (const TreeNodeId selected = GetSelectedNode()) RevealRow(selected);
}

void CPowerLocalListUI::AddFilesCommand(int origin) {
  CheckUiThread();
  if (!GetOwnerManager() || !store) return;
  const std::vector<std::wstring> paths = locallist::GetListShell().PickFiles(MainWindow());
  locallist::AddOutcome outcome;
  for (const std::wstring& path : paths) locallist::AddFileCounted(*store, path, origin, outcome);
  if (const std::wstring told = locallist::AddOutcomeText(outcome); !told.empty()) ShowNotice(told);
}

void CPowerLocalListUI::AddFolderCommand() {
  CheckUiThread();
  std::wstring folder = locallist::GetListShell().PickFolder(MainWindow());
  if (folder.empty() || !store) return;
  if (!locallist::IsFolderWritable(folder)) {
    ShowNotice(L"无法添加该文件夹：没有写入权限");
    return;
  }
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  if (folder.empty()) return;
  locallist::AddRunRequest request;
  request.paths.push_back(locallist::AddPath{std::move(folder), true});
  AddInTurn(std::move(request));
}

void CPowerLocalListUI::PlaySelected() {
  const TreeNodeId selected = PrimarySelectedNode();
  if (!store || !selected || !HasNode(selected)) return;
  if (IsVideoRow(selected)) {
    store->PlayVideo(static_cast<CVideo*>(GetNodeData(selected)));
  } else if (IsFolderRow(selected)) {
    auto* folder = static_cast<CVideoFolder*>(GetNodeData(selected));
    if (!folder) return;
    CAutoRefPtr<IVideo> video = folder->GetLastPlayVideo();
    if (!video && !folder->Videos().empty()) video = folder->Videos().front();
    if (video) store->PlayVideo(video.get());
  }
}

void CPowerLocalListUI::CopySelectedLink() {
  // The selected videos' paths, one a line, top to bottom.
  std::wstring text;
  for (const TreeNodeId selected : GetSelectedNodes()) {
    const auto* video = IsVideoRow(selected) ? static_cast<CVideo*>(GetNodeData(selected)) : nullptr;
    if (!video) continue;
    if (!text.empty()) text += L"\r\n";
    text += video->PathRef();
  }
  if (!text.empty()) locallist::GetListShell().CopyText(MainWindow(), text);
}

void CPowerLocalListUI::OpenContainingFolder() {
  const TreeNodeId selected = PrimarySelectedNode();
  if (!selected || !HasNode(selected)) return;
  locallist::IListShell& shell = locallist::GetListShell();
  if (IsFolderRow(selected)) {
    const auto* folder = static_cast<CVideoFolder*>(GetNodeData(selected));
    if (folder) shell.OpenFolder(folder->GetPath());
    return;
  }
  auto* video = IsVideoRow(selected) ? static_cast<CVideo*>(GetNodeData(selected)) : nullptr;
  if (!video) return;
  if (video->IsLink()) {
    const std::wstring media_dir = app::AppPaths::Get().GetMediaDir();
    if (!media_dir.empty() && ::GetFileAttributesW(media_dir.c_str()) != INVALID_FILE_ATTRIBUTES) {
      shell.OpenFolder(media_dir);
    }
  }
  if (::GetFileAttributesW(video->PathRef().c_str()) != INVALID_FILE_ATTRIBUTES) {
    shell.ShowInFolder(video->PathRef());
  }
}

void CPowerLocalListUI::ShowAddLinkDialog() {
  CheckUiThread();
  // The dialog lives here for its modal run; a click closes it through
  // OnItemClick.
  CAddURLDlg dialog;
  BeginDialog(&dialog, locallist::OpenDialogKind::kAddLink);
  dialog.Run(MainWindow(), &dialogClicks_);
  EndDialog(&dialog);
}

void CPowerLocalListUI::ShowMessageBox(const std::wstring& text) {
  CheckUiThread();
  CCommondlg dialog(kPromptLayout);
  BeginDialog(&dialog, locallist::OpenDialogKind::kNotice);
  ShowPrompt(dialog, MainWindow(), &dialogClicks_, text);
  EndDialog(&dialog);
}

void CPowerLocalListUI::BeginDialog(CCommondlg* dialog, locallist::OpenDialogKind kind) noexcept {
  openDialog = dialog;
  openDialogKind = kind;
}

void CPowerLocalListUI::EndDialog(CCommondlg* dialog) noexcept {
  if (openDialog != dialog) return;
  openDialog = nullptr;
  openDialogKind = locallist::OpenDialogKind::kNone;
}

void CPowerLocalListUI::ConfirmClearList() {
  if (!store) return;
  // Clearing empties the whole library: the user sees all of it before
  // being asked, not just what a find lists.
  if (finding_) {
    if (CLocalPanel* panel = GetLocalPanel()) panel->CloseFind();
    EndFind();
  }
  if (store->AllVideos().empty()) {
    ShowMessageBox(locallist::kEmptyListPrompt);
    return;
  }
  CheckUiThread();
  CCommondlg dialog(kPromptLayout);
  BeginDialog(&dialog, locallist::OpenDialogKind::kClearList);
  ShowPrompt(dialog, MainWindow(), &dialogClicks_, locallist::kClearListPrompt, PromptAction::kDestructive);
  EndDialog(&dialog);
}

void CPowerLocalListUI::OnItemClick(DuiLib::TNotifyUI& msg) {
  CheckUiThread();
  CCommondlg* dialog = openDialog;
  const locallist::DialogClick click = locallist::DecideDialogClick(
      dialog ? openDialogKind : locallist::OpenDialogKind::kNone, msg.sType,
      msg.pSender ? std::wstring_view(msg.pSender->GetName()) : std::wstring_view());
  if (click.action == locallist::DialogClickAction::kAddLink) {
    DuiLib::CControlUI* edit = dialog->FindControl(L"addr_edit");
    const std::wstring link = locallist::TrimmedLink(edit ? edit->GetText() : std::wstring());
    CAutoRefPtr<IVideo> video;
    if (store && locallist::IsTypedLinkTaken(link)) {
      video = store->AddVideoByPath(link, locallist::kAddOriginCommand, false, L"", false, true, 0, L"", 0);
      if (!video) video = store->FindVideo(link, false);  // listed before
    }
    if (!video && edit) {
      // Said under the box; the dialog stays open for a correction.
      if (DuiLib::CControlUI* error = dialog->FindControl(L"link_error")) {
        error->SetText(locallist::kTypedLinkError);
        error->SetVisible(true);
      }
      edit->SetFocus();
      return;
    }
    // Without a box to type in (a skin that lost it) there is nothing to
    // file and nothing to correct: the dialog just closes.
    if (video && store) store->PlayVideo(video.get());
  } else if (click.action == locallist::DialogClickAction::kClearList) {
    ClearAll();
  }
  if (click.closes) {
    dialog->m_pOwnerNotify = nullptr;
    dialog->Close(1);
    EndDialog(dialog);
  }
}
