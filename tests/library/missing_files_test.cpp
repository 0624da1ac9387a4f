// Entries whose files are gone at start-up (a USB disk or a share not
// connected): they stay listed and in the file, marked, and play again once
// their file is back; deleting them removes them for good.

#include <gtest/gtest.h>

#include "play_list_fixture.h"

namespace {
using testlib::Count;
using testlib::PlayListTest;

class MissingFilesTest : public PlayListTest {
 protected:
  void SetUp() override {
    present_ = MakeMedia(L"here.mp4", 16);
    gone_ = temp.Join(L"gone.mp4");
    WritePlayList(L"<Root><VideoId VideoPath=\"" + present_ + L"\" HasFolder=\"0\"/>"
                  L"<VideoId VideoPath=\"" + gone_ + L"\" HasFolder=\"0\" VideoTime=\"01 : 00\"/></Root>");
    store->LoadPlayList();
  }
  CAutoRefPtr<IVideo> Find(const std::wstring& path) { return store->FindVideo(path, false); }

  std::wstring present_;
  std::wstring gone_;
};

TEST_F(MissingFilesTest, AGoneFileIsListedMarkedAndKeptInTheFile) {
  EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"here.mp4", L"gone.mp4"}));
  ASSERT_TRUE(Find(present_) && Find(gone_));
  EXPECT_TRUE(Find(present_)->IsAvailable());
  EXPECT_EQ(Find(present_)->GetFileSize(), 16u);
  EXPECT_FALSE(Find(gone_)->IsAvailable());
  // The row took the missing event's look: nothing plays there.
  EXPECT_EQ(view->LookOf(Find(gone_)->GetNodeId()), locallist::VideoRowLookFor(RowEvent::kMissing, 0));
  EXPECT_EQ(Count(SavedFile(), "<VideoId"), 2u);
}

TEST_F(MissingFilesTest, AFileThatComesBackPlaysWhenTheUserPlaysIt) {
  CAutoRefPtr<IVideo> gone = Find(gone_);
  ASSERT_TRUE(gone);
  MakeMedia(L"gone.mp4", 32);
  store->PlayVideo(gone.get());
  EXPECT_TRUE(gone->IsAvailable());
  EXPECT_EQ(gone->GetFileSize(), 32u);
  EXPECT_EQ(LastPlayedPath(), gone_);
}

TEST_F(MissingFilesTest, ACheckAgainFindsFilesThatWentAndCame) {
  ASSERT_TRUE(::DeleteFileW(present_.c_str()));
  MakeMedia(L"gone.mp4", 8);
  store->RecheckFiles();
  EXPECT_FALSE(Find(present_)->IsAvailable());
  EXPECT_TRUE(Find(gone_)->IsAvailable());
  EXPECT_EQ(view->LookOf(Find(gone_)->GetNodeId()), locallist::VideoRowLookFor(RowEvent::kPlayStateChanged, 0));
}

TEST_F(MissingFilesTest, DeletingAGoneEntryRemovesItFromTheListAndTheFile) {
  CAutoRefPtr<IVideo> gone = Find(gone_);
  view->DeleteRow(gone->GetNodeId(), true);
  EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"here.mp4"}));
  const std::string saved = SavedFile();
  EXPECT_EQ(Count(saved, "<VideoId"), 1u);
  EXPECT_EQ(saved.find("gone.mp4"), std::string::npos);
}

}  // namespace
