#pragma once
// A tree list in a real window: a small row template of the tests' own, a
// list that records its hooks, and a fixture that fills it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "duilib/duilib.h"
#include "support/test_window.h"
#include "treelist/tree_list_ui.h"

namespace treelist_test {

using DuiLib::TreeNodeId;

// 30 pixels high: a fixed-width title and a stretching detail label.
inline constexpr wchar_t kRowTemplate[] = L"row.xml";
inline constexpr wchar_t kFolderTemplate[] = L"folder.xml";
inline constexpr int kRowHeight = 30;

// Records what the list tells its owner; the wheel scrolls as the local list
// view makes it scroll.
class RecordingTreeList : public DuiLib::CTreeListUI {
 public:
  using CTreeListUI::CTreeListUI;

  DuiLib::CControlUI* CreateControl(const wchar_t*) override { return nullptr; }
  void Notify(DuiLib::TNotifyUI&) override {}

  struct Event {
    int type;
    TreeNodeId node;  // the sender's node, 0 for none
  };
  struct ShownChange {
    bool changed;
    TreeNodeId id;
    bool shown;
  };
  std::vector<Event> events;      // what reached OnRowEvent
  std::vector<int> dispatched;    // every event type that reached DoEvent
  std::vector<std::pair<TreeNodeId, TreeNodeId>> hot_changes;
  std::vector<ShownChange> shown_changes;
  std::vector<TreeNodeId> attached;
  std::vector<std::pair<std::wstring, TreeNodeId>> notes;  // row notifications: type, node
  int row_size_events = 0;
  // Row controls destroyed so far; shared, so it outlives the list.
  std::shared_ptr<int> row_controls_destroyed = std::make_shared<int>(0);
  bool single_expand = true;

  using CTreeListUI::SetTemplateMgr;
  void DoEvent(DuiLib::TEventUI& event) override {
    dispatched.push_back(event.Type);
    CTreeListUI::DoEvent(event);
  }
  void OnRowEvent(DuiLib::TEventUI& event) override {
    events.push_back({event.Type, GetNodeIdOfControl(event.pSender)});
    if (event.Type == DuiLib::kEventScrollWheel) {
      OnScrollWheel(LOWORD(event.wParam), static_cast<short>(HIWORD(event.wParam)), event.ptMouse.x,
                    event.ptMouse.y);
    }
    CTreeListUI::OnRowEvent(event);
  }
  void OnHotNodeChanged(TreeNodeId old_id, TreeNodeId new_id) override { hot_changes.emplace_back(old_id, new_id); }
  void OnRowShownChanged(bool changed, TreeNodeId id, bool shown) override {
    shown_changes.push_back({changed, id, shown});
    if (changed && shown && id == remove_when_shown) RemoveNode(id);
  }
  TreeNodeId remove_when_shown = 0;  // a node the owner removes as it comes into view
  void OnRowAttached(TreeNodeId id, int, DuiLib::CControlUI* row) override {
    attached.push_back(id);
    if (DuiLib::CControlUI* title = FindNodeSubControl(id, L"title")) title->SetText(KeyOf(id));
    (void)row;
  }
  void OnRowControlBound(TreeNodeId, DuiLib::CControlUI* control) override {
    control->OnDestroy += [count = row_controls_destroyed](void*) {
      ++*count;
      return true;
    };
  }
  bool OnRowNotify(DuiLib::TNotifyUI* msg) override {
    notes.emplace_back(msg->sType, GetNodeIdOfControl(msg->pSender));
    return CTreeListUI::OnRowNotify(msg);
  }
  bool OnRowSize(void* param) override {
    ++row_size_events;
    return CTreeListUI::OnRowSize(param);
  }
  bool IsSingleExpand() const override { return single_expand; }

  std::wstring KeyOf(TreeNodeId id) const {
    const DuiLib::CTreeListUINode* node = FindNode(id);
    return node ? node->keyText.str() : std::wstring();
  }
  std::size_t LiveRows() { return GetTemplateMgr()->GetLiveRowCount(); }
  int ScrollY() const { return GetScrollPos().cy; }
  int ScrollRangeY() const { return GetScrollRange().cy; }
};

class TreeListFactory : public DuiLib::IDialogBuilderCallback {
 public:
  DuiLib::CControlUI* CreateControl(const wchar_t* cls) override {
    if (!DuiLib::EqualsNoCase(cls, L"TreeList")) return nullptr;
    list = new RecordingTreeList(pm);  // the window's control tree owns it
    return list;
  }
  DuiLib::CPaintManagerUI* pm = nullptr;
  RecordingTreeList* list = nullptr;
};

// A window whose only content is the list; the list fills the client.
class TreeListWindow : public duilib_test::TestWindow {
 public:
  explicit TreeListWindow(TreeListFactory* factory, const std::wstring& list_attributes = L"")
      : TestWindow(L"<Window><VerticalLayout><TreeList name='list' " + list_attributes +
                       L"/></VerticalLayout></Window>",
                   factory) {
    factory->pm = &Manager();
  }
};

class TreeListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_.Write(kRowTemplate,
                L"<HorizontalLayout height='30' bkcolor='#FF2C2A29'>"
                L"<Label name='Title' width='120' textcolor='#FFE0E0E0' textpadding='24,0,4,0'/>"
                L"<Label name='Detail' textcolor='#FF909090'/></HorizontalLayout>");
    skin_.Write(kFolderTemplate,
                L"<HorizontalLayout height='30' bkcolor='#FF3A4A5A'>"
                L"<Button name='Expand' width='20'/><Label name='Title' textcolor='#FFFFFFFF' textpadding='4,0,4,0'/>"
                L"</HorizontalLayout>");
  }

  // Opens a window of the given client size around the list.
  void Open(int width = 240, int height = 300, const std::wstring& list_attributes = L"") {
    window_ = std::make_unique<TreeListWindow>(&factory_, list_attributes);
    ASSERT_TRUE(window_->Open(40, 40, width, height));
    ASSERT_NE(factory_.list, nullptr);
    list_ = factory_.list;
  }
  HWND Hwnd() const { return window_->GetHWND(); }

  // Top-level rows "row 0" .. "row n-1" of the row template.
  std::vector<TreeNodeId> AddRows(int count, TreeNodeId parent = 0, const wchar_t* tmpl = kRowTemplate) {
    std::vector<TreeNodeId> ids;
    TreeNodeId after = parent ? list_->GetLastChildNode(parent) : list_->GetLastTopNode();
    for (int i = 0; i < count; ++i) {
      const std::wstring key = L"row " + std::to_wstring(i);
      after = list_->InsertNode(key.c_str(), tmpl, nullptr, parent, after);
      ids.push_back(after);
    }
    return ids;
  }
  // Refreshes the rows and lets the window lay them out and paint.
  void Settle() {
    list_->RefreshRows();
    Layout();
  }
  void Layout() { duilib_test::Repaint(Hwnd()); }

  duilib_test::ScratchSkin skin_;
  TreeListFactory factory_;
  std::unique_ptr<TreeListWindow> window_;
  RecordingTreeList* list_ = nullptr;
};

}  // namespace treelist_test
