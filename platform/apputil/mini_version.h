#pragma once
// Reads the product version from a file's VERSIONINFO resource.

#include <windows.h>

#include <string>

class CMiniVersion {
 public:
  explicit CMiniVersion(const std::wstring& path);

  // False when the file has no readable version resource.
  bool Init();
  // The four parts of the fixed product version, most significant first.
  bool GetProductVersion(WORD* parts) const;
  // "a.b.c.d", or empty without a version.
  std::wstring GetProductVersionString() const;

 private:
  std::wstring path_;
  bool valid_ = false;
  WORD product_[4] = {};
};
