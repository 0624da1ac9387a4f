#pragma once
// The local list panel: the list area of the main window, holding the list
// view, its count and its buttons, built from "LocalListRes/LocalList.xml".
//
// Who owns it: the list module. Its panel factory makes the panel for the
// main window's paint manager (CreatePanel); the main frame adds the panel's
// control to its "ListContainer", a container that never destroys its
// children (autodestroy="false"); the list module's DestroyPanel, at the
// main window's close, saves the play list and deletes the panel. Deleting
// the panel first takes it out of the container that shows it, so no later
// teardown of the window's controls can reach it, and nothing else ever
// deletes it: the container does not, and the view inside it goes with it.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "duilib/button.h"
#include "duilib/container.h"
#include "duilib/edit.h"
#include "duilib/label.h"
#include "duilib/notice.h"

namespace DuiLib { class CPaintManagerUI; }

// What the list module and the main frame need of the panel.
class ILocalPanel {
 public:
  virtual ~ILocalPanel() = default;
  // The control the main frame adds to its list container.
  virtual DuiLib::CControlUI* GetControl() noexcept = 0;
  // Finds the top-level entry whose path is exactly `path` and plays it;
  // false when no entry has it.
  virtual bool PlayVideoByPath(const std::wstring& path) = 0;
  // The add-files command of the list view, for the given origin of entries.
  virtual void OpenAddFiles(int origin) = 0;
  // Reads the play list now when its posted load has not run yet: what is
  // filed before the load must reach the document the load makes.
  virtual void EnsureLoaded() {}
  // The window came to the front: files that went or came back while it was
  // elsewhere (a share, a USB disk) are checked again.
  virtual void OnWindowActivated() {}
};

// Makes the panel for a main window; null when the window has no list area.
using LocalPanelFactory = std::function<std::unique_ptr<ILocalPanel>(DuiLib::CPaintManagerUI*)>;

class CPowerLocalListUI;
class CVideoManage;

class CLocalPanel : public DuiLib::CVerticalLayoutUI,
                    public DuiLib::INotifyUI,
                    public DuiLib::IDialogBuilderCallback,
                    public ILocalPanel {
 public:
  // The panel shows the given library, or the process's library when none
  // is given.
  explicit CLocalPanel(DuiLib::CPaintManagerUI* paint_manager, CVideoManage* library = nullptr);
  ~CLocalPanel() override;

  std::wstring_view GetClass() const override { return L"LocalPanelUI"; }
  // Shows the list view's count before the panel is laid out.
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void Init() override;
  // The load's next step when it waited behind the user's input.
  void DoEvent(DuiLib::TEventUI& event) override;

  // INotifyUI: the delete, add and open buttons.
  void Notify(DuiLib::TNotifyUI& msg) override;
  // IDialogBuilderCallback: the list view's class.
  DuiLib::CControlUI* CreateControl(const wchar_t* pstrClass) override;

  // ILocalPanel
  DuiLib::CControlUI* GetControl() noexcept override { return this; }
  bool PlayVideoByPath(const std::wstring& path) override;
  void OpenAddFiles(int origin) override;
  void EnsureLoaded() override { LoadPlayListNow(); }
  void OnWindowActivated() override;

  // What the list view shows through the panel.
  void ShowCount(int videos, bool library_empty);
  void ShowPlayMode(int mode);
  DuiLib::CControlUI* EmptyView() const;
  // Find in the list: the box under the header (Ctrl+F anywhere in the
  // window, or the find button). Typing narrows the list, Enter plays the
  // first match, Down goes into the list, Esc clears and closes the box.
  void OpenFind();
  void CloseFind();
  bool IsFindOpen() const noexcept;
  void ShowFindCount(std::size_t matches, std::size_t total);
  DuiLib::CEditUI* FindEdit() const noexcept { return findEdit; }
  DuiLib::CLabelUI* FindCountLabel() const noexcept { return findCount; }
  DuiLib::CControlUI* FindButton() const noexcept { return findButton; }

  // Tells the user what just happened, under the list; with link_text, the
  // notice carries a link that runs action.
  void ShowNotice(std::wstring_view text, std::wstring_view link_text = {}, std::function<void()> action = {},
                  unsigned show_ms = DuiLib::CNoticeUI::kDefaultShowMs);
  DuiLib::CNoticeUI* Notice() const noexcept { return notice; }

  CPowerLocalListUI* ListView() const noexcept { return listView; }
  DuiLib::CLabelUI* CountLabel() const noexcept { return countLabel; }
  DuiLib::CControlUI* DeleteButton() const noexcept { return deleteButton; }
  DuiLib::CControlUI* ListMenuButton() const noexcept { return listMenuButton; }
  DuiLib::CButtonUI* PlayModeButton() const noexcept { return playModeButton; }

 private:
  // Reads the play list into the library, once: all at once here, or in
  // steps between the window's messages from StartLoad.
  void LoadPlayListNow();
  void StartLoad();
  void RunLoadStep();
  void ScheduleLoadStep();
  void OnLoaded();
  CVideoManage* Store() const;

  // Keys before the window or the find box handles them (local_panel_find.cpp):
  // Ctrl+F, and Esc, Enter and Down in the box.
  class FindKeys final : public DuiLib::IMessageFilterUI {
   public:
    explicit FindKeys(CLocalPanel& panel) noexcept : panel_(panel) {}
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

   private:
    CLocalPanel& panel_;
  };
  // The box's native edit tells its parent of every change (EN_CHANGE).
  class FindTyping final : public DuiLib::IMessageFilterUI {
   public:
    explicit FindTyping(CLocalPanel& panel) noexcept : panel_(panel) {}
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

   private:
    CLocalPanel& panel_;
  };
  bool OnFindKey(WPARAM vk);
  void OnFindTextChanged();
  bool FindBoxHasFocus() const;
  FindKeys findKeys_{*this};
  FindTyping findTyping_{*this};

  // The posted load looks here first: the panel may be gone before it runs.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool loaded_ = false;
  bool loading_ = false;
  // When the rows filed so far were last painted.
  std::chrono::steady_clock::time_point rows_painted_at_{};
  DuiLib::CPaintManagerUI* paintManager = nullptr;
  DuiLib::CControlUI* deleteButton = nullptr;
  DuiLib::CControlUI* listMenuButton = nullptr;
  DuiLib::CButtonUI* playModeButton = nullptr;
  DuiLib::CControlUI* addButton = nullptr;
  DuiLib::CLabelUI* countLabel = nullptr;
  DuiLib::CControlUI* openButton = nullptr;
  CPowerLocalListUI* listView = nullptr;
  DuiLib::CNoticeUI* notice = nullptr;
  DuiLib::CControlUI* findButton = nullptr;
  DuiLib::CControlUI* findBar = nullptr;
  DuiLib::CEditUI* findEdit = nullptr;
  DuiLib::CLabelUI* findCount = nullptr;
  std::wstring findShownText_;  // the text the list was last narrowed by
  CVideoManage* library = nullptr;
};

// The most recently created panel that still exists (null when none).
CLocalPanel* GetLocalPanel() noexcept;
