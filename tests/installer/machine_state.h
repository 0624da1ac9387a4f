#pragma once
// What an installation leaves on the machine, read back the way Windows
// itself reads it: folders, registry values, shortcuts, file bytes.

#include <windows.h>

#include <map>
#include <optional>
#include <string>

namespace installer_test {

// Known folders of this machine.
std::wstring ProgramFilesFolder();
std::wstring CommonProgramsFolder();  // the Start menu's programs for all users
std::wstring CommonDesktopFolder();
std::wstring UserDataFolder();  // %APPDATA%\ZivaDududa, the user's library

// A path in Windows form (the build hands over forward slashes).
std::wstring WindowsPath(std::wstring path);

std::optional<std::wstring> ReadText(HKEY root, const std::wstring& key, const wchar_t* name);
std::optional<DWORD> ReadNumber(HKEY root, const std::wstring& key, const wchar_t* name);
bool KeyExists(HKEY root, const std::wstring& key);
void WriteText(HKEY root, const std::wstring& key, const wchar_t* name, const std::wstring& text);

// Where a shortcut leads; empty when it cannot be read.
std::wstring ShortcutTarget(const std::wstring& link);

bool Exists(const std::wstring& path);
std::string ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);

// Every file under a folder by its path relative to the folder, with its bytes.
using FolderContents = std::map<std::wstring, std::string>;
FolderContents ReadFolder(const std::wstring& folder);

}  // namespace installer_test
