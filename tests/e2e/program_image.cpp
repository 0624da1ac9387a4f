#include "program_image.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace e2e {
namespace {

class Image {
 public:
  explicit Image(std::vector<char> bytes) : bytes_(std::move(bytes)) {}

  template <typename T>
  const T* At(size_t offset) const {
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return nullptr;
    return reinterpret_cast<const T*>(bytes_.data() + offset);
  }

  bool ReadHeaders() {
    const auto* dos = At<IMAGE_DOS_HEADER>(0);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return false;
    nt_offset_ = static_cast<size_t>(dos->e_lfanew);
    const auto* nt = At<IMAGE_NT_HEADERS64>(nt_offset_);
    if (!nt || nt->Signature != IMAGE_NT_SIGNATURE ||
        nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
      return false;
    nt_ = nt;
    return true;
  }

  const IMAGE_DATA_DIRECTORY& Directory(int index) const { return nt_->OptionalHeader.DataDirectory[index]; }

  // The file offset of a relative virtual address; 0 when it is in no section.
  size_t Offset(DWORD rva) const {
    const size_t first = nt_offset_ + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                         nt_->FileHeader.SizeOfOptionalHeader;
    for (WORD i = 0; i < nt_->FileHeader.NumberOfSections; ++i) {
      const auto* section = At<IMAGE_SECTION_HEADER>(first + i * sizeof(IMAGE_SECTION_HEADER));
      if (!section) return 0;
      const DWORD size = std::max(section->Misc.VirtualSize, section->SizeOfRawData);
      if (rva >= section->VirtualAddress && rva < section->VirtualAddress + size)
        return rva - section->VirtualAddress + section->PointerToRawData;
    }
    return 0;
  }

  std::string Text(DWORD rva) const {
    const size_t offset = Offset(rva);
    if (!offset) return {};
    std::string text;
    for (size_t i = offset; i < bytes_.size() && bytes_[i]; ++i) text += bytes_[i];
    return text;
  }

  // The names in a thunk table of 64-bit entries.
  std::set<std::string> Functions(DWORD thunks_rva) const {
    std::set<std::string> names;
    size_t offset = Offset(thunks_rva);
    for (; offset; offset += sizeof(ULONGLONG)) {
      const auto* thunk = At<ULONGLONG>(offset);
      if (!thunk || *thunk == 0) break;
      if (*thunk & IMAGE_ORDINAL_FLAG64) {
        names.insert("#" + std::to_string(*thunk & 0xFFFF));
      } else {
        names.insert(Text(static_cast<DWORD>(*thunk) + sizeof(WORD)));  // past the hint
      }
    }
    return names;
  }

 private:
  std::vector<char> bytes_;
  size_t nt_offset_ = 0;
  const IMAGE_NT_HEADERS64* nt_ = nullptr;
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

ProgramImports ReadProgramImports(const std::wstring& path) {
  ProgramImports imports;
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  if (!file) return imports;
  Image image(std::vector<char>(std::istreambuf_iterator<char>(file), {}));
  if (!image.ReadHeaders()) return imports;

  const IMAGE_DATA_DIRECTORY& at_load = image.Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  if (at_load.VirtualAddress) {
    for (size_t offset = image.Offset(at_load.VirtualAddress); offset;
         offset += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
      const auto* entry = image.At<IMAGE_IMPORT_DESCRIPTOR>(offset);
      if (!entry || entry->Name == 0) break;
      const DWORD thunks = entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk;
      imports.at_load[Lower(image.Text(entry->Name))] = image.Functions(thunks);
    }
  }
  imports.read = true;
  return imports;
}

}  // namespace e2e
