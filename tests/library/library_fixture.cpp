#include "library_fixture.h"

#include <winioctl.h>

#include <fstream>

#include "base/check_ui_thread.h"
#include "base/strings.h"

namespace testlib {

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  if (!bytes.empty()) ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
}

std::string ReadBytes(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string out;
  char buffer[65536];
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got) out.append(buffer, got);
  ::CloseHandle(file);
  return out;
}

void MakeDir(const std::wstring& path) { ::CreateDirectoryW(path.c_str(), nullptr); }

void MakeSparseFile(const std::wstring& path, std::uint64_t size) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD ignored = 0;
  ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
  ::SetEndOfFile(file);
  ::CloseHandle(file);
}

bool FakeLinkParser(std::string_view link, ParsedLink* out) {
  constexpr std::string_view scheme = "orvahd://";
  if (link.substr(0, scheme.size()) != scheme) return false;
  std::string_view rest = link.substr(scheme.size());
  std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos || slash == 0) return false;
  out->number = std::stoull(std::string(rest.substr(0, slash)));
  for (int skip = 0; skip < 2; ++skip) {
    rest = rest.substr(slash + 1);
    slash = rest.find('/');
    if (slash == std::string_view::npos) return false;
  }
  out->display_name = std::string(rest.substr(slash + 1));
  return !out->display_name.empty();
}

LibraryTest::LibraryTest() {
  base::ResetUiThreadForTesting();
  StartAgain();
}

void LibraryTest::StartAgain() {
  view.reset();
  store = std::make_unique<CVideoManage>();
  UsePlayListFolder(temp.path());
  store->SetSaveScheduler(std::make_unique<FakeScheduler>(&save_requests));
  store->SetLinkParser(&FakeLinkParser);
  store->SetPlayEngineGetter([this]() -> IPlayEngine* { return &engine; });
  view = std::make_unique<HeadlessLocalListView>(*store);
}

LibraryTest::~LibraryTest() {
  view.reset();
  store.reset();
}

std::wstring LibraryTest::PlayListFile() const { return play_list_file_; }

void LibraryTest::UsePlayListFolder(const std::wstring& folder) {
  play_list_file_ = folder + L"\\play_list.xml";
  store->SetPlayListFile(play_list_file_);
}

std::wstring LibraryTest::MakeMedia(const std::wstring& relative, std::size_t bytes) {
  const std::wstring path = temp.Join(relative);
  WriteBytes(path, std::string(bytes, 'x'));
  return path;
}

CAutoRefPtr<IVideo> LibraryTest::AddLoose(const std::wstring& path, int origin) {
  return store->AddVideoByPath(path, origin, false, L"", false, true, 0, L"", 0);
}

void LibraryTest::WithoutView() { view.reset(); }

std::vector<std::wstring> LibraryTest::RowNames(TreeNodeId parent) {
  std::vector<std::wstring> names;
  auto& tree = view->Tree();
  TreeNodeId node = parent ? tree.GetFirstChildNode(parent) : tree.GetFirstTopNode();
  while (node) {
    IRefObject* data = tree.GetNodeData(node);
    if (tree.GetNodeDataTypeInt(node) == LIST_NODE_FOLDER) {
      names.push_back(L"[" + static_cast<CVideoFolder*>(data)->GetName() + L"]");
    } else {
      names.push_back(static_cast<CVideo*>(data)->GetName());
    }
    node = tree.GetNextSiblingNode(node);
  }
  return names;
}

void LibraryTest::ReportState(IVideo* video, int state, int time) {
  const PlayRecord* sent = engine.LastSentFor(video->GetPath());
  if (!sent) {
    ADD_FAILURE() << "the engine was never asked to play " << base::WideToUtf8(video->GetPath());
    return;
  }
  Report report;
  report.state = state;
  report.path = sent->texts[0];
  report.time = time;
  report.folder_text = sent->texts[2];
  store->OnPlayerStatus(&report);
}

std::wstring LibraryTest::LastPlayedPath() const {
  return engine.plays.empty() ? L"" : engine.plays.back().texts[0];
}

void LibraryTest::EndCurrentAndFollow() {
  CAutoRefPtr<IVideo> current = store->GetCurrentVideo();
  ASSERT_TRUE(current);
  ReportState(current.get(), PlayStatePlaying, 60);
  ReportState(current.get(), PlayStateEnded);
}

}  // namespace testlib
