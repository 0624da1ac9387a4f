#include <gtest/gtest.h>

#include <algorithm>

#include "base/strings.h"
#include "library/play_list_file.h"
#include "play_list_fixture.h"

namespace {
using testlib::Count;
using testlib::kDeclaration;
using testlib::PlayListTest;
using testlib::Report;
using testlib::Utf8;

TEST_F(PlayListTest, MissingFileGivesAFreshDocumentThatSavesAsIs) {
  store->LoadPlayList();
  EXPECT_EQ(Utf8(store->GetDocumentText()), std::string(kDeclaration) + "<Root />\n");
  EXPECT_FALSE(view->IsListVisible());  // empty library: the empty view shows
  EXPECT_EQ(SavedFile(), std::string(kDeclaration) + "<Root />\n");
  EXPECT_TRUE(AsideFiles().empty());
}

TEST_F(PlayListTest, UnusableFileIsKeptAsideAndReplacedByAFreshDocument) {
  const std::string cases[] = {
      std::string(kDeclaration) + "<Other><VideoId VideoPath=\"C:\\x.mp4\"/></Other>",
      std::string(kDeclaration) + "<Root><VideoId VideoPath=\"C:\\x.mp4\"",  // cut off
      "",
      "\xFF\xFE garbage",
  };
  for (const std::string& bytes : cases) {
    testlib::TempDir dir;
    UsePlayListFolder(dir.path());
    CVideoManage fresh;
    fresh.SetPlayListFile(PlayListFile());
    HeadlessLocalListView fresh_view(fresh);
    testlib::WriteBytes(PlayListFile(), bytes);
    fresh.LoadPlayList();
    EXPECT_TRUE(fresh.AllVideos().empty());
    EXPECT_EQ(Utf8(fresh.GetDocumentText()), std::string(kDeclaration) + "<Root />\n");
    std::vector<std::wstring> aside;
    for (const auto& name : testlib::ListDir(dir.path())) {
      if (name.rfind(L"play_list.xml.unreadable-", 0) == 0) aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u) << bytes;
    EXPECT_EQ(testlib::ReadBytes(dir.Join(aside[0])), bytes);  // the user's data, byte for byte
    EXPECT_TRUE(fresh.SavePlayList());
    EXPECT_EQ(testlib::ReadBytes(PlayListFile()), std::string(kDeclaration) + "<Root />\n");
  }
}

TEST_F(PlayListTest, AFileThatCannotEvenBeOpenedIsNotOverwritten) {
  WritePlayList(L"<Root><VideoId VideoPath=\"C:\\precious.mp4\"/></Root>");
  const std::string before = testlib::ReadBytes(PlayListFile());
  HANDLE held = ::CreateFileW(PlayListFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  store->LoadPlayList();  // cannot read it, and cannot move or copy it aside
  EXPECT_EQ(Utf8(store->GetDocumentText()), std::string(kDeclaration) + "<Root />\n");
  EXPECT_FALSE(store->SavePlayList());
  ::CloseHandle(held);
  EXPECT_EQ(testlib::ReadBytes(PlayListFile()), before);
  // Once it is free it is kept aside before the new document is written.
  EXPECT_TRUE(store->SavePlayList());
  const auto aside = AsideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(testlib::ReadBytes(temp.Join(aside[0])), before);
}

TEST_F(PlayListTest, UnknownElementsAndAttributesSurviveLoadAndSave) {
  const std::wstring a = MakeMedia(L"a.mp4");
  testlib::MakeDir(temp.Join(L"f"));
  const std::wstring b = MakeMedia(L"f\\b.mp4");
  WritePlayList(L"<Root Version=\"3\"><!-- kept --><Skin Name=\"dark\"><Inner/></Skin>"
                L"<FolderId FolderPath=\"" + temp.Join(L"f") + L"\" Color=\"red\">"
                L"<VideoId VideoPath=\"" + b + L"\" HasFolder=\"1\" FolderPath=\"" +
                temp.Join(L"f") + L"\" Rating=\"4\"/></FolderId>"
                L"<VideoId VideoPath=\"" + a + L"\" HasFolder=\"0\" Stars=\"5\" Played=\"0\"/>"
                L"</Root>");
  store->LoadPlayList();
  ASSERT_EQ(store->AllVideos().size(), 2u);
  CAutoRefPtr<IVideo> loose = store->LooseVideos().front();
  store->PlayVideo(loose.get());
  ReportState(loose.get(), PlayStatePlaying, 100);  // rewrites the element of a
  const std::string saved = SavedFile();
  for (const char* kept : {"Version=\"3\"", "<!-- kept -->", "<Skin Name=\"dark\">", "<Inner />",
                           "Color=\"red\"", "Rating=\"4\"", "Stars=\"5\""}) {
    EXPECT_NE(saved.find(kept), std::string::npos) << kept;
  }
  EXPECT_NE(saved.find("Played=\"1\""), std::string::npos);
  EXPECT_NE(saved.find("VideoTime=\"01 : 40\""), std::string::npos);
  EXPECT_EQ(Count(saved, "<VideoId"), 2u);
}

TEST_F(PlayListTest, FolderEntriesKeepTheirLastPlayedVideoAndUpdateTheirOwnChildren) {
  const std::wstring dir = temp.Join(L"f");
  testlib::MakeDir(dir);
  const std::wstring a = MakeMedia(L"f\\a.mp4");
  const std::wstring b = MakeMedia(L"f\\b.mp4");
  WritePlayList(L"<Root><FolderId FolderPath=\"" + dir + L"\" LastPlayVideo=\"" + temp.Join(L"F\\B.MP4") +
                L"\"><VideoId VideoPath=\"" + a + L"\" HasFolder=\"1\" FolderPath=\"" + dir +
                L"\"/><VideoId VideoPath=\"" + b + L"\" HasFolder=\"1\" FolderPath=\"" + dir +
                L"\"/></FolderId></Root>");
  store->LoadPlayList();
  ASSERT_EQ(store->Folders().size(), 1u);
  CAutoRefPtr<CVideoFolder> folder = store->Folders().front();
  ASSERT_EQ(folder->Videos().size(), 2u);
  EXPECT_EQ(folder->GetLastPlayVideo().get(), folder->Videos()[1].get());  // placeholder replaced
  store->PlayVideo(folder->Videos()[1].get());
  ReportState(folder->Videos()[1].get(), PlayStatePlaying, 61);
  ReportState(folder->Videos()[1].get(), PlayStateStopped);
  const std::string saved = SavedFile();
  EXPECT_EQ(Count(saved, "<VideoId"), 2u);  // updated inside its folder, not added again
  EXPECT_EQ(Count(saved, "VideoTime=\"01 : 01\""), 1u);
  EXPECT_LT(saved.find("VideoTime"), saved.find("</FolderId>"));
  EXPECT_NE(saved.find("LastPlayVideo=\"" + Utf8(temp.Join(L"F\\B.MP4")) + "\""), std::string::npos);
}

TEST_F(PlayListTest, AttributeValuesAsRead) {
  const std::wstring paths[] = {MakeMedia(L"p2.mp4"), MakeMedia(L"p1.mp4"),
                                MakeMedia(L"nohf.mp4"), MakeMedia(L"junk.mp4")};
  WritePlayList(L"<Root>"
                L"<VideoId VideoPath=\"" + paths[0] + L"\" Played=\"2\" HasFolder=\"0\"/>"
                L"<VideoId VideoPath=\"" + paths[1] + L"\" Played=\" 1\" PlayPostion=\"75\" "
                L"Duration=\"300\" VideoTime=\"05 : 00\"/>"
                L"<VideoId VideoPath=\"" + paths[2] + L"\" Played=\"1\"/>"
                L"<VideoId VideoPath=\"" + paths[3] + L"\" Played=\"yes\" PlayPostion=\"x\"/>"
                L"</Root>");
  store->LoadPlayList();
  ASSERT_EQ(store->AllVideos().size(), 4u);
  auto video = [&](int i) { return AsVideo(store->FindVideo(paths[i], false).get()); };
  EXPECT_FALSE(video(0)->Played);  // only "1" is true
  EXPECT_TRUE(video(1)->Played);
  EXPECT_EQ(video(1)->GetPlayPosition(), 75);
  EXPECT_EQ(video(1)->GetDuration(), 300);
  EXPECT_EQ(video(1)->GetVideoTime(), L"05 : 00");
  EXPECT_FALSE(video(2)->GetHasFolder());  // no "HasFolder": a video without folder
  EXPECT_TRUE(video(2)->Played);
  EXPECT_FALSE(video(3)->Played);
  EXPECT_EQ(video(3)->GetPlayPosition(), 0);
}

TEST_F(PlayListTest, SettingsAreReadAndWrittenInPlaceOrAtTheEnd) {
  testlib::MakeDir(temp.Join(L"f"));
  const std::wstring b = MakeMedia(L"f\\b.mp4");
  WritePlayList(L"<Root><LocalGlobalParam CurrentSortType=\"217098\" IsDesc=\"0\" "
                L"CurrentPlayType=\"217103\" ExpandFolder=\"" + temp.Join(L"f") + L"\"/>"
                L"<FolderId FolderPath=\"" + temp.Join(L"f") + L"\"><VideoId VideoPath=\"" + b +
                L"\" HasFolder=\"1\" FolderPath=\"" + temp.Join(L"f") + L"\"/></FolderId></Root>");
  store->LoadPlayList();
  EXPECT_EQ(view->GetSortType(), SortBySize);
  EXPECT_FALSE(view->IsSortDescending());
  EXPECT_EQ(view->GetPlayMode(), PlayRandom);
  const TreeNodeId folder = store->Folders().front()->GetNodeId();
  EXPECT_TRUE(view->Tree().IsNodeExpanded(folder));  // the saved folder opens again
  EXPECT_EQ(view->Nodes().GetSelectedNode(), folder);
  view->SetPlayMode(PlayLoopSingle);
  store->SaveListSettings();
  std::string saved = SavedFile();
  EXPECT_LT(saved.find("<LocalGlobalParam"), saved.find("<FolderId"));  // updated in place
  EXPECT_NE(saved.find("CurrentPlayType=\"217104\""), std::string::npos);
  EXPECT_NE(saved.find("ExpandFolder=\"" + Utf8(temp.Join(L"f")) + "\""), std::string::npos);
  EXPECT_EQ(Count(saved, "<LocalGlobalParam"), 1u);

  CVideoManage other;
  other.SetPlayListFile(PlayListFile());
  HeadlessLocalListView other_view(other);
  WritePlayList(L"<Root><FolderId FolderPath=\"C:\\nowhere\"/></Root>");
  other.LoadPlayList();
  other.SaveListSettings();
  ASSERT_TRUE(other.SavePlayList());
  saved = testlib::ReadBytes(PlayListFile());
  EXPECT_GT(saved.find("<LocalGlobalParam"), saved.find("<FolderId"));  // added at the end
  // The view's defaults, and the folder opened after loading (the only one).
  EXPECT_NE(saved.find("CurrentSortType=\"0\" IsDesc=\"1\" CurrentPlayType=\"217105\" "
                       "ExpandFolder=\"C:\\nowhere\""),
            std::string::npos);
}

TEST_F(PlayListTest, EveryElementThatMatchesTheDeletedVideoIsRemoved) {
  const std::wstring a = MakeMedia(L"a.mp4");
  WritePlayList(L"<Root><VideoId VideoPath=\"" + a + L"\" HasFolder=\"0\"/>"
                L"<VideoId VideoPath=\"" + temp.Join(L"A.MP4") + L"\" HasFolder=\"0\"/>"
                L"<VideoId VideoPath=\"" + MakeMedia(L"keep.mp4") + L"\" HasFolder=\"0\"/></Root>");
  store->LoadPlayList();
  ASSERT_EQ(store->AllVideos().size(), 2u);  // the second spelling is a duplicate
  view->DeleteRow(store->FindVideo(a, false)->GetNodeId(), true);
  const std::string saved = SavedFile();
  EXPECT_EQ(Count(saved, "<VideoId"), 1u);
  EXPECT_NE(saved.find("keep.mp4"), std::string::npos);
}

TEST_F(PlayListTest, EmptyVideoTimeKeepsTheStoredOneAndEntriesAreUpdatedInPlace) {
  const std::wstring late = temp.Join(L"late.mp4");
  store->LoadPlayList();
  // The document holds an element the library has no entry for.
  ASSERT_TRUE(store->SetDocumentText(L"<Root><VideoId VideoPath=\"" + late + L"\" Played=\"1\" PlayPostion=\"9\" "
                                     L"VideoTime=\"12 : 00\" HasFolder=\"0\" FolderPath=\"" + temp.path() +
                                     L"\" Duration=\"720\"/></Root>"));
  EXPECT_TRUE(store->AllVideos().empty());
  MakeMedia(L"late.mp4");
  CAutoRefPtr<IVideo> v = AddLoose(late);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->GetVideoTime(), L"");
  std::string saved = SavedFile();
  EXPECT_EQ(Count(saved, "<VideoId"), 1u);
  EXPECT_NE(saved.find("VideoTime=\"12 : 00\""), std::string::npos);
  EXPECT_NE(saved.find("Played=\"0\""), std::string::npos);

  // Playing a loose video again and again keeps one element, with the latest position.
  for (int position : {30, 45}) {
    store->PlayVideo(v.get());
    ReportState(v.get(), PlayStatePlaying, 600);
    Report previous;
    previous.time = position;
    store->OnPlayPrevious(&previous);
  }
  saved = SavedFile();
  EXPECT_EQ(Count(saved, "<VideoId"), 1u);
  EXPECT_NE(saved.find("PlayPostion=\"45\""), std::string::npos);
}

TEST_F(PlayListTest, LoadingWithoutAViewKeepsEveryEntryOfTheFile) {
  testlib::MakeDir(temp.Join(L"f"));
  const std::wstring b = MakeMedia(L"f\\b.mp4");
  const std::wstring a = MakeMedia(L"a.mp4");
  WritePlayList(L"<Root><FolderId FolderPath=\"" + temp.Join(L"f") + L"\"><VideoId VideoPath=\"" +
                b + L"\" HasFolder=\"1\" FolderPath=\"" + temp.Join(L"f") + L"\"/></FolderId>"
                L"<VideoId VideoPath=\"" + a + L"\" HasFolder=\"0\"/></Root>");
  WithoutView();
  store->LoadPlayList();
  EXPECT_TRUE(store->AllVideos().empty());  // no videos filed without a view
  EXPECT_EQ(store->Folders().size(), 1u);   // folders are
  EXPECT_TRUE(AddLoose(L"orvahd://77/R/C/web.mp4", AddOriginLink));
  const std::string saved = SavedFile();
  EXPECT_NE(saved.find("f\\b.mp4"), std::string::npos);
  EXPECT_NE(saved.find("a.mp4"), std::string::npos);
  EXPECT_NE(saved.find("orvahd://77/R/C/web.mp4"), std::string::npos);
}

TEST_F(PlayListTest, SavingBeforeLoadingNeverWipesTheFile) {
  WritePlayList(L"<Root><VideoId VideoPath=\"C:\\precious.mp4\"/></Root>");
  const std::string before = testlib::ReadBytes(PlayListFile());
  EXPECT_FALSE(store->SavePlayList());
  EXPECT_EQ(testlib::ReadBytes(PlayListFile()), before);
}

TEST_F(PlayListTest, ReplaceWritesBesideTheFileAndSwapsOnlyAtTheEnd) {
  WritePlayList(L"<Root><VideoId VideoPath=\"C:\\old.mp4\"/></Root>");
  const std::string old_bytes = testlib::ReadBytes(PlayListFile());
  store->LoadPlayList();
  AddLoose(L"orvahd://1/R/C/new.mp4", AddOriginLink);
  std::string seen_target, seen_temp;
  SetBeforeReplaceHookForTesting([&](const std::wstring& temp_path) {
    seen_target = testlib::ReadBytes(PlayListFile());
    seen_temp = testlib::ReadBytes(temp_path);
    EXPECT_EQ(temp_path.rfind(temp.path() + L"\\", 0), 0u);  // same folder: a rename, not a copy
  });
  EXPECT_TRUE(store->SavePlayList());
  SetBeforeReplaceHookForTesting(nullptr);
  EXPECT_EQ(seen_target, old_bytes);  // the old file is whole until the swap
  EXPECT_NE(seen_temp.find("new.mp4"), std::string::npos);
  EXPECT_EQ(testlib::ReadBytes(PlayListFile()), seen_temp);
  EXPECT_TRUE(TempFiles().empty());
}

TEST_F(PlayListTest, FailedWriteLeavesTheOldFileAndNoLeftovers) {
  WritePlayList(L"<Root><VideoId VideoPath=\"C:\\old.mp4\"/></Root>");
  const std::string old_bytes = testlib::ReadBytes(PlayListFile());
  store->LoadPlayList();
  AddLoose(L"orvahd://1/R/C/new.mp4", AddOriginLink);
  {
    // Another program holds the file without sharing: it cannot be replaced.
    HANDLE held = ::CreateFileW(PlayListFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(store->SavePlayList());
    ::CloseHandle(held);
  }
  EXPECT_EQ(testlib::ReadBytes(PlayListFile()), old_bytes);
  EXPECT_TRUE(TempFiles().empty());
  EXPECT_TRUE(store->HasUnsavedChanges());  // the change still waits for the next save
  EXPECT_TRUE(store->SavePlayList());
  EXPECT_NE(testlib::ReadBytes(PlayListFile()).find("new.mp4"), std::string::npos);

  // Something that is not a file stands where the file goes: refused, nothing left behind.
  testlib::TempDir other;
  UsePlayListFolder(other.path());
  testlib::MakeDir(PlayListFile());
  EXPECT_FALSE(store->SavePlayList());
  EXPECT_EQ(testlib::ListDir(other.path()), (std::vector<std::wstring>{L"play_list.xml"}));
}

TEST_F(PlayListTest, ControlCharactersOfALinkNameNeverReachTheFile) {
  store->LoadPlayList();
  // Filed by the store, and written as the web-link adder writes an entry it made itself.
  CAutoRefPtr<IVideo> filed = AddLoose(L"orvahd://77/R/C/bad\x01na\tme\x1F.mp4", AddOriginLink);
  ASSERT_TRUE(filed);
  EXPECT_EQ(filed->GetPath(), L"orvahd://77/R/C/badname.mp4");
  EXPECT_EQ(filed->GetName(), L"badname.mp4");
  CAutoRefPtr<CVideo> made(new CVideo());
  made->SetPath(L"orvahd://78/R/C/web\x02\x0D" L"clip.mp4");
  store->SaveVideoEntry(CAutoRefPtr<IVideo>(made.get()));
  store->SaveVideoEntry(CAutoRefPtr<IVideo>(made.get()));  // the same entry, updated in place
  const std::string saved = SavedFile();
  EXPECT_EQ(saved.find("&#"), std::string::npos) << saved;
  EXPECT_NE(saved.find("VideoPath=\"orvahd://77/R/C/badname.mp4\""), std::string::npos);
  EXPECT_EQ(Count(saved, "VideoPath=\"orvahd://78/R/C/webclip.mp4\""), 1u);
}

TEST_F(PlayListTest, TempFilesLeftByAKilledSaveGoBeforeTheNextSave) {
  store->LoadPlayList();
  const std::wstring prefix = PlayListFile() + L".tmp-";
  const std::wstring own = std::to_wstring(::GetCurrentProcessId());
  struct Case {
    std::wstring path;
    bool hours_old;
    bool stays;
  };
  const Case cases[] = {
      {prefix + L"4294967292-1", false, false},             // its process is gone
      {prefix + own + L"-90", false, true},                 // a running writer's, in flight
      {prefix + own + L"-91", true, false},                 // older than any save takes
      {prefix + L"x-1", false, true},                       // not a name this program writes
      {temp.Join(L"other.xml.tmp-4294967292-1"), false, true},  // not the play list's
  };
  for (const Case& c : cases) {
    testlib::WriteBytes(c.path, "<Root/>");
    if (!c.hours_old) continue;
    HANDLE file = ::CreateFileW(c.path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
    t.QuadPart -= 2ull * 3600 * 10000000;
    const FILETIME then{t.LowPart, t.HighPart};
    ::SetFileTime(file, nullptr, nullptr, &then);
    ::CloseHandle(file);
  }
  SavedFile();
  for (const Case& c : cases) {
    EXPECT_EQ(::GetFileAttributesW(c.path.c_str()) != INVALID_FILE_ATTRIBUTES, c.stays) << Utf8(c.path);
  }
}

TEST_F(PlayListTest, DeletingAFolderRemovesItsVideosFromEveryElementOfItsPath) {
  const std::wstring dir = temp.Join(L"f");
  testlib::MakeDir(dir);
  const std::wstring a = MakeMedia(L"f\\a.mp4");
  const std::wstring b = MakeMedia(L"f\\b.mp4");
  auto element = [&](const std::wstring& folder_text) {
    return L"<FolderId FolderPath=\"" + folder_text + L"\"><VideoId VideoPath=\"" + a +
           L"\" HasFolder=\"1\" FolderPath=\"" + dir + L"\"/><VideoId VideoPath=\"" + b +
           L"\" HasFolder=\"1\" FolderPath=\"" + dir + L"\"/></FolderId>";
  };
  // A second element of the same folder (another letter case), as another program may write it.
  WritePlayList(L"<Root>" + element(dir) + element(temp.Join(L"F")) + L"</Root>");
  store->LoadPlayList();
  ASSERT_EQ(store->Folders().size(), 1u);
  ASSERT_EQ(store->Folders().front()->Videos().size(), 2u);
  view->DeleteRow(store->Folders().front()->GetNodeId(), true);
  const std::string saved = SavedFile();
  EXPECT_EQ(Count(saved, "<FolderId"), 1u) << saved;  // the first element goes whole
  EXPECT_EQ(Count(saved, "<VideoId"), 0u) << saved;   // the folder's videos leave the other too
  EXPECT_TRUE(store->AllVideos().empty());
  EXPECT_EQ(store->VideoCount(), 0u);
}

}  // namespace
