#include "app/single_instance.h"

#include <aclapi.h>

#include <algorithm>
#include <cwctype>
#include <memory>
#include <vector>

#include "app/link_parser.h"
#include "app/window_identity.h"
#include "base/logging.h"
#include "base/scoped_handle.h"
#include "base/security_handles.h"
#include "base/strings.h"

namespace app {
namespace {

HANDLE g_mutex = nullptr;
DWORD g_hand_over_timeout_ms = kHandOverTimeoutMs;


// The creating account's SID, copied out of its token.
std::vector<BYTE> CurrentUserSid() {
  HANDLE raw = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &raw)) return {};
  base::win::ScopedHandle token(raw);
  DWORD size = 0;
  ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  if (size == 0) return {};
  std::vector<BYTE> buffer(size);
  if (!::GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return {};
  PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
  std::vector<BYTE> copy(::GetLengthSid(sid));
  if (!::CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid)) return {};
  return copy;
}

}  // namespace

bool TestSingleInstance() { return TestSingleInstance(SingleInstanceCalls{}); }

bool TestSingleInstance(const SingleInstanceCalls& calls) {
  if (HANDLE existing = calls.open_mutex(SYNCHRONIZE, FALSE, kSingleInstanceMutexName)) {
    ::CloseHandle(existing);
    return false;
  }

  // Everyone may open the mutex to test for it; only its creator has full access.
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone_raw = nullptr;
  ::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone_raw);
  base::win::ScopedSid everyone(everyone_raw);
  std::vector<BYTE> user = CurrentUserSid();

  std::vector<BYTE> acl_buffer;
  SECURITY_DESCRIPTOR descriptor{};
  SECURITY_ATTRIBUTES attributes{};
  attributes.nLength = sizeof(attributes);
  attributes.bInheritHandle = TRUE;
  bool secured = false;
  if (everyone && !user.empty()) {
    const DWORD acl_size = sizeof(ACL) + 2 * sizeof(ACCESS_ALLOWED_ACE) +
                           ::GetLengthSid(everyone.get()) + static_cast<DWORD>(user.size());
    acl_buffer.resize(acl_size);
    auto* acl = reinterpret_cast<PACL>(acl_buffer.data());
    secured = ::InitializeAcl(acl, acl_size, ACL_REVISION) &&
              ::AddAccessAllowedAce(acl, ACL_REVISION, SYNCHRONIZE, everyone.get()) &&
              ::AddAccessAllowedAce(acl, ACL_REVISION, MUTEX_ALL_ACCESS, user.data()) &&
              ::InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
              ::SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
  }
  if (secured) attributes.lpSecurityDescriptor = &descriptor;
  // Without a descriptor the default one applies: still a usable mutex.
  HANDLE created = calls.create_mutex(&attributes, FALSE, kSingleInstanceMutexName);
  const DWORD error = ::GetLastError();
  if (created && error == ERROR_ALREADY_EXISTS) {
    // Another launch created it between our test and our creation: that
    // launch is the first instance, not this one.
    ::CloseHandle(created);
    return false;
  }
  if (!created && error == ERROR_ACCESS_DENIED) {
    // Created meanwhile by an instance we may not fully open: it runs.
    return false;
  }
  g_mutex = created;
  return true;
}

HWND FindRunningMainWindow() noexcept { return ::FindWindowW(kMainWindowClassName, kMainWindowTitle); }

InstanceWait WaitForWindowOrFreeMutex(DWORD timeout_ms, DWORD poll_ms) {
  const ULONGLONG deadline = ::GetTickCount64() + timeout_ms;
  for (;;) {
    if (FindRunningMainWindow()) return InstanceWait::kWindow;
    if (TestSingleInstance()) return InstanceWait::kFirstInstance;
    const ULONGLONG now = ::GetTickCount64();
    if (now >= deadline) return InstanceWait::kTimedOut;
    ::Sleep(static_cast<DWORD>(std::min<ULONGLONG>(poll_ms, deadline - now)));
  }
}

void CloseSingleInstanceMutex() {
  if (g_mutex) {
    ::CloseHandle(g_mutex);
    g_mutex = nullptr;
  }
}

void SetHandOverTimeoutForTesting(DWORD timeout_ms) noexcept { g_hand_over_timeout_ms = timeout_ms; }

HandOverResult HandOver(const LaunchRequest& request) {
  HWND window = FindRunningMainWindow();
  if (!window) {
    LOG_WARNING_MSG(L"no running main window to hand over to");
    return HandOverResult::kNotDelivered;
  }
  if (request.kind == LAUNCH_WEB_PLUG_PLAY) {
    COPYDATASTRUCT data{};
    data.dwData = COPYDATA_ADD_LINK;
    data.cbData = static_cast<DWORD>(request.link.size() * sizeof(wchar_t));
    data.lpData = const_cast<wchar_t*>(request.link.data());
    DWORD_PTR ignored = 0;
    // A message the window has not begun to take when the wait ends is taken
    // back unread, so the link would be lost without the caller's filing.
    if (!::SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_BLOCK,
                               g_hand_over_timeout_ms, &ignored)) {
      LOG_WARNING_MSG(L"the running window did not take the link in time");
      return HandOverResult::kNotDelivered;
    }
    return HandOverResult::kDelivered;
  }
  ::ShowWindowAsync(window, ::IsIconic(window) ? SW_RESTORE : SW_SHOW);
  return HandOverResult::kShown;
}

bool ReadHandOverText(const COPYDATASTRUCT* data, std::wstring* text) {
  text->clear();
  if (!data) return false;
  if (data->cbData > kMaxHandOverBytes) {
    LOG_WARNING_MSG(L"hand-over payload too large, dropped");
    return false;
  }
  const size_t count = data->cbData / sizeof(wchar_t);
  if (count > 0 && !data->lpData) return false;
  if (count > 0) text->assign(static_cast<const wchar_t*>(data->lpData), count);
  size_t end = text->size();
  while (end > 0 && std::iswspace((*text)[end - 1])) --end;
  text->resize(end);
  size_t begin = 0;
  while (begin < text->size() && std::iswspace((*text)[begin])) ++begin;
  text->erase(0, begin);
  return true;
}

HandOverMessage ReadHandOver(const COPYDATASTRUCT* data) {
  HandOverMessage message;
  if (!data) return message;
  if (data->dwData == COPYDATA_CLOSE) {
    message.kind = HandOverMessage::kClose;
  } else if (data->dwData == COPYDATA_ADD_LINK) {
    std::wstring text;
    if (!ReadHandOverText(data, &text)) return message;
    if (!ParseLink(base::WideToUtf8(text), nullptr)) {
      LOG_WARNING_MSG(L"hand-over text is not a link, ignored");
      return message;
    }
    message.kind = HandOverMessage::kAddLink;
    message.link = std::move(text);
  }
  return message;
}

}  // namespace app
