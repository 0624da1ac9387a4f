#pragma once
// CLabelExInLocal: the name label of a video row. It puts the play or pause
// glyph in front of the name of the video that plays, and remembers whether
// the name fitted its room at the last paint (the row then decides whether
// the duration may show).

#include "duilib/label.h"

class CPowerLocalListUI;

class CLabelExInLocal : public DuiLib::CLabelUI {
 public:
  explicit CLabelExInLocal(CPowerLocalListUI* owner_list) noexcept : ownerList(owner_list) {}

  std::wstring_view GetClass() const override { return L"LabelExInLocalUI"; }
  void PaintText(HDC hDC) override;

  // 1 draws the play glyph, 2 the pause glyph, 3 the warning glyph of a
  // failed entry, anything else none.
  int glyphStatus = 0;
  CPowerLocalListUI* ownerList = nullptr;
  // Whether the text fitted in the label at the last paint.
  int fitsWidth = 1;
  // Whether the last paint cut the name off (the glyph's room counted).
  bool IsCutOff() const noexcept { return cut_off_; }

 private:
  bool cut_off_ = false;
};
