// Play-list files that are hostile or were written elsewhere: absurd nesting,
// other encodings, markup the program does not use itself, folder paths in
// another letter case, and a file another program holds for a moment.
#include <gtest/gtest.h>

#include <thread>

#include "play_list_fixture.h"

namespace {
using testlib::Count;
using testlib::kDeclaration;
using testlib::Utf8;

using HostileFileTest = testlib::PlayListTest;

std::string Nested(int depth) {
  std::string text;
  text.reserve(static_cast<std::size_t>(depth) * 20);
  for (int i = 0; i < depth; ++i) text += "<Deep>";
  for (int i = 0; i < depth; ++i) text += "</Deep>";
  return text;
}

bool IsValidUtf8(const std::string& bytes) {
  return bytes.empty() || ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

// The text in a code page; empty when the code page cannot hold it exactly.
std::string InCodePage(UINT code_page, const std::wstring& text) {
  BOOL lossy = FALSE;
  const BOOL* lossy_flag = code_page == CP_UTF8 ? nullptr : &lossy;
  const int size = ::WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, const_cast<BOOL*>(lossy_flag));
  if (size <= 0 || lossy) return {};
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
  return out;
}

TEST_F(HostileFileTest, NestingBeyondSixtyFourLevelsMakesTheFileUnusable) {
  struct Case {
    int depth;  // levels of unknown elements below the top element
    bool usable;
  };
  for (const Case& c : {Case{64, true}, Case{65, false}, Case{20000, false}, Case{200000, false}}) {
    SCOPED_TRACE(c.depth);
    testlib::TempDir dir;
    UsePlayListFolder(dir.path());
    const std::wstring media = dir.Join(L"a.mp4");
    testlib::WriteBytes(media, "0123456789");
    const std::string bytes = kDeclaration + Utf8(L"<Root><VideoId VideoPath=\"" + media +
                                                  L"\" HasFolder=\"0\"/>") +
                              Nested(c.depth) + "</Root>";
    testlib::WriteBytes(PlayListFile(), bytes);
    CVideoManage fresh;
    fresh.SetPlayListFile(PlayListFile());
    HeadlessLocalListView fresh_view(fresh);
    EXPECT_NO_THROW(fresh.LoadPlayList());
    EXPECT_EQ(fresh.AllVideos().size(), c.usable ? 1u : 0u);
    EXPECT_NO_THROW(EXPECT_TRUE(fresh.SavePlayList()));
    const std::string saved = testlib::ReadBytes(PlayListFile());
    std::vector<std::wstring> aside;
    for (const auto& name : testlib::ListDir(dir.path())) {
      if (name.rfind(L"play_list.xml.unreadable-", 0) == 0) aside.push_back(name);
    }
    if (c.usable) {
      EXPECT_TRUE(aside.empty());
      EXPECT_TRUE(fresh.KeptAsidePlayListFile().empty());
      EXPECT_EQ(Count(saved, "<Deep"), 64u);  // unknown content is kept
    } else {
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(fresh.KeptAsidePlayListFile(), dir.Join(aside[0]));  // what the user is told
      EXPECT_EQ(testlib::ReadBytes(dir.Join(aside[0])), bytes);
      EXPECT_EQ(saved, std::string(kDeclaration) + "<Root />\n");
    }
  }
  // A document handed over as text is held to the same bound.
  EXPECT_FALSE(store->SetDocumentText(L"<Root>" + base::Utf8ToWide(Nested(65)) + L"</Root>"));
  EXPECT_TRUE(store->SetDocumentText(L"<Root>" + base::Utf8ToWide(Nested(64)) + L"</Root>"));
}

TEST_F(HostileFileTest, DeclaredLegacyEncodingsAreReadAndSavedBackAsUtf8) {
  struct Case {
    const char* declared;
    UINT code_page;
    const wchar_t* name;
  };
  const Case cases[] = {
      {"GB2312", 936, L"影片 一"},
      {"gbk", 936, L"电视剧"},
      {"Shift_JIS", 932, L"映画"},
      {"windows-1251", 1251, L"фильм"},
      {"ISO-8859-1", 28591, L"café"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declared);
    testlib::TempDir dir;
    UsePlayListFolder(dir.path());
    const std::wstring media = dir.Join(std::wstring(c.name) + L".mp4");
    testlib::WriteBytes(media, "0123456789");
    const std::wstring text = L"<?xml version=\"1.0\" encoding=\"" + base::Utf8ToWide(c.declared) +
                              L"\"?>\r\n<Root><VideoId VideoPath=\"" + media +
                              L"\" HasFolder=\"0\" Note=\"" + c.name + L"\"/></Root>";
    const std::string bytes = InCodePage(c.code_page, text);
    ASSERT_FALSE(bytes.empty()) << "code page " << c.code_page << " missing here";
    testlib::WriteBytes(PlayListFile(), bytes);
    CVideoManage fresh;
    fresh.SetPlayListFile(PlayListFile());
    HeadlessLocalListView fresh_view(fresh);
    fresh.LoadPlayList();
    ASSERT_EQ(fresh.AllVideos().size(), 1u) << "the path was not read as written";
    EXPECT_EQ(fresh.AllVideos().front()->GetPath(), media);
    ASSERT_TRUE(fresh.SavePlayList());
    const std::string saved = testlib::ReadBytes(PlayListFile());
    EXPECT_EQ(saved.rfind(kDeclaration, 0), 0u);
    EXPECT_NE(saved.find("VideoPath=\"" + Utf8(media) + "\""), std::string::npos);
    EXPECT_NE(saved.find("Note=\"" + Utf8(c.name) + "\""), std::string::npos);
  }
}

TEST_F(HostileFileTest, BytesThatCannotBeReadWithoutLossAreKeptAsideBeforeTheFirstSave) {
  struct Case {
    const char* what;
    std::string head;  // declaration line, if any
    std::string odd;   // attribute value of an element the program does not know
  };
  const Case cases[] = {
      {"not UTF-8 although declared so", kDeclaration, "\xB5\xE7\xD3\xB0"},
      {"not UTF-8 and undeclared", "", "caf\xE9"},
      {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-orva-unknown\"?>\r\n", "\xB5\xE7"},
      {"not valid in the declared code page", "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n",
       "\xFF\xFF\xFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testlib::TempDir dir;
    UsePlayListFolder(dir.path());
    const std::wstring media = dir.Join(L"a.mp4");
    testlib::WriteBytes(media, "0123456789");
    const std::string bytes = c.head + "<Root><Note Text=\"" + c.odd + "\"/><VideoId VideoPath=\"" +
                              Utf8(media) + "\" HasFolder=\"0\"/></Root>";
    testlib::WriteBytes(PlayListFile(), bytes);
    CVideoManage fresh;
    fresh.SetPlayListFile(PlayListFile());
    HeadlessLocalListView fresh_view(fresh);
    fresh.LoadPlayList();
    EXPECT_EQ(fresh.AllVideos().size(), 1u) << "what can be read is still read";
    EXPECT_EQ(testlib::ReadBytes(PlayListFile()), bytes) << "loading changes nothing on disk";
    ASSERT_TRUE(fresh.SavePlayList());
    std::vector<std::wstring> aside;
    for (const auto& name : testlib::ListDir(dir.path())) {
      if (name.rfind(L"play_list.xml.unreadable-", 0) == 0) aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testlib::ReadBytes(dir.Join(aside[0])), bytes);  // the original, byte for byte
    const std::string saved = testlib::ReadBytes(PlayListFile());
    EXPECT_TRUE(IsValidUtf8(saved));
    EXPECT_NE(saved.find("a.mp4"), std::string::npos);
    // Kept once: the next save writes over the program's own file.
    ASSERT_TRUE(fresh.SavePlayList());
    EXPECT_EQ(testlib::ListDir(dir.path()).size(), 3u);  // a.mp4, the file, the copy
  }
}

TEST_F(HostileFileTest, CommentsInstructionsAndCDataSectionsSurviveASave) {
  const std::wstring a = MakeMedia(L"a.mp4");
  const std::string bytes = std::string(kDeclaration) +
                            "<!DOCTYPE Root>\r\n<?orva-note keep me?>\r\n<!-- before -->\r\n"
                            "<Root><!-- inside --><Notes><![CDATA[a < b && c]]></Notes>"
                            "<?tool inside?><VideoId VideoPath=\"" + Utf8(a) +
                            "\" HasFolder=\"0\"/></Root>\r\n<!-- after -->\r\n";
  testlib::WriteBytes(PlayListFile(), bytes);
  store->LoadPlayList();
  ASSERT_EQ(store->AllVideos().size(), 1u);
  store->PlayVideo(store->AllVideos().front().get());
  ReportState(store->AllVideos().front().get(), PlayStatePlaying, 30);
  const std::string saved = SavedFile();
  for (const char* kept : {"<!DOCTYPE Root>", "<?orva-note keep me?>", "<!-- before -->",
                           "<!-- inside -->", "<![CDATA[a < b && c]]>", "<?tool inside?>",
                           "<!-- after -->"}) {
    EXPECT_NE(saved.find(kept), std::string::npos) << kept;
  }
  EXPECT_LT(saved.find("<!-- before -->"), saved.find("<Root"));
  EXPECT_GT(saved.find("<!-- after -->"), saved.find("</Root>"));
  EXPECT_EQ(Count(saved, "<?xml "), 1u);
}

TEST_F(HostileFileTest, FolderPathsInAnotherLetterCaseMatchTheirFolderElement) {
  testlib::MakeDir(temp.Join(L"f"));
  const std::wstring a = MakeMedia(L"f\\a.mp4");
  WritePlayList(L"<Root><FolderId FolderPath=\"" + temp.Join(L"F") + L"\"><VideoId VideoPath=\"" + a +
                L"\" HasFolder=\"1\" FolderPath=\"" + temp.Join(L"f") + L"\"/></FolderId></Root>");
  store->LoadPlayList();
  ASSERT_EQ(store->Folders().size(), 1u);
  ASSERT_EQ(store->Folders().front()->Videos().size(), 1u);
  CAutoRefPtr<IVideo> video = store->Folders().front()->Videos().front();
  view->SetPlayMode(PlaySingle);
  for (int i = 0; i < 5; ++i) {
    store->PlayVideo(video.get());
    ReportState(video.get(), PlayStatePlaying, 30);
    ReportState(video.get(), PlayStateEnded);
  }
  std::string saved = SavedFile();
  EXPECT_EQ(Count(saved, "<VideoId"), 1u) << saved;
  EXPECT_EQ(Count(saved, "<FolderId"), 1u);
  EXPECT_NE(saved.find("Played=\"1\""), std::string::npos);

  view->DeleteRow(video->GetNodeId(), true);
  saved = SavedFile();
  EXPECT_EQ(Count(saved, "<VideoId"), 0u) << saved;
}

TEST_F(HostileFileTest, AFileHeldForAMomentAtStartUpIsReadOnceItIsFree) {
  const std::wstring a = MakeMedia(L"a.mp4");
  WritePlayList(L"<Root><VideoId VideoPath=\"" + a + L"\" HasFolder=\"0\"/></Root>");
  HANDLE held = ::CreateFileW(PlayListFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  std::thread releaser([held] {
    ::Sleep(300);
    ::CloseHandle(held);
  });
  store->LoadPlayList();
  releaser.join();
  EXPECT_EQ(store->AllVideos().size(), 1u);
  EXPECT_TRUE(AsideFiles().empty()) << "a locked file is not a corrupt one";
}

TEST_F(HostileFileTest, DeletingThePlayingEntryKeepsItOutOfTheFile) {
  store->LoadPlayList();
  CAutoRefPtr<IVideo> x = AddLoose(MakeMedia(L"x.mp4"));
  store->PlayVideo(x.get());
  ReportState(x.get(), PlayStatePlaying, 30);
  view->DeleteRow(x->GetNodeId(), true);
  EXPECT_FALSE(store->GetCurrentVideo());
  ReportState(x.get(), PlayStateEnded);  // the engine plays on to the end
  EXPECT_EQ(Count(SavedFile(), "<VideoId"), 0u);
}

TEST_F(HostileFileTest, AFolderAddedBeforeLoadingNeverReplacesTheFile) {
  WritePlayList(L"<Root><VideoId VideoPath=\"C:\\precious.mp4\"/></Root>");
  const std::string before = testlib::ReadBytes(PlayListFile());
  testlib::MakeDir(temp.Join(L"g"));
  MakeMedia(L"g\\1.mp4");
  store->AddFolder(temp.Join(L"g"));
  ASSERT_EQ(store->Folders().size(), 1u);
  EXPECT_FALSE(store->SavePlayList());
  EXPECT_EQ(testlib::ReadBytes(PlayListFile()), before);
  store->LoadPlayList();
  EXPECT_NE(store->GetDocumentText().find(L"precious.mp4"), std::wstring::npos);
}

}  // namespace
