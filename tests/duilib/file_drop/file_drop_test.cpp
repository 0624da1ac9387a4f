// Files dropped on a window reach its drop handler with their paths and the
// drop point: by OLE drag and drop (a real drag with the real mouse) and by
// WM_DROPFILES. An OLE drag holds the mouse of the whole display while it
// runs, so these tests run alone (see CMakeLists.txt).

#include <gtest/gtest.h>

#include <windows.h>
// After windows.h:
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>  // DROPFILES

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;
namespace real_input = duilib_test::real_input;
using duilib_test::PumpUntil;
using duilib_test::TestWindow;

namespace {

struct RecordingHandler : IFileDropHandlerUI {
  bool CanDropFiles(POINT pt) override { return pt.x < acceptRight; }
  void OnFilesDropped(const std::vector<std::wstring>& dropped, POINT at) override {
    paths = dropped;
    pt = at;
    ++drops;
  }
  long acceptRight = 10000;
  std::vector<std::wstring> paths;
  POINT pt{};
  int drops = 0;
};

const std::vector<std::wstring> kPaths = {
    L"C:\\videos\\one.mp4", L"C:\\videos\\欧瓦 two.mkv",
    L"C:\\deep\\" + std::wstring(300, L'd') + L"\\long.avi"};  // beyond MAX_PATH

TEST(FileDrop, DropFilesMessageHandsThePathsAndPointToTheHandler) {
  TestWindow window(L"<Window><Control bkcolor='#FFFFFFFF'/></Window>");
  ASSERT_TRUE(window.Open(40, 40, 200, 100));
  RecordingHandler handler;
  ASSERT_TRUE(window.Manager().EnableFileDrop(&handler));
  ::PostMessageW(window.GetHWND(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(duilib_test::MakeDropFiles(kPaths, POINT{30, 40})), 0);
  ASSERT_TRUE(PumpUntil([&] { return handler.drops == 1; }));
  EXPECT_EQ(handler.paths, kPaths);
  EXPECT_EQ(handler.pt.x, 30);
  EXPECT_EQ(handler.pt.y, 40);
  // Once disabled, the window takes no more drops.
  window.Manager().DisableFileDrop();
  ::SendMessageW(window.GetHWND(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(duilib_test::MakeDropFiles(kPaths, POINT{1, 1})), 0);
  EXPECT_EQ(handler.drops, 1);
}

// What a drag source hands OLE: a file list, or only text.
class DragData final : public IDataObject {
 public:
  explicit DragData(bool files) : files_(files) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
      *ppv = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // lives on the test's stack
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = duilib_test::MakeDropFiles(kPaths, POINT{});
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    if (format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL)) return files_ ? S_OK : DV_E_FORMATETC;
    if (format->cfFormat == CF_UNICODETEXT && (format->tymed & TYMED_HGLOBAL)) return S_OK;
    return DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  bool files_;
  ULONG refs_ = 1;
};

// Ends the drag where the left button is let go.
class DragSource final : public IDropSource {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource)) {
      *ppv = static_cast<IDropSource*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 private:
  ULONG refs_ = 1;
};

struct OleSession {
  OleSession() : ok(SUCCEEDED(::OleInitialize(nullptr))) {}
  ~OleSession() {
    if (ok) ::OleUninitialize();
  }
  bool ok;
};

struct DragCase {
  const char* name;
  bool offersFiles;
  int dropX;          // client x where the button is let go
  long acceptRight;   // the handler takes drops left of this
  bool delivered;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class OleDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(OleDrag, ARealDragEndsInTheHandlerOnlyWhereItTakesFiles) {
  const DragCase& c = GetParam();
  OleSession ole;
  ASSERT_TRUE(ole.ok);
  TestWindow window(L"<Window><Control bkcolor='#FFFFFFFF'/></Window>");
  ASSERT_TRUE(window.Open(real_input::kAreaLeft, real_input::kAreaTop, 200, 100));
  const HWND hwnd = window.GetHWND();
  RecordingHandler handler;
  handler.acceptRight = c.acceptRight;
  ASSERT_TRUE(window.Manager().EnableFileDrop(&handler));

  // The drag starts with the button down over the window; a helper thread
  // moves on and lets go while OLE runs its drag loop here.
  real_input::Press(hwnd, 20, 50);
  POINT release{c.dropX, 60};
  ::ClientToScreen(hwnd, &release);
  std::thread hand([release] {
    ::Sleep(300);
    real_input::SendRelease(release);
  });
  DragData data(c.offersFiles);
  DragSource source;
  DWORD effect = DROPEFFECT_NONE;
  const HRESULT hr = ::DoDragDrop(&data, &source, DROPEFFECT_COPY | DROPEFFECT_LINK, &effect);
  hand.join();

  if (c.delivered) {
    EXPECT_EQ(hr, DRAGDROP_S_DROP);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_EQ(handler.drops, 1);
    EXPECT_EQ(handler.paths, kPaths);
    EXPECT_NEAR(handler.pt.x, c.dropX, 1);
    EXPECT_NEAR(handler.pt.y, 60, 1);
  } else {
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_EQ(handler.drops, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, OleDrag,
    ::testing::Values(DragCase{"FilesWhereTaken", true, 120, 10000, true},
                      DragCase{"FilesWhereRefused", true, 150, 100, false},
                      DragCase{"TextOnly", false, 120, 10000, false}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

}  // namespace
