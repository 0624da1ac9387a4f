// Full repaint of a window of 40 list rows (each a translucent hover fill, a
// state image with alpha and two labels) by the toolkit, against a baseline
// measured in the same run: the bare GDI calls that draw the same pixels,
// with every DC, font and bitmap made beforehand.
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
  Gdiplus::GdiplusShutdown(token);
  return status;
}
