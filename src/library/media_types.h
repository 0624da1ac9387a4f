#pragma once
// What the player accepts as a media file: the extension tables and the size
// query used before a path becomes a library entry.

#include <cstdint>
#include <string>

// The extension with its dot, as PathFindExtensionW finds it; empty for null.
std::wstring GetFileExt(const wchar_t* path);
bool IsMediaFile(const wchar_t* path);
bool IsAudioFile(const wchar_t* path);
bool IsAcceptedFile(const wchar_t* path);
// 64-bit size; 0 when the file cannot be opened for reading.
std::uint64_t GetMediaFileSize(const wchar_t* path);
