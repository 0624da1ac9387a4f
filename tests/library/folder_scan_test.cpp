#include <gtest/gtest.h>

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

TEST_F(FolderScanTest, OnlyPlainSubFoldersAreEntered) {
  const std::wstring top = Dir(L"top");
  Dir(L"top\\clips.mp4");  // a plain folder named like a media file
  MakeMedia(L"top\\clips.mp4\\inner.mkv");
  store->AddFolder(top);
  ASSERT_EQ(store->Folders().size(), 1u);
  EXPECT_EQ(FolderPaths(*store->Folders().front()),
            (std::vector<std::wstring>{temp.Join(L"top\\clips.mp4\\inner.mkv")}));

  // A folder with any further attribute bit is treated like a file. Wine keeps
  // no read-only mark on folders it is asked to set (and as root would not
  // enforce one), so the cases use what it keeps; a case it cannot make is skipped.
  const struct {
    const wchar_t* name;
    DWORD extra;
  } marked[] = {
      {L"locked.mp4", FILE_ATTRIBUTE_READONLY},
      {L"hidden.mp4", FILE_ATTRIBUTE_HIDDEN},
      {L".dotted.mp4", 0},  // Wine marks dot-names hidden by itself
  };
  int tried = 0;
  for (const auto& m : marked) {
    testlib::TempDir dir;
    const std::wstring sub = dir.Join(m.name);
    testlib::MakeDir(sub);
    testlib::WriteBytes(sub + L"\\inside.mp4", "data");
    if (m.extra) ::SetFileAttributesW(sub.c_str(), FILE_ATTRIBUTE_DIRECTORY | m.extra);
    if (::GetFileAttributesW(sub.c_str()) == FILE_ATTRIBUTE_DIRECTORY) continue;
    ++tried;
    EXPECT_FALSE(store->FolderHasMedia(dir.path())) << m.name;
    const std::size_t before = store->Folders().size();
    store->AddFolder(dir.path());
    EXPECT_EQ(store->Folders().size(), before) << m.name;
    // Scanned directly, the marked folder is offered as a file and its size check rejects it.
    const std::size_t videos = store->AllVideos().size();
    store->ScanFolder(dir.path(), dir.path(), false, true);
    EXPECT_EQ(store->AllVideos().size(), videos) << m.name;
    ::SetFileAttributesW(sub.c_str(), FILE_ATTRIBUTE_DIRECTORY);
  }
  if (tried == 0) GTEST_SKIP() << "no folder attribute besides DIRECTORY can be set here";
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
