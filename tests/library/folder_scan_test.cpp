#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "folder_links.h"
#include "library_fixture.h"

namespace {
using testlib::LibraryTest;

class FolderScanTest : public LibraryTest {
 protected:
  void SetUp() override { store->LoadPlayList(); }
  std::wstring Dir(const std::wstring& relative) {
    testlib::MakeDir(temp.Join(relative));
    return temp.Join(relative);
  }
  std::vector<std::wstring> FolderPaths(const CVideoFolder& folder) {
    std::vector<std::wstring> out;
    for (const auto& v : folder.Videos()) out.push_back(v->GetPath());
    return out;
  }
};

TEST_F(FolderScanTest, NestedFilesAreFiledIntoTheTopFolderInSearchOrder) {
  const std::wstring top = Dir(L"top");
  Dir(L"top\\s");
  Dir(L"top\\s\\deeper");
  MakeMedia(L"top\\a.mp4");
  MakeMedia(L"top\\b.txt");
  MakeMedia(L"top\\s\\c.mkv");
  MakeMedia(L"top\\s\\deeper\\d.avi");
  MakeMedia(L"top\\z.wav");
  EXPECT_TRUE(store->FolderHasMedia(top));
  store->AddFolder(top);
  ASSERT_EQ(store->Folders().size(), 1u);
  const CVideoFolder& folder = *store->Folders().front();
  EXPECT_EQ(folder.GetName(), L"top");
  EXPECT_EQ(FolderPaths(folder),
            (std::vector<std::wstring>{temp.Join(L"top\\a.mp4"), temp.Join(L"top\\s\\c.mkv"),
                                       temp.Join(L"top\\s\\deeper\\d.avi"),
                                       temp.Join(L"top\\z.wav")}));
  for (const auto& v : folder.Videos()) {
    EXPECT_TRUE(v->GetHasFolder());
    EXPECT_EQ(v->GetFolderPath(), top);
  }
  // The folder's element holds every video; no separate element per video.
  const std::wstring doc = store->GetDocumentText();
  EXPECT_NE(doc.find(L"<FolderId"), std::wstring::npos);
  EXPECT_EQ(doc.find(L"b.txt"), std::wstring::npos);
  EXPECT_EQ(RowNames(folder.GetNodeId()).size(), 4u);
}

TEST_F(FolderScanTest, FoldersWithNothingPlayableAreNotAdded) {
  const std::wstring empty_files = Dir(L"zeros");
  MakeMedia(L"zeros\\a.mp4", 0);
  MakeMedia(L"zeros\\b.mkv", 0);
  const std::wstring only_text = Dir(L"text");
  MakeMedia(L"text\\readme.txt");
  for (const auto& dir : {empty_files, only_text, temp.Join(L"missing")}) {
    EXPECT_FALSE(store->FolderHasMedia(dir)) << dir;
    store->AddFolder(dir);
  }
  store->AddFolder(L"");
  EXPECT_TRUE(store->Folders().empty());
  EXPECT_EQ(store->GetDocumentText().find(L"FolderId"), std::wstring::npos);
}

TEST_F(FolderScanTest, FoldersAreEnteredWhateverTheirFurtherAttributes) {
  const std::wstring top = Dir(L"top");
  Dir(L"top\\clips.mp4");  // a folder named like a media file
  MakeMedia(L"top\\clips.mp4\\inner.mkv");
  store->AddFolder(top);
  ASSERT_EQ(store->Folders().size(), 1u);
  EXPECT_EQ(FolderPaths(*store->Folders().front()),
            (std::vector<std::wstring>{temp.Join(L"top\\clips.mp4\\inner.mkv")}));

  // A folder's only media file sits in a sub-folder that carries a further
  // attribute bit. Wine keeps hidden and system marks on folders, shows a
  // host folder without write permission as read-only, and drops archive and
  // not-content-indexed marks: a case it cannot make is named in the output
  // and passed over.
  const struct {
    const wchar_t* name;
    DWORD extra;
  } marked[] = {
      {L"locked", FILE_ATTRIBUTE_READONLY},
      {L"hidden", FILE_ATTRIBUTE_HIDDEN},
      {L"system", FILE_ATTRIBUTE_SYSTEM},
      {L"archive", FILE_ATTRIBUTE_ARCHIVE},
      {L"unindexed", FILE_ATTRIBUTE_NOT_CONTENT_INDEXED},
      {L"hidden system", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
      {L".dotted", 0},  // Wine marks dot-names hidden by itself
  };
  int made = 0;
  for (const auto& m : marked) {
    testlib::TempDir dir;
    const std::wstring sub = dir.Join(m.name);
    testlib::MakeDir(sub);
    testlib::WriteBytes(sub + L"\\inside.mp4", "data");
    if (m.extra && !testlib::MarkFolder(sub, m.extra)) {
      std::wcout << L"[ not made ] a folder marked " << m.name << L"\n";
      continue;
    }
    ++made;
    EXPECT_TRUE(store->FolderHasMedia(dir.path())) << m.name;
    const std::size_t before = store->Folders().size();
    store->AddFolder(dir.path());
    ASSERT_EQ(store->Folders().size(), before + 1) << m.name;
    EXPECT_EQ(FolderPaths(*store->Folders().back()), (std::vector<std::wstring>{sub + L"\\inside.mp4"}))
        << m.name;
    ::SetFileAttributesW(sub.c_str(), FILE_ATTRIBUTE_DIRECTORY);
  }
  EXPECT_GT(made, 0) << "no marked folder could be made here";
}

// top\\sub\\back leads back to top, top\\sub\\elsewhere to a folder outside:
// the walk follows each link once, files what lies behind the outside one,
// meets top again through back and ends.
TEST_F(FolderScanTest, LinkedFoldersAreFollowedOnceAndALoopEndsTheWalk) {
  const std::wstring top = Dir(L"top");
  Dir(L"top\\sub");
  Dir(L"other");
  MakeMedia(L"top\\a.mp4");
  MakeMedia(L"top\\sub\\b.mp4");
  MakeMedia(L"other\\c.mp4");
  testlib::FolderLinks links;
  const std::wstring road = links.Make(temp.Join(L"top\\sub\\back"), top);
  if (road.empty()) GTEST_SKIP() << "no folder link can be made here";
  ASSERT_EQ(links.Make(temp.Join(L"top\\sub\\elsewhere"), temp.Join(L"other")), road);
  std::wcout << L"[ links    ] made as " << road << L"s\n";

  EXPECT_TRUE(store->FolderHasMedia(top));
  store->AddFolder(top);
  ASSERT_EQ(store->Folders().size(), 1u);
  EXPECT_EQ(FolderPaths(*store->Folders().front()),
            (std::vector<std::wstring>{temp.Join(L"top\\a.mp4"), temp.Join(L"top\\sub\\b.mp4"),
                                       temp.Join(L"top\\sub\\elsewhere\\c.mp4")}));

  // Only the loop below: the walk still ends, with nothing playable found.
  const std::wstring empty = Dir(L"empty");
  Dir(L"empty\\inner");
  ASSERT_FALSE(links.Make(temp.Join(L"empty\\inner\\up"), empty).empty());
  EXPECT_FALSE(store->FolderHasMedia(empty));
}

TEST_F(FolderScanTest, AFileOfExactly4GiBCountsAsMedia) {
  const std::wstring top = Dir(L"big");
  testlib::MakeSparseFile(temp.Join(L"big\\film.mkv"), 4ull << 30);
  store->AddFolder(top);
  ASSERT_EQ(store->Folders().size(), 1u);
  ASSERT_EQ(store->AllVideos().size(), 1u);
  EXPECT_EQ(store->AllVideos().front()->GetFileSize(), 0u);  // the low 32 bits
}

TEST_F(FolderScanTest, SameFolderOnceAndLooseFilesFiledAgainUnderIt) {
  const std::wstring top = Dir(L"Shows");
  const std::wstring ep = MakeMedia(L"Shows\\ep.mp4");
  CAutoRefPtr<IVideo> loose = AddLoose(ep);
  store->AddFolder(top);
  store->AddFolder(temp.Join(L"SHOWS"));
  ASSERT_EQ(store->Folders().size(), 1u);
  EXPECT_EQ(store->AllVideos().size(), 2u);  // loose and in the folder: two identities
  EXPECT_EQ(store->Folders().front()->Videos().size(), 1u);
  EXPECT_NE(store->Folders().front()->Videos().front().get(), loose.get());
}

}  // namespace
