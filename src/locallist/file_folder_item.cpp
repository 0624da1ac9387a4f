#include "locallist/file_folder_item.h"

#include <algorithm>
#include <string>

#include "library/video_folder.h"
#include "locallist/row_look.h"
#include "locallist/row_surface.h"

namespace {
// What the arrow, the insets and the gap before the count take of the row.
constexpr int kFolderRowChrome = 40;
}  // namespace

void CFileFolderItem::SetPos(RECT rc, bool bNeedInvalidate) {
  CContainerUI::SetPos(rc, bNeedInvalidate);
  if (!folderNameLabel) return;
  const int count_width = countLabel ? countLabel->GetFixedWidth() : 0;
  const int before = folderNameLabel->GetFixedWidth();
  folderNameLabel->SetMaxWidth(std::max(0, static_cast<int>(rc.right - rc.left) - count_width - kFolderRowChrome));
  folderNameLabel->AutoSize();
  // The name's width decides where the count goes: lay out once more.
  if (folderNameLabel->GetFixedWidth() != before) CContainerUI::SetPos(rc, bNeedInvalidate);
  UpdateToolTip();
}

void CFileFolderItem::UpdateToolTip() {
  const std::wstring tip =
      folderNameLabel ? locallist::RowToolTip(folderNameLabel->GetText(), folderNameLabel->IsTextCut(), L"")
                      : std::wstring();
  if (GetToolTip() != tip) SetToolTip(tip);
}

void CFileFolderItem::PaintBkColor(HDC hDC) {
  locallist::PaintRowSurface(hDC, *this, m_rcPaint, locallist::SurfaceOfRow(*this, ownerList));
}

void CFileFolderItem::Init() {
  CContainerUI::Init();
  folderNameLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControlEx(L"FolderName"));
  countLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControlEx(L"FileNum"));
  if (folderNameLabel) folderNameLabel->AutoSize();
  if (countLabel) countLabel->AutoSize();
}

void CFileFolderItem::ReleaseTemplate() {
  CContainerUI::ReleaseTemplate();
  rowState = locallist::RowFolderCollapsed;
  SetToolTip(L"");
}

void CFileFolderItem::Repaint(const CVideoFolder* folder) {
  if (folder) {
    const locallist::FolderRowLook look = locallist::ComputeFolderRowLook(rowState);
    if (folderNameLabel) {
      folderNameLabel->SetText(folder->GetDisplayName());
      folderNameLabel->AutoSize();
      folderNameLabel->SetTextColor(look.name_color);
    }
    if (countLabel) {
      countLabel->SetText(L"(" + std::to_wstring(folder->Videos().size()) + L")");
      countLabel->AutoSize();
      countLabel->SetTextColor(look.count_color);
    }
  }
  SetBkColor(locallist::kRowBackground);
  NeedUpdate();
  // Hover and selection change only the surface.
  Invalidate();
}
