#include <gtest/gtest.h>

#include "library/media_types.h"
#include "library/path_compare.h"
#include "library_fixture.h"

namespace {

TEST(MediaClassification, ExtensionTables) {
  const struct {
    const wchar_t* name;
    bool media;
    bool audio;
  } cases[] = {
      {L"clip.WMV", true, false},      {L"movie.MP4", true, false},
      {L"Song.Wav", false, true},      {L"song.mp3", true, true},
      {L"a.dvr-ms", true, false},      {L"a.qsv", true, false},
      {L"clip.wmv ", false, false},    {L"archive.mp4.part", false, false},
      {L"noextension", false, false},  {L"C:\\dir.mp4\\noext", false, false},
      {L"C:\\dir\\.mkv", true, false}, {L"", false, false},
      {L"x.aiff", true, true},         {L"x.txt", false, false},
      // Added: the engine plays these (see the engine's media tests).
      {L"clip.webm", true, false},     {L"tone.M4A", true, false},
      {L"tone.opus", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMediaFile(c.name), c.media) << c.name;
    EXPECT_EQ(IsAudioFile(c.name), c.audio) << c.name;
    EXPECT_EQ(IsAcceptedFile(c.name), c.media || c.audio) << c.name;
  }
  EXPECT_FALSE(IsMediaFile(nullptr));
  EXPECT_FALSE(IsAudioFile(nullptr));
  EXPECT_EQ(GetFileExt(nullptr), L"");
  EXPECT_EQ(GetFileExt(L"C:\\a.b\\c.mkv"), L".mkv");
}

TEST(MediaClassification, FileSizeOfRealFiles) {
  testlib::TempDir dir;
  testlib::WriteBytes(dir.Join(L"five.mp4"), "12345");
  testlib::WriteBytes(dir.Join(L"empty.mp4"), "");
  testlib::MakeDir(dir.Join(L"folder.mp4"));
  testlib::MakeSparseFile(dir.Join(L"big.mkv"), 4ull << 30);
  EXPECT_EQ(GetMediaFileSize(dir.Join(L"five.mp4").c_str()), 5u);
  EXPECT_EQ(GetMediaFileSize(dir.Join(L"empty.mp4").c_str()), 0u);
  EXPECT_EQ(GetMediaFileSize(dir.Join(L"missing.mp4").c_str()), 0u);
  EXPECT_EQ(GetMediaFileSize(dir.Join(L"folder.mp4").c_str()), 0u);
  EXPECT_EQ(GetMediaFileSize(dir.Join(L"big.mkv").c_str()), 4ull << 30);
}

TEST(PathCompare, IndexKeysAgreeWithTheOrdinalIgnoreCaseRule) {
  const struct {
    const wchar_t* a;
    const wchar_t* b;
  } pairs[] = {
      {L"C:\\Video\\a.mp4", L"c:\\VIDEO\\A.MP4"},
      {L"C:\\Été\\ß.mkv", L"c:\\éTÉ\\ß.MKV"},
      {L"D:\\Фильмы\\Кино.avi", L"d:\\фильмы\\кино.AVI"},
      {L"E:\\Ωμέγα.mp4", L"e:\\ωΜΈΓΑ.mp4"},
      {L"F:\\視頻\\片.mp4", L"f:\\視頻\\片.MP4"},
      {L"C:\\a.mp4", L"C:\\b.mp4"},
      {L"C:\\ß.mp4", L"C:\\SS.mp4"},   // no expansion: different
      {L"C:\\ı.mp4", L"C:\\I.mp4"},    // dotless i is not I
      {L"C:\\a.mp4", L"C:\\a.mp4 "},
  };
  for (const auto& p : pairs) {
    const bool ordinal =
        ::CompareStringOrdinal(p.a, -1, p.b, -1, TRUE) == CSTR_EQUAL;
    EXPECT_EQ(PathEqualsIgnoreCase(p.a, p.b), ordinal) << p.a << L" / " << p.b;
    EXPECT_EQ(PathKey(p.a) == PathKey(p.b), ordinal) << p.a << L" / " << p.b;
    if (ordinal) {
      EXPECT_EQ(PathHash(p.a), PathHash(p.b)) << p.a << L" / " << p.b;
    }
    EXPECT_EQ(PathHashJoined(p.a, L"_", p.b), PathHash(std::wstring(p.a) + L"_" + p.b)) << p.a;
  }
  EXPECT_TRUE(PathEqualsIgnoreCase(L"D:\\Фильмы", L"d:\\фильмы"));  // the rule is not ASCII-only
}

}  // namespace
