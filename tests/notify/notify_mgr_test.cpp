#include "notify/notify_mgr.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "apputil/app_thread.h"
#include "base/logging.h"

namespace {

using app::notify::EventArgs;
using app::notify::EventType;
using app::notify::EVENT_PLAYED_VIDEO_UPDATE;
using Common::app_thread::AppThread;

constexpr EventType kOtherEvent = static_cast<EventType>(6001);

struct Delivery {
  int listener;
  EventType type;
  const EventArgs* args;
  bool on_data_thread;
};

struct Record {
  std::mutex mutex;
  std::vector<Delivery> deliveries;
};

class RecordingListener : public app::notify::INotify {
 public:
  RecordingListener(int id, Record* record, bool keep = false) : id_(id), record_(record), keep_(keep) {}
  void OnNotify(EventType type, base::scoped_refptr<EventArgs> args) override {
    std::lock_guard<std::mutex> hold(record_->mutex);
    record_->deliveries.push_back({id_, type, args.get(), AppThread::CurrentlyOn(AppThread::DATA)});
    if (keep_) kept_ = args;
  }
  base::scoped_refptr<EventArgs> kept_;

 private:
  int id_;
  Record* record_;
  bool keep_;
};

class CountedArgs : public EventArgs {
 public:
  explicit CountedArgs(std::atomic<int>* deletions) : deletions_(deletions) {}
  ~CountedArgs() override { ++*deletions_; }

 private:
  std::atomic<int>* deletions_;
};

class NotifyMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Common::app_thread::AppInitializeMainThread();
    Common::app_thread::AppCreateOtherThreads();
    bus_ = base::MakeRefCounted<app::notify::NotifyMgr>();
  }
  void TearDown() override { Common::app_thread::AppShutdownThreadsAndCleanUp(); }

  // Waits until every delivery queued so far on DATA has run.
  void Flush() {
    std::atomic<bool> done{false};
    AppThread::PostTask(AppThread::DATA, ORVA_FROM_HERE, [&] { done = true; });
    for (int i = 0; i < 5000 && !done; ++i) Sleep(1);
    ASSERT_TRUE(done.load());
  }

  base::scoped_refptr<app::notify::NotifyMgr> bus_;
  Record record_;
};

TEST_F(NotifyMgrTest, DeliversOnDataThreadInRegistrationOrderOnlyToThatType) {
  auto first = base::MakeRefCounted<RecordingListener>(1, &record_);
  auto second = base::MakeRefCounted<RecordingListener>(2, &record_);
  auto other = base::MakeRefCounted<RecordingListener>(3, &record_);
  bus_->AddNotify(EVENT_PLAYED_VIDEO_UPDATE, first);
  bus_->AddNotify(EVENT_PLAYED_VIDEO_UPDATE, second);
  bus_->AddNotify(kOtherEvent, other);
  bus_->AddNotify(EVENT_PLAYED_VIDEO_UPDATE, nullptr);

  bus_->NotifyEvent(EVENT_PLAYED_VIDEO_UPDATE, nullptr);
  Flush();
  ASSERT_EQ(record_.deliveries.size(), 2u);
  EXPECT_EQ(record_.deliveries[0].listener, 1);
  EXPECT_EQ(record_.deliveries[1].listener, 2);
  for (const auto& d : record_.deliveries) {
    EXPECT_TRUE(d.on_data_thread);
    EXPECT_EQ(d.args, nullptr);
    EXPECT_EQ(d.type, EVENT_PLAYED_VIDEO_UPDATE);
  }
}

TEST_F(NotifyMgrTest, ListenerAddedTwiceHearsTwiceAndOneRemoveTakesBoth) {
  auto twice = base::MakeRefCounted<RecordingListener>(1, &record_);
  auto kept = base::MakeRefCounted<RecordingListener>(2, &record_);
  bus_->AddNotify(EVENT_PLAYED_VIDEO_UPDATE, twice);
  bus_->AddNotify(EVENT_PLAYED_VIDEO_UPDATE, kept);
  bus_->AddNotify(EVENT_PLAYED_VIDEO_UPDATE, twice);
  bus_->NotifyEvent(EVENT_PLAYED_VIDEO_UPDATE, nullptr);
  Flush();
  ASSERT_EQ(record_.deliveries.size(), 3u);
  EXPECT_EQ(record_.deliveries[2].listener, 1);

  record_.deliveries.clear();
  bus_->RemoveNotify(EVENT_PLAYED_VIDEO_UPDATE, twice);
  bus_->NotifyEvent(EVENT_PLAYED_VIDEO_UPDATE, nullptr);
  Flush();
  ASSERT_EQ(record_.deliveries.size(), 1u);
  EXPECT_EQ(record_.deliveries[0].listener, 2);
}

