#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

COPYDATASTRUCT AddLink(const void* data, DWORD bytes) {
  COPYDATASTRUCT cds{};
  cds.dwData = app::COPYDATA_ADD_LINK;
  cds.cbData = bytes;
  cds.lpData = const_cast<void*>(data);
  return cds;
}

TEST(HandOverTextTest, TrimsBothEndsAndDropsAnOddByte) {
  struct Case { std::wstring payload; DWORD extra_byte; std::wstring text; };
  const Case cases[] = {
      {L"  orvahd://1/A/B/n.mp4\r\n", 0, L"orvahd://1/A/B/n.mp4"},
      {L"\t\nlink \t", 0, L"link"},
      {L"abc", 1, L"abc"},  // cbData 7: the last byte is dropped
      {L"   ", 0, L""},
      {L"", 0, L""},
  };
  for (const Case& c : cases) {
    std::wstring buffer = c.payload + L"Z";
    auto cds = AddLink(buffer.data(), static_cast<DWORD>(c.payload.size() * 2 + c.extra_byte));
    std::wstring text = L"stale";
    ASSERT_TRUE(app::ReadHandOverText(&cds, &text)) << c.payload.size();
    EXPECT_EQ(text, c.text);
  }
}

TEST(HandOverTextTest, UnusablePayloadsAreRefusedWithoutReading) {
  std::wstring text;
  auto null_data = AddLink(nullptr, 40);
  EXPECT_FALSE(app::ReadHandOverText(&null_data, &text));
  // A size claim far past any link is refused before anything is copied; the
  // pointer would fault if it were read.
  auto huge = AddLink(reinterpret_cast<void*>(0x10), 0x7FFFFFF0);
  EXPECT_FALSE(app::ReadHandOverText(&huge, &text));
  auto over_bound = AddLink(reinterpret_cast<void*>(0x10), app::kMaxHandOverBytes + 2);
  EXPECT_FALSE(app::ReadHandOverText(&over_bound, &text));
  EXPECT_FALSE(app::ReadHandOverText(nullptr, &text));
  auto empty_null = AddLink(nullptr, 0);
  EXPECT_TRUE(app::ReadHandOverText(&empty_null, &text));
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(app::ReadHandOver(&huge).kind, app::HandOverMessage::kIgnored);
  EXPECT_EQ(app::ReadHandOver(nullptr).kind, app::HandOverMessage::kIgnored);
}

TEST(SingleInstanceTest, SecondTestInTheSameSessionFindsTheMutex) {
  ASSERT_TRUE(app::TestSingleInstance());
  EXPECT_FALSE(app::TestSingleInstance());
  app::CloseSingleInstanceMutex();
  EXPECT_TRUE(app::TestSingleInstance());
  app::CloseSingleInstanceMutex();
}

}  // namespace
