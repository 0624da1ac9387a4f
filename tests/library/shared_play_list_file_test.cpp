// The play-list file written by the running instance and by a web-link adder
// that could not hand its link over: nothing either of them filed is lost.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "library/shared_play_list_file.h"
#include "play_list_fixture.h"

namespace {
using testlib::Count;

class SharedPlayListFileTest : public testlib::PlayListTest {
 protected:
  // What a web-link adder does with the file (the running instance's store
  // is the fixture's): under the lock, read it, file the link, write it.
  void FileLinkAsAnAdder(const std::wstring& link) {
    const PlayListFileLock lock(PlayListFile());
    CVideoManage adder;
    adder.SetPlayListFile(PlayListFile());
    adder.SetLinkParser(&testlib::FakeLinkParser);
    adder.LoadPlayList();
    ASSERT_TRUE(adder.AddVideoByPath(link, AddOriginLink, false, L"", false, true, 0, L"", 0));
    ASSERT_TRUE(adder.SavePlayList());
  }
};

TEST_F(SharedPlayListFileTest, ALinkAnAdderFiledMeanwhileIsTakenInBeforeTheRunningInstanceWrites) {
  const std::wstring a = MakeMedia(L"a.mp4");
  WritePlayList(L"<Root><VideoId VideoPath=\"" + a + L"\" HasFolder=\"0\"/></Root>");
  store->LoadPlayList();
  AddLoose(MakeMedia(L"b.mp4"));  // the running instance's own change, not yet written

  const std::wstring link = L"orvahd://41/R/C/while-busy.mp4";
  FileLinkAsAnAdder(link);
  EXPECT_NE(testlib::ReadBytes(PlayListFile()).find("while-busy.mp4"), std::string::npos);

  const std::string saved = SavedFile();
  EXPECT_EQ(Count(saved, "while-busy.mp4"), 1u) << saved;
  EXPECT_NE(saved.find("a.mp4"), std::string::npos);
  EXPECT_NE(saved.find("b.mp4"), std::string::npos) << "the running instance's change is written too";
  EXPECT_TRUE(store->FindVideo(link, false)) << "the link is in the library, not only in the file";
  EXPECT_TRUE(store->IsPathShown(link)) << "and has its row";

  // Taken in once: a later write neither reads it again nor files it twice.
  AddLoose(MakeMedia(L"c.mp4"));
  EXPECT_EQ(Count(SavedFile(), "while-busy.mp4"), 1u);
  std::size_t links = 0;
  for (const auto& v : store->AllVideos()) links += v->GetPath() == link;
  EXPECT_EQ(links, 1u);
}

TEST_F(SharedPlayListFileTest, WhatTheRunningInstanceDeletedStaysDeletedWhenAnAdderWritesTheOldFile) {
  const std::wstring old_link = L"orvahd://7/R/C/deleted-here.mp4";
  WritePlayList(L"<Root><VideoId VideoPath=\"" + old_link + L"\" HasFolder=\"0\"/></Root>");
  store->LoadPlayList();
  CAutoRefPtr<IVideo> doomed = store->FindVideo(old_link, false);
  ASSERT_TRUE(doomed);
  store->DeleteVideo(doomed.get());

  // The adder reads the file as last written, which still holds the deleted link.
  FileLinkAsAnAdder(L"orvahd://8/R/C/new-link.mp4");
  const std::string saved = SavedFile();
  EXPECT_NE(saved.find("new-link.mp4"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("deleted-here.mp4"), std::string::npos) << saved;
}

// Another holder of the lock (an adder in the middle of its write) makes a
// save wait for it, instead of writing over what the adder is writing.
TEST_F(SharedPlayListFileTest, ASaveWaitsWhileAnotherHolderHasTheFile) {
  store->LoadPlayList();
  AddLoose(MakeMedia(L"a.mp4"));
  std::atomic<bool> holding{false};
  std::atomic<ULONGLONG> released_at{0};
  std::thread holder([&] {
    const PlayListFileLock lock(PlayListFile());
    holding = true;
    ::Sleep(500);
    released_at = ::GetTickCount64();
  });
  while (!holding) ::Sleep(1);
  ASSERT_TRUE(store->SavePlayList());
  const ULONGLONG saved_at = ::GetTickCount64();
  holder.join();
  EXPECT_NE(released_at.load(), 0u) << "the save did not wait for the holder";
  EXPECT_GE(saved_at, released_at.load());
}

TEST_F(SharedPlayListFileTest, OneLockPerFileWhateverTheLetterCase) {
  EXPECT_EQ(PlayListFileLock::NameFor(L"C:\\Users\\A\\play_list.xml"),
            PlayListFileLock::NameFor(L"c:\\users\\a\\PLAY_LIST.XML"));
  EXPECT_NE(PlayListFileLock::NameFor(L"C:\\Users\\A\\play_list.xml"),
            PlayListFileLock::NameFor(L"C:\\Users\\B\\play_list.xml"));
}

}  // namespace
