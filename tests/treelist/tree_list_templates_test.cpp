// Row templates: parsed once, one prototype per name, every live row
// registered and handed back.

#include "treelist/tree_list_templates.h"

#include <gtest/gtest.h>

#include "duilib/duilib.h"
#include "support/test_window.h"

namespace {

using DuiLib::CControlUI;
using DuiLib::CTreeListUITemplateInfo;
using DuiLib::CTreeListUITemplateMgr;

class TemplateMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    skin_.Write(L"item.xml", L"<HorizontalLayout height='24'><Label name='title'/><Label name='size'/></HorizontalLayout>");
  }
  duilib_test::ScratchSkin skin_;
  CTreeListUITemplateMgr mgr_;
};

TEST_F(TemplateMgrTest, EveryRowIsAFreshControlTreeFromOneParse) {
  const int parses = DuiLib::CDialogBuilder::FileParseCountForTesting();
  CTreeListUITemplateInfo* first = mgr_.AcquireInstance(L"item.xml");
  CTreeListUITemplateInfo* second = mgr_.AcquireInstance(L"item.xml");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(first->GetControl(), second->GetControl());
  EXPECT_EQ(first->m_sName, L"item.xml");
  EXPECT_EQ(first->GetControl()->GetFixedHeight(), 24);
  EXPECT_EQ(DuiLib::CDialogBuilder::FileParseCountForTesting() - parses, 1);
  EXPECT_EQ(mgr_.GetLiveRowCount(), 2u);
  EXPECT_EQ(mgr_.GetLiveRowCount(L"item.xml"), 2u);
  EXPECT_TRUE(first->GetControl()->IsVisible());
}

TEST_F(TemplateMgrTest, OnePrototypePerNameAndNamesDifferingInCaseShareTheLayout) {
  CControlUI* prototype = mgr_.GetPrototype(L"item.xml");
  ASSERT_NE(prototype, nullptr);
  EXPECT_EQ(mgr_.GetPrototype(L"item.xml"), prototype);
  const int parses = DuiLib::CDialogBuilder::FileParseCountForTesting();
  CControlUI* other_case = mgr_.GetPrototype(L"ITEM.xml");
  ASSERT_NE(other_case, nullptr);
  EXPECT_NE(other_case, prototype);
  EXPECT_EQ(DuiLib::CDialogBuilder::FileParseCountForTesting(), parses);
  // Prototypes are for measuring only: they are not live rows.
  EXPECT_EQ(mgr_.GetLiveRowCount(), 0u);
}

TEST_F(TemplateMgrTest, NamesThatGiveNoControlGiveNoneAndAreTriedAgain) {
  duilib_test::LogCatcher log;
  EXPECT_EQ(mgr_.CreateTemplateControl(L""), nullptr);
  EXPECT_EQ(mgr_.GetPrototype(L""), nullptr);
  EXPECT_EQ(mgr_.AcquireInstance(L""), nullptr);
  EXPECT_EQ(mgr_.GetPrototype(L"later.xml"), nullptr);
  EXPECT_EQ(mgr_.AcquireInstance(L"later.xml"), nullptr);
  EXPECT_EQ(mgr_.GetLiveRowCount(), 0u);
  EXPECT_TRUE(log.Contains(L"later.xml"));

  skin_.Write(L"later.xml", L"<Label height='18'/>");
  CControlUI* prototype = mgr_.GetPrototype(L"later.xml");
  ASSERT_NE(prototype, nullptr);
  EXPECT_EQ(prototype->GetFixedHeight(), 18);
  EXPECT_NE(mgr_.AcquireInstance(L"later.xml"), nullptr);
}

TEST_F(TemplateMgrTest, ReleaseHandsBackOnlyRegisteredRowsAndClearsTheirNodeIds) {
  CTreeListUITemplateInfo* row = mgr_.AcquireInstance(L"item.xml");
  ASSERT_NE(row, nullptr);
  CAutoRefPtr<CTreeListUITemplateInfo> held(row);  // as a node holds its row
  CControlUI* root = row->GetControl();
  auto* container = static_cast<DuiLib::IContainerUI*>(root->GetInterface(L"IContainer"));
  ASSERT_NE(container, nullptr);
  root->SetInt64Data(0x500000001);
  container->GetItemAt(1)->SetInt64Data(0x500000001);

  EXPECT_TRUE(mgr_.ReleaseInstance(row));
  EXPECT_EQ(root->GetInt64Data(), 0);
  EXPECT_EQ(container->GetItemAt(1)->GetInt64Data(), 0);
  EXPECT_EQ(mgr_.GetLiveRowCount(), 0u);
  EXPECT_EQ(held->GetRefCount(), 1);  // the registry let go; the record lives on with its holder

  EXPECT_FALSE(mgr_.ReleaseInstance(row));  // its entry is gone
  EXPECT_EQ(held->GetRefCount(), 1);
  EXPECT_FALSE(mgr_.ReleaseInstance(nullptr));

  CTreeListUITemplateMgr other;
  CTreeListUITemplateInfo* foreign = other.AcquireInstance(L"item.xml");
  ASSERT_NE(foreign, nullptr);
  EXPECT_FALSE(mgr_.ReleaseInstance(foreign));
  EXPECT_EQ(other.GetLiveRowCount(), 1u);
}

TEST_F(TemplateMgrTest, BuildsGoThroughTheCallbackForCustomClasses) {
  struct Callback : DuiLib::IDialogBuilderCallback {
    CControlUI* CreateControl(const wchar_t* cls) override {
      if (!DuiLib::EqualsNoCase(cls, L"RowBody")) return nullptr;
      ++made;
      return new DuiLib::CHorizontalLayoutUI;  // the builder's tree owns it
    }
    int made = 0;
  } callback;
  skin_.Write(L"custom.xml", L"<RowBody height='20'><Label/></RowBody>");
  mgr_.m_pBuildCallback = &callback;
  ASSERT_NE(mgr_.GetPrototype(L"custom.xml"), nullptr);
  ASSERT_NE(mgr_.AcquireInstance(L"custom.xml"), nullptr);
  EXPECT_EQ(callback.made, 2);
}

}  // namespace
