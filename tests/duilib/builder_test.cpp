// Building control trees from skin layouts: window attributes, fonts,
// default attributes, control attributes, caller classes and bad input.

#include <gtest/gtest.h>

#include <memory>

#include "base/strings.h"
#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
using duilib_test::LogCatcher;
using duilib_test::ScratchSkin;

namespace {

class MarkerUI : public CContainerUI {
 public:
  std::wstring_view GetClass() const override { return L"MarkerUI"; }
};

// Creates "Marker" controls and, to prove it is asked first, "Label" too.
class Factory : public IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(const wchar_t* pstrClass) override {
    asked.push_back(pstrClass);
    if (std::wstring_view(pstrClass) == L"Marker") return new MarkerUI;
    if (takeLabels && std::wstring_view(pstrClass) == L"Label") return new MarkerUI;
    return nullptr;
  }
  std::vector<std::wstring> asked;
  bool takeLabels = false;
};

std::unique_ptr<CControlUI> Build(const std::wstring& xml, IDialogBuilderCallback* cb = nullptr,
                                  CPaintManagerUI* pm = nullptr) {
  CDialogBuilder builder;
  return std::unique_ptr<CControlUI>(builder.Create(xml.c_str(), nullptr, cb, pm));
}

TEST(Builder, WindowAttributesFontsAndDefaultsReachTheManager) {
  CPaintManagerUI pm;
  CDialogBuilder builder;
  CControlUI* root = builder.Create(
      L"<Window size='400,300' caption='0,0,0,32' sizebox='4,5,6,7' roundcorner='3,3' mininfo='200,100' "
      L"maxinfo='800,600'>"
      L"<Font id='0' face='SimSun' size='13' bold='true'/>"
      L"<Font id='1' face='Tahoma' size='18' name='skinDefault'/>"
      L"<Default name='Button' value='textcolor=\"#FF112233\" height=\"26\"'/>"
      L"<VerticalLayout name='root'><Button name='b'/></VerticalLayout></Window>",
      nullptr, nullptr, &pm);
  ASSERT_NE(root, nullptr);
  pm.AttachDialog(root);  // the manager owns it from here
  EXPECT_EQ(pm.GetInitSize().cx, 400);
  EXPECT_EQ(pm.GetInitSize().cy, 300);
  EXPECT_TRUE(RectEquals(pm.GetCaptionRect(), RECT{0, 0, 0, 32}));
  EXPECT_TRUE(RectEquals(pm.GetSizeBox(), RECT{4, 5, 6, 7}));
  EXPECT_EQ(pm.GetRoundCorner().cx, 3);
  EXPECT_EQ(pm.GetMinInfo().cx, 200);
  EXPECT_EQ(pm.GetMaxInfo().cy, 600);

  const TFontInfo* bold = pm.GetFontInfo(0);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->sFontName, L"SimSun");
  EXPECT_TRUE(bold->bBold);
  HFONT named = pm.GetFont(std::wstring_view(L"skinDefault"));
  EXPECT_EQ(named, pm.GetFont(1));
  EXPECT_NE(named, pm.GetFont(0));
  EXPECT_EQ(pm.GetFont(std::wstring_view(L"noSuchFont")), pm.GetFont(-1));

  auto* button = static_cast<CButtonUI*>(pm.FindControl(std::wstring_view(L"b")));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetTextColor(), 0xFF112233u);
  EXPECT_EQ(button->GetFixedHeight(), 26);
}

