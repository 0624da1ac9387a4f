// A run of file checks: every entry's state arrives once, in order, with its
// paths asked for a batch at a time and only a few batches ahead of the
// deliveries; a cancelled run asks and delivers nothing more.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "apputil/app_thread.h"
#include "base/scoped_handle.h"
#include "library/file_checks.h"
#include "support/pump.h"
#include "support/temp_folder.h"

namespace {

using test_support::PumpUntil;

// Entries whose every seventh file exists, with a size of its own.
struct Library {
  test_support::ScopedTempFolder temp{L"checks"};
  std::vector<std::wstring> paths;
  explicit Library(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      paths.push_back(temp.Join(L"clip" + std::to_wstring(i) + L".mp4"));
      if (i % 7 != 0) continue;
      base::win::ScopedHandle file(::CreateFileW(paths.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                                 FILE_ATTRIBUTE_NORMAL, nullptr));
      const std::string bytes(1 + i % 5, 'x');
      DWORD written = 0;
      ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
  }
};

// What a run asked for and delivered.
struct Record {
  std::vector<std::size_t> asked;  // first index of each batch asked for
  std::vector<FileState> states;   // in delivery order
  std::size_t most_ahead = 0;      // paths handed out and not yet delivered, at most
  std::size_t handed = 0;
};

std::shared_ptr<FileCheckRun> MakeRun(const Library& library, Record& record) {
  return std::make_shared<FileCheckRun>(
      library.paths.size(),
      [&](std::size_t first, std::size_t count, PackedPaths* out) {
        record.asked.push_back(first);
        for (std::size_t i = first; i < first + count; ++i) out->Add(library.paths[i]);
        record.handed = first + count;
        record.most_ahead = std::max(record.most_ahead, record.handed - record.states.size());
      },
      [&](std::size_t first, const std::vector<FileState>& states) {
        EXPECT_EQ(first, record.states.size()) << "batches arrive in order, each once";
        record.states.insert(record.states.end(), states.begin(), states.end());
      });
}

void ExpectStates(const Library& library, const Record& record) {
  ASSERT_EQ(record.states.size(), library.paths.size());
  for (std::size_t i = 0; i < record.states.size(); ++i) {
    ASSERT_EQ(record.states[i].exists, i % 7 == 0) << i;
    if (record.states[i].exists) {
      ASSERT_EQ(record.states[i].size, 1 + i % 5) << i;
    }
  }
}

std::vector<std::size_t> BatchStarts(std::size_t count) {
  std::vector<std::size_t> starts;
  for (std::size_t first = 0; first < count; first += FileCheckRun::kBatch) starts.push_back(first);
  return starts;
}

class FileCheckRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Common::app_thread::AppInitializeMainThread();
    Common::app_thread::AppCreateOtherThreads();
  }
  void TearDown() override { Common::app_thread::AppShutdownThreadsAndCleanUp(); }
};

TEST_F(FileCheckRunTest, OnTheWorkerEveryStateArrivesOnceWithFewPathsCopiedAtATime) {
  // More batches than go ahead at once, the last one short.
  const Library library(FileCheckRun::kBatch * (FileCheckRun::kBatchesAhead + 3) + 17);
  Record record;
  auto run = MakeRun(library, record);
  run->Start();
  ASSERT_TRUE(PumpUntil([&] { return run->Done(); }, 30000));
  ExpectStates(library, record);
  EXPECT_EQ(record.asked, BatchStarts(library.paths.size()));
  EXPECT_LE(record.most_ahead, FileCheckRun::kBatch * FileCheckRun::kBatchesAhead);
}

TEST_F(FileCheckRunTest, ACancelledRunAsksAndDeliversNothingMore) {
  const Library library(FileCheckRun::kBatch * (FileCheckRun::kBatchesAhead + 4));
  Record record;
  std::shared_ptr<FileCheckRun> run;
  run = std::make_shared<FileCheckRun>(
      library.paths.size(),
      [&](std::size_t first, std::size_t count, PackedPaths* out) {
        record.asked.push_back(first);
        for (std::size_t i = first; i < first + count; ++i) out->Add(library.paths[i]);
      },
      [&](std::size_t, const std::vector<FileState>& states) {
        record.states.insert(record.states.end(), states.begin(), states.end());
        run->Cancel();  // after the first batch
      });
  run->Start();
  ASSERT_TRUE(PumpUntil([&] { return !record.states.empty(); }, 30000));
  const std::size_t asked = record.asked.size();
  test_support::PumpFor(300);
  EXPECT_EQ(record.states.size(), FileCheckRun::kBatch);
  EXPECT_EQ(record.asked.size(), asked);
  EXPECT_LE(asked, FileCheckRun::kBatchesAhead + 1);
  EXPECT_TRUE(run->Done());
}

TEST(FileCheckRunAlone, WithoutAWorkerTheRunIsDeliveredInStart) {
  const Library library(FileCheckRun::kBatch * 2 + 5);
  Record record;
  auto run = MakeRun(library, record);
  run->Start();
  EXPECT_TRUE(run->Done());
  ExpectStates(library, record);
  EXPECT_EQ(record.asked, BatchStarts(library.paths.size()));
}

}  // namespace
