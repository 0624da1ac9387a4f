// Check boxes and radio buttons of the shipped skin in a dialog, clicked
// as a person clicks them.

#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/common_dlg2.h"
#include "dialogs/my_check_box.h"

namespace dialogs_test {
namespace {

using namespace DuiLib;
using duilib_test::PumpFor;
namespace real_input = duilib_test::real_input;

constexpr wchar_t kBoxes[] =
    L"<Window size='320,220'><Font id='0' face='Microsoft YaHei' size='12' default='true'/>"
    L"<VerticalLayout bkcolor='#FF262423' inset='20,20,20,20' childpadding='8'>"
    L"  <CheckBox name='first' text='第一个' height='20'/>"
    L"  <CheckBox name='second' text='第二个' height='20'/>"
    L"  <Radio name='r1' text='单选一' height='20'/>"
    L"  <Radio name='r2' text='单选二' height='20'/>"
    L"  <Button name='other' text='其他' height='24'/>"
    L"</VerticalLayout></Window>";

class BoxDialog : public CCommonDlg2 {
 public:
  explicit BoxDialog(std::wstring layout) : CCommonDlg2(std::move(layout), L"选项") {}
};

class CheckBoxTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dlg_ = std::make_unique<BoxDialog>(WriteLayout(L"boxes.xml", kBoxes));
    ASSERT_NE(dlg_->CreateOwned(owner_->GetHWND(), L"选项"), nullptr);
    ::SetWindowPos(dlg_->GetHWND(), HWND_TOPMOST, 420, 300, 0, 0, SWP_NOSIZE);
    duilib_test::Repaint(dlg_->GetHWND());
  }
  void TearDown() override {
    dlg_.reset();
    DialogTest::TearDown();
  }
  CMyCheckBox* Box(const wchar_t* name) { return static_cast<CMyCheckBox*>(dlg_->FindControl(name)); }
  CControlUI* PartOf(const wchar_t* box, const wchar_t* part) {
    return dlg_->Manager().FindSubControlByName(Box(box), part);
  }
  void Click(const wchar_t* box, const wchar_t* part) { ClickControl(dlg_->GetHWND(), PartOf(box, part)); }

  std::unique_ptr<BoxDialog> dlg_;
};

TEST_F(CheckBoxTest, BoxesAreBuiltFromTheSkinWithTheirLabels) {
  ASSERT_EQ(Box(L"first")->GetClass(), L"MyCheckBoxUI");
  EXPECT_FALSE(Box(L"first")->IsRadio());
  EXPECT_TRUE(Box(L"r1")->IsRadio());
  EXPECT_EQ(PartOf(L"first", L"textrange")->GetText(), L"第一个");
  EXPECT_EQ(PartOf(L"first", L"normalrange")->GetUserData(), L"first");
  EXPECT_FALSE(Box(L"first")->IsChecked());
  EXPECT_EQ(Box(L"first")->GetShownPart(), PartOf(L"first", L"normalrange"));
}

TEST_F(CheckBoxTest, ClickingTheLabelTogglesOnlyItsOwnBox) {
  Click(L"first", L"textrange");
  EXPECT_TRUE(Box(L"first")->IsChecked());
  EXPECT_TRUE(PartOf(L"first", L"checkrange")->IsVisible());
  EXPECT_FALSE(PartOf(L"first", L"normalrange")->IsVisible());
  EXPECT_FALSE(Box(L"second")->IsChecked());
  PumpFor(600);  // not a double click
  Click(L"first", L"textrange");
  EXPECT_FALSE(Box(L"first")->IsChecked());
  EXPECT_TRUE(PartOf(L"first", L"normalrange")->IsVisible());
  EXPECT_FALSE(Box(L"second")->IsChecked());
}

TEST_F(CheckBoxTest, ClickingTheMarkTogglesTheBox) {
  Click(L"second", L"normalrange");
  EXPECT_TRUE(Box(L"second")->IsChecked());
  PumpFor(600);
  Click(L"second", L"checkrange");
  EXPECT_FALSE(Box(L"second")->IsChecked());
  EXPECT_FALSE(Box(L"first")->IsChecked());
}

TEST_F(CheckBoxTest, ARadioButtonIsCheckedByItsLabelOrMarkAndNeverUncheckedByAClick) {
  Click(L"r1", L"textrange");
  EXPECT_TRUE(Box(L"r1")->IsChecked());
  EXPECT_FALSE(Box(L"r2")->IsChecked());
  PumpFor(600);
  Click(L"r1", L"textrange");
  EXPECT_TRUE(Box(L"r1")->IsChecked());
  PumpFor(600);
  Click(L"r1", L"checkrange");
  EXPECT_TRUE(Box(L"r1")->IsChecked());
  // Radio buttons are independent of each other.
  Click(L"r2", L"normalrange");
  EXPECT_TRUE(Box(L"r2")->IsChecked());
  EXPECT_TRUE(Box(L"r1")->IsChecked());
  EXPECT_FALSE(Box(L"first")->IsChecked());
}

