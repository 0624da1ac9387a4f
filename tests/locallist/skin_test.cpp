// The list's skin files: each builds, carries the names the program reads,
// and every image it names decodes.

#include <gtest/gtest.h>

#include <regex>

#include "base/strings.h"
#include "duilib/dialog_builder.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"
#include "local_list_fixture.h"
#include "locallist/play_mode_look.h"

namespace locallist_test {
namespace {

std::wstring ReadSkinFile(const std::wstring& name) {
  const std::wstring path = DuiLib::CPaintManagerUI::GetResourcePath() + name;
  HANDLE f = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return {};
  std::string bytes(::GetFileSize(f, nullptr), '\0');
  DWORD read = 0;
  ::ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  ::CloseHandle(f);
  return base::Utf8ToWide(bytes);
}

// Every image a layout names: file='...' in descriptions and bare .png values.
std::vector<std::wstring> ImagesNamedIn(const std::wstring& xml) {
  std::vector<std::wstring> images;
  const std::wregex described(L"file='([^']+)'");
  const std::wregex bare(L"=\"([^\"'=]+\\.png)\"");
  for (const std::wregex& re : {described, bare}) {
    for (std::wsregex_iterator it(xml.begin(), xml.end(), re), end; it != end; ++it) images.push_back((*it)[1]);
  }
  return images;
}

TEST_F(LocalListTest, SkinFilesBuildWithTheirNamedControlsAndEveryImageDecodes) {
  OpenPanel();
  struct Layout {
    const wchar_t* file;
    std::vector<const wchar_t*> names;
  } const layouts[] = {
      {L"LocalListRes/LocalList.xml",
       {L"filename", L"addfile", L"OpenFile", L"delfile", L"localmenu", L"localloop", L"filenum", L"locallistui",
        L"emptyver"}},
      {L"LocalListRes/FileItem.xml", {L"videoName", L"videoTime"}},
      {L"LocalListRes/FileFolderItem.xml", {L"FolderName", L"FileNum", L"Expand", L"Collapse"}},
  };
  for (const Layout& layout : layouts) {
    DuiLib::CDialogBuilder builder;
    // The list view creates the rows' classes; the panel the list view's.
    DuiLib::IDialogBuilderCallback* callback = std::wstring_view(layout.file) == L"LocalListRes/LocalList.xml"
                                                   ? static_cast<DuiLib::IDialogBuilderCallback*>(panel.get())
                                                   : static_cast<DuiLib::IDialogBuilderCallback*>(View());
    std::unique_ptr<DuiLib::CControlUI> root(builder.Create(layout.file, nullptr, callback, nullptr, nullptr));
    ASSERT_NE(root, nullptr) << base::WideToUtf8(layout.file);
    for (const wchar_t* name : layout.names) {
      const auto found = root->FindControl([name](DuiLib::CControlUI* c) { return c->GetName() == name; },
                                           DuiLib::kFindAll);
      EXPECT_NE(found, nullptr) << base::WideToUtf8(layout.file) << ": " << base::WideToUtf8(name);
    }
    const std::wstring xml = ReadSkinFile(layout.file);
    ASSERT_FALSE(xml.empty());
    for (const std::wstring& image : ImagesNamedIn(xml)) {
      EXPECT_NE(DuiLib::CRenderEngine::LoadImage(image), nullptr) << base::WideToUtf8(image);
    }
  }
  EXPECT_EQ(View()->GetClass(), L"PowerLocalListUI");
}

TEST_F(LocalListTest, PlayGlyphsAndEveryPlayModeStripDecodeAtTheirCellSizes) {
  for (const wchar_t* glyph : {L"Play_tw.png", L"pause_tw.png"}) {
    EXPECT_NE(DuiLib::CRenderEngine::LoadImage(glyph), nullptr) << base::WideToUtf8(glyph);
  }
  for (int mode = 217101; mode <= 217106; ++mode) {
    locallist::PlayModeLook look;
    ASSERT_TRUE(locallist::PlayModeLookFor(mode, look));
    DuiLib::TDrawInfo info;
    ASSERT_TRUE(DuiLib::CRenderEngine::ParseImageDescription(look.normal_image, info));
    const auto image = DuiLib::CRenderEngine::LoadImage(info.sFile);
    ASSERT_NE(image, nullptr) << base::WideToUtf8(info.sFile);
    EXPECT_EQ(image->nX, 42) << base::WideToUtf8(info.sFile);
    EXPECT_EQ(image->nY, 16) << base::WideToUtf8(info.sFile);
  }
}

}  // namespace
}  // namespace locallist_test
