#include "locallist/play_mode_look.h"

namespace locallist {
namespace {

struct ModeArt {
  int mode;
  const wchar_t* file;  // a strip of three 14 x 16 cells: normal, hot, pushed
  const wchar_t* tooltip;
};

constexpr ModeArt kModes[] = {
    {217101, L"LocalListRes/single.png", L"单个播放"},
    {217102, L"LocalListRes/sequence.png", L"顺序播放"},
    {217103, L"LocalListRes/random.png", L"随机播放"},
    {217104, L"LocalListRes/loop_single.png", L"单个循环"},
    {217105, L"LocalListRes/loop_list.png", L"顺序循环"},
    {217106, L"LocalListRes/loop_random.png", L"随机循环"},
};

std::wstring Cell(const wchar_t* file, const wchar_t* source) {
  return std::wstring(L"file='") + file + L"' source='" + source + L"'";
}

}  // namespace

bool PlayModeLookFor(int mode, PlayModeLook& look) {
  for (const ModeArt& art : kModes) {
    if (art.mode != mode) continue;
    look.normal_image = Cell(art.file, L"0,0,14,16");
    look.hot_image = Cell(art.file, L"14,0,28,16");
    look.pushed_image = Cell(art.file, L"28,0,42,16");
    look.tooltip = art.tooltip;
    return true;
  }
  return false;
}

}  // namespace locallist
