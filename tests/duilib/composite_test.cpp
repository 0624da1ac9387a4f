// Controls built the way the shell builds its own: a composite control that
// builds its parts from a layout in Init and listens to the window's
// notifications, and a container that rebuilds its children on every layout.

#include <gtest/gtest.h>

#include <memory>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::LeftClick;
using duilib_test::ScratchSkin;
using duilib_test::TestWindow;

namespace {

// A two-state box: "off" and "on" parts shown in turn, toggled by a click
// on either part or on its label.
class ToggleBox : public CContainerUI, public INotifyUI {
 public:
  explicit ToggleBox(CPaintManagerUI* dialog) : dialog_(dialog) {}
  ~ToggleBox() override { dialog_->RemoveNotifier(this); }

  void Init() override {
    ++inits;
    CDialogBuilder builder;
    CControlUI* parts = builder.Create(L"toggle.xml");  // no manager yet: Add gives it ours
    if (!parts) return;
    Add(parts);
    dialog_->AddNotifier(this);
    for (const wchar_t* name : {L"label", L"on", L"off"}) {
      if (CControlUI* c = dialog_->FindSubControlByName(this, name)) c->SetTag(reinterpret_cast<UINT_PTR>(this));
    }
    if (CControlUI* label = dialog_->FindSubControlByName(this, L"label")) label->SetText(GetText());
    Show();
  }
  void Notify(TNotifyUI& msg) override {
    if (msg.sType != kNotifyClick || !msg.pSender || msg.pSender->GetTag() != reinterpret_cast<UINT_PTR>(this)) return;
    checked = !checked;
    Show();
  }
  bool checked = false;
  int inits = 0;

 private:
  void Show() {
    if (CControlUI* on = dialog_->FindSubControlByName(this, L"on")) on->SetVisible(checked);
    if (CControlUI* off = dialog_->FindSubControlByName(this, L"off")) off->SetVisible(!checked);
  }
  CPaintManagerUI* dialog_;
};

class ToggleFactory : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(const wchar_t* cls) override {
    if (!EqualsNoCase(cls, L"Toggle")) return nullptr;
    made.push_back(new ToggleBox(pm));
    return made.back();
  }
  CPaintManagerUI* pm = nullptr;
  std::vector<ToggleBox*> made;
};

class DialogWithToggles : public TestWindow {
 public:
  explicit DialogWithToggles(ToggleFactory* f)
      : TestWindow(L"<Window><VerticalLayout>"
                   L"<Toggle name='first' text='第一' height='30'/><Toggle name='second' text='second' height='30'/>"
                   L"</VerticalLayout></Window>",
                   f) {
    f->pm = &Manager();
  }
};

TEST(Composite, PartsAreBuiltOnceAndOnlyTheClickedBoxToggles) {
  ScratchSkin skin;
  skin.Write(L"toggle.xml",
             L"<HorizontalLayout><Button name='off' width='20'/><Button name='on' width='20'/>"
             L"<Button name='label'/></HorizontalLayout>");
  ToggleFactory factory;
  DialogWithToggles dialog(&factory);
  ASSERT_TRUE(dialog.Open(40, 40, 200, 60));
  ASSERT_EQ(factory.made.size(), 2u);
  ToggleBox* first = factory.made[0];
  ToggleBox* second = factory.made[1];
  EXPECT_EQ(first->inits, 1);
  EXPECT_EQ(dialog.Manager().FindSubControlByName(first, L"label")->GetText(), L"第一");

  LeftClick(dialog.GetHWND(), 100, 15);  // the first box's label
  EXPECT_TRUE(first->checked);
  EXPECT_FALSE(second->checked);
  duilib_test::Repaint(dialog.GetHWND());
  // The "on" part now sits where "off" was; clicking it unchecks.
  EXPECT_FALSE(dialog.Manager().FindSubControlByName(first, L"off")->IsVisible());
  LeftClick(dialog.GetHWND(), 10, 15);
  EXPECT_FALSE(first->checked);
  LeftClick(dialog.GetHWND(), 10, 45);
  EXPECT_TRUE(second->checked);
  EXPECT_FALSE(first->checked);
}

TEST(Composite, AMissingPartsLayoutLeavesAnEmptyBox) {
  ScratchSkin skin;  // no toggle.xml
  duilib_test::LogCatcher log;
  ToggleFactory factory;
  DialogWithToggles dialog(&factory);
  ASSERT_TRUE(dialog.Open(40, 40, 200, 60));
  ASSERT_EQ(factory.made.size(), 2u);
  EXPECT_EQ(factory.made[0]->GetCount(), 0);
  LeftClick(dialog.GetHWND(), 100, 15);
  EXPECT_FALSE(factory.made[0]->checked);
  EXPECT_TRUE(log.Contains(L"toggle.xml"));
}

// Puts its one row back into its child list on every layout, as a virtual
// list does with its shown rows.
class RebuildingBox : public CVerticalLayoutUI {
 public:
  RebuildingBox() : row_(new CLabelUI) { row_->SetFixedHeight(20); }
  ~RebuildingBox() override {
    if (GetItemIndex(row_) < 0) delete row_;
  }
  void SetPos(RECT rc, bool bNeedInvalidate = true) override {
    ++layouts;
    SetAutoDestroy(false);
    RemoveAll();
    SetAutoDestroy(true);
    CControlUI::SetPos(rc, bNeedInvalidate);
    Add(row_);
    row_->SetPos(RECT{rc.left, rc.top, rc.right, rc.top + 20});
  }
  int layouts = 0;

 private:
  CLabelUI* row_;
};

TEST(Composite, AContainerThatReAddsItsRowsWhileLaidOutDoesNotLoopForever) {
  struct Factory : IDialogBuilderCallback {
    CControlUI* CreateControl(const wchar_t* cls) override {
      if (std::wstring_view(cls) != L"Rebuilding") return nullptr;
      box = new RebuildingBox;
      return box;
    }
    RebuildingBox* box = nullptr;
  } factory;
  duilib_test::LogCatcher log;
  TestWindow window(L"<Window><Rebuilding/></Window>", &factory);
  ASSERT_TRUE(window.Open(40, 40, 100, 100));
  ASSERT_NE(factory.box, nullptr);
  duilib_test::PumpFor(100);
  const int settled = factory.box->layouts;
  duilib_test::PumpFor(200);
  EXPECT_EQ(factory.box->layouts, settled);
  EXPECT_LE(settled, 6);
  // The requests it keeps making are reported, not dropped in silence.
  EXPECT_TRUE(log.Contains(L"Layout does not settle"));
}

}  // namespace
