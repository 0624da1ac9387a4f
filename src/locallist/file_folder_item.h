#pragma once
// CFileFolderItem: the row of one folder, built from
// "LocalListRes/FileFolderItem.xml": its name and its count of videos, and
// the "Expand" / "Collapse" buttons the list view shows and hides.

#include "duilib/container.h"
#include "duilib/label.h"

class CPowerLocalListUI;
class CVideoFolder;

class CFileFolderItem : public DuiLib::CContainerUI {
 public:
  explicit CFileFolderItem(CPowerLocalListUI* owner_list) noexcept : ownerList(owner_list) {}

  std::wstring_view GetClass() const override { return L"FileFolderItemUI"; }
  // Keeps the name clear of the count: the name gets what the count leaves.
  void SetPos(RECT rc, bool bNeedInvalidate = true) override;
  void Init() override;
  void ReleaseTemplate() override;
  void PaintBkColor(HDC hDC) override;

  // Repaints the row from its folder (with no folder only the background).
  void Repaint(const CVideoFolder* folder);

  CPowerLocalListUI* ownerList = nullptr;
  DuiLib::CLabelUI* folderNameLabel = nullptr;
  DuiLib::CLabelUI* countLabel = nullptr;
  // 1 collapsed, 3 expanded.
  int rowState = 1;

 private:
  // The whole name as the tooltip while the row cuts it off.
  void UpdateToolTip();
};
