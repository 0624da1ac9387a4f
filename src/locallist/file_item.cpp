#include "locallist/file_item.h"

#include "duilib/paint_manager.h"
#include "library/play_engine.h"
#include "library/video.h"
#include "locallist/row_look.h"
#include "locallist/row_surface.h"

namespace {
// Text inset of a loose video, and of a video under its folder (at 96 DPI).
constexpr int kTextInset = 12;
constexpr int kFolderChildInset = 32;
}  // namespace

void CFileItem::SetPos(RECT rc, bool bNeedInvalidate) { CContainerUI::SetPos(rc, bNeedInvalidate); }

void CFileItem::PaintBkColor(HDC hDC) {
  locallist::PaintRowSurface(hDC, *this, m_rcPaint, locallist::SurfaceOfRow(*this, ownerList));
}

void CFileItem::Init() {
  CContainerUI::Init();
  nameLabel = dynamic_cast<CLabelExInLocal*>(FindSubControlEx(L"videoName"));
  timeLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControlEx(L"videoTime"));
}

void CFileItem::ReleaseTemplate() {
  SetToolTip(L"");
  playStatus = locallist::PlayStatusNone;
  rowState = locallist::RowNormal;
  SetBkColor(locallist::kRowBackground);
}

void CFileItem::Repaint(IVideo& video, bool is_selected_node, bool is_current, bool in_folder) {
  if (is_current) playStatus = locallist::PlayStatusForState(video.GetPlayState());
  const CVideo& entry = static_cast<CVideo&>(video);
  const locallist::FileRowLook look =
      locallist::ComputeFileRowLook(rowState, entry.Played, is_selected_node, playStatus, entry.Failed);
  // The reason in words, on the row itself (its children take no mouse).
  SetToolTip(entry.Failed ? PlayFailReasonText(entry.FailReason) : L"");
  if (look.selected_background) SetBkColor(locallist::kRowSelectedBackground);

  RECT inset = GetInset();
  const int left_96 = in_folder ? kFolderChildInset : kTextInset;
  const int left = m_pManager ? m_pManager->Scale(left_96) : left_96;
  if (inset.left != left) {
    inset.left = left;
    SetInset(inset);
  }

  if (nameLabel) {
    nameLabel->SetText(video.GetName());
    nameLabel->SetTextColor(look.text_color);
    nameLabel->glyphStatus = look.glyph;
    nameLabel->NeedUpdate();
  }
  const std::wstring time = video.GetVideoTime();
  if (timeLabel) {
    timeLabel->SetText(time);
    timeLabel->SetTextColor(look.text_color);
    timeLabel->AutoSize();
    const bool shown = locallist::IsTimeShown(nameLabel != nullptr, nameLabel && nameLabel->fitsWidth,
                                              video.IsAvailable(), video.IsPlayable(), !time.empty(),
                                              rowState);
    if (timeLabel->IsOwnVisible() != shown) timeLabel->SetVisible(shown);
  }
  Invalidate();
}
