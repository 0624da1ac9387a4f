// Full repaint of a window of 40 list rows (each a translucent hover fill, a
// state image with alpha and two labels) by the toolkit, against a baseline
// measured in the same run: the bare GDI calls that draw the same pixels,
// with every DC, font and bitmap made beforehand.
// Then every image of the shipped skin loaded as the first paint loads it,
// against a decode of the same files by GDI+ in the same run.
// Usage: duilib_paint_bench.exe [repaints]

#include <windows.h>
// After windows.h:
#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "duilib/duilib.h"
#include "support/test_window.h"

using namespace DuiLib;

namespace {

constexpr int kRows = 40;
constexpr int kRowHeight = 20;
constexpr int kWidth = 400;
constexpr int kHeight = kRows * kRowHeight;
constexpr DWORD kBack = 0xFF262423;
constexpr DWORD kHover = 0x40FFFFFF;
constexpr DWORD kText = 0xFFDDDDDD;

std::wstring RowsLayout() {
  std::wstring xml = L"<Window><VerticalLayout bkcolor='#FF262423'>";
  for (int i = 0; i < kRows; ++i) {
    const std::wstring n = std::to_wstring(i);
    xml += L"<HorizontalLayout height='20' bkcolor='#40FFFFFF'>"
           L"<Control width='20' bkimage=\"file='state.png' dest='2,2,18,18'\"/>"
           L"<Label width='260' text='Video file number " + n + L".mp4' textcolor='#FFDDDDDD'/>"
           L"<Label text='" + std::to_wstring(100 + i) + L" MB' textcolor='#FFDDDDDD'/>"
           L"</HorizontalLayout>";
  }
  return xml + L"</VerticalLayout></Window>";
}

double Now() {
  static LARGE_INTEGER freq = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

// A top-down 32-bit DIB selected into its own DC.
struct Surface {
  Surface(int w, int h) {
    dc = ::CreateCompatibleDC(nullptr);
    bmp = CreateDib32(dc, w, h, &bits);
    old = ::SelectObject(dc, bmp);
  }
  ~Surface() {
    ::SelectObject(dc, old);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
  }
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  void* bits = nullptr;
};

// The same rows drawn with bare GDI.
class Baseline {
 public:
  Baseline(HFONT font, HBITMAP state, int stateSize) : font_(font), stateSize_(stateSize), fill_(1, 1) {
    auto* p = static_cast<BYTE*>(fill_.bits);
    const BYTE a = kHover >> 24;
    p[0] = p[1] = p[2] = static_cast<BYTE>(0xFF * a / 255);
    p[3] = a;
    stateDc_ = ::CreateCompatibleDC(nullptr);
    oldState_ = ::SelectObject(stateDc_, state);
    for (int i = 0; i < kRows; ++i) {
      names_.push_back(L"Video file number " + std::to_wstring(i) + L".mp4");
      sizes_.push_back(std::to_wstring(100 + i) + L" MB");
    }
  }
  ~Baseline() {
    ::SelectObject(stateDc_, oldState_);
    ::DeleteDC(stateDc_);
  }
  void Paint(HDC dc) {
    const RECT all{0, 0, kWidth, kHeight};
    ::SetBkColor(dc, CRenderEngine::ToColorRef(kBack));
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, CRenderEngine::ToColorRef(kText));
    HGDIOBJ oldFont = ::SelectObject(dc, font_);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    for (int i = 0; i < kRows; ++i) {
      const int top = i * kRowHeight;
      ::AlphaBlend(dc, 0, top, kWidth, kRowHeight, fill_.dc, 0, 0, 1, 1, blend);
      ::AlphaBlend(dc, 2, top + 2, 16, 16, stateDc_, 0, 0, stateSize_, stateSize_, blend);
      RECT name{20, top, 280, top + kRowHeight};
      ::DrawTextW(dc, names_[i].c_str(), static_cast<int>(names_[i].size()), &name,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      RECT size{280, top, kWidth, top + kRowHeight};
      ::DrawTextW(dc, sizes_[i].c_str(), static_cast<int>(sizes_[i].size()), &size,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    ::SelectObject(dc, oldFont);
  }

 private:
  HFONT font_;
  int stateSize_;
  Surface fill_;
  HDC stateDc_ = nullptr;
  HGDIOBJ oldState_ = nullptr;
  std::vector<std::wstring> names_, sizes_;
};

// Best time per repaint over three runs of `repaints`, in microseconds.
template <typename Paint>
double BestMicros(int repaints, Paint paint) {
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const double start = Now();
    for (int i = 0; i < repaints; ++i) paint();
    best = std::min(best, (Now() - start) / repaints * 1e6);
  }
  return best;
}

}  // namespace

// Every .png under the skin folder beside the program, by full path.
std::vector<std::wstring> ShippedSkinImages() {
  wchar_t exe[MAX_PATH];
  const DWORD n = ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring root(exe, n);
  root = root.substr(0, root.find_last_of(L'\\') + 1) + L"skin\\";
  std::vector<std::wstring> files;
  std::vector<std::wstring> folders{root};
  while (!folders.empty()) {
    const std::wstring folder = folders.back();
    folders.pop_back();
    WIN32_FIND_DATAW found{};
    HANDLE find = ::FindFirstFileW((folder + L"*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) continue;
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        folders.push_back(folder + name + L"\\");
      } else if (name.size() > 4 && name.compare(name.size() - 4, 4, L".png") == 0) {
        files.push_back(folder + name);
      }
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
  }
  return files;
}

// Loads of every shipped image: the toolkit's against GDI+ decoding the
// same files into 32-bit pixels. One file each loads first, so neither pays
// for loading the codecs.
void MeasureImageLoads() {
  const std::vector<std::wstring> files = ShippedSkinImages();
  if (files.empty()) {
    std::printf("skin images   none found beside the program\n");
    return;
  }
  const auto gdiplus_load = [](const std::wstring& file) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromFile(file.c_str(), &bitmap) != Gdiplus::Ok) return false;
    UINT w = 0, h = 0;
    Gdiplus::DllExports::GdipGetImageWidth(reinterpret_cast<Gdiplus::GpImage*>(bitmap), &w);
    Gdiplus::DllExports::GdipGetImageHeight(reinterpret_cast<Gdiplus::GpImage*>(bitmap), &h);
    Gdiplus::GpRect rect(0, 0, static_cast<INT>(w), static_cast<INT>(h));
    Gdiplus::BitmapData data{};
    const bool ok = Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &rect, Gdiplus::ImageLockModeRead,
                                                             PixelFormat32bppARGB, &data) == Gdiplus::Ok;
    if (ok) Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap, &data);
    Gdiplus::DllExports::GdipDisposeImage(reinterpret_cast<Gdiplus::GpImage*>(bitmap));
    return ok;
  };
  CRenderEngine::LoadImage(files.front());
  gdiplus_load(files.front());
  int loaded = 0;
  const double t0 = Now();
  for (const std::wstring& file : files) loaded += CRenderEngine::LoadImage(file) ? 1 : 0;
  const double toolkit = (Now() - t0) * 1000.0;
  int decoded = 0;
  const double t1 = Now();
  for (const std::wstring& file : files) decoded += gdiplus_load(file) ? 1 : 0;
  const double gdiplus = (Now() - t1) * 1000.0;
  std::printf("skin images   %zu files (%d/%d loaded)  toolkit %8.1f ms  GDI+ %8.1f ms  ratio %5.2fx  (%.2f ms each)\n",
              files.size(), loaded, decoded, toolkit, gdiplus, toolkit / gdiplus,
              toolkit / static_cast<double>(files.size()));
}

