#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace DuiLib {

// An image file's pixels as straight (not premultiplied) 32-bit BGRA rows,
// top row first, width * 4 bytes each.
struct DecodedImage {
  UINT width = 0;
  UINT height = 0;
  std::vector<std::uint8_t> bgra;
};

// Decodes a PNG, BMP, JPEG or GIF file (the first frame) through the
// system's imaging codecs. The thread's codec objects are made once and
// kept, so each further image costs its own read and decode only.
// Returns false with a reason (naming no path) when the file is missing,
// unreadable, not an image, or larger than 16384 pixels a side.
bool DecodeImageFile(const std::wstring& path, DecodedImage* out, std::wstring* reason);

}  // namespace DuiLib
