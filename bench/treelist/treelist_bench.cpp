// Tree list figures in a real window, for trees of 1k, 10k, 100k and 1M
// videos in folders of 100, with one folder expanded and with all expanded:
//  - live row controls after the first layout and at every layout while
//    scrolling through the whole list (bound: the shown rows + 2);
//  - one scroll step (position change, layout, paint of the view), against
//    the step at 1k rows measured in the same run;
//  - RefreshRows plus the first layout, against a baseline that walks the
//    same nodes and computes the same rectangles in a plain loop;
//  - building one row from its template, to compare with a step.
// Usage: treelist_bench.exe [largest size, default 1000000]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "duilib/duilib.h"
#include "support/test_window.h"
#include "treelist/tree_list_ui.h"
#include "../bench_clock.h"

namespace {

using DuiLib::CControlUI;
using DuiLib::CTreeListUINode;
using DuiLib::TreeNodeId;

constexpr wchar_t kVideoRow[] = L"video.xml";
constexpr wchar_t kFolderRow[] = L"folder.xml";
constexpr int kVideosPerFolder = 100;
constexpr int kViewWidth = 400;
constexpr int kViewHeight = 600;

using bench::NowMs;

void Drain() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// Fills its rows' two labels, as a list view does.
class BenchList : public DuiLib::CTreeListUI {
 public:
  using CTreeListUI::CTreeListUI;
  CControlUI* CreateControl(const wchar_t*) override { return nullptr; }
  void Notify(DuiLib::TNotifyUI&) override {}
  bool IsSingleExpand() const override { return single_expand; }
  void RefreshRows() override {
    if (!hold_refresh) CTreeListUI::RefreshRows();
  }
  void OnRowAttached(TreeNodeId id, int, CControlUI*) override {
    const CTreeListUINode* node = FindNode(id);
    if (!node) return;
    if (CControlUI* name = FindNodeSubControl(id, L"name")) name->SetText(node->keyText);
    if (CControlUI* info = FindNodeSubControl(id, L"info")) info->SetText(L"01:42:17");
  }
  using CTreeListUI::Root;