int main(int argc, char** argv) {
  const int repaints = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
  int status = 0;
  {
    duilib_test::ScratchSkin skin;
    std::vector<DWORD> px(16 * 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) px[y * 16 + x] = ((x - 8) * (x - 8) + (y - 8) * (y - 8) < 49) ? 0xFF3A7BD5 : 0x00000000;
    skin.WritePng(L"state.png", 16, 16, px);

    duilib_test::TestWindow window(RowsLayout());
    if (!window.Open(20, 20, kWidth, kHeight)) return 2;
    CPaintManagerUI& pm = window.Manager();
    CControlUI* root = pm.GetRoot();
    const RECT all{0, 0, kWidth, kHeight};
    Surface target(kWidth, kHeight);

    auto state = CRenderEngine::LoadImage(L"state.png");
    Baseline baseline(pm.GetFont(-1), state ? state->hBitmap.get() : nullptr, 16);

    // Warm both (fonts, image cache, glyph caches) before timing.
    root->DoPaint(target.dc, all);
    baseline.Paint(target.dc);
    const double toolkit = BestMicros(repaints, [&] {
      CRenderEngine::DrawColor(target.dc, all, kBack);
      root->DoPaint(target.dc, all);
    });
    const double bare = BestMicros(repaints, [&] { baseline.Paint(target.dc); });
    std::printf("full repaint  %d rows  toolkit %8.1f us  baseline %8.1f us  ratio %5.2fx  (goal <= 2)\n", kRows,
                toolkit, bare, toolkit / bare);
    if (!state) status = 3;
  }
  MeasureImageLoads();
  Gdiplus::GdiplusShutdown(token);
  return status;
}
