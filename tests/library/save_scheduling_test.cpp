#include <gtest/gtest.h>

#include "library_fixture.h"

namespace {
using testlib::LibraryTest;

class SaveSchedulingTest : public LibraryTest {};

TEST_F(SaveSchedulingTest, AFolderScanAndFurtherChangesAskForOneWrite) {
  store->LoadPlayList();
  EXPECT_EQ(save_requests, 0);  // loading is no change
  testlib::MakeDir(temp.Join(L"many"));
  for (int i = 0; i < 200; ++i) MakeMedia(L"many\\" + std::to_wstring(i) + L".mp4");
  store->AddFolder(temp.Join(L"many"));
  AddLoose(MakeMedia(L"x.mp4"));
  store->SaveListSettings();
  EXPECT_EQ(store->AllVideos().size(), 201u);
  EXPECT_EQ(save_requests, 1);
  store->SaveIfChanged();
  EXPECT_FALSE(store->HasUnsavedChanges());
  const std::string saved = testlib::ReadBytes(PlayListFile());
  EXPECT_NE(saved.find("199.mp4"), std::string::npos);
  EXPECT_NE(saved.find("x.mp4"), std::string::npos);
  AddLoose(MakeMedia(L"y.mp4"));
  EXPECT_EQ(save_requests, 2);
}

}  // namespace
