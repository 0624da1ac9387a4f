#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/link_parser.h"
#include "base/strings.h"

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

// The hand-over is open to lower-integrity senders: only a valid link is
// filed; a path, however it is dressed, is ignored.
TEST(HandOverTest, OnlyAValidLinkIsAcceptedAndCloseIsRecognised) {
  app::LinkContentId id{};
  id.fill(9);
  const std::wstring link = base::Utf8ToWide(app::MakeLink(12, id, "clip.mp4"));
  struct Case {
    ULONG_PTR kind;
    std::wstring text;
    app::HandOverMessage::Kind expected;
    std::wstring link;
  };
  const Case cases[] = {
      {app::COPYDATA_ADD_LINK, L" \r\n" + link + L"\t", app::HandOverMessage::kAddLink, link},
      {app::COPYDATA_ADD_LINK, L"C:\\films\\clip.mp4", app::HandOverMessage::kIgnored, L""},
      {app::COPYDATA_ADD_LINK, L"\\\\server\\share\\clip.mp4", app::HandOverMessage::kIgnored, L""},
      {app::COPYDATA_ADD_LINK, L"file:///C:/films/clip.mp4", app::HandOverMessage::kIgnored, L""},
      {app::COPYDATA_ADD_LINK, L"orvahd://1/AAAA/BBBB/clip.mp4", app::HandOverMessage::kIgnored, L""},
      {app::COPYDATA_ADD_LINK, L"", app::HandOverMessage::kIgnored, L""},
      {app::COPYDATA_CLOSE, L"", app::HandOverMessage::kClose, L""},
      {0x12345678, link, app::HandOverMessage::kIgnored, L""},
  };
  for (const Case& c : cases) {
    COPYDATASTRUCT cds{c.kind, static_cast<DWORD>(c.text.size() * 2), const_cast<wchar_t*>(c.text.data())};
    const app::HandOverMessage message = app::ReadHandOver(&cds);
    EXPECT_EQ(message.kind, c.expected) << c.text;
    EXPECT_EQ(message.link, c.link) << c.text;
  }
}

}  // namespace
