// Whatever a leniently read play-list file held, what the program writes back
// is well-formed XML 1.0, read back by a strict reader that is not the
// program's own; a read that lost anything keeps the original aside first.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "play_list_fixture.h"
#include "strict_xml.h"

namespace {
using testlib::Count;
using testlib::kDeclaration;
using testlib::Utf8;

using WellFormedWritingTest = testlib::PlayListTest;

bool StrictlyReadable(const std::wstring& path, std::wstring* reason) {
  return testlib::ReadsAsStrictXml(path, reason);
}

// The reader the other cases trust must refuse what they guard against.
TEST_F(WellFormedWritingTest, TheStrictReaderRefusesWhatXmlForbids) {
  const struct {
    const char* what;
    std::string body;
    bool well_formed;
  } cases[] = {
      {"plain", "<Root><VideoId VideoPath=\"a\"/></Root>", true},
      {"control character by reference", "<Root Note=\"&#1;\"/>", false},
      {"raw control character", "<Root Note=\"\x01\"/>", false},
      {"duplicate attribute", "<Root a=\"1\" a=\"2\"/>", false},
      {"two top-level elements", "<Root/><Root/>", false},
      {"text after the top element", "<Root/>stray", false},
      {"double hyphen in a comment", "<Root><!-- a -- b --></Root>", false},
      {"U+FFFE by reference", "<Root Note=\"&#xFFFE;\"/>", false},
  };
  for (const auto& c : cases) {
    testlib::WriteBytes(PlayListFile(), kDeclaration + c.body);
    std::wstring reason;
    EXPECT_EQ(StrictlyReadable(PlayListFile(), &reason), c.well_formed) << c.what << ": " << Utf8(reason);
  }
}

TEST_F(WellFormedWritingTest, HostileFilesAreWrittenBackAsWellFormedXml) {
  const std::string media = Utf8(MakeMedia(L"a.mp4"));
  const std::string entry = "<VideoId VideoPath=\"" + media + "\" HasFolder=\"0\"/>";
  const struct {
    const char* what;
    std::string file;  // after the declaration
    bool lossy;
    std::vector<std::string> kept;
    std::vector<std::string> gone;
  } cases[] = {
      {"a control character by reference", "<Root>" + entry + "<Note Text=\"x&#1;y\"/></Root>", true,
       {"Text=\"xy\""}, {"&#1;"}},
      {"raw control characters", "<Root>" + entry + "<Note Text=\"x\x01y\">a\x02" "b</Note></Root>", true,
       {"Text=\"xy\"", ">ab<"}, {"&#1;", "&#2;"}},
      {"duplicate attributes",
       "<Root><VideoId VideoPath=\"" + media + "\" HasFolder=\"0\" Extra=\"first\" Extra=\"second\"/></Root>",
       true, {"Extra=\"first\""}, {"second"}},
      {"a second top-level element",
       "<Root>" + entry + "</Root><Root><VideoId VideoPath=\"C:\\second.mp4\"/></Root>", true, {}, {"second.mp4"}},
      {"another element before the top one", "<Other/><Root>" + entry + "</Root>", true, {}, {"<Other"}},
      {"&#0; cutting an attribute", "<Root>" + entry + "<Note Text=\"kept&#0;cutoff\"/></Root>", true,
       {"Text=\"kept\""}, {"cutoff"}},
      {"unpaired surrogates", "<Root>" + entry + "<Note Text=\"a&#xD800;b&#xDC00;c\"/></Root>", true,
       {"Text=\"abc\""}, {}},
      {"a reference beyond U+10FFFF", "<Root>" + entry + "<Note Text=\"a&#x110000;b\"/></Root>", true,
       {"Text=\"ab\""}, {}},
      {"U+FFFE and U+FFFF", "<Root>" + entry + "<Note Text=\"a&#xFFFE;b\xEF\xBF\xBF" "c\"/></Root>", true,
       {"Text=\"abc\""}, {}},
      {"a double hyphen in a comment", "<Root><!-- a -- b -->" + entry + "</Root>", true, {"<!-- a - - b -->"},
       {}},
      {"an element name XML forbids", "<Root><Bad\xC3\x97Name/>" + entry + "</Root>", true, {}, {"Bad"}},
      {"a document type with declarations", "<!DOCTYPE Root [<!ENTITY e \"x\">]><Root>" + entry + "</Root>",
       true, {}, {"DOCTYPE", "ENTITY"}},
      {"text outside the top element", "<Root>" + entry + "</Root>stray", true, {}, {"stray"}},
      {"other tools' markup that is well-formed",
       "<!DOCTYPE Root><Root><!-- ok --><?tool x?><Notes>a ]]> b</Notes>" + entry + "</Root>", false,
       {"<!DOCTYPE Root>", "<!-- ok -->", "<?tool x?>", "a ]]&gt; b"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& name : testlib::ListDir(temp.path())) {
      if (name.rfind(L"play_list.xml", 0) == 0) ::DeleteFileW(temp.Join(name).c_str());
    }
    const std::string original = kDeclaration + c.file;
    testlib::WriteBytes(PlayListFile(), original);
    CVideoManage fresh;
    fresh.SetPlayListFile(PlayListFile());
    HeadlessLocalListView fresh_view(fresh);
    fresh.LoadPlayList();
    EXPECT_EQ(fresh.AllVideos().size(), 1u) << "the library itself is read";
    ASSERT_TRUE(fresh.SavePlayList());

    std::wstring reason;
    const std::string saved = testlib::ReadBytes(PlayListFile());
    EXPECT_TRUE(StrictlyReadable(PlayListFile(), &reason)) << Utf8(reason) << "\n" << saved;
    EXPECT_NE(saved.find(media), std::string::npos) << saved;
    EXPECT_EQ(Count(saved, "<Root"), 1u) << saved;
    for (const auto& text : c.kept) EXPECT_NE(saved.find(text), std::string::npos) << text << "\n" << saved;
    for (const auto& text : c.gone) EXPECT_EQ(saved.find(text), std::string::npos) << text << "\n" << saved;

    const std::vector<std::wstring> aside = AsideFiles();
    ASSERT_EQ(aside.size(), c.lossy ? 1u : 0u) << saved;
    if (c.lossy) {
      EXPECT_EQ(testlib::ReadBytes(temp.Join(aside[0])), original) << "the original, byte for byte";
    }
  }
}

// What the program writes from its own entries is held to the same rule: a
// link may carry anything a web page puts in it.
TEST_F(WellFormedWritingTest, EntriesTheProgramFilesAreWrittenAsWellFormedXml) {
  store->LoadPlayList();
  ASSERT_TRUE(store->SetDocumentText(L"<Root><Note Text=\"a\x0001" L"b\" Text=\"dup\"/></Root><Root/>"));
  const std::wstring text = store->GetDocumentText();
  EXPECT_NE(text.find(L"Text=\"ab\""), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"dup"), std::wstring::npos) << text;
  std::wstring reason;
  ASSERT_TRUE(store->SavePlayList());
  EXPECT_TRUE(StrictlyReadable(PlayListFile(), &reason)) << Utf8(reason);
}

// Mutated copies of one library file, as a damaged or hostile file would be:
// whatever of it can be read, the save reads back strictly.
TEST_F(WellFormedWritingTest, MutatedFilesAreWrittenBackAsWellFormedXml) {
  const std::string media = Utf8(MakeMedia(L"a.mp4"));
  const std::string seed = std::string(kDeclaration) +
                           "<!DOCTYPE Root>\r\n<Root>\r\n\t<LocalGlobalParam CurrentSortType=\"217096\" IsDesc=\"1\"/>\r\n"
                           "\t<FolderId FolderPath=\"D:\\f\" LastPlayVideo=\"D:\\f\\b.mp4\">\r\n"
                           "\t\t<VideoId VideoPath=\"D:\\f\\b.mp4\" Played=\"1\" PlayPostion=\"42\"/>\r\n"
                           "\t</FolderId>\r\n\t<!-- note -->\r\n\t<VideoId VideoPath=\"" + media +
                           "\" HasFolder=\"0\"/>\r\n\t<Notes><![CDATA[x]]>text</Notes>\r\n</Root>\r\n";
  const std::string pieces[] = {
      "<", ">", "&", "\"", "'", "=", "/", "!", "?", "-", "--", "[", "]", "]]>", "#", ";", " a=\"1\"",
      " VideoPath=\"x\"", "\x01", "\x1F", std::string(1, '\0'), "\xC3\x97", "\xEF\xBF\xBE",
      "\xED\xA0\x80", "\xFF", "&#0;", "&#1;", "&#x110000;", "&#xD800;", "&#xFFFF;", "&#65;", "&amp;",
      "&bogus;", "<?xml version=\"1.0\"?>", "<?XML x?>", "<?pi x?>", "<!--", "-->", "<![CDATA[",
      "<!DOCTYPE r [<!ENTITY e \"v\">]>", "<Root>", "</Root>", "<x:y/>", "<1a/>", "\xE2\x80\x8B",
  };
  std::uint32_t state = 20261226;
  auto next = [&](std::uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  for (int round = 0; round < 300; ++round) {
    std::string file = seed;
    const int edits = 1 + static_cast<int>(next(3));
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = next(static_cast<std::uint32_t>(file.size()));
      switch (next(3)) {
        case 0:
          file.insert(at, pieces[next(std::size(pieces))]);
          break;
        case 1:
          file.erase(at, 1 + next(8));
          break;
        default:
          file.insert(at, file.substr(at, 1 + next(40)));
          break;
      }
    }
    SCOPED_TRACE(testing::Message() << "round " << round << ": " << file);
    for (const auto& name : testlib::ListDir(temp.path())) {
      if (name.rfind(L"play_list.xml", 0) == 0) ::DeleteFileW(temp.Join(name).c_str());
    }
    testlib::WriteBytes(PlayListFile(), file);
    CVideoManage fresh;
    fresh.SetPlayListFile(PlayListFile());
    HeadlessLocalListView fresh_view(fresh);
    ASSERT_NO_THROW(fresh.LoadPlayList());
    ASSERT_TRUE(fresh.SavePlayList());
    std::wstring reason;
    ASSERT_TRUE(StrictlyReadable(PlayListFile(), &reason)) << Utf8(reason) << "\n"
                                                           << testlib::ReadBytes(PlayListFile());
    EXPECT_NE(testlib::ReadBytes(PlayListFile()).find("<Root"), std::string::npos);
  }
}

}  // namespace
