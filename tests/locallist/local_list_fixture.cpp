#include "local_list_fixture.h"

#include <shlobj.h>

#include <atomic>
#include <cstring>

#include "app/app_paths.h"
#include "base/check_ui_thread.h"
#include "base/strings.h"
#include "duilib/paint_manager.h"

namespace locallist_test {
namespace {

class NoSave : public ISaveScheduler {
 public:
  void Schedule() override {}
  void Cancel() override {}
};

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE) << base::WideToUtf8(path);
  DWORD written = 0;
  ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(f);
}

void RemoveTree(const std::wstring& dir) {
  WIN32_FIND_DATAW fd;
  HANDLE h = ::FindFirstFileW((dir + L"\\*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = fd.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring full = dir + L"\\" + name;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        ::SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(full.c_str());
      }
    } while (::FindNextFileW(h, &fd));
    ::FindClose(h);
  }
  ::SetFileAttributesW(dir.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::RemoveDirectoryW(dir.c_str());
}

constexpr wchar_t kHostLayout[] =
    L"<Window size=\"320,480\" defaultfontcolor=\"#FFE6E3E0\">"
    L"<Font id=\"0\" face=\"Microsoft YaHei\" size=\"12\" name=\"skinDefault\" default=\"true\"/>"
    L"<VerticalLayout name=\"ListContainer\" autodestroy=\"false\" bkcolor=\"#FF262423\"/>"
    L"</Window>";

}  // namespace

LocalListTest::LocalListTest() {
  base::ResetUiThreadForTesting();
  wchar_t base[MAX_PATH];
  ::GetTempPathW(MAX_PATH, base);
  static std::atomic<int> serial{0};
  temp_dir = std::wstring(base) + L"locallist_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
             std::to_wstring(serial++);
  ::CreateDirectoryW(temp_dir.c_str(), nullptr);
  app::AppPaths::Get().InitForTesting(temp_dir, temp_dir);
  DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + L"skin\\");
  store = CVideoManage::GetInstance();
  store->SetPlayListFile(app::AppPaths::Get().GetPlayListFile());
  store->SetSaveScheduler(std::make_unique<NoSave>());
  store->SetPlayEngineGetter([this]() -> IPlayEngine* { return &engine; });
}

LocalListTest::~LocalListTest() {
  // The list module's order: the panel goes first, out of its container.
  panel.reset();
  window.reset();
  DuiLib::CPaintManagerUI::SetResourcePath(L"");
  RemoveTree(temp_dir);
}

void LocalListTest::OpenPanel(int width, int height) {
  window = std::make_unique<ListHostWindow>(kHostLayout);
  // Away from where most test windows open, so that fewer lie on top of it.
  ASSERT_TRUE(window->Open(560, 120, width, height));
  auto* container = dynamic_cast<DuiLib::CContainerUI*>(window->Find(L"ListContainer"));
  ASSERT_NE(container, nullptr);
  panel = std::make_unique<CLocalPanel>(&window->Manager());
  ASSERT_TRUE(container->Add(panel.get()));
  ASSERT_NE(View(), nullptr);
  Layout();
}

void LocalListTest::WritePlayList(const std::wstring& xml) {
  WriteFileBytes(store->GetPlayListFile(), base::WideToUtf8(xml));
}

std::wstring LocalListTest::MakeMedia(const std::wstring& relative, std::size_t bytes) {
  const std::wstring path = temp_dir + L"\\" + relative;
  WriteFileBytes(path, std::string(bytes, 'x'));
  return path;
}

std::wstring LocalListTest::MakeFolder(const std::wstring& name, const std::vector<std::wstring>& files) {
  const std::wstring dir = temp_dir + L"\\" + name;
  ::CreateDirectoryW(dir.c_str(), nullptr);
  for (const auto& f : files) MakeMedia(name + L"\\" + f);
  return dir;
}

CAutoRefPtr<IVideo> LocalListTest::AddLoose(const std::wstring& path) {
  return store->AddVideoByPath(path, AddOriginAddDialog, false, L"", false, true, 0, L"", 0);
}

std::vector<std::wstring> LocalListTest::RowNames(TreeNodeId parent) const {
  std::vector<std::wstring> names;
  CPowerLocalListUI* view = View();
  if (!view) return names;
  for (TreeNodeId n = parent ? view->GetFirstChildNode(parent) : view->GetFirstTopNode(); n;
       n = view->GetNextSiblingNode(n)) {
    if (view->GetNodeDataTypeInt(n) == LIST_NODE_FOLDER) {
      names.push_back(static_cast<CVideoFolder*>(view->GetNodeData(n))->GetName());
    } else {
      names.push_back(static_cast<CVideo*>(view->GetNodeData(n))->GetName());
    }
  }
  return names;
}

TreeNodeId LocalListTest::RowOf(const std::wstring& name) const {
  for (const auto& folder : store->Folders())
    if (folder->GetName() == name) return folder->GetNodeId();
  for (const auto& video : store->AllVideos())
    if (video->GetName() == name) return video->GetNodeId();
  return 0;
}

void LocalListTest::Layout() { duilib_test::Repaint(Hwnd()); }

DuiLib::CControlUI* LocalListTest::RowControl(TreeNodeId id) {
  Layout();
  return View()->GetNodeRowControl(id);
}

RECT LocalListTest::RowRect(TreeNodeId id) {
  DuiLib::CControlUI* row = RowControl(id);
  return row ? row->GetPos() : RECT{};
}

POINT LocalListTest::RowCenter(TreeNodeId id) {
  const RECT rc = RowRect(id);
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

HDROP MakeDrop(const std::vector<std::wstring>& paths, POINT pt) {
  return static_cast<HDROP>(duilib_test::MakeDropFiles(paths, pt));
}

}  // namespace locallist_test