TEST(Builder, ControlAttributesAreApplied) {
  auto root = Build(
      L"<HorizontalLayout name='row' inset='1,2,3,4' childpadding='5' bkcolor='#80102030'>"
      L"<Label name='l' text='hi' width='40' height='20' padding='1,1,1,1' textcolor='#FF00FF00' "
      L"align='right' visible='false' userdata='u1'/>"
      L"<Button name='f' float='true' pos='10,20,30,50' enabled='false' tooltip='tip'/>"
      L"<Edit name='e' maxchar='12' readonly='true'/></HorizontalLayout>");
  ASSERT_NE(root, nullptr);
  auto* row = static_cast<CContainerUI*>(root->GetInterface(L"Container"));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(RectEquals(row->GetInset(), RECT{1, 2, 3, 4}));
  EXPECT_EQ(row->GetChildPadding(), 5);
  EXPECT_EQ(row->GetBkColor(), 0x80102030u);
  ASSERT_EQ(row->GetCount(), 3);

  auto* label = static_cast<CLabelUI*>(row->FindSubControlEx(L"l"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetClass(), L"LabelUI");
  EXPECT_EQ(label->GetText(), L"hi");
  EXPECT_EQ(label->GetFixedWidth(), 40);
  EXPECT_EQ(label->GetFixedHeight(), 20);
  EXPECT_EQ(label->GetTextColor(), 0xFF00FF00u);
  EXPECT_TRUE(label->GetTextStyle() & DT_RIGHT);
  EXPECT_FALSE(label->IsVisible());
  EXPECT_EQ(label->GetUserData(), L"u1");

  CControlUI* floating = row->FindSubControlEx(L"f");
  ASSERT_NE(floating, nullptr);
  EXPECT_TRUE(floating->IsFloat());
  EXPECT_FALSE(floating->IsEnabled());
  EXPECT_EQ(floating->GetFixedWidth(), 20);
  EXPECT_EQ(floating->GetFixedHeight(), 30);
  EXPECT_EQ(floating->GetToolTip(), L"tip");

  auto* edit = static_cast<CEditUI*>(row->FindSubControlEx(L"e")->GetInterface(L"Edit"));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetMaxChar(), 12u);
  EXPECT_TRUE(edit->IsReadOnly());
}

TEST(Builder, CallerClassesAreAskedFirstAndUnknownClassesAreSkipped) {
  LogCatcher log;
  Factory factory;
  factory.takeLabels = true;
  auto root = Build(
      L"<VerticalLayout><Marker name='m'><Button name='inner'/></Marker><Bogus name='x'><Label/></Bogus>"
      L"<Label name='l'/><Text name='t'/></VerticalLayout>",
      &factory);
  ASSERT_NE(root, nullptr);
  auto* box = static_cast<CContainerUI*>(root->GetInterface(L"Container"));
  ASSERT_EQ(box->GetCount(), 3);  // the unknown element and its subtree are gone
  EXPECT_EQ(box->GetItemAt(0)->GetClass(), L"MarkerUI");
  EXPECT_NE(box->FindSubControlEx(L"inner"), nullptr);
  EXPECT_EQ(box->GetItemAt(1)->GetClass(), L"MarkerUI");  // the caller took "Label"
  EXPECT_EQ(box->GetItemAt(2)->GetClass(), L"TextUI");
  EXPECT_EQ(box->FindSubControlEx(L"x"), nullptr);
  EXPECT_TRUE(log.Contains(L"Bogus"));
  EXPECT_EQ(factory.asked.front(), L"VerticalLayout");
}

TEST(Builder, ChildrenOfANonContainerAreRefused) {
  LogCatcher log;
  auto root = Build(L"<VerticalLayout><Label name='l'><Button name='b'/></Label></VerticalLayout>");
  ASSERT_NE(root, nullptr);
  auto* box = static_cast<CContainerUI*>(root->GetInterface(L"Container"));
  EXPECT_NE(box->FindSubControlEx(L"l"), nullptr);
  EXPECT_EQ(box->FindSubControlEx(L"b"), nullptr);
  EXPECT_TRUE(log.Contains(L"cannot hold"));
}

struct BadLayout {
  const char* name;
  const wchar_t* source;
  const wchar_t* logged;
};

void PrintTo(const BadLayout& c, std::ostream* os) { *os << c.name; }

class BadLayouts : public ::testing::TestWithParam<BadLayout> {};

TEST_P(BadLayouts, GiveNoControlAndALoggedError) {
  ScratchSkin skin;
  skin.Write(L"broken.xml", L"<Window><VerticalLayout><Label></VerticalLayout>");
  skin.Write(L"empty.xml", L"");
  skin.Write(L"unknown_only.xml", L"<Window><Nothing/></Window>");
  LogCatcher log;
  CPaintManagerUI pm;
  CDialogBuilder builder;
  EXPECT_EQ(builder.Create(GetParam().source, nullptr, nullptr, &pm), nullptr);
  EXPECT_TRUE(log.Contains(GetParam().logged)) << "log lacks " << base::WideToUtf8(GetParam().logged);
}

