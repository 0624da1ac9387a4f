#include "ui/ui_mgr.h"

#include <utility>

#include "frame/main_frame.h"

namespace app::ui {

void UIMgr::SetVideoName(std::wstring name) {
  if (CMainFrame* frame = GetMainFrame()) frame->SetVideoName(std::move(name));
}

void UIMgr::SetListHidden(bool hidden) {
  if (CMainFrame* frame = GetMainFrame()) frame->SetListHidden(hidden);
}

void UIMgr::SetWindowMode(int mode) {
  if (CMainFrame* frame = GetMainFrame()) frame->SetWindowMode(mode);
}

int UIMgr::GetWindowMode() {
  CMainFrame* frame = GetMainFrame();
  return frame ? frame->GetWindowMode() : kNoFrameWindowMode;
}

void UIMgr::SetTopMost(bool on) {
  if (CMainFrame* frame = GetMainFrame()) frame->SetTopMost(on);
}

bool UIMgr::IsTopMost() {
  CMainFrame* frame = GetMainFrame();
  return frame ? frame->IsTopMost() : false;
}

void UIMgr::OnPlayerStateChanged() {
  if (CMainFrame* frame = GetMainFrame()) frame->OnPlayerStateChanged();
}

void UIMgr::ShowResumeNotice(int seconds) {
  if (CMainFrame* frame = GetMainFrame()) frame->ShowResumeNotice(seconds);
}

}  // namespace app::ui