TEST_F(CheckBoxTest, OtherClicksOfTheDialogChangeNoBox) {
  ClickControl(dlg_->GetHWND(), dlg_->FindControl(L"other"));
  for (const wchar_t* name : {L"first", L"second", L"r1", L"r2"}) EXPECT_FALSE(Box(name)->IsChecked()) << name;
}

TEST_F(CheckBoxTest, SetCheckChangesTheBoxOnlyWhenAskedByItsShownPart) {
  CMyCheckBox* first = Box(L"first");
  struct Step {
    bool check;
    const wchar_t* askerBox;  // null: no asker
    const wchar_t* askerPart;
    bool expected;
  };
  const Step steps[] = {
      {true, nullptr, nullptr, true},                    // checks
      {true, nullptr, nullptr, true},                    // already checked: stays
      {false, L"first", L"normalrange", true},           // not the shown part: nothing
      {false, L"second", L"checkrange", true},           // another box's part: nothing
      {false, L"first", L"checkrange", false},           // the shown part: unchecks
      {false, nullptr, nullptr, false},                  // already unchecked: stays
      {true, L"first", L"checkrange", false},            // hidden part asks: nothing
      {true, L"first", L"normalrange", true},
  };
  int i = 0;
  for (const Step& s : steps) {
    first->SetCheck(s.check, s.askerBox ? PartOf(s.askerBox, s.askerPart) : nullptr);
    EXPECT_EQ(first->IsChecked(), s.expected) << "step " << i;
    EXPECT_EQ(PartOf(L"first", L"checkrange")->IsVisible(), s.expected) << "step " << i;
    ++i;
  }
}

TEST_F(CheckBoxTest, HoveringTheLabelLightsTheMarkAndLeavingRestoresIt) {
  auto* mark = static_cast<CButtonUI*>(PartOf(L"first", L"normalrange")->GetInterface(L"Button"));
  const std::wstring normal = mark->GetNormalImage();
  const std::wstring hot = mark->GetHotImage();
  ASSERT_NE(normal, hot);
  const POINT label = CentreOf(PartOf(L"first", L"textrange"));
  real_input::MoveTo(dlg_->GetHWND(), label.x, label.y);
  PumpFor(100);
  EXPECT_EQ(mark->GetNormalImage(), hot);
  EXPECT_EQ(static_cast<CButtonUI*>(PartOf(L"second", L"normalrange"))->GetNormalImage(), normal);
  const POINT away = CentreOf(dlg_->FindControl(L"other"));
  real_input::MoveTo(dlg_->GetHWND(), away.x, away.y);
  PumpFor(100);
  EXPECT_EQ(mark->GetNormalImage(), normal);
  EXPECT_EQ(mark->GetHotImage(), hot);
}

TEST_F(DialogTest, WithoutItsLayoutABoxIsAnEmptyContainerThatIgnoresEverything) {
  CPaintManagerUI::SetResourcePath(scratch_->Dir());  // a skin without check.xml
  duilib_test::LogCatcher log;
  BoxDialog dlg(WriteLayout(L"boxes.xml", kBoxes));
  ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"选项"), nullptr);
  auto* box = static_cast<CMyCheckBox*>(dlg.FindControl(L"first"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetCount(), 0);
  box->SetCheck(true);
  EXPECT_FALSE(box->IsChecked());
  box->SetLabel(L"新的");
  EXPECT_TRUE(box->GetLabel().empty());
  EXPECT_EQ(box->GetShownPart(), nullptr);
}

TEST_F(DialogTest, WithoutItsPartsABoxIgnoresSetLabelAndSetCheck) {
  scratch_->Write(L"check.xml", L"<HorizontalLayout><Button name='normalrange'/><Button name='textrange'/></HorizontalLayout>");
  CPaintManagerUI::SetResourcePath(scratch_->Dir());
  BoxDialog dlg(WriteLayout(L"boxes.xml", kBoxes));
  ASSERT_NE(dlg.CreateOwned(owner_->GetHWND(), L"选项"), nullptr);
  auto* box = static_cast<CMyCheckBox*>(dlg.FindControl(L"first"));
  EXPECT_EQ(box->GetCount(), 1);
  box->SetCheck(true);
  EXPECT_FALSE(box->IsChecked());
  EXPECT_TRUE(box->GetLabel().empty());
  EXPECT_EQ(dlg.Manager().FindSubControlByName(box, L"textrange")->GetText(), L"");
}

}  // namespace
}  // namespace dialogs_test