INSTANTIATE_TEST_SUITE_P(Files, BadLayouts,
                         ::testing::Values(BadLayout{"missing", L"no_such_layout.xml", L"no_such_layout.xml"},
                                           BadLayout{"malformed", L"broken.xml", L"broken.xml"},
                                           BadLayout{"empty_file", L"empty.xml", L"empty.xml"},
                                           BadLayout{"unknown_root", L"unknown_only.xml", L"Nothing"},
                                           BadLayout{"empty_name", L"", L"empty"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Builder, KeepsTheParsedDocumentAndBuildsFreshTreesFromIt) {
  ScratchSkin skin;
  const std::wstring path = skin.Write(L"row.xml", L"<HorizontalLayout name='row'><Label name='n'/></HorizontalLayout>");
  CDialogBuilder builder;
  std::unique_ptr<CControlUI> first(builder.Create(L"row.xml"));
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(::DeleteFileW(path.c_str()));
  // The file is gone; the kept document still builds, twice, separately.
  std::unique_ptr<CControlUI> second(builder.Create(L"row.xml"));
  std::unique_ptr<CControlUI> third(builder.Create());
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_NE(second.get(), third.get());
  EXPECT_EQ(second->GetName(), L"row");
  // A fresh builder has to read the file and fails.
  LogCatcher log;
  CDialogBuilder other;
  EXPECT_EQ(other.Create(L"row.xml"), nullptr);
}

TEST(Builder, AFileIsParsedOnceForEveryBuilderUntilItChanges) {
  ScratchSkin skin;
  const std::wstring path = skin.Write(L"item.xml", L"<Label name='first'/>");
  const int parses = CDialogBuilder::FileParseCountForTesting();
  for (int i = 0; i < 3; ++i) {
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> built(builder.Create(L"item.xml"));
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetName(), L"first");
  }
  EXPECT_EQ(CDialogBuilder::FileParseCountForTesting(), parses + 1);

  // A rewritten file (another size) is read again.
  skin.Write(L"item.xml", L"<Label name='second one'/>");
  CDialogBuilder builder;
  std::unique_ptr<CControlUI> built(builder.Create(L"item.xml"));
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->GetName(), L"second one");
  EXPECT_EQ(CDialogBuilder::FileParseCountForTesting(), parses + 2);
}

TEST(Builder, RelativeNamesResolveInTheSkinFolderAndSubfolders) {
  ScratchSkin skin;
  ::CreateDirectoryW((skin.Dir() + L"Sub").c_str(), nullptr);
  skin.Write(L"Sub\\inner.xml", L"<Label name='deep' text='欧瓦影音'/>");
  auto root = Build(L"Sub/inner.xml");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetText(), L"欧瓦影音");  // UTF-8 file, wide text
  ::DeleteFileW((skin.Dir() + L"Sub\\inner.xml").c_str());
  ::RemoveDirectoryW((skin.Dir() + L"Sub").c_str());
}

TEST(Builder, InitRunsOnceWhenTheTreeIsAttached) {
  struct Counting : CControlUI {
    void Init() override { ++inits; }
    int inits = 0;
  };
  struct CountingFactory : IDialogBuilderCallback {
    CControlUI* CreateControl(const wchar_t* cls) override {
      if (std::wstring_view(cls) != L"Counting") return nullptr;
      made = new Counting;
      return made;
    }
    Counting* made = nullptr;
  } factory;
  CPaintManagerUI pm;
  CDialogBuilder builder;
  CControlUI* root = builder.Create(L"<VerticalLayout><VerticalLayout><Counting/></VerticalLayout></VerticalLayout>",
                                    nullptr, &factory, &pm);
  ASSERT_NE(factory.made, nullptr);
  EXPECT_EQ(factory.made->inits, 0);
  pm.AttachDialog(root);
  EXPECT_EQ(factory.made->inits, 1);
  pm.InitControls(root);
  EXPECT_EQ(factory.made->inits, 1);
}

struct ColorCase {
  const wchar_t* text;
  bool ok;
  DWORD value;
};

