#include "app/link_parser.h"

#include "app/base32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Computed independently of this code base (a reference base32 encoder and
// SHA-1 over the same 28-byte record): number 0x0123456789ABCDEF, content
// identifier bytes 0xA0..0xB3.
constexpr char kGoldenRecord[] = "57G2XCLHIURQDIFBUKR2JJNGU6UKTKVLVSW25L5QWGZLG";
constexpr char kGoldenCheck[] = "634JG4PB2HSXJVNC7R3TGV7GNCJE2K5G";
constexpr char kGoldenContentId[] = "UCQ2FI5EUWTKPKFJVKV2ZLNOV6YLDMVT";
constexpr std::uint64_t kGoldenNumber = 0x0123456789ABCDEFull;

app::LinkContentId GoldenContentId() {
  app::LinkContentId id{};
  for (std::size_t i = 0; i < id.size(); ++i) id[i] = static_cast<std::uint8_t>(0xA0 + i);
  return id;
}

std::string Link(const std::string& digits, const std::string& record, const std::string& check,
                 const std::string& name) {
  return "orvahd://" + digits + "/" + record + "/" + check + "/" + name;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

TEST(MakeLinkTest, BuildsTheIndependentlyComputedLink) {
  EXPECT_EQ(app::EncodeLinkRecord(kGoldenNumber, GoldenContentId()), kGoldenRecord);
  EXPECT_EQ(app::MakeLinkCheckText(kGoldenRecord), kGoldenCheck);
  EXPECT_EQ(app::MakeLink(kGoldenNumber, GoldenContentId(), "clip.mp4"),
            Link("81985529216486895", kGoldenRecord, kGoldenCheck, "clip.mp4"));
}

struct ValidCase {
  const char* label;
  std::string link;
  std::string display_name;
};

TEST(ParseLinkTest, AcceptsValidLinks) {
  const std::string golden = Link("1", kGoldenRecord, kGoldenCheck, "clip.mp4");
  // A 46th character only adds bits beyond the 28 bytes, which are ignored.
  const std::string record46 = std::string(kGoldenRecord) + "7";
  const std::string lower_record = Lower(kGoldenRecord);
  const ValidCase cases[] = {
      {"plain", golden, "clip.mp4"},
      {"upper-case scheme", "ORVAHD" + golden.substr(6), "clip.mp4"},
      {"mixed-case scheme", "OrvaHd" + golden.substr(6), "clip.mp4"},
      {"many digits", Link(std::string(400, '9'), kGoldenRecord, kGoldenCheck, "clip.mp4"),
       "clip.mp4"},
      {"query cut off", golden + "?token=abc&x=1", "clip.mp4"},
      {"cut at first question mark", golden + "?a?b", "clip.mp4"},
      {"slashes and blanks kept in name",
       Link("7", kGoldenRecord, kGoldenCheck, "dir/My Clip (1).mkv"), "dir/My Clip (1).mkv"},
      {"utf-8 name kept byte for byte",
       Link("7", kGoldenRecord, kGoldenCheck, "\xE7\x94\xB5\xE5\xBD\xB1.mp4"),
       "\xE7\x94\xB5\xE5\xBD\xB1.mp4"},
      {"46-character record", Link("1", record46, app::MakeLinkCheckText(record46), "a"), "a"},
      // The digest covers the text as written; decoding folds its case.
      {"lower-case record", Link("1", lower_record, app::MakeLinkCheckText(lower_record), "a"),
       "a"},
  };
  for (const ValidCase& c : cases) {
    app::LinkInfo info;
    ASSERT_TRUE(app::ParseLink(c.link, &info)) << c.label;
    EXPECT_EQ(info.display_name, c.display_name) << c.label;
    EXPECT_EQ(info.number, kGoldenNumber) << c.label;
    EXPECT_EQ(info.content_id, kGoldenContentId) << c.label;
  }
}

TEST(ParseLinkTest, ReturnsTheNumberAndIdentifierOfBuiltLinks) {
  const struct {
    std::uint64_t number;
    std::uint8_t fill;
  } cases[] = {{0, 0x00}, {1, 0xFF}, {0xFFFFFFFFFFFFFFFFull, 0x5A}, {4294967296ull + 12345, 0x81}};
  for (const auto& c : cases) {
    app::LinkContentId id;
    id.fill(c.fill);
    id[19] = 0x01;
    app::LinkInfo info;
    ASSERT_TRUE(app::ParseLink(app::MakeLink(c.number, id, "x.avi"), &info)) << c.number;
    EXPECT_EQ(info.number, c.number);
    EXPECT_EQ(info.display_name, "x.avi");
    EXPECT_EQ(info.content_id, app::Base32Encode(id));
  }
}

TEST(ParseLinkTest, RejectsLinksThatFailTheChecks) {
  std::string wrong_check = kGoldenCheck;
  wrong_check[5] = wrong_check[5] == 'A' ? 'B' : 'A';
  const std::string record44 = std::string(kGoldenRecord).substr(0, 44);
  const std::string record47 = std::string(kGoldenRecord) + "AA";
  const struct {
    const char* label;
    std::string link;
  } cases[] = {
      {"wrong check text", Link("1", kGoldenRecord, wrong_check, "a")},
      {"lower-case check text", Link("1", kGoldenRecord, Lower(kGoldenCheck), "a")},
      {"check text of another record", Link("1", kGoldenRecord, app::MakeLinkCheckText("AAAA"), "a")},
      {"44-character record", Link("1", record44, app::MakeLinkCheckText(record44), "a")},
      {"47-character record", Link("1", record47, app::MakeLinkCheckText(record47), "a")},
      {"empty", ""},
      {"scheme only", "orvahd://"},
      {"no digits", Link("", kGoldenRecord, kGoldenCheck, "a")},
      {"letter among digits", Link("12x", kGoldenRecord, kGoldenCheck, "a")},
      {"no name", Link("1", kGoldenRecord, kGoldenCheck, "")},
      {"punctuation in record", Link("1", "57G2-XCLH", kGoldenCheck, "a")},
      {"other scheme", "http://1/" + std::string(kGoldenRecord) + "/" + kGoldenCheck + "/a"},
      {"leading blank", " " + Link("1", kGoldenRecord, kGoldenCheck, "a")},
      {"link on a later line", "junk\n" + Link("1", kGoldenRecord, kGoldenCheck, "a")},
  };
  for (const auto& c : cases) {
    app::LinkInfo info;
    info.display_name = "untouched";
    EXPECT_FALSE(app::ParseLink(c.link, &info)) << c.label;
    EXPECT_EQ(info.display_name, "untouched") << c.label;
  }
}

TEST(ParseLinkTest, AcceptsANullResultForAPlainCheck) {
  EXPECT_TRUE(app::ParseLink(Link("1", kGoldenRecord, kGoldenCheck, "a"), nullptr));
  EXPECT_FALSE(app::ParseLink(Link("1", kGoldenRecord, Lower(kGoldenCheck), "a"), nullptr));
}

TEST(MatchesLinkGrammarTest, TestsTheGrammarOnly) {
  const std::wstring record = L"57G2XCLHIURQDIFBUKR2JJNGU6UKTKVLVSW25L5QWGZLG";
  const struct {
    std::wstring link;
    bool matches;
  } cases[] = {
      {L"orvahd://1/" + record + L"/634JG4PB2HSXJVNC7R3TGV7GNCJE2K5G/clip.mp4", true},
      {L"ORVAHD://1/" + record + L"/634JG4PB2HSXJVNC7R3TGV7GNCJE2K5G/clip.mp4", true},
      // Neither the check text nor the record length is the grammar's concern.
      {L"orvahd://1/abc/wrongcheck/clip.mp4", true},
      {L"orvahd://123/A/B/\u7535\u5F71.mp4?x=1", true},
      {L"orvahd://1/A/B/", false},
      {L"orvahd://x/A/B/c", false},
      {L"orvahd://1/A-B/C/d", false},
      {L"xorvahd://1/A/B/c", false},
      {L"junk\norvahd://1/A/B/c", false},
      {L"", false},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(app::MatchesLinkGrammar(cases[i].link), cases[i].matches) << "case " << i;
  }
}

}  // namespace
