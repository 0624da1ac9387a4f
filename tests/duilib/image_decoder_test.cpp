// Skin images decoded by the system codecs: the exact straight pixels of a
// PNG with alpha, formats told by their bytes rather than their names, any
// thread, and a clear refusal for files that are not images.

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "duilib/image_decoder.h"
#include "support/test_window.h"

using DuiLib::DecodedImage;
using DuiLib::DecodeImageFile;
using duilib_test::ScratchSkin;

namespace {

void WriteBytes(const std::wstring& path, const std::vector<unsigned char>& bytes) {
  HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(f);
}

std::vector<unsigned char> ReadBytes(const std::wstring& path) {
  std::vector<unsigned char> bytes;
  HANDLE f = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(::GetFileSize(f, nullptr));
  DWORD got = 0;
  ::ReadFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
  ::CloseHandle(f);
  bytes.resize(got);
  return bytes;
}

// 0xAARRGGBB of the pixel at (x, y).
DWORD PixelAt(const DecodedImage& image, UINT x, UINT y) {
  const unsigned char* p = image.bgra.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
  return static_cast<DWORD>(p[3]) << 24 | static_cast<DWORD>(p[2]) << 16 | static_cast<DWORD>(p[1]) << 8 | p[0];
}

// A 2 x 1 24-bit bottom-up BMP: a blue pixel, then a red one.
const std::vector<unsigned char> kTwoPixelBmp = {
    'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0,
    0,   0,   8,  0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0};

class ImageDecoder : public ::testing::Test {
 protected:
  ScratchSkin skin;
  // Opaque, half and fully transparent, and a colour with a low alpha: the
  // decoder must hand back straight (not premultiplied) values.
  const std::vector<DWORD> argb{0xFFFF0000, 0x8000FF00, 0x00000000, 0x200000FF, 0xFF123456, 0xC0FFFFFF};
};

TEST_F(ImageDecoder, APngComesBackPixelForPixelWithItsAlpha) {
  const std::wstring path = skin.WritePng(L"six.png", 3, 2, argb);
  DecodedImage image;
  std::wstring reason;
  ASSERT_TRUE(DecodeImageFile(path, &image, &reason)) << std::string(reason.begin(), reason.end());
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  ASSERT_EQ(image.bgra.size(), 3u * 2u * 4u);
  for (UINT i = 0; i < 6; ++i) EXPECT_EQ(PixelAt(image, i % 3, i / 3), argb[i]) << "pixel " << i;
}

TEST_F(ImageDecoder, TheFormatIsToldByTheBytesNotTheName) {
  // A BMP named .png, and a PNG named .bmp: both decode as what they are.
  const std::wstring bmp = skin.Dir() + L"really_a_bmp.png";
  WriteBytes(bmp, kTwoPixelBmp);
  DecodedImage image;
  ASSERT_TRUE(DecodeImageFile(bmp, &image, nullptr));
  ASSERT_EQ(image.width, 2u);
  EXPECT_EQ(PixelAt(image, 0, 0) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(PixelAt(image, 1, 0) & 0xFFFFFF, 0xFF0000u);

  const std::wstring png = skin.WritePng(L"png_inside.bmp", 3, 2, argb);
  ASSERT_TRUE(DecodeImageFile(png, &image, nullptr));
  EXPECT_EQ(PixelAt(image, 1, 0), argb[1]);
}

TEST_F(ImageDecoder, AThreadWithoutComDecodesToo) {
  const std::wstring path = skin.WritePng(L"six.png", 3, 2, argb);
  bool decoded = false;
  DWORD first = 0;
  std::thread worker([&] {
    DecodedImage image;
    decoded = DecodeImageFile(path, &image, nullptr);
    if (decoded) first = PixelAt(image, 0, 0);
  });
  worker.join();
  EXPECT_TRUE(decoded);
  EXPECT_EQ(first, argb[0]);
}

TEST_F(ImageDecoder, FilesThatAreNoImagesAreRefusedWithAReason) {
  const std::vector<unsigned char> png = ReadBytes(skin.WritePng(L"whole.png", 3, 2, argb));
  ASSERT_GT(png.size(), 40u);
  const struct {
    const wchar_t* name;
    std::vector<unsigned char> bytes;
    bool write;
  } cases[] = {
      {L"missing.png", {}, false},
      {L"empty.png", {}, true},
      {L"text.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, true},
      {L"signature_only.png", std::vector<unsigned char>(png.begin(), png.begin() + 8), true},
      {L"cut_short.png", std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2), true},
      {L"cut_bmp.bmp", std::vector<unsigned char>(kTwoPixelBmp.begin(), kTwoPixelBmp.begin() + 20), true},
  };
  for (const auto& c : cases) {
    const std::wstring path = skin.Dir() + c.name;
    if (c.write) WriteBytes(path, c.bytes);
    DecodedImage image;
    image.width = 7;
    std::wstring reason;
    EXPECT_FALSE(DecodeImageFile(path, &image, &reason)) << std::string(path.begin(), path.end());
    EXPECT_FALSE(reason.empty()) << std::string(path.begin(), path.end());
    EXPECT_EQ(image.width, 7u) << "a refused file leaves the result as it was";
  }
}

}  // namespace