TEST_F(NotifyMgrTest, EventWithoutListenersLeavesAnEmptyRegistration) {
  EXPECT_EQ(bus_->ListenerCountForTesting(kOtherEvent), -1);
  bus_->NotifyEvent(kOtherEvent, nullptr);
  Flush();
  EXPECT_EQ(bus_->ListenerCountForTesting(kOtherEvent), 0);
  EXPECT_TRUE(record_.deliveries.empty());
}

TEST_F(NotifyMgrTest, ArgumentLivesUntilLastListenerReturnsUnlessOneKeepsIt) {
  std::atomic<int> deletions{0};
  auto listener = base::MakeRefCounted<RecordingListener>(1, &record_);
  bus_->AddNotify(EVENT_PLAYED_VIDEO_UPDATE, listener);
  bus_->NotifyEvent(EVENT_PLAYED_VIDEO_UPDATE, base::MakeRefCounted<CountedArgs>(&deletions));
  Flush();
  ASSERT_EQ(record_.deliveries.size(), 1u);
  EXPECT_NE(record_.deliveries[0].args, nullptr);
  EXPECT_EQ(deletions.load(), 1);

  auto keeper = base::MakeRefCounted<RecordingListener>(2, &record_, /*keep=*/true);
  bus_->AddNotify(EVENT_PLAYED_VIDEO_UPDATE, keeper);
  bus_->NotifyEvent(EVENT_PLAYED_VIDEO_UPDATE, base::MakeRefCounted<CountedArgs>(&deletions));
  Flush();
  EXPECT_EQ(deletions.load(), 1);
  keeper->kept_.reset();
  EXPECT_EQ(deletions.load(), 2);
}

TEST_F(NotifyMgrTest, QueuedDeliveryKeepsTheBusAlive) {
  auto listener = base::MakeRefCounted<RecordingListener>(1, &record_);
  bus_->AddNotify(EVENT_PLAYED_VIDEO_UPDATE, listener);
  std::atomic<bool> release{false};
  // Hold DATA busy so the delivery is still queued when the bus is dropped.
  AppThread::PostTask(AppThread::DATA, ORVA_FROM_HERE, [&] {
    while (!release) Sleep(1);
  });
  bus_->NotifyEvent(EVENT_PLAYED_VIDEO_UPDATE, nullptr);
  bus_.reset();
  release = true;
  Flush();
  EXPECT_EQ(record_.deliveries.size(), 1u);
}

std::vector<std::wstring>& Logged() {
  static std::vector<std::wstring> lines;
  return lines;
}

TEST_F(NotifyMgrTest, DispatchOffTheDataThreadLogsTheCheckAndStillDelivers) {
  Logged().clear();
  logging::SetLogSink([](logging::LogSeverity, const std::wstring& line) { Logged().push_back(line); });
  auto listener = base::MakeRefCounted<RecordingListener>(1, &record_);
  bus_->AddNotify(EVENT_PLAYED_VIDEO_UPDATE, listener);
  bus_->DispatchEvent(EVENT_PLAYED_VIDEO_UPDATE, nullptr);
  logging::SetLogSink(nullptr);
  ASSERT_EQ(Logged().size(), 1u);
  EXPECT_NE(Logged()[0].find(L"Check failed: AppThread::CurrentlyOn(AppThread::DATA). "), std::wstring::npos);
  EXPECT_NE(Logged()[0].find(L"notify\\notify_mgr(45)"), std::wstring::npos);
  EXPECT_EQ(record_.deliveries.size(), 1u);
}

}  // namespace
