#include "play_list_file.h"

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/link_parser.h"
#include "base/strings.h"

namespace e2e {

std::wstring PlayListPath() {
  wchar_t roaming[MAX_PATH] = {};
  SHGetSpecialFolderPathW(nullptr, roaming, CSIDL_APPDATA, FALSE);
  const std::wstring folder = std::wstring(roaming) + L"\\ZivaDududa";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder + L"\\play_list.xml";
}

std::string ReadFileBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::wstring MakeTestLink(unsigned long long number, int id_byte, const std::string& name) {
  app::LinkContentId id{};
  id.fill(static_cast<std::uint8_t>(id_byte));
  return base::Utf8ToWide(app::MakeLink(number, id, name));
}

}  // namespace e2e
