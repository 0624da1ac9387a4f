#include "locallist/local_panel.h"

#include <string>
#include <utility>

#include "apputil/app_thread.h"
#include "duilib/dialog_builder.h"
#include "duilib/paint_manager.h"
#include "library/video_manage.h"
#include "locallist/play_mode_look.h"
#include "locallist/power_local_list.h"

namespace {

CLocalPanel* g_local_panel = nullptr;

// The add menu opens this far right and below the cursor (at 96 DPI).
constexpr int kAddMenuOffset = 12;

// The panel's timer for a load step that waited behind input.
constexpr UINT kLoadStepTimer = 1;
constexpr UINT kReadPollMs = 5;

}  // namespace

CLocalPanel* GetLocalPanel() noexcept { return g_local_panel; }

CLocalPanel::CLocalPanel(DuiLib::CPaintManagerUI* paint_manager, CVideoManage* library)
    : paintManager(paint_manager), library(library) {
  if (paintManager) {
    paintManager->AddNotifier(this);
    paintManager->AddPreMessageFilter(&findKeys_);
    paintManager->AddMessageFilter(&findTyping_);
  }
  g_local_panel = this;
}

CLocalPanel::~CLocalPanel() {
  if (paintManager) {
    paintManager->RemoveNotifier(this);
    paintManager->RemovePreMessageFilter(&findKeys_);
    paintManager->RemoveMessageFilter(&findTyping_);
  }
  // A panel still shown (its window's frame did not take it out) leaves its
  // container first, so that nothing there points at it.
  if (auto* parent = m_pParent ? static_cast<DuiLib::CContainerUI*>(m_pParent->GetInterface(L"Container")) : nullptr)
    parent->TakeOut(this);
  // The built controls, the list view among them, go with the container's
  // destruction; the store must not reach a panel that is gone meanwhile.
  if (g_local_panel == this) g_local_panel = nullptr;
}

void CLocalPanel::SetPos(RECT rc, bool bNeedInvalidate) {
  if (listView) listView->FlushFileCount();
  CVerticalLayoutUI::SetPos(rc, bNeedInvalidate);
}

void CLocalPanel::Init() {
  DuiLib::CDialogBuilder builder;
  if (DuiLib::CControlUI* content =
          builder.Create(L"LocalListRes/LocalList.xml", nullptr, this, paintManager, nullptr)) {
    Add(content);
  }
  if (auto* title = dynamic_cast<DuiLib::CLabelUI*>(FindSubControlEx(L"filename"))) title->AutoSize();
  addButton = FindSubControlEx(L"addfile");
  if (!countLabel) countLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControlEx(L"filenum"));
  deleteButton = FindSubControlEx(L"delfile");
  playModeButton = dynamic_cast<DuiLib::CButtonUI*>(FindSubControlEx(L"localloop"));
  listMenuButton = FindSubControlEx(L"localmenu");
  openButton = FindSubControlEx(L"OpenFile");
  listView = dynamic_cast<CPowerLocalListUI*>(FindSubControlEx(L"locallistui"));
  notice = dynamic_cast<DuiLib::CNoticeUI*>(FindSubControlEx(L"notice"));
  findButton = FindSubControlEx(L"findbtn");
  findBar = FindSubControlEx(L"findbar");
  findEdit = dynamic_cast<DuiLib::CEditUI*>(FindSubControlEx(L"findedit"));
  findCount = dynamic_cast<DuiLib::CLabelUI*>(FindSubControlEx(L"findcount"));

  // The load runs from the message loop, after the window that holds the
  // panel was created and shown: a big library must not keep the window
  // hidden and unanswered while it is read. Without a running UI loop (a
  // panel made outside the program) it loads at once.
  // Two hops: the second lands behind what the start posted while the
  // window was made (its placement and first paint).
  using Common::app_thread::AppThread;
  std::weak_ptr<bool> alive = alive_;
  const base::Location from{"CLocalPanel::Init", "locallist\\local_panel", __LINE__};
  const bool posted = AppThread::PostTask(AppThread::UI, from, [this, alive, from] {
    if (alive.expired()) return;
    const bool again = AppThread::PostTask(AppThread::UI, from, [this, alive] {
      if (alive.expired()) return;
      // The window is painted once before the rows arrive.
      if (paintManager && ::IsWindowVisible(paintManager->GetPaintWindow())) {
        ::UpdateWindow(paintManager->GetPaintWindow());
      }
      StartLoad();
    });
    if (!again) LoadPlayListNow();
  });
  if (!posted) LoadPlayListNow();
}

CVideoManage* CLocalPanel::Store() const { return library ? library : CVideoManage::GetInstance(); }

void CLocalPanel::OnWindowActivated() {
  if (!loaded_) return;
  Store()->RecheckFiles();
}

void CLocalPanel::LoadPlayListNow() {
  if (loaded_) return;
  // A load in steps files the rest now (whoever asks must see the whole library).
  if (loading_) {
    Store()->FinishLoading();
  } else {
    loading_ = true;
    Store()->LoadPlayList();
  }
  OnLoaded();
}

void CLocalPanel::StartLoad() {
  if (loaded_ || loading_) return;
  loading_ = true;
  Store()->BeginLoadPlayList();
  RunLoadStep();
}