TEST(SkinSyntax, Colors) {
  const ColorCase cases[] = {
      {L"#FF112233", true, 0xFF112233}, {L"#112233", true, 0xFF112233}, {L"0x80ABCDEF", true, 0x80ABCDEF},
      {L"#abcdef", true, 0xFFABCDEF},   {L"112233", false, 0},          {L"#12345", false, 0},
      {L"#GG112233", false, 0},         {L"", false, 0},
  };
  for (const auto& c : cases) {
    DWORD v = 0;
    EXPECT_EQ(ParseColor(c.text, v), c.ok) << base::WideToUtf8(c.text);
    if (c.ok) {
      EXPECT_EQ(v, c.value) << base::WideToUtf8(c.text);
    }
  }
}

TEST(SkinSyntax, RectanglesAndSizes) {
  RECT rc{};
  EXPECT_TRUE(ParseRect(L"1, -2,3,4", rc));
  EXPECT_TRUE(RectEquals(rc, RECT{1, -2, 3, 4}));
  EXPECT_FALSE(ParseRect(L"1,2,3", rc));
  EXPECT_FALSE(ParseRect(L"1,2,3,4,5", rc));
  EXPECT_FALSE(ParseRect(L"a,b,c,d", rc));
  SIZE sz{};
  EXPECT_TRUE(ParseSize(L"905,539", sz));
  EXPECT_EQ(sz.cx, 905);
  EXPECT_FALSE(ParseSize(L"99999999999,1", sz));
}

TEST(SkinSyntax, ImageDescriptions) {
  TDrawInfo info;
  ASSERT_TRUE(CRenderEngine::ParseImageDescription(L"plain.png", info));
  EXPECT_EQ(info.sFile, L"plain.png");
  EXPECT_FALSE(info.bHasSource);

  ASSERT_TRUE(CRenderEngine::ParseImageDescription(
      L"file='LocalListRes/single.png' source='14,0,28,16' corner='1,2,3,4' dest='0,0,8,8' fade='128' "
      L"xtiled='true' hole='true' mask='#FFFF00FF'",
      info));
  EXPECT_EQ(info.sFile, L"LocalListRes/single.png");
  EXPECT_TRUE(info.bHasSource);
  EXPECT_TRUE(RectEquals(info.rcSource, RECT{14, 0, 28, 16}));
  EXPECT_TRUE(RectEquals(info.rcCorner, RECT{1, 2, 3, 4}));
  EXPECT_TRUE(info.bHasDest);
  EXPECT_EQ(info.uFade, 128);
  EXPECT_TRUE(info.bXTiled);
  EXPECT_FALSE(info.bYTiled);
  EXPECT_TRUE(info.bHole);
  EXPECT_EQ(info.dwMask, 0xFFFF00FFu);

  EXPECT_FALSE(CRenderEngine::ParseImageDescription(L"", info));
  EXPECT_FALSE(CRenderEngine::ParseImageDescription(L"file='a.png' source='1,2'", info));
  EXPECT_FALSE(CRenderEngine::ParseImageDescription(L"file='unterminated", info));
  EXPECT_FALSE(CRenderEngine::ParseImageDescription(L"source='0,0,1,1'", info));  // no file
}

TEST(SkinSyntax, AttributeListsAcceptBothQuotes) {
  CLabelUI label;
  label.ApplyAttributeList(L"text=\"a 'quoted' text\" width='33'  name=\"n\"");
  EXPECT_EQ(label.GetText(), L"a 'quoted' text");
  EXPECT_EQ(label.GetFixedWidth(), 33);
  EXPECT_EQ(label.GetName(), L"n");
  label.ApplyAttributeList(L"width='44' broken=");  // stops at the broken pair
  EXPECT_EQ(label.GetFixedWidth(), 44);
}

}  // namespace

namespace {

TEST(SkinSyntax, MarkupIsStrippedForPlainDrawing) {
  EXPECT_EQ(CRenderEngine::StripMarkup(L"<b>bold</b> &lt;x&gt; &amp; <c #FF0000>red</c>"), L"bold <x> & red");
  EXPECT_EQ(CRenderEngine::StripMarkup(L"a < b"), L"a < b");  // an unclosed '<' is text
  EXPECT_EQ(CRenderEngine::StripMarkup(L"&unknown;"), L"&unknown;");
}

}  // namespace
