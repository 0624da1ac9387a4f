#include "locallist/file_item.h"

#include "app/play_time_text.h"
#include "duilib/paint_manager.h"
#include "duilib/render_engine.h"
#include "library/play_engine.h"
#include "library/video.h"
#include "library/video_manage.h"
#include "locallist/row_look.h"
#include "locallist/row_time_text.h"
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
  // The window lets go of the row and its labels first (hover, focus, timers).
  CContainerUI::ReleaseTemplate();
  SetToolTip(L"");
  whole_name_.clear();
  reason_tip_.clear();
  playStatus = locallist::PlayStatusNone;
  rowState = locallist::RowNormal;
  SetBkColor(locallist::kRowBackground);
}

void CFileItem::Repaint(IVideo& video, bool is_selected_node, bool is_current, bool in_folder) {
  if (is_current) playStatus = locallist::PlayStatusForState(video.GetPlayState());
  const CVideo& entry = static_cast<CVideo&>(video);
  const locallist::FileRowLook look =
      locallist::ComputeFileRowLook(rowState, entry.Played, is_selected_node, playStatus, entry.Failed);
  if (look.selected_background) SetBkColor(locallist::kRowSelectedBackground);

  RECT inset = GetInset();
  const int left_96 = in_folder ? kFolderChildInset : kTextInset;
  const int left = m_pManager ? m_pManager->Scale(left_96) : left_96;
  if (inset.left != left) {
    inset.left = left;
    SetInset(inset);
  }

  const bool missing = !video.IsAvailable() && !video.IsLink();
  const locallist::MissingLook missing_look =
      locallist::MissingLookFor(look, rowState, is_selected_node, missing);
  // What went wrong in words, on the row itself (its children take no mouse).
  reason_tip_ = entry.Failed ? PlayFailReasonText(entry.FailReason)
               : missing    ? locallist::kMissingToolTip + video.GetPath()
                            : std::wstring();
  whole_name_ = video.GetName();
  UpdateToolTip();
  if (nameLabel) {
    nameLabel->SetText(missing_look.marked ? locallist::kMissingMark + video.GetName() : video.GetName());
    nameLabel->SetTextColor(missing_look.text_color);
    nameLabel->glyphStatus = look.glyph;
    nameLabel->NeedUpdate();
  }
  // The playing row counts its time; a row left part-way shows how far it got.
  const bool playing_row = is_current && playStatus != locallist::PlayStatusNone;
  const std::wstring time =
      playing_row ? app::FormatPlayTime(CVideoManage::GetInstance()->GetPlayingPosition())
                  : locallist::ShownVideoTime(video.GetVideoTime(), video.GetDuration());
  progressPermille = playing_row ? 0 : locallist::ProgressPermille(video.GetPlayPosition(), video.GetDuration());
  if (timeLabel) {
    timeLabel->SetText(time);
    timeLabel->SetTextColor(missing_look.text_color);
    timeLabel->AutoSize();
    const bool shown = locallist::IsTimeShown(nameLabel != nullptr, nameLabel && nameLabel->fitsWidth,
                                              video.IsAvailable(), video.IsPlayable(), !time.empty(),
                                              rowState);
    if (timeLabel->IsOwnVisible() != shown) timeLabel->SetVisible(shown);
  }
  Invalidate();
}

void CFileItem::UpdateToolTip() {
  const std::wstring tip = locallist::RowToolTip(whole_name_, nameLabel && nameLabel->IsCutOff(), reason_tip_);
  // The row's parts take no mouse, but the name may be what is hit.
  if (GetToolTip() != tip) SetToolTip(tip);
  if (nameLabel && nameLabel->GetToolTip() != tip) nameLabel->SetToolTip(tip);
}

void CFileItem::DescribeAccessible(DuiLib::TAccessibleInfo& info) {
  CContainerUI::DescribeAccessible(info);
  info.description = reason_tip_;
}

void CFileItem::DoPaint(HDC hDC, const RECT& rcPaint) {
  CContainerUI::DoPaint(hDC, rcPaint);
  // The name's paint just told whether it was cut off.
  UpdateToolTip();
  if (progressPermille <= 0 || !nameLabel) return;
  // A 2 px accent line under the name, as long as the part watched.
  const RECT& name = nameLabel->GetPos();
  const int width = (name.right - name.left) * progressPermille / 1000;
  const int bottom = GetPos().bottom - ScaleSkin(5);
  const RECT line{name.left, bottom - ScaleSkin(2), name.left + width, bottom};
  DuiLib::CRenderEngine::DrawColor(hDC, line, locallist::kProgressLine);
}