void CLocalPanel::RunLoadStep() {
  if (loaded_) return;
  using Clock = std::chrono::steady_clock;
  // A step short enough that the window answers between two of them.
  constexpr auto kStep = std::chrono::milliseconds(12);
  constexpr auto kPaintEvery = std::chrono::milliseconds(100);
  const Clock::time_point start = Clock::now();
  if (Store()->LoadPlayListSome(start + kStep)) {
    OnLoaded();
    return;
  }
  // Painting waits behind posted steps: the rows filed so far are painted
  // from here, at once when they are the first and then now and again.
  const HWND window = paintManager ? paintManager->GetPaintWindow() : nullptr;
  if (window && ::IsWindowVisible(window) && Store()->VideoCount() != 0 &&
      (rows_painted_at_ == Clock::time_point{} || start - rows_painted_at_ >= kPaintEvery)) {
    if (listView) listView->UpdateFileCount();
    ::UpdateWindow(window);
    rows_painted_at_ = Clock::now();
  }
  ScheduleLoadStep();
}

void CLocalPanel::ScheduleLoadStep() {
  using Common::app_thread::AppThread;
  // Posted steps would run ahead of the user's clicks and keys: with input
  // waiting, the next step comes with a timer, which comes after it.
  // While the worker still parses the file the steps wait on a timer too.
  const bool input_waiting = HIWORD(::GetQueueStatus(QS_INPUT)) != 0;
  const bool reading = Store()->IsReadingPlayList();
  if ((input_waiting || reading) && paintManager &&
      paintManager->SetTimer(this, kLoadStepTimer, reading ? kReadPollMs : 1)) {
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  const bool posted = AppThread::PostTask(AppThread::UI, base::Location{"CLocalPanel::ScheduleLoadStep", "locallist\\local_panel", __LINE__},
                                          [this, alive] {
                                            if (!alive.expired()) RunLoadStep();
                                          });
  if (!posted) LoadPlayListNow();
}

void CLocalPanel::DoEvent(DuiLib::TEventUI& event) {
  if (event.Type == DuiLib::kEventTimer && event.wParam == kLoadStepTimer) {
    if (paintManager) paintManager->KillTimer(this, kLoadStepTimer);
    RunLoadStep();
    return;
  }
  CVerticalLayoutUI::DoEvent(event);
}

void CLocalPanel::OnLoaded() {
  if (loaded_) return;
  loaded_ = true;
  CVideoManage* store = Store();
  if (const std::wstring& kept = store->KeptAsidePlayListFile(); !kept.empty()) {
    const std::size_t slash = kept.find_last_of(L"\\/");
    ShowNotice(L"播放列表文件无法读取，已保存为 " + kept.substr(slash == std::wstring::npos ? 0 : slash + 1), {}, {},
               8000);
  }
  if (listView) {
    listView->UpdatePlayModeButton();
    listView->UpdateFileCount();
  }
}

DuiLib::CControlUI* CLocalPanel::CreateControl(const wchar_t* pstrClass) {
  if (pstrClass && std::wstring_view(pstrClass) == L"PowerLocalListUI") {
    return new CPowerLocalListUI(paintManager, library);
  }
  return nullptr;
}

void CLocalPanel::Notify(DuiLib::TNotifyUI& msg) {
  if (!msg.pSender || !DuiLib::EqualsNoCase(msg.sType, DuiLib::kNotifyClick)) return;
  if (msg.pSender == findButton) {
    OpenFind();
  } else if (msg.pSender == deleteButton) {
    if (listView) listView->DeleteSelected();
  } else if (msg.pSender == addButton || msg.pSender == openButton) {
    if (!listView || !paintManager) return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(paintManager->GetPaintWindow(), &cursor);
    const int offset = paintManager->Scale(kAddMenuOffset);
    listView->ShowAddFileMenu(POINT{cursor.x + offset, cursor.y + offset});
  } else if (msg.pSender == playModeButton || msg.pSender == listMenuButton) {
    if (!listView) return;
    // Under the button, left-aligned with it.
    const RECT& button = msg.pSender->GetPos();
    const POINT below{button.left, button.bottom};
    if (msg.pSender == playModeButton) {
      listView->ShowPlayModeMenu(below);
    } else {
      listView->ShowListMenu(below);
    }
  }
}

bool CLocalPanel::PlayVideoByPath(const std::wstring& path) {
  return listView && listView->PlayVideoByPath(path);
}

void CLocalPanel::OpenAddFiles(int origin) {
  LoadPlayListNow();
  if (listView) listView->AddFilesCommand(origin);
}

void CLocalPanel::ShowCount(int videos, bool library_empty) {
  if (countLabel) {
    countLabel->SetText(L"(" + std::to_wstring(videos) + L")");
    countLabel->AutoSize();
    countLabel->SetVisible(!library_empty);
  }
  if (deleteButton) deleteButton->SetEnabled(!library_empty);
  if (listMenuButton) listMenuButton->SetEnabled(!library_empty);
}

void CLocalPanel::ShowPlayMode(int mode) {
  locallist::PlayModeLook look;
  if (!playModeButton || !locallist::PlayModeLookFor(mode, look)) return;
  playModeButton->SetNormalImage(look.normal_image);
  playModeButton->SetHotImage(look.hot_image);
  playModeButton->SetPushedImage(look.pushed_image);
  playModeButton->SetToolTip(look.tooltip);
  playModeButton->Invalidate();
}

DuiLib::CControlUI* CLocalPanel::EmptyView() const {
  return const_cast<CLocalPanel*>(this)->FindSubControlEx(L"emptyver");
}

void CLocalPanel::ShowNotice(std::wstring_view text, std::wstring_view link_text, std::function<void()> action,
                             unsigned show_ms) {
  if (notice) notice->Show(text, link_text, std::move(action), show_ms);
}
