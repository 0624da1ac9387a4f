#include "base/logging.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring>& Lines() {
  static std::vector<std::wstring> lines;
  return lines;
}

void Capture(logging::LogSeverity, const std::wstring& line) { Lines().push_back(line); }

class LoggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Lines().clear();
    logging::SetLogSink(&Capture);
  }
  void TearDown() override { logging::SetLogSink(nullptr); }
};

TEST_F(LoggingTest, FailedCheckLogsExpressionFileAndLineAndCarriesOn) {
  int after = 0;
  DCHECK_AT(1 + 1 == 3, "notify\\notify_mgr", 45);
  after = 1;
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find(L"Check failed: 1 + 1 == 3. "), std::wstring::npos) << Lines()[0];
  EXPECT_NE(Lines()[0].find(L"notify\\notify_mgr(45)"), std::wstring::npos) << Lines()[0];
  EXPECT_EQ(after, 1);
}

TEST_F(LoggingTest, PassingCheckLogsNothing) {
  DCHECK(2 > 1);
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
