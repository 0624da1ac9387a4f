// The link-scheme registration the frame starts once its window is up runs
// on the BACKGROUND thread; it needs nothing of the frame, so it must hold
// nothing of it: the last reference dropped there would destroy the frame
// (and its window) on the wrong thread.

#include <gtest/gtest.h>
#include <windows.h>

#include "apputil/app_thread.h"
#include "base/scoped_handle.h"
#include "frame/main_frame.h"

namespace {

using Common::app_thread::AppThread;

TEST(FrameRegistrationTest, TheQueuedRegistrationHoldsNoReferenceToTheFrame) {
  Common::app_thread::AppInitializeMainThread();
  Common::app_thread::AppCreateOtherThreads();
  // Keep the BACKGROUND thread busy so the registration waits in its queue.
  base::win::ScopedHandle gate(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  HANDLE raw_gate = gate.get();
  AppThread::PostTask(AppThread::BACKGROUND, ORVA_FROM_HERE, [raw_gate] { ::WaitForSingleObject(raw_gate, 10000); });

  auto frame = base::MakeRefCounted<CMainFrame>();
  ASSERT_NE(frame->Create(nullptr, CMainFrame::kWindowTitle, WS_POPUP, 0, 0, 0, 0, 0, nullptr), nullptr);
  frame->OnMiniMainSkinXmlLoaded();
  EXPECT_TRUE(frame->HasOneRef()) << "the queued registration task holds the frame";

  ::SetEvent(gate.get());
  Common::app_thread::AppShutdownThreadsAndCleanUp();  // runs what is queued
  EXPECT_TRUE(frame->HasOneRef());
}

}  // namespace