  bool single_expand = true;
  bool hold_refresh = false;
};

class Factory : public DuiLib::IDialogBuilderCallback {
 public:
  CControlUI* CreateControl(const wchar_t* cls) override {
    if (!DuiLib::EqualsNoCase(cls, L"TreeList")) return nullptr;
    list = new BenchList(pm);  // owned by the window's control tree
    return list;
  }
  DuiLib::CPaintManagerUI* pm = nullptr;
  BenchList* list = nullptr;
};

class BenchWindow : public duilib_test::TestWindow {
 public:
  explicit BenchWindow(Factory* f) : TestWindow(L"<Window><VerticalLayout><TreeList/></VerticalLayout></Window>", f) {
    f->pm = &Manager();
  }
};

// The baseline: the same pre-order walk over the expanded tree and the same
// rectangles, in a plain loop.
std::size_t BaselineLayout(const CTreeListUINode* root, int width, std::vector<RECT>& out) {
  out.clear();
  long long y = 0;
  const CTreeListUINode* node = root->firstChild.get();
  while (node) {
    if (node->prototype) {
      const int h = node->prototype->EstimateSize(SIZE{0, 0}).cy;
      out.push_back(RECT{0, static_cast<LONG>(y), width, static_cast<LONG>(y + h)});
      y += h;
    }
    if (node->expanded && node->firstChild) {
      node = node->firstChild.get();
      continue;
    }
    while (node != root && !node->nextSibling) node = node->parent.get();
    node = node == root ? nullptr : node->nextSibling.get();
  }
  return out.size();
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

class Bench {
 public:
  explicit Bench(int videos) : videos_(videos) {}

  bool Open(int x) {
    window_ = std::make_unique<BenchWindow>(&factory_);
    if (!window_->Open(x, 20, kViewWidth, kViewHeight)) return false;
    list_ = factory_.list;
    return list_ != nullptr;
  }

  void Build() {
    const double t0 = NowMs();
    TreeNodeId folder = 0;
    for (int f = 0; f < videos_ / kVideosPerFolder; ++f) {
      const std::wstring name = L"Folder " + std::to_wstring(f + 1);
      folder = list_->InsertNode(name.c_str(), kFolderRow, nullptr, 0, folder);
      folders_.push_back(folder);
      TreeNodeId after = 0;
      for (int v = 0; v < kVideosPerFolder; ++v) {
        const std::wstring video = L"Video " + std::to_wstring(f * kVideosPerFolder + v + 1) + L".mp4";
        after = list_->InsertNode(video.c_str(), kVideoRow, nullptr, folder, after);
      }
    }
    std::printf("tree     videos=%-8d folders=%-6zu built in %9.1f ms\n", videos_, folders_.size(), NowMs() - t0);
  }

  void ExpandOne() {
    list_->single_expand = true;
    list_->ExpandNode(folders_[folders_.size() / 2], 1);
  }

  void ExpandAll() {
    list_->single_expand = false;
    list_->hold_refresh = true;
    for (TreeNodeId f : folders_) list_->ExpandNode(f, 1);
    list_->hold_refresh = false;
    list_->RefreshRows();
  }

  // Refresh, live rows and scroll steps; the steps alternate with steps of
  // the reference list (1k rows, the same mode) in its own window, so both
  // medians see the same machine.
  void Measure(const char* mode, Bench& reference) {
    Layout();
    const RECT pos = list_->GetPos();
    // RefreshRows plus the first layout, each time from the top with no
    // live rows, best of five.
    double refresh = 1e18;
    double rebuild = 0;
    for (int run = 0; run < 5; ++run) {
      list_->SetScrollPos(SIZE{0, list_->GetScrollRange().cy / 2});
      list_->SetPos(pos);
      list_->SetScrollPos(SIZE{0, 0});
      const double t0 = NowMs();
      list_->RefreshRows();
      const double t1 = NowMs();
      list_->SetPos(pos);
      const double t2 = NowMs();
      if (t2 - t0 < refresh) {
        refresh = t2 - t0;
        rebuild = t1 - t0;
      }
      Drain();
    }
    const std::size_t rows = list_->GetRowCount();
    const std::size_t live_first = LiveRows();
    const int shown_first = list_->GetShownCount();
    std::vector<RECT> rects;
    rects.reserve(rows);
    double baseline = 1e18;
    for (int run = 0; run < 5; ++run) {
      const double t0 = NowMs();
      BaselineLayout(list_->Root(), pos.right - pos.left, rects);
      baseline = std::min(baseline, NowMs() - t0);
    }
    std::printf("refresh  %-4s rows=%-8zu list %9.2f ms  baseline %9.2f ms  ratio %5.2fx  (%.0f ns/row; rebuild %.2f ms, "
                "first layout %.2f ms)\n",
                mode, rows, refresh, baseline, refresh / baseline, refresh * 1e6 / static_cast<double>(rows), rebuild,
                refresh - rebuild);
    std::printf("live     %-4s rows=%-8zu after the first layout: %zu live, %d shown\n", mode, rows, live_first,
                shown_first);

    WalkThrough(mode, rows);
    BeginSteps();
    reference.BeginSteps();
    std::vector<double> mine;
    std::vector<double> theirs;
    for (int i = 0; i < 301; ++i) {
      mine.push_back(Step());
      theirs.push_back(reference.Step());
    }
    const double step = Median(mine);
    const double reference_step = Median(theirs);
    std::printf("step     %-4s rows=%-8zu %8.3f ms per wheel step (position, layout, paint; median of 301); "
                "1k rows alongside %6.3f ms; ratio %5.2fx\n",
                mode, rows, step, reference_step, step / reference_step);
  }

  // One InvalidateRect of a row's rectangle: what the toolkit calls for
  // every control it places.
  double InvalidateMs() {
    HWND hwnd = window_->GetHWND();
    const RECT rc{0, 0, kViewWidth - 20, 30};
    const int count = 200;
    const double t0 = NowMs();
    for (int i = 0; i < count; ++i) ::InvalidateRect(hwnd, &rc, FALSE);
    const double per_call = (NowMs() - t0) / count;
    Drain();
    return per_call;
  }

  // Building one row from its template and handing it back.
  double RowBuildMs() {
    const int count = 200;
    DuiLib::CTreeListUITemplateMgr* mgr = list_->GetTemplateMgr();
    const double t0 = NowMs();
    const RECT place{0, 0, kViewWidth - 20, 30};
    for (int i = 0; i < count; ++i) {
      DuiLib::CTreeListUITemplateInfo* row = mgr->AcquireInstance(kVideoRow);
      CControlUI* root = row->GetControl();
      window_->Manager().InitControls(root, list_);
      if (CControlUI* name = window_->Manager().FindSubControlByName(root, L"name")) name->SetText(L"Video 1.mp4");
      if (CControlUI* info = window_->Manager().FindSubControlByName(root, L"info")) info->SetText(L"01:42:17");
      root->SetPos(place);
      mgr->ReleaseInstance(row);
    }
    Drain();
    return (NowMs() - t0) / count;
  }

 private:
  std::size_t LiveRows() { return list_->GetTemplateMgr()->GetLiveRowCount(); }
  void Layout() { duilib_test::Repaint(window_->GetHWND()); }

  // Every layout on the way from the top to the bottom, a page at a time
  // (ten pages at a time beyond 100k rows).
  void WalkThrough(const char* mode, std::size_t rows) {
    const RECT pos = list_->GetPos();
    const int page = (pos.bottom - pos.top) * (rows > 200000 ? 10 : 1);
    const int range = list_->GetScrollRange().cy;
    std::size_t max_live = 0;
    long long max_over = -1000;
    int layouts = 0;
    for (int y = 0;; y = std::min(y + page, range)) {
      list_->SetScrollPos(SIZE{0, y});
      list_->SetPos(pos);
      ++layouts;
      const std::size_t live = LiveRows();
      max_live = std::max(max_live, live);
      max_over = std::max(max_over, static_cast<long long>(live) - list_->GetShownCount());
      if (y >= range) break;
    }
    Drain();
    std::printf("live     %-4s rows=%-8zu scrolled through in %d layouts: at most %zu live, at most %lld over the shown "
                "rows; at the end %zu live, %d shown\n",
                mode, rows, layouts, max_live, max_over, LiveRows(), list_->GetShownCount());
  }

  // Wheel steps back and forth around the middle of the list, each timed
  // with the layout and paint it causes.
  void BeginSteps() {
    UINT lines = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    step_ = static_cast<int>(lines) * (window_->Manager().GetDefaultFontInfo()->tm.tmHeight + 8);
    y_ = list_->GetScrollRange().cy / 2;
    direction_ = 1;
    list_->SetScrollPos(SIZE{0, y_});
    Layout();
  }

  double Step() {
    const int range = list_->GetScrollRange().cy;
    if (y_ + direction_ * step_ > range || y_ + direction_ * step_ < 0) direction_ = -direction_;
    y_ += direction_ * step_;
    const double t0 = NowMs();
    list_->SetScrollPos(SIZE{0, y_});
    ::UpdateWindow(window_->GetHWND());
    const double ms = NowMs() - t0;
    Drain();
    return ms;
  }

  int videos_;
  int step_ = 0;
  int y_ = 0;
  int direction_ = 1;
  Factory factory_;
  std::unique_ptr<BenchWindow> window_;
  BenchList* list_ = nullptr;
  std::vector<TreeNodeId> folders_;
};

}  // namespace

int main(int argc, char** argv) {
  const int largest = argc > 1 ? std::atoi(argv[1]) : 1000000;
  duilib_test::ScratchSkin skin;
  skin.Write(kVideoRow,
             L"<HorizontalLayout height='30' bkcolor='#FF2C2A29'>"
             L"<Label name='name' textcolor='#FFE0E0E0' textpadding='8,0,4,0'/>"
             L"<Label name='info' width='80' textcolor='#FF909090'/></HorizontalLayout>");
  skin.Write(kFolderRow,
             L"<HorizontalLayout height='34' bkcolor='#FF3A3836'>"
             L"<Label name='name' textcolor='#FFFFFFFF' textpadding='4,0,4,0'/>"
             L"<Label name='info' width='80' textcolor='#FFB0B0B0'/></HorizontalLayout>");

  // The 1k lists every size is compared with, alive for the whole run.
  Bench reference_one(1000);
  Bench reference_all(1000);
  if (!reference_one.Open(20 + kViewWidth + 20) || !reference_all.Open(20 + 2 * (kViewWidth + 20))) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  reference_one.Build();
  reference_one.ExpandOne();
  reference_all.Build();
  reference_all.ExpandAll();
  std::printf("row      one row built from its template, given the window, filled, placed and handed back: %.3f ms\n",
              reference_one.RowBuildMs());
  std::printf("row      one InvalidateRect of a row's rectangle: %.3f ms\n", reference_one.InvalidateMs());

  for (int videos = 1000; videos <= largest; videos *= 10) {
    Bench bench(videos);
    if (!bench.Open(20)) {
      std::fprintf(stderr, "no window\n");
      return 1;
    }
    bench.Build();
    bench.ExpandOne();
    bench.Measure("one", reference_one);
    bench.ExpandAll();
    bench.Measure("all", reference_all);
    std::fflush(stdout);
  }
  return 0;
}
