#include "ui/ui_mgr.h"

#include <gtest/gtest.h>

#include "base/ref_counted.h"

namespace {

// Before the main frame exists (or after it is gone) the UI module answers
// defaults and changes nothing.
TEST(UiModuleTest, WithoutAMainFrameItAnswersDefaults) {
  auto ui = base::MakeRefCounted<app::ui::UIMgr>();
  EXPECT_FALSE(ui->IsTopMost());
  ui->SetTopMost(true);
  EXPECT_FALSE(ui->IsTopMost());
  ui->SetListHidden(true);
  ui->SetWindowMode(3);
  EXPECT_EQ(ui->GetWindowMode(), app::ui::UIMgr::kNoFrameWindowMode);
}

}  // namespace
