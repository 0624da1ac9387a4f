#pragma once
// The local list's command numbers (the "id" of the list's menu items) and
// the decisions behind the commands that are plain code: the sort direction,
// the file dialog's multi-select result, and whether a folder takes files.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace locallist {

enum ListCommand : int {
  kCommandAddFiles = 217089,
  kCommandAddFolder = 217090,
  kCommandDelete = 217092,
  kCommandClearList = 217093,
  kCommandSortByName = 217096,
  kCommandSortBySize = 217098,
  kCommandSortByType = 217099,
  kCommandOpenContainingFolder = 217100,
  kCommandPlayModeFirst = 217101,
  kCommandPlayModeLast = 217106,
  kCommandPlay = 217107,
  kCommandStop = 217108,
  kCommandCopyLink = 220000,
  kCommandAddLink = 220001,
};

// Where added files come from, as the store knows it.
inline constexpr int kAddOriginEngine = 2;   // the engine's own add-files request: plays
inline constexpr int kAddOriginCommand = 3;  // the list's add command: files only

inline constexpr UINT_PTR kClearListTimer = 100001;
inline constexpr UINT kClearListDelayMs = 1000;

inline constexpr wchar_t kRowMenuFile[] = L"LocalListRes/RButtonMenu.xml";
inline constexpr wchar_t kAddFileMenuFile[] = L"LocalListRes/AddFileMenu.xml";
inline constexpr wchar_t kListMenuFile[] = L"LocalListRes/ListMenu.xml";
inline constexpr wchar_t kPlayModeMenuFile[] = L"LocalListRes/PlayModeMenu.xml";
inline constexpr wchar_t kMessageBoxFile[] = L"LocalListRes/common_dlg.xml";
inline constexpr wchar_t kMessageBoxTitle[] = L"提示";
inline constexpr wchar_t kEmptyListPrompt[] = L"本地列表为空，无需操作。\n";
inline constexpr wchar_t kClearListPrompt[] = L"您确定要清空播放列表吗？\n";

// The items of the row menu that need a selected row.
inline constexpr int kSelectionCommands[] = {kCommandDelete, kCommandOpenContainingFolder, kCommandCopyLink,
                                             kCommandPlay};

bool IsSortCommand(int command) noexcept;
bool IsPlayModeCommand(int command) noexcept;

struct SortChoice {
  int type = 0;
  int descending = 0;
};
// Sorting by what is already the sort order reverses it; a new order starts
// with smaller keys first.
SortChoice NextSort(int current_type, int current_descending, int chosen) noexcept;

// The sort submenu's item for the current order: its text with the
// direction after it (↑ smaller keys first, ↓ greater first).
std::wstring CurrentSortItemText(std::wstring_view text, bool descending);

// The full paths of a multi-select file dialog result: the folder and then
// the names, each ended by a zero, the list ended by an empty name. With a
// single choice the buffer holds one full path and `file_offset` points at
// its name. Nothing for a malformed buffer.
std::vector<std::wstring> SplitOpenFileResult(std::wstring_view buffer, WORD file_offset);

// The dialog the list has open, set where the dialog opens.
enum class OpenDialogKind {
  kNone,
  kAddLink,    // the add-link dialog: its OK files the typed link
  kClearList,  // the clear-list prompt: its OK clears the list
  kNotice,     // a message that only tells: every button just closes it
};

enum class DialogClickAction {
  kNothing,
  kAddLink,
  kClearList,
};

struct DialogClick {
  DialogClickAction action = DialogClickAction::kNothing;
  // The click closes the open dialog.
  bool closes = false;
  bool operator==(const DialogClick&) const = default;
};

// What a notification from the list's open dialog does: only clicks count;
// the OK button acts by the kind of dialog, and every click closes it.
DialogClick DecideDialogClick(OpenDialogKind kind, std::wstring_view notify_type,
                              std::wstring_view sender_name) noexcept;

// The add-link dialog takes web addresses of media and the program's own links.
inline constexpr wchar_t kTypedLinkError[] = L"无法识别的地址：请输入以 http://、https:// 或 orvahd:// 开头的地址";
// The text of the box without the spaces around it.
std::wstring TrimmedLink(std::wstring_view text);
// Whether the typed text is of a kind the dialog takes (an orvahd:// link
// must still parse when it is filed).
bool IsTypedLinkTaken(std::wstring_view link) noexcept;

// True when a file and a folder can be created in `folder`. The probe uses
// names that cannot already exist (created new and removed at once), so a
// file of the user's is never opened, truncated or deleted.
bool IsFolderWritable(const std::wstring& folder);

// The command line that starts the file browser `explorer` (a full path) on
// `path`: the folder itself, or with `select` the folder holding `path` with
// it selected. The path is one quoted argument, whatever commas or blanks it
// holds.
std::wstring ExplorerCommandLine(const std::wstring& explorer, const std::wstring& path, bool select);

}  // namespace locallist
