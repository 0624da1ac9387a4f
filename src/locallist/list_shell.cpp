#include "locallist/list_shell.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <string_view>

#include "base/scoped_handle.h"
#include "locallist/list_commands.h"

namespace locallist {

namespace {

// The dialog's filter list: pairs of description and patterns, each ended
// by a zero, the list by an empty pair.
constexpr std::wstring_view kMediaFilter =
    L"媒体文件(所有类型)\0"
    L"*.mp3;*.wmv;*.wma;*.asf;*.dvr-ms;*.wm;*.asx;*.tta;*.rm;*.rmvb;*.ra;*.ram;*.mpg;*.mpeg;*.mpe;*.tp;*.ts;*.mp5;"
    L"*.mp2;*.avi;*.mkv;*.m4v;*.m4p;*.m4b;*.mp4;*.amv;*.pmp;*.m2ts;*.mov;*.qt;*.amr;*.3gp;*.3gpp;*.3g2;*.3gp2;"
    L"*.aiff;*.aif;*.flv;*.ac3;*.cda;*.vob;*.ape;*.mid;*.ogg;*.pfv;*.csf;*.bik;*.pmf;*.pva;*.mod;*.rmi;*.mpc;"
    L"*.aac;*.ogm;*.flac;*.midi;*.qsv\0"
    L"Windows媒体文件(*.mp3;*.wmv;*.wma;*.asf;*.dvr-ms;*.wm;*.asx;*.tta)\0"
    L"*.mp3;*.wmv;*.wma;*.asf;*.dvr-ms;*.wm;*.asx;*.tta\0"
    L"Real媒体文件(*.rm;*.rmvb;*.ra;*.ram)\0*.rm;*.rmvb;*.ra;*.ram\0"
    L"Mpeg媒体文件(*.mpg;*.mpeg;*.mpe;*.tp;*.ts;*.mp5;*.mp2)\0*.mpg;*.mpeg;*.mpe;*.tp;*.ts;*.mp5;*.mp2\0"
    L"Avi、Mp4媒体文件(*.avi;*.mkv;*.m4v;*.m4p;*.m4b;*.mp4;*.amv;*.pmp;*.m2ts)\0"
    L"*.avi;*.mkv;*.m4v;*.m4p;*.m4b;*.mp4;*.amv;*.pmp;*.m2ts\0"
    L"QuickTime媒体文件(*.mov;*.qt;*.amr;*.3gp;*.3gpp;*.3g2;*.3gp2;*.aiff;*.aif)\0"
    L"*.mov;*.qt;*.amr;*.3gp;*.3gpp;*.3g2;*.3gp2;*.aiff;*.aif\0"
    L"Flash媒体文件(*.flv)\0*.flv\0"
    L"VCD、DVD媒体文件(*.ac3;*.cda;*.vob)\0*.ac3;*.cda;*.vob\0"
    L"其他媒体文件(*.ape;*.mid;*.ogg;*.pfv;*.csf;*.bik;*.pmf;*.pva;*.mod;*.rmi;*.mpc;*.aac;*.ogm;*.flac;*.midi,*.qsv)\0"
    L"*.ape;*.mid;*.ogg;*.pfv;*.csf;*.bik;*.pmf;*.pva;*.mod;*.rmi;*.mpc;*.aac;*.ogm;*.flac;*.midi;*.qsv\0"
    L"所有文件(*.*)\0*.*\0\0";

constexpr DWORD kResultChars = 135200;
constexpr DWORD kFolderChars = 520;
constexpr wchar_t kFolderPickerTitle[] = L"请选择打开的目录:";

// An item id list the shell allocated, freed with the task allocator.
struct ItemIdListFree {
  void operator()(ITEMIDLIST* list) const noexcept { ::CoTaskMemFree(list); }
};
using UniqueItemIdList = std::unique_ptr<ITEMIDLIST, ItemIdListFree>;

// Global memory until the clipboard takes it.
struct GlobalFreer {
  void operator()(void* memory) const noexcept { ::GlobalFree(memory); }
};
using UniqueGlobal = std::unique_ptr<void, GlobalFreer>;

class ScopedClipboard {
 public:
  explicit ScopedClipboard(HWND owner) noexcept : open_(::OpenClipboard(owner) != FALSE) {}
  ~ScopedClipboard() {
    if (open_) ::CloseClipboard();
  }
  ScopedClipboard(const ScopedClipboard&) = delete;
  ScopedClipboard& operator=(const ScopedClipboard&) = delete;
  bool is_open() const noexcept { return open_; }

 private:
  bool open_;
};

// The system's file browser by its full path: a bare "explorer" would be
// looked for in the program's folder and the current folder first, where
// anyone may have put one.
std::wstring SystemExplorer() {
  wchar_t windows[MAX_PATH] = {};
  const UINT length = ::GetSystemWindowsDirectoryW(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring explorer(windows, length);
  if (explorer.back() != L'\\') explorer += L'\\';
  return explorer + L"explorer.exe";
}

void StartExplorer(const std::wstring& path, bool select) {
  const std::wstring explorer = SystemExplorer();
  if (explorer.empty()) return;
  std::wstring command_line = ExplorerCommandLine(explorer, path, select);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(explorer.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
    return;  // nothing to show the user: the browser just does not open
  base::win::ScopedHandle process(started.hProcess);
  base::win::ScopedHandle thread(started.hThread);
}

class SystemListShell final : public IListShell {
 public:
  std::vector<std::wstring> PickFiles(HWND owner) override {
    std::wstring result(kResultChars, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kMediaFilter.data();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = result.data();
    dialog.nMaxFile = kResultChars;
    dialog.Flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT;
    if (!::GetOpenFileNameW(&dialog)) return {};
    return SplitOpenFileResult(result, dialog.nFileOffset);
  }

  std::wstring PickFolder(HWND owner) override {
    wchar_t display[kFolderChars] = {};
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.pszDisplayName = display;
    browse.lpszTitle = kFolderPickerTitle;
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS;
    UniqueItemIdList chosen(::SHBrowseForFolderW(&browse));
    if (!chosen) return {};
    wchar_t path[kFolderChars] = {};
    if (!::SHGetPathFromIDListW(chosen.get(), path)) return {};
    return path;
  }

  void OpenFolder(const std::wstring& folder) override { StartExplorer(folder, false); }
  void ShowInFolder(const std::wstring& path) override { StartExplorer(path, true); }

  bool CopyText(HWND owner, const std::wstring& text) override {
    ScopedClipboard clipboard(owner);
    if (!clipboard.is_open()) return false;
    ::EmptyClipboard();
    const std::size_t bytes = text.size() * sizeof(wchar_t) + sizeof(wchar_t);
    UniqueGlobal memory(::GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!memory) return false;
    void* target = ::GlobalLock(memory.get());
    if (!target) return false;
    std::memcpy(target, text.c_str(), bytes);
    ::GlobalUnlock(memory.get());
    // On success the clipboard owns the memory.
    if (!::SetClipboardData(CF_UNICODETEXT, memory.get())) return false;
    memory.release();
    return true;
  }
};

std::unique_ptr<IListShell>& Installed() {
  static std::unique_ptr<IListShell> shell;
  return shell;
}

}  // namespace

IListShell& GetListShell() {
  std::unique_ptr<IListShell>& shell = Installed();
  if (!shell) shell = std::make_unique<SystemListShell>();
  return *shell;
}

void SetListShell(std::unique_ptr<IListShell> shell) { Installed() = std::move(shell); }

}  // namespace locallist
