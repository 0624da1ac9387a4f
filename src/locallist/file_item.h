#pragma once
// CFileItem: the row of one video, built from "LocalListRes/FileItem.xml".
// The list view fills it from its video whenever the row is shown or the
// video's state changes.

#include <string>

#include "duilib/container.h"
#include "duilib/label.h"
#include "locallist/label_ex_in_local.h"

class CPowerLocalListUI;
class IVideo;

class CFileItem : public DuiLib::CContainerUI {
 public:
  explicit CFileItem(CPowerLocalListUI* owner_list) noexcept : ownerList(owner_list) {}

  std::wstring_view GetClass() const override { return L"FileItemUI"; }
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void Init() override;
  void ReleaseTemplate() override;
  void PaintBkColor(HDC hDC) override;

  // Repaints the row from its video: name, duration, colours, the playing
  // glyph. is_current: the video is the store's current video. in_folder:
  // the row is a folder's child (indented under it).
  void Repaint(IVideo& video, bool is_selected_node, bool is_current, bool in_folder);

  CLabelExInLocal* NameLabel() const noexcept { return nameLabel; }
  DuiLib::CLabelUI* TimeLabel() const noexcept { return timeLabel; }

  CPowerLocalListUI* ownerList = nullptr;
  CLabelExInLocal* nameLabel = nullptr;
  DuiLib::CLabelUI* timeLabel = nullptr;
  // 1 its video is the current one and plays, 2 paused, 0 neither.
  int playStatus = 0;
  // 1 normal, 2 hovered, 3 selected, 4 playing.
  int rowState = 1;
  // How far a video left part-way got, in thousandths; 0 draws no line.
  int progressPermille = 0;

  void DoPaint(HDC hDC, const RECT& rcPaint) override;
  // What went wrong reaches a reader as the row's description.
  void DescribeAccessible(DuiLib::TAccessibleInfo& info) override;

 private:
  // The tooltip from the name's last paint (cut off or not) and the reason.
  void UpdateToolTip();

  std::wstring whole_name_;
  std::wstring reason_tip_;
};
